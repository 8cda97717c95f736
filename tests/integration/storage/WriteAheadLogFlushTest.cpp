#include <LogCapture.h>
#include <WriteAheadLogFlush.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The flush that brings the outbox's quick commits onto the disk, on real files.
namespace {

TEST(WriteAheadLogFlush, ALogOnTheDiskIsFlushedWithoutAWord) {
    QTemporaryDir folder;
    const QString logPath = QDir(folder.path()).filePath("store.sqlite3-wal");
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write("frames");
    log.close();

    LogCapture capture;
    WriteAheadLogFlush flush(logPath);
    flush.request();
    flush.request();
    flush.waitUntilFlushed();
    EXPECT_TRUE(capture.lines().isEmpty()) << capture.lines().join('|').toStdString();
}

// A flush asked for just before its owner goes still runs, and one that fails is a log line.
TEST(WriteAheadLogFlush, AFlushAskedForRunsBeforeItsOwnerGoesAndAFailureIsALogLine) {
    QTemporaryDir folder;
    const QString logPath = QDir(folder.path()).filePath("gone/store.sqlite3-wal");
    LogCapture capture;
    {
        WriteAheadLogFlush flush(logPath);
        flush.request();
    }
    ASSERT_EQ(capture.count("the outbox's last write may not be on the disk yet"), 1)
        << capture.lines().join('|').toStdString();
    EXPECT_TRUE(capture.contains(logPath));
}

} // namespace
