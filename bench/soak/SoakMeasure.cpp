#include "SoakMeasure.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace {

// Bytes the allocator has handed out and not yet had back.
size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

size_t residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toULongLong() * static_cast<size_t>(sysconf(_SC_PAGESIZE))
                             : 0;
}

} // namespace

std::optional<Growth> measureGrowth(int total, int warmUp, const std::function<bool()>& round) {
    size_t heapAfterWarmUp = 0;
    size_t residentAfterWarmUp = 0;
    for (int done = 1; done <= total; ++done) {
        if (!round()) {
            std::fprintf(stderr, "bench_soak: round %d failed\n", done);
            return std::nullopt;
        }
        if (done == warmUp) {
            heapAfterWarmUp = heapInUse();
            residentAfterWarmUp = residentBytes();
        }
    }
    const double measured = total - warmUp;
    return Growth{
        (static_cast<double>(heapInUse()) - static_cast<double>(heapAfterWarmUp)) / measured,
        (static_cast<double>(residentBytes()) - static_cast<double>(residentAfterWarmUp)) /
            measured};
}

bool runUntil(const std::function<bool()>& condition, int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    bool holds = condition();
    while (!holds && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        // processEvents alone never deletes what was handed to deleteLater (the replies).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        holds = condition();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return holds;
}
