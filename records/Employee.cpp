#include "Employee.h"

QString Employee::description() const {
    return QStringLiteral("employeeID:%1 employeeType:%2 relatedStations.count:%3")
        .arg(_employeeID, _employeeType, QString::number(_relatedStations.size()));
}

QString Employee::debugDescription() const {
    return QStringLiteral("<%1>{id_:%2 employeeID:%3 employeeType:%4 relatedStations:(%5)}")
        .arg(QStringLiteral("Employee"), description(), _employeeID, _employeeType,
             _relatedStations.join(QStringLiteral(", ")));
}
