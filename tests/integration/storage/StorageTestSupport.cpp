/*
 * Gives the storage tests station lists built from literals, and direct access to files and
 * databases. The SQL and file helpers bypass the store, so a test can prepare or check its files
 * independently.
 */
#include "StorageTestSupport.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

StationList makeStations(std::initializer_list<std::array<const char*, 4>> rows) {
    StationList stations;
    for (const auto& row : rows) {
        auto station = std::make_shared<StationListStructure>();
        station->setShortID(QString::fromUtf8(row[0]));
        station->setStreetName(QString::fromUtf8(row[1]));
        station->setCityName(QString::fromUtf8(row[2]));
        station->setSegment(QString::fromUtf8(row[3]));
        stations.push_back(station);
    }
    return stations;
}

QStringList shortIDs(const StationList& stations) {
    QStringList ids;
    for (const auto& station : stations) {
        ids.append(station->shortID());
    }
    return ids;
}

bool execSql(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    // Opened without the create flag, so a wrong path fails instead of leaving a new empty
    // database behind.
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                              nullptr) == SQLITE_OK;
    char* error = nullptr;
    ok = ok && sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK;
    // The message belongs to the caller and must be freed with sqlite3_free. An SQL error thus
    // fails the running test in addition to the false answer.
    if (error != nullptr) {
        ADD_FAILURE() << error;
        sqlite3_free(error);
    }
    // Needed after a failed open too, since SQLite usually hands out a handle even then. Closing
    // null does nothing.
    sqlite3_close(db);
    return ok;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because GoogleTest's ASSERT macros can only be used in such functions.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QString makeWorkingCopy(const QString& documents, const char* sql) {
    const QString dataPath = documents + QStringLiteral("/Data");
    const QString copyPath = dataPath + QStringLiteral("/appdb.sqlite3");
    QFile copy(copyPath);
    // Opening for writing creates an empty file, which SQLite accepts as an empty database.
    // execSql needs it, as it creates none itself.
    const bool made = QDir().mkpath(dataPath) && copy.open(QIODevice::WriteOnly);
    copy.close();
    return made && execSql(copyPath, sql) ? copyPath : QString();
}

int fileMode(const QString& path) {
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0) {
        return -1;
    }
    return static_cast<int>(status.st_mode & 0777);
}

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
