#include "StoreWriter.h"

#include <Installed.h>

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
    ++_unanswered;
    _worker.post([this, write = std::move(write), context = QPointer<QObject>(context),
                  done = std::move(done)](SQLDataController& store) mutable {
        write(store);
        answer(std::move(context), std::move(done));
    });
}

void StoreWriter::whenWritten(QObject* context, std::function<void()> done) {
    if (!writing()) {
        done();
        return;
    }
    write([](SQLDataController&) {}, context, std::move(done));
}

void StoreWriter::answer(QPointer<QObject> context, std::function<void()> call) {
    // The count is kept on the main thread, where the answer runs whether or not `context` lives.
    _answers.answer([this, context = std::move(context), call = std::move(call)] {
        --_unanswered;
        if (context) {
            call();
        }
    });
}
