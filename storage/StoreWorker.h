#pragma once

#include "SQLDataController.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

// A thread with a store of its own on the same database: work that would stall the screen runs
// there, one job at a time, in the order posted. The store is opened by the first job.
class StoreWorker {
public:
    explicit StoreWorker(QString documentsDirectory);
    // Finishes every job posted so far, closes the store and ends the thread.
    ~StoreWorker();
    StoreWorker(const StoreWorker&) = delete;
    StoreWorker& operator=(const StoreWorker&) = delete;

    using Job = std::function<void(SQLDataController& store)>;
    // Any thread; `job` runs on the worker's thread.
    void post(Job job);

private:
    SQLDataController& store();

    const QString _documentsDirectory;
    QThread _thread;
    // Lives in the worker's thread and receives the jobs there.
    QObject* _receiver;
    // Made, used and closed on the worker's thread only.
    std::unique_ptr<SQLDataController> _store;
};
