#pragma once

#include <QString>
#include <QStringList>

// The employee accepted by a sign-in reply.
class Employee {
public:
    const QString& employeeID() const { return _employeeID; }
    void setEmployeeID(const QString& employeeID) { _employeeID = employeeID; }

    // "SS" or "HK": the only codes that make a sign-in reply produce an employee.
    const QString& employeeType() const { return _employeeType; }
    void setEmployeeType(const QString& employeeType) { _employeeType = employeeType; }

    // Station numbers as decimal text; filled for "SS" only. Assigning keeps a copy of the list.
    const QStringList& relatedStations() const { return _relatedStations; }
    void setRelatedStations(const QStringList& relatedStations) {
        _relatedStations = relatedStations;
    }

    QString description() const;
    QString debugDescription() const;

private:
    QString _employeeID;
    QString _employeeType;
    QStringList _relatedStations;
};
