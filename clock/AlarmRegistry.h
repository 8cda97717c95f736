#pragma once

#include <QDateTime>

class Alarm;

// The set of armed alarms, shared by Alarm and TestClock; not for other code.
namespace AlarmRegistry {

void add(Alarm* alarm);
void remove(Alarm* alarm);
quint64 nextSequence();

// The armed alarm due first at or before `limit` (ties: armed first), or null.
Alarm* earliestDueBy(const QDateTime& limit);

// While manual, alarms wait for TestClock::advance instead of a QTimer.
bool isManual();
void setManual(bool manual);

} // namespace AlarmRegistry
