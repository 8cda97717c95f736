#include "MainThreadAnswers.h"

#include <QMetaObject>

void MainThreadAnswers::answer(std::function<void()> call) {
    QMetaObject::invokeMethod(&_mainThread, std::move(call));
}

void MainThreadAnswers::answer(QPointer<QObject> context, std::function<void()> call) {
    // `context` is made and read on the main thread only, where its object lives.
    answer([context = std::move(context), call = std::move(call)] {
        if (context) {
            call();
        }
    });
}
