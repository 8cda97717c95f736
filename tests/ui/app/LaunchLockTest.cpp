#include "LaunchLock.h"
#include "AppProcess.h"
#include "Wait.h"

#include <QCoreApplication>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

// The real program, twice on one data folder: the second launch must leave the first one's
// folder alone, and a lock that a killed app left behind must not keep the app from starting.
namespace {

// Every entry under `folder`, with its size and time of change: what a launch could touch.
QStringList snapshot(const QString& folder) {
    QStringList entries;
    QDirIterator walk(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QFileInfo entry(walk.next());
        entries.append(QStringLiteral("%1 %2 %3")
                           .arg(entry.filePath())
                           .arg(entry.isDir() ? -1 : entry.size())
                           .arg(entry.lastModified().toMSecsSinceEpoch()));
    }
    entries.sort();
    return entries;
}

qint64 lockHolder(const QString& documents) {
    QLockFile lock(documents + QStringLiteral("/tolvavaldor.lock"));
    qint64 pid = 0;
    QString host;
    QString application;
    return lock.getLockInfo(&pid, &host, &application) ? pid : 0;
}

class LaunchLockTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folders.isValid());
        // Nothing listens there: the app's start-up refresh fails quietly, with a log line that
        // tells the test the app is up.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        service = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort()));
    }

    static bool isUp(AppProcess& app) {
        return waitUntil([&] { return app.output().contains("station list not refreshed"); },
                         std::chrono::seconds(30));
    }

    QTemporaryDir folders;
    const QString documents = folders.filePath(QStringLiteral("share/tolvavaldor"));
    QUrl service;
};

TEST_F(LaunchLockTest, ASecondLaunchOnAHeldFolderEndsWithOneLineAndTouchesNothing) {
    // Started under a umask that takes nothing away: the folders it makes are still its own.
    const mode_t umaskBefore = ::umask(0);
    AppProcess first(service, documents);
    ::umask(umaskBefore);
    ASSERT_TRUE(isUp(first)) << first.output().toStdString();
    for (const QString& folder : {folders.filePath("share"), documents, documents + "/Data"}) {
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u) << folder.toStdString();
    }
    EXPECT_EQ(lockHolder(documents), first.processId());
    const QStringList before = snapshot(documents);
    ASSERT_FALSE(before.isEmpty());

    AppProcess second(service, documents);
    const std::optional<int> exitCode = second.exitCode(30000);
    ASSERT_TRUE(exitCode) << second.output().toStdString();
    EXPECT_NE(*exitCode, 0);
    QStringList said = second.output().split('\n', Qt::SkipEmptyParts);
    // Qt's own note on a machine without a runtime folder is not the app's.
    said.removeIf([](const QString& line) { return line.startsWith("QStandardPaths: "); });
    ASSERT_EQ(said.size(), 1) << said.join('\n').toStdString();
    EXPECT_EQ(said[0],
              QStringLiteral("tolvavaldor: the data folder %1 is in use by another running "
                             "app (process %2); quit it first")
                  .arg(documents)
                  .arg(first.processId()));
    EXPECT_EQ(snapshot(documents), before);
    EXPECT_TRUE(first.isRunning());
}

TEST_F(LaunchLockTest, ALockLeftByAKilledAppIsTakenOver) {
    {
        AppProcess killed(service, documents);
        ASSERT_TRUE(isUp(killed)) << killed.output().toStdString();
        killed.kill();
    }
    ASSERT_TRUE(QFileInfo::exists(documents + QStringLiteral("/tolvavaldor.lock")));

    AppProcess next(service, documents);
    ASSERT_TRUE(isUp(next)) << next.output().toStdString();
    EXPECT_EQ(lockHolder(documents), next.processId());
    // And it holds the folder as the first did.
    AppProcess another(service, documents);
    const std::optional<int> exitCode = another.exitCode(30000);
    ASSERT_TRUE(exitCode);
    EXPECT_NE(*exitCode, 0);
    EXPECT_TRUE(next.isRunning());
}

// The lock in this process: a second take is refused while the first holds, and a clean end
// removes the file, so the next take starts afresh.
TEST_F(LaunchLockTest, AHoldRefusesASecondTakeAndItsEndRemovesTheFile) {
    const QString lockFile = launchLockPath(documents);
    {
        const LaunchLock first = takeLaunchLock(documents);
        ASSERT_TRUE(first.lock) << first.refusal.toStdString();
        EXPECT_EQ(lockHolder(documents), QCoreApplication::applicationPid());
        const LaunchLock second = takeLaunchLock(documents);
        EXPECT_FALSE(second.lock);
        EXPECT_EQ(second.refusal,
                  QStringLiteral("the data folder %1 is in use by another running app (process "
                                 "%2); quit it first")
                      .arg(QDir::toNativeSeparators(documents))
                      .arg(QCoreApplication::applicationPid()));
    }
    EXPECT_FALSE(QFileInfo::exists(lockFile));
    EXPECT_TRUE(takeLaunchLock(documents).lock);
}

// A file a killed holder left, longer than what this holder writes: taken over, it names this
// process alone, with nothing of the old holder's lines left after it.
TEST_F(LaunchLockTest, ALeftFileIsTakenOverAndNamesOnlyTheNewHolder) {
    ASSERT_TRUE(QDir().mkpath(documents));
    QFile left(launchLockPath(documents));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("4194000\nan-app-with-a-long-name\na-host-with-a-long-name\nmachine\nboot\n");
    left.close();

    const LaunchLock taken = takeLaunchLock(documents);
    ASSERT_TRUE(taken.lock) << taken.refusal.toStdString();
    ASSERT_TRUE(left.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = left.readAll().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QByteArray::number(QCoreApplication::applicationPid()));
    EXPECT_EQ(lines[1], QCoreApplication::applicationName().toUtf8());
    EXPECT_TRUE(lines[3].isEmpty());
}

} // namespace
