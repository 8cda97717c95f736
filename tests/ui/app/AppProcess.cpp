#include "AppProcess.h"

#include <QProcessEnvironment>

#include <csignal>

AppProcess::AppProcess(const QUrl& service, const QString& documents,
                       std::optional<rlim_t> fileSizeLimit) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    _process.setProcessEnvironment(environment);
    _process.setProcessChannelMode(QProcess::MergedChannels);
    _process.setChildProcessModifier([fileSizeLimit] {
        if (fileSizeLimit) {
            // A write past the limit fails with EFBIG, as on a full disk, instead of ending the
            // process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{*fileSizeLimit, *fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
    });
    _process.start(QStringLiteral(TOLVAVALDOR_PROGRAM),
                   {QStringLiteral("--service-url"), service.toString(),
                    QStringLiteral("--data-dir"), documents});
    _started.start();
}

QString AppProcess::output() {
    _output += QString::fromUtf8(_process.readAll());
    return _output;
}

std::optional<int> AppProcess::exitCode(int milliseconds) {
    if (!_process.waitForFinished(milliseconds) || _process.exitStatus() != QProcess::NormalExit) {
        return std::nullopt;
    }
    return _process.exitCode();
}

void AppProcess::kill() {
    if (_process.state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(_process.processId()), SIGKILL);
        _process.waitForFinished(10000);
    }
}
