/*
 * Runs a nested event loop whose timer both measures the pauses between its ticks and decides when
 * to quit.
 */
#include "Heartbeat.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <algorithm>

double longestGapWhile(const std::function<bool()>& done, int tailMilliseconds) {
    QEventLoop loop;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    qint64 doneAt = -1;
    QTimer beat;
    beat.setTimerType(Qt::PreciseTimer);
    beat.setInterval(1);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        // The first gap counts from the clock's start. Time spent inside done() falls into the
        // next gap, because `now` is read before the call.
        longest = std::max(longest, now - last);
        last = now;
        if (doneAt < 0 && done()) {
            doneAt = now;
        }
        if (doneAt >= 0 && now - doneAt >= tailMilliseconds * 1000000LL) {
            loop.quit();
        }
    });
    clock.start();
    beat.start();
    loop.exec();
    return static_cast<double>(longest) / 1e9;
}
