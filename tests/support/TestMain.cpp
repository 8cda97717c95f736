#include <QCoreApplication>

#include <gtest/gtest.h>

// Tests run inside a Qt application so that network replies, timers and queued calls are
// delivered by the real event loop.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
