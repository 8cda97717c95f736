#pragma once

#include <QString>

// Posted by the window when the employee has not touched the app for the idle period; the screens
// that show a signed-in employee observe it while they are on display and sign out.
inline const QString IdleTimeDidExceed = QStringLiteral("IdleTimeDidExceed");
