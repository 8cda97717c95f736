/*
 * Puts a thin file system between SQLite and the real one and works out from the calls passing
 * through what a power cut would leave. Opening, writing, truncating, syncing and deleting report
 * to the one live PowerCutDisk through the pointers its constructor sets; the other calls are only
 * forwarded. A change waits in its file's pending list until synced() folds it into the durable
 * bytes, which writeSurvivors() copies out. The object must exist before a connection is opened
 * and stay until the connection is closed, because the callbacks use those pointers unchecked.
 */
#include "PowerCutDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <new>
#include <thread>

namespace {

// SQLite calls back into plain functions, so they find the object and the real file system through
// these two. A second object alive at once would redirect both for the first one's files as well.
PowerCutDisk* disk = nullptr;
sqlite3_vfs* realVfs = nullptr;

// One shared bit is enough for a file to be tracked. Files of other kinds pass through with an
// empty path.
constexpr int trackedKinds = SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL;

// Our part of an open file; the real file system's part follows it in the same allocation,
// which SQLite aligns to 8 bytes only.
struct ShimFile {
    // Must stay the first member: SQLite only knows the file as an sqlite3_file, and shim() casts
    // that pointer back.
    sqlite3_file base;
    // Points into the same allocation, just behind this struct, so it is never freed by itself.
    sqlite3_file* real;
    QString path; // empty for a file whose power-cut state is not kept
};

ShimFile& shim(sqlite3_file* file) {
    return *reinterpret_cast<ShimFile*>(file);
}

sqlite3_file* real(sqlite3_file* file) {
    return shim(file).real;
}

// The real file closes first, while the pointer to it can still be read. The destructor is then
// run by hand because SQLite releases the memory as raw bytes, which would leak the path.
int shimClose(sqlite3_file* file) {
    const int result = real(file)->pMethods->xClose(real(file));
    shim(file).~ShimFile();
    return result;
}

int shimRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}

int shimWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    // Refused before the real write, so neither the real file nor the pending list sees the bytes.
    // This holds for untracked files too.
    if (disk->isFull()) {
        return SQLITE_FULL;
    }
    const int result = real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
    // A failed write is not recorded. The bytes are copied because the buffer is SQLite's and may
    // be reused once the call returns.
    if (result == SQLITE_OK && !shim(file).path.isEmpty()) {
        disk->changed(shim(file).path, {PowerCutDisk::Change::Write, offset,
                                        QByteArray(static_cast<const char*>(buffer), amount)});
    }
    return result;
}

int shimTruncate(sqlite3_file* file, sqlite3_int64 size) {
    const int result = real(file)->pMethods->xTruncate(real(file), size);
    if (result == SQLITE_OK && !shim(file).path.isEmpty()) {
        disk->changed(shim(file).path, {PowerCutDisk::Change::Truncate, size, {}});
    }
    return result;
}

int shimSync(sqlite3_file* file, int flags) {
    // The writes made before the sync started are the ones it covers.
    if (!shim(file).path.isEmpty()) {
        disk->changed(shim(file).path, {PowerCutDisk::Change::SyncStarted, 0, {}});
    }
    // Sleeping between the mark and the real sync leaves time for other threads to write. Their
    // changes land behind the mark and so stay pending when this sync finishes.
    std::this_thread::sleep_for(disk->syncTime());
    const int result = real(file)->pMethods->xSync(real(file), flags);
    // After a failed sync the changes and the mark stay pending; a later sync sets its own mark
    // behind them and covers them too.
    if (result == SQLITE_OK && !shim(file).path.isEmpty()) {
        disk->synced(shim(file).path);
    }
    return result;
}

int shimFileSize(sqlite3_file* file, sqlite3_int64* size) {
    return real(file)->pMethods->xFileSize(real(file), size);
}
int shimLock(sqlite3_file* file, int level) {
    return real(file)->pMethods->xLock(real(file), level);
}
int shimUnlock(sqlite3_file* file, int level) {
    return real(file)->pMethods->xUnlock(real(file), level);
}
int shimCheckReservedLock(sqlite3_file* file, int* out) {
    return real(file)->pMethods->xCheckReservedLock(real(file), out);
}
int shimFileControl(sqlite3_file* file, int op, void* argument) {
    return real(file)->pMethods->xFileControl(real(file), op, argument);
}
int shimSectorSize(sqlite3_file* file) {
    return real(file)->pMethods->xSectorSize(real(file));
}
int shimDeviceCharacteristics(sqlite3_file* file) {
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}
int shimShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    return real(file)->pMethods->xShmMap(real(file), region, size, extend, memory);
}
int shimShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return real(file)->pMethods->xShmLock(real(file), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* file) {
    real(file)->pMethods->xShmBarrier(real(file));
}
int shimShmUnmap(sqlite3_file* file, int deleteFlag) {
    return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
}
int shimFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer) {
    return real(file)->pMethods->xFetch(real(file), offset, amount, pointer);
}
int shimUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
    return real(file)->pMethods->xUnfetch(real(file), offset, pointer);
}

