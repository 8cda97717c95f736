/*
 * Holds one process-wide time function, which now() calls if set, falling back to the system clock
 * otherwise.
 */
#include "Clock.h"

namespace {
std::function<QDateTime()>& source() {
    static std::function<QDateTime()> current;
    return current;
}
} // namespace

QDateTime Clock::now() {
    return source() ? source()() : QDateTime::currentDateTime();
}

void Clock::setSource(std::function<QDateTime()> newSource) {
    source() = std::move(newSource);
}
