#include <SQLDataController.h>
#include <StoreWriter.h>
#include <Wait.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The screens' writer on real files: writes on a thread of its own, answers on the main thread
// once committed, in the order handed over.
namespace {

const QDateTime madeAt(QDate(2026, 1, 5), QTime(9, 0, 1), Qt::UTC);

struct WriterTest : testing::Test {
    void SetUp() override { ASSERT_TRUE(documents.isValid()); }

    QTemporaryDir documents;
    SQLDataController store{documents.path()};
};

TEST_F(WriterTest, EachAnswerComesOnTheMainThreadInOrderWithTheWriteCommitted) {
    StoreWriter writer(documents.path());
    QObject context;
    std::vector<std::int64_t> ids;
    std::vector<int> countsSeen;
    bool onMainThread = true;
    std::atomic<bool> wroteOnMainThread = false;
    for (int report = 0; report < 3; ++report) {
        writer.write<std::optional<std::int64_t>>(
            [&wroteOnMainThread](SQLDataController& writes) {
                if (QThread::currentThread() == qApp->thread()) {
                    wroteOnMainThread = true;
                }
                return writes.outbox().Add(QStringLiteral("ss_kortnr=1234"), QStringLiteral("4711"),
                                           madeAt);
            },
            &context,
            [&](std::optional<std::int64_t> id) {
                onMainThread = onMainThread && QThread::currentThread() == qApp->thread();
                ids.push_back(id.value_or(0));
                // The main thread's own connection sees what was committed.
                countsSeen.push_back(store.outbox().Count());
            });
    }
    ASSERT_TRUE(waitUntil([&] { return ids.size() == 3; }));
    EXPECT_TRUE(onMainThread);
    EXPECT_FALSE(wroteOnMainThread);
    EXPECT_TRUE(ids[0] > 0 && ids[0] < ids[1] && ids[1] < ids[2]);
    EXPECT_EQ(countsSeen, (std::vector<int>{1, 2, 3}));
}

TEST_F(WriterTest, AGoneContextHearsNothingAndTheWriteIsStillCommitted) {
    StoreWriter writer(documents.path());
    bool heard = false;
    auto context = std::make_unique<QObject>();
    writer.write(
        [](SQLDataController& writes) {
            writes.outbox().Add(QStringLiteral("ss_kortnr=1234"), QStringLiteral("4711"), madeAt);
        },
        context.get(), [&] { heard = true; });
    context.reset();
    QObject still;
    bool later = false;
    writer.write([](SQLDataController&) {}, &still, [&] { later = true; });
    ASSERT_TRUE(waitUntil([&] { return later; }));
    EXPECT_FALSE(heard);
    EXPECT_EQ(store.outbox().Count(), 1);
}

// The app quitting just after a press: what was handed over is committed before the writer goes.
TEST_F(WriterTest, AWriterThatGoesCommitsEveryWriteHandedOverFirst) {
    QObject context;
    bool heard = false;
    {
        StoreWriter writer(documents.path());
        for (int report = 0; report < 5; ++report) {
            writer.write(
                [](SQLDataController& writes) {
                    writes.outbox().Add(QStringLiteral("ss_kortnr=1234"), QStringLiteral("4711"),
                                        madeAt);
                },
                &context, [&] { heard = true; });
        }
    }
    EXPECT_EQ(store.outbox().Count(), 5);
    QCoreApplication::processEvents();
    EXPECT_FALSE(heard);
}

} // namespace
