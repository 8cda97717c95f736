#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

struct sqlite3_vfs;

// A disk that can lose power, for SQLite: while the object lives it is SQLite's default file
// system, over the real one. Every write reaches the real file as usual, and for the database,
// its rollback journal and its write-ahead log it also keeps what a power cut at this instant
// would leave: the file as it was when first opened, with every write that a finished sync of
// that file has covered; a write not yet synced is lost, and so is a truncation. A new journal or
// log counts as found once its first sync has finished, which is when SQLite also syncs its
// folder. Syncs may be made slow, as a slow disk's are, and writes may be refused, as a full
// disk refuses them. Any thread may use it. One at a time.
class PowerCutDisk {
public:
    explicit PowerCutDisk(std::chrono::milliseconds syncTime = std::chrono::milliseconds(0));
    ~PowerCutDisk();
    PowerCutDisk(const PowerCutDisk&) = delete;
    PowerCutDisk& operator=(const PowerCutDisk&) = delete;

    // Writes the files a power cut now would leave into `folder`, each under its own name.
    // Whether all of them could be written.
    bool writeSurvivors(const QString& folder) const;
    // While set, every write to a file fails as on a full disk.
    void setFull(bool full);

    struct Change {
        enum Kind { Write, Truncate, SyncStarted } kind = Write;
        qint64 offset = 0; // where a write starts, or the size a truncation leaves
        QByteArray bytes;
    };
    struct File {
        QByteArray durable;
        std::vector<Change> pending;
    };

    // The file system's own calls reach these.
    void opened(const QString& path);
    void changed(const QString& path, Change change);
    // A sync finished: the changes made before it started are on the disk.
    void synced(const QString& path);
    void removed(const QString& path);
    bool isFull() const;
    std::chrono::milliseconds syncTime() const { return _syncTime; }

private:
    const std::chrono::milliseconds _syncTime;
    mutable std::mutex _mutex;
    std::map<QString, File> _files;
    bool _full = false;
    std::unique_ptr<sqlite3_vfs> _vfs;
};