// Version 3 announces the shared-memory and fetch entries to SQLite, so they must all be filled
// in, and the real file has to offer them as well.
const sqlite3_io_methods shimMethods = {
    3,
    shimClose,
    shimRead,
    shimWrite,
    shimTruncate,
    shimSync,
    shimFileSize,
    shimLock,
    shimUnlock,
    shimCheckReservedLock,
    shimFileControl,
    shimSectorSize,
    shimDeviceCharacteristics,
    shimShmMap,
    shimShmLock,
    shimShmBarrier,
    shimShmUnmap,
    shimFetch,
    shimUnfetch,
};

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // SQLite hands over raw memory of szOsFile bytes, so the struct is built in place and not
    // allocated.
    auto* opened = new (file) ShimFile{};
    // The address right behind the struct: if ShimFile takes 40 bytes, the real part starts at
    // byte 40.
    opened->real = reinterpret_cast<sqlite3_file*>(opened + 1);
    const int result = realVfs->xOpen(realVfs, name, opened->real, flags, outFlags);
    // With pMethods null SQLite does not call xClose, so the struct has to be destroyed here. A
    // success that left no methods is turned into SQLITE_CANTOPEN.
    if (result != SQLITE_OK || opened->real->pMethods == nullptr) {
        opened->~ShimFile();
        file->pMethods = nullptr;
        return result == SQLITE_OK ? SQLITE_CANTOPEN : result;
    }
    // A temporary file may come without a name, and then there is no path to keep state under.
    if (name && (flags & trackedKinds)) {
        opened->path = QString::fromUtf8(name);
        disk->opened(opened->path);
    }
    opened->base.pMethods = &shimMethods;
    return SQLITE_OK;
}

// Without syncFolder the entry stays, and writeSurvivors() still writes the deleted file's durable
// bytes.
int shimDelete(sqlite3_vfs*, const char* name, int syncFolder) {
    const int result = realVfs->xDelete(realVfs, name, syncFolder);
    // Only a deletion whose folder was synced is sure to outlast a power cut.
    if (result == SQLITE_OK && syncFolder) {
        disk->removed(QString::fromUtf8(name));
    }
    return result;
}
int shimAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return realVfs->xAccess(realVfs, name, flags, out);
}
int shimFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return realVfs->xFullPathname(realVfs, name, size, out);
}
void* shimDlOpen(sqlite3_vfs*, const char* name) {
    return realVfs->xDlOpen(realVfs, name);
}
void shimDlError(sqlite3_vfs*, int size, char* out) {
    realVfs->xDlError(realVfs, size, out);
}
void (*shimDlSym(sqlite3_vfs*, void* handle, const char* symbol))() {
    return realVfs->xDlSym(realVfs, handle, symbol);
}
void shimDlClose(sqlite3_vfs*, void* handle) {
    realVfs->xDlClose(realVfs, handle);
}
int shimRandomness(sqlite3_vfs*, int size, char* out) {
    return realVfs->xRandomness(realVfs, size, out);
}
int shimSleep(sqlite3_vfs*, int microseconds) {
    return realVfs->xSleep(realVfs, microseconds);
}
int shimCurrentTime(sqlite3_vfs*, double* out) {
    return realVfs->xCurrentTime(realVfs, out);
}
int shimGetLastError(sqlite3_vfs*, int size, char* out) {
    return realVfs->xGetLastError(realVfs, size, out);
}
int shimCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return realVfs->xCurrentTimeInt64(realVfs, out);
}

void apply(QByteArray& bytes, const PowerCutDisk::Change& change) {
    if (change.kind == PowerCutDisk::Change::Truncate) {
        // For a truncation the offset is the new size. A size beyond the end changes nothing here.
        bytes.truncate(change.offset);
        return;
    }
    if (change.kind != PowerCutDisk::Change::Write) {
        return;
    }
    // Writing 3 bytes at offset 5 into 4 bytes gives an end of 8: the array grows to 8 with zeros,
    // bytes 5 to 7 are replaced and byte 4 stays zero.
    const qint64 end = change.offset + change.bytes.size();
    if (end > bytes.size()) {
        bytes.resize(end, '\0');
    }
    bytes.replace(change.offset, change.bytes.size(), change.bytes);
}

} // namespace

