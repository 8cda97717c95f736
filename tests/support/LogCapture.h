#pragma once

#include <QString>
#include <QStringList>

// Collects the debug log (Qt's message log) while it lives, one entry per line, from any thread.
// The trace log is off, as in the app, unless the capture is made with Trace::on; it is off again
// afterwards.
class LogCapture {
public:
    enum class Trace { off, on };

    explicit LogCapture(Trace trace = Trace::off);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const;
    bool contains(const QString& text) const; // some line holds `text`
    int count(const QString& text) const;     // lines that hold `text`
    void clear();
};
