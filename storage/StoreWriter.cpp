#include "StoreWriter.h"

#include <Installed.h>

#include <QMetaObject>
#include <QtGlobal>

StoreWriter& StoreWriter::shared() {
    StoreWriter* const installed = Installed<StoreWriter>::current();
    if (!installed) {
        // Only the program can get this wrong: its owner installs the writer before any screen.
        qFatal("StoreWriter: no writer is installed");
    }
    return *installed;
}

StoreWriter::StoreWriter(QString documentsDirectory) : _worker(std::move(documentsDirectory)) {}

StoreWriter::~StoreWriter() = default;

void StoreWriter::write(std::function<void(SQLDataController& store)> write, QObject* context,
                        std::function<void()> done) {
    _worker.post([this, write = std::move(write), context = QPointer<QObject>(context),
                  done = std::move(done)](SQLDataController& store) mutable {
        write(store);
        onMainThread(std::move(context), std::move(done));
    });
}

void StoreWriter::onMainThread(QPointer<QObject> context, std::function<void()> call) {
    // `context` is made and read on the main thread only, where its object lives.
    QMetaObject::invokeMethod(&_mainThread, [context = std::move(context), call = std::move(call)] {
        if (context) {
            call();
        }
    });
}
