#pragma once

struct sqlite3;

// Checkpoints of the app's database run on a thread of their own. A checkpoint copies what the
// write-ahead log holds into the database file and syncs that file: after a refresh, tens of
// megabytes. SQLite's own runs in the commit that leaves the log long, on whichever thread made
// it, so a favourite tapped while or just after a refresh stores its list would freeze the
// screen for it. While a long write is under way none is asked for: the long write checkpoints
// once, at its end.

// Becomes `connection`'s write-ahead log hook in place of SQLite's automatic checkpoints: a
// commit that leaves the log at 1,000 pages or more (SQLite's own mark) asks the checkpoint
// thread to checkpoint the connection's database file. Passive: it waits for no reader and no
// writer.
void checkpointInTheBackground(sqlite3* connection);

// Returns once every checkpoint asked for so far has run.
void waitForBackgroundCheckpoints();

// Held by a long write while it runs: commits of any connection ask for no checkpoint meanwhile.
class CheckpointsDeferred {
public:
    CheckpointsDeferred();
    ~CheckpointsDeferred();
    CheckpointsDeferred(const CheckpointsDeferred&) = delete;
    CheckpointsDeferred& operator=(const CheckpointsDeferred&) = delete;
};
