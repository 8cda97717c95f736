/*
 * Keeps one process-wide list of armed alarms and finds the next one due. The pointers are not
 * owned: an Alarm adds itself in setDue and removes itself on cancel, firing or destruction. No
 * lock guards this state.
 */
#include "AlarmRegistry.h"

#include "Alarm.h"

#include <QList>

namespace {
QList<Alarm*>& armed() {
    static QList<Alarm*> alarms;
    return alarms;
}
bool manualMode = false;
quint64 lastSequence = 0;
} // namespace

namespace AlarmRegistry {

void add(Alarm* alarm) {
    // An alarm that is moved stays listed once; its new due time is read through the pointer.
    if (!armed().contains(alarm)) {
        armed().append(alarm);
    }
}

void remove(Alarm* alarm) {
    armed().removeAll(alarm);
}

quint64 nextSequence() {
    return ++lastSequence;
}

Alarm* earliestDueBy(const QDateTime& limit) {
    Alarm* first = nullptr;
    for (Alarm* alarm : armed()) {
        if (alarm->due() > limit) {
            continue;
        }
        if (!first || alarm->due() < first->due() ||
            (alarm->due() == first->due() && alarm->sequence() < first->sequence())) {
            first = alarm;
        }
    }
    return first;
}

bool isManual() {
    return manualMode;
}

void setManual(bool manual) {
    manualMode = manual;
    // Iterates over a copy, so changes to the list cannot disturb the loop.
    const QList<Alarm*> alarms = armed();
    for (Alarm* alarm : alarms) {
        if (manual) {
            alarm->stopWait();
        } else {
            alarm->restartWait();
        }
    }
}

} // namespace AlarmRegistry
