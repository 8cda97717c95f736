#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

// How a worker's thread answers the main thread: each call runs there, in the order handed over.
// Made on the main thread; `answer` may be called from any. Calls not run yet when it is
// destroyed are dropped.
class MainThreadAnswers {
public:
    void answer(std::function<void()> call);
    // Unless `context` is gone by then.
    void answer(QPointer<QObject> context, std::function<void()> call);

private:
    // Lives in the main thread: the calls are queued to it.
    QObject _mainThread;
};
