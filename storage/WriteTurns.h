#pragma once

#include <chrono>

struct sqlite3;

// The app's connections to its database take turns at the write lock. A connection that meets
// the lock held tries again every tenth of a millisecond, for up to its timeout, instead of
// SQLite's own back-off (whose later waits are 25 to 100 ms each, far longer than the lock is
// held here), and marks that it waits. A long write made in short pieces (WritePieces) steps
// aside between two pieces while another thread waits, so that a waiting write waits about a
// piece at most. The mark is one for the process: the app has one database.
class WriteLockWait {
public:
    // Becomes `connection`'s busy handler; it must outlive the connection's use.
    WriteLockWait(sqlite3* connection, std::chrono::milliseconds timeout);
    WriteLockWait(const WriteLockWait&) = delete;
    WriteLockWait& operator=(const WriteLockWait&) = delete;

private:
    static int onBusy(void* self, int attempts);

    std::chrono::steady_clock::duration _timeout;
    std::chrono::steady_clock::time_point _waitingSince;
};

// Between two pieces of a long write, with no transaction open: while another thread waits for
// the lock, waits until it has taken it (or stopped trying), for a few milliseconds at most.
void stepAsideForWaitingWriter();
