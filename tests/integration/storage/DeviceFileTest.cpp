#include "StorageTestSupport.h"

#include <DocumentsDirectory.h>
#include <FileDataController.h>
#include <FileSizeLimit.h>
#include <LogCapture.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <sys/stat.h>

namespace {

class RecordingReceiver : public LoennrReceiver {
public:
    void setLoennr(std::optional<QString> loennr) override {
        ++calls;
        received = std::move(loennr);
    }

    int calls = 0;
    std::optional<QString> received;
};

// The device file in a temporary documents directory.
class DeviceFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_documents.isValid());
        setDocumentsDirectory(_documents.path());
    }
    void TearDown() override { setDocumentsDirectory(QString()); }

    QString dataPath() const { return _documents.path() + "/Data"; }
    QString loennrPath() const { return dataPath() + "/loennr.csv"; }

    RecordingReceiver read() {
        RecordingReceiver receiver;
        FileDataController::GetLoennr(receiver);
        EXPECT_EQ(receiver.calls, 1);
        return receiver;
    }

    QTemporaryDir _documents;
};

TEST_F(DeviceFileTest, FirstStartMakesTheDirectoryAndAnEmptyFileThatReadsAsEmptyText) {
    LogCapture log;
    FileDataController::CreateFile("loennr", "csv");
    EXPECT_TRUE(QFileInfo(dataPath()).isDir());
    EXPECT_TRUE(QFileInfo::exists(loennrPath()));
    EXPECT_EQ(QFileInfo(loennrPath()).size(), 0);

    const RecordingReceiver receiver = read();
    ASSERT_TRUE(receiver.received.has_value());
    EXPECT_TRUE(receiver.received->isEmpty());
    EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('|').toStdString();
}

TEST_F(DeviceFileTest, SetLoennrWritesExactlyTheNumberAndReadsItBack) {
    FileDataController::CreateFile("loennr", "csv");
    EXPECT_TRUE(FileDataController::SetLoennr(QStringLiteral("4711")));
    EXPECT_EQ(fileBytes(loennrPath()), QByteArray("4711"));
    EXPECT_EQ(read().received, std::optional<QString>("4711"));

    EXPECT_TRUE(FileDataController::SetLoennr(QString::fromUtf8("\xC3\xB8"
                                                                "12")));
    EXPECT_EQ(fileBytes(loennrPath()), QByteArray("\xC3\xB8"
                                                  "12"));
}

TEST_F(DeviceFileTest, CreateFileLeavesExistingContentAlone) {
    ASSERT_TRUE(QDir().mkpath(dataPath()));
    writeBytes(loennrPath(), "4711");
    FileDataController::CreateFile("loennr", "csv");
    EXPECT_EQ(fileBytes(loennrPath()), QByteArray("4711"));
}

// The employee number is for the user alone, also where an earlier version left the directory
// and the file open to others: their modes are narrowed and the content kept.
TEST_F(DeviceFileTest, DirectoryAndFileAreForTheUserAlone) {
    FileDataController::CreateFile("loennr", "csv");
    EXPECT_EQ(fileMode(dataPath()), 0700);
    EXPECT_EQ(fileMode(loennrPath()), 0600);
    ASSERT_TRUE(FileDataController::SetLoennr(QStringLiteral("4711")));
    EXPECT_EQ(fileMode(loennrPath()), 0600);

    ASSERT_EQ(chmod(QFile::encodeName(dataPath()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(loennrPath()).constData(), 0644), 0);
    FileDataController::CreateFile("loennr", "csv");
    EXPECT_EQ(fileMode(dataPath()), 0700);
    EXPECT_EQ(fileMode(loennrPath()), 0600);
    EXPECT_EQ(fileBytes(loennrPath()), QByteArray("4711"));

    // A replacement does not take the mode of the file it replaces.
    ASSERT_EQ(chmod(QFile::encodeName(loennrPath()).constData(), 0644), 0);
    ASSERT_TRUE(FileDataController::SetLoennr(QStringLiteral("4712")));
    EXPECT_EQ(fileMode(loennrPath()), 0600);
}

TEST_F(DeviceFileTest, ContentIsHandedOnExactlyAsStored) {
    ASSERT_TRUE(QDir().mkpath(dataPath()));
    const struct {
        QByteArray stored;
        QString handed;
    } contents[] = {
        {"4711\n", "4711\n"},
        {" 4711\r\n", " 4711\r\n"},
        {"\xEF\xBB\xBF"
         "4711",
         QChar(0xFEFF) + QStringLiteral("4711")}, // the mark is kept
    };
    for (const auto& content : contents) {
        writeBytes(loennrPath(), content.stored);
        EXPECT_EQ(read().received, std::optional<QString>(content.handed))
            << content.stored.toStdString();
    }
}

TEST_F(DeviceFileTest, UnreadableFileHandsNoneAndIsLogged) {
    ASSERT_TRUE(QDir().mkpath(dataPath()));
    for (const QByteArray& stored : {QByteArray("47\xFF"
                                                "11"),
                                     QByteArray("4711\xC3")}) {
        writeBytes(loennrPath(), stored);
        LogCapture log;
        EXPECT_EQ(read().received, std::nullopt) << stored.toStdString();
        EXPECT_TRUE(log.contains("Error reading file."));
    }
    ASSERT_TRUE(QFile::remove(loennrPath()));
    LogCapture log;
    EXPECT_EQ(read().received, std::nullopt);
    EXPECT_TRUE(log.contains("Error reading file."));
}

TEST_F(DeviceFileTest, SetLoennrDoesNotCreateTheDirectory) {
    FileDataController::CreateFile("loennr", "csv");
    ASSERT_TRUE(QDir(dataPath()).removeRecursively());
    LogCapture log;
    EXPECT_FALSE(FileDataController::SetLoennr(QStringLiteral("4711")));
    EXPECT_TRUE(log.contains("Failed to write file"));
    EXPECT_FALSE(QFileInfo::exists(dataPath()));

    log.clear();
    EXPECT_FALSE(FileDataController::SetLoennr(std::nullopt));
    EXPECT_TRUE(log.contains("Failed to write file"));
}

TEST_F(DeviceFileTest, CreateFileUnderAPlainFileIsLogged) {
    writeBytes(_documents.path() + "/file", "x");
    setDocumentsDirectory(_documents.path() + "/file");
    LogCapture log;
    FileDataController::CreateFile("loennr", "csv");
    EXPECT_TRUE(log.contains("Error creating directory:")) << log.lines().join('|').toStdString();
}

// A write that fails half-way (here: the process may not grow a file past two bytes) leaves the
// previous number, not a part of the new one. Works for root too, unlike a read-only directory.
TEST_F(DeviceFileTest, FailedWriteKeepsThePreviousContent) {
    FileDataController::CreateFile("loennr", "csv");
    ASSERT_TRUE(FileDataController::SetLoennr(QStringLiteral("4711")));

    LogCapture log;
    bool written = true;
    {
        const FileSizeLimit fullDisk(2);
        written = FileDataController::SetLoennr(QStringLiteral("123456"));
    }

    EXPECT_FALSE(written);
    EXPECT_TRUE(log.contains("Failed to write file"));
    EXPECT_EQ(fileBytes(loennrPath()), QByteArray("4711"));
    EXPECT_EQ(QDir(dataPath()).entryList(QDir::Files), QStringList{"loennr.csv"});
}

} // namespace
