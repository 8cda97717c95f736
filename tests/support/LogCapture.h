#pragma once

#include <QString>
#include <QStringList>

// Collects the debug log (Qt's message log) while it lives, one entry per line, from any thread.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const;
    bool contains(const QString& text) const; // some line holds `text`
    int count(const QString& text) const;     // lines that hold `text`
    void clear();
};
