#pragma once

#include <QString>

// What the employee is told when a request they made got no usable answer.
inline const QString connectionAlertTitle = QStringLiteral("Forbindelse");
inline const QString connectionAlertMessage = QStringLiteral("Kunne ikke forbinde til serveren");
