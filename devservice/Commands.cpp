#include "Commands.h"

#include "Listings.h"
#include "PriceServer.h"
#include "PriceStore.h"
#include "Seed.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <pthread.h>
#include <sys/stat.h>
#include <thread>

namespace {

int fail(const QString& message) {
    std::fprintf(stderr, "price-service: %s\n", qPrintable(message));
    return 1;
}

std::unique_ptr<PriceStore> openExisting(const QString& dataDir, QString* error) {
    const QString path = storePath(dataDir);
    if (!QFile::exists(path)) {
        *error = QStringLiteral("no price service data in %1").arg(dataDir);
        return nullptr;
    }
    return PriceStore::open(path, false, error);
}

// The data folder holds password hashes and every report: it is for the user alone. A folder
// made earlier open to others is narrowed, the owner's own access kept, when it is the service's
// own (it holds the store) or empty; a folder shared with other files (--data /tmp, say) keeps
// its mode.
bool makePrivateFolder(const QString& path) {
    const QFileInfo folder(path);
    if (!folder.exists()) {
        return QDir().mkpath(folder.absolutePath()) &&
               ::mkdir(QFile::encodeName(path).constData(), S_IRWXU) == 0;
    }
    if (!folder.isDir()) {
        return false;
    }
    if (!QDir(path).isEmpty() && !QFileInfo::exists(storePath(path))) {
        return true;
    }
    std::error_code error;
    std::filesystem::permissions(QFile::encodeName(path).toStdString(),
                                 std::filesystem::perms::group_all |
                                     std::filesystem::perms::others_all,
                                 std::filesystem::perm_options::remove, error);
    return !error;
}

void print(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
}

} // namespace

QString storePath(const QString& dataDir) {
    return QDir(dataDir).filePath(QStringLiteral("price-service.sqlite3"));
}

int serve(const Options& options) {
    // The signals are taken by one thread with sigwait, so every other thread (the HTTP
    // library's included) must have them blocked from the start.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A dropped or truncated answer writes to a closed connection; that is an error, not an end.
    std::signal(SIGPIPE, SIG_IGN);

    if (!makePrivateFolder(options.dataDir)) {
        return fail(QStringLiteral("cannot create the data folder %1").arg(options.dataDir));
    }
    QString error;
    std::unique_ptr<PriceStore> store = PriceStore::open(storePath(options.dataDir), true, &error);
    if (!store) {
        return fail(error);
    }
    if (!store->isSeeded()) {
        const DemoDataResult demo = builtInDemoData();
        if (!demo.data) {
            return fail(demo.error);
        }
        if (!seedStore(*store, *demo.data, &error)) {
            return fail(error);
        }
    }

    FaultTable faults;
    for (const FaultSetting& setting : options.faults) {
        faults.set(setting.endpoint, setting.fault);
    }
    std::optional<TlsFiles> tls;
    if (options.tls) {
        tls = ensureTlsFiles(options.dataDir, &error);
        if (!tls) {
            return fail(error);
        }
    }
    PriceServer server(*store, faults, tls ? &*tls : nullptr);
    if (!server.isValid()) {
        return fail(QStringLiteral("cannot use the https certificate %1").arg(tls->certificate));
    }
    server.setStationListSize(options.stationListSize);
    const std::optional<int> port = server.bind(options.port);
    if (!port) {
        return fail(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(options.port));
    }
    if (tls) {
        std::printf("certificate authority %s\n", qPrintable(tls->authority));
    }
    std::printf("listening on %s://127.0.0.1:%d%s\n", tls ? "https" : "http", *port, servicePath);
    std::fflush(stdout);

    std::atomic<bool> runEnded = false;
    std::thread signalWatcher([&server, &runEnded, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // A stop asked for before the server has started to run would be lost, and the server
        // would then run on: wait until it runs (or has ended) first.
        while (!server.isRunning() && !runEnded) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        server.stop();
    });
    const bool ok = server.run();
    runEnded = true;
    // run() may also end on its own; the watcher then still waits and is woken here.
    pthread_kill(signalWatcher.native_handle(), SIGTERM);
    signalWatcher.join();
    return ok ? 0 : fail(QStringLiteral("the server stopped on an error"));
}

int listReports(const Options& options) {
    QString error;
    const std::unique_ptr<PriceStore> store = openExisting(options.dataDir, &error);
    if (!store) {
        return fail(error);
    }
    for (const ReportRecord& report : store->reports()) {
        print(reportLine(report));
    }
    return 0;
}

int listRequests(const Options& options) {
    QString error;
    const std::unique_ptr<PriceStore> store = openExisting(options.dataDir, &error);
    if (!store) {
        return fail(error);
    }
    for (const RequestRecord& request : store->requests()) {
        print(requestLine(request));
    }
    return 0;
}
