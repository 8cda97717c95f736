#pragma once

#include <QDateTime>

// A clock for tests: installed as the source of Clock::now() while it lives, standing still until
// advanced. Advancing fires, synchronously and in due order, every alarm (and so every timer) whose
// due instant is passed, each at its own due instant.
class TestClock {
public:
    explicit TestClock(const QDateTime& start = QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
    ~TestClock();
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    QDateTime now() const { return _now; }
    void advance(double seconds);
    void advanceMs(qint64 milliseconds);

private:
    QDateTime _now;
};
