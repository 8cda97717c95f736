#include "StoreWorker.h"

#include <QMetaObject>

StoreWorker::StoreWorker(QString documentsDirectory)
    : _documentsDirectory(std::move(documentsDirectory)), _receiver(new QObject) {
    _thread.setObjectName(QStringLiteral("store worker"));
    _receiver->moveToThread(&_thread);
    _thread.start();
}

StoreWorker::~StoreWorker() {
    // Queued behind every job posted before, so they all finish first.
    QMetaObject::invokeMethod(_receiver, [this] {
        _store.reset();
        QThread::currentThread()->quit();
    });
    _thread.wait();
    delete _receiver;
}

void StoreWorker::post(Job job) {
    QMetaObject::invokeMethod(_receiver, [this, job = std::move(job)] { job(store()); });
}

SQLDataController& StoreWorker::store() {
    if (!_store) {
        _store = std::make_unique<SQLDataController>(_documentsDirectory);
    }
    return *_store;
}