PowerCutDisk::PowerCutDisk(std::chrono::milliseconds syncTime)
    : _syncTime(syncTime), _vfs(std::make_unique<sqlite3_vfs>()) {
    sqlite3_initialize();
    // Has to come before the registration below, after which the default would be the shim itself
    // and its calls would go round in a circle.
    realVfs = sqlite3_vfs_find(nullptr);
    // The size given to SQLite below is the sum of both parts of an open file, which is what
    // shimOpen() relies on.
    disk = this;
    *_vfs = sqlite3_vfs{2,
                        static_cast<int>(sizeof(ShimFile)) + realVfs->szOsFile,
                        realVfs->mxPathname,
                        nullptr,
                        "powercut",
                        nullptr,
                        shimOpen,
                        shimDelete,
                        shimAccess,
                        shimFullPathname,
                        shimDlOpen,
                        shimDlError,
                        shimDlSym,
                        shimDlClose,
                        shimRandomness,
                        shimSleep,
                        shimCurrentTime,
                        shimGetLastError,
                        shimCurrentTimeInt64,
                        nullptr,
                        nullptr,
                        nullptr};
    // The 1 makes it the default, so connections that name no file system go through it.
    sqlite3_vfs_register(_vfs.get(), 1);
}

// Unregistering comes first because _vfs is freed after this body. Registering the real one again
// only makes it the default.
PowerCutDisk::~PowerCutDisk() {
    sqlite3_vfs_unregister(_vfs.get());
    sqlite3_vfs_register(realVfs, 1);
    disk = nullptr;
}

bool PowerCutDisk::writeSurvivors(const QString& folder) const {
    const std::lock_guard lock(_mutex);
    bool written = true;
    for (const auto& [path, file] : _files) {
        // Nothing of it has reached the disk, as with a journal before its first sync, so no file
        // is made and the result is not affected.
        if (file.durable.isEmpty()) {
            continue;
        }
        QFile survivor(QDir(folder).filePath(QFileInfo(path).fileName()));
        // The earlier result is tested last, so a failure does not keep later files from being
        // written, yet the answer stays false.
        written = survivor.open(QIODevice::WriteOnly) &&
                  survivor.write(file.durable) == file.durable.size() && written;
    }
    return written;
}

void PowerCutDisk::setFull(bool full) {
    const std::lock_guard lock(_mutex);
    _full = full;
}

bool PowerCutDisk::isFull() const {
    const std::lock_guard lock(_mutex);
    return _full;
}

void PowerCutDisk::opened(const QString& path) {
    const std::lock_guard lock(_mutex);
    // A reopened file keeps its entry. Reading the real file again would count its unsynced writes
    // as durable.
    if (_files.count(path) == 0) {
        // What was there before it was first opened here counts as on the disk.
        QFile existing(path);
        _files[path].durable =
            existing.open(QIODevice::ReadOnly) ? existing.readAll() : QByteArray();
    }
}

void PowerCutDisk::changed(const QString& path, Change change) {
    const std::lock_guard lock(_mutex);
    // The order of this list is the order in which apply() replays the changes, so overlapping
    // writes end as they did in the real file.
    _files[path].pending.push_back(std::move(change));
}

void PowerCutDisk::synced(const QString& path) {
    const std::lock_guard lock(_mutex);
    File& file = _files[path];
    // Up to the last mark a sync left when it started: later writes were not covered.
    std::size_t covered = 0;
    // With a write, a mark and another write pending, the search from the back finds the mark at
    // index 2 and covers two entries: the first write is applied, the second stays. Without a mark
    // nothing is covered.
    for (std::size_t index = file.pending.size(); index > 0; --index) {
        if (file.pending[index - 1].kind == Change::SyncStarted) {
            covered = index;
            break;
        }
    }
    for (std::size_t index = 0; index < covered; ++index) {
        apply(file.durable, file.pending[index]);
    }
    file.pending.erase(file.pending.begin(),
                       file.pending.begin() + static_cast<std::ptrdiff_t>(covered));
}

void PowerCutDisk::removed(const QString& path) {
    const std::lock_guard lock(_mutex);
    _files.erase(path);
}
