#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QUrl>

#include <optional>
#include <sys/resource.h>

// The tolvavaldor program, offscreen, against a service, on a data folder of its own. Its
// sign-in screen refreshes the stored station list as soon as it loads.
class AppProcess {
public:
    // With `fileSizeLimit`, a write past it fails as on a full disk.
    AppProcess(const QUrl& service, const QString& documents,
               std::optional<rlim_t> fileSizeLimit = std::nullopt);
    ~AppProcess() { kill(); }
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    bool isRunning() const { return _process.state() != QProcess::NotRunning; }
    qint64 processId() const { return _process.processId(); }
    qint64 elapsedMs() const { return _started.elapsed(); }
    // What it has written to its standard output and error so far.
    QString output();
    // Waits up to `milliseconds` for the program to end of itself; its exit code, or none.
    std::optional<int> exitCode(int milliseconds);
    // Ends it at once, as a crash or a kill from outside would.
    void kill();

private:
    QProcess _process;
    QElapsedTimer _started;
    QString _output;
};
