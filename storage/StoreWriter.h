#pragma once

#include "MainThreadAnswers.h"
#include "SQLDataController.h"
#include "StoreWorker.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

// The screens' writes of the store (a favourite tapped, a report handed over), made on a thread
// of their own with a store of their own on the same database, in the order posted: a durable
// commit waits for the disk, which a refresh storing its list keeps busy, and the screen must not
// wait with it. The answer comes back on the main thread, once the write is committed, so a read
// of the main thread's store then sees it. Kept apart from the refresh's worker, which is busy for
// a second or more while it stores a list. Made and used on the main thread.
class StoreWriter {
public:
    // The installed writer (see Installed): the app's, or a test's.
    static StoreWriter& shared();

    explicit StoreWriter(QString documentsDirectory);
    // Commits every write posted so far before it returns; their answers are not given.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Runs `write` on the writer's store after the writes posted before; then `done` on the main
    // thread with what it returned, unless `context` is gone by then.
    template <typename Result>
    void write(std::function<Result(SQLDataController& store)> write, QObject* context,
               std::function<void(Result)> done) {
        ++_unanswered;
        _worker.post([this, write = std::move(write), context = QPointer<QObject>(context),
                      done = std::move(done)](SQLDataController& store) mutable {
            auto result = std::make_shared<Result>(write(store));
            answer(std::move(context),
                   [done = std::move(done), result] { done(std::move(*result)); });
        });
    }
    void write(std::function<void(SQLDataController& store)> write, QObject* context,
               std::function<void()> done);

    // Runs `done` on the main thread once every write posted so far is committed: at once when
    // none is waiting, else unless `context` is gone by then. A screen that reads what another
    // screen has just written reads it through this.
    void whenWritten(QObject* context, std::function<void()> done);
    // Whether a write posted has not been answered yet.
    bool writing() const { return _unanswered > 0; }

private:
    // Counts the write as answered, and runs `call` on the main thread if `context` still lives.
    void answer(QPointer<QObject> context, std::function<void()> call);

    // Writes posted and not answered yet; read and changed on the main thread only.
    int _unanswered = 0;
    MainThreadAnswers _answers;
    // Last, so it is stopped before the members its jobs use are gone.
    StoreWorker _worker;
};
