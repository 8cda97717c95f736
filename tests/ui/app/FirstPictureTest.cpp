#include "AfterFirstPaint.h"
#include "AppDelegate.h"
#include "DevServiceProcess.h"
#include "ReportSender.h"
#include "ServiceConfiguration.h"
#include "TouchDriver.h"
#include "UIApplication.h"
#include "UIScreen.h"
#include "UIWindow.h"
#include "Wait.h"

#include <AppLayouts.h>

#include <DocumentsDirectory.h>

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QMetaObject>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

// The app's first picture on a new device: the sign-in screen is painted before the store is
// copied into place and synced, before the outbox's sender exists and before the icon is
// decoded; all three follow right after it, whether the window draws its own status bar or,
// under a shell, its screens cover it whole and it is never painted itself.
namespace {

struct FirstPicture {
    bool painted = false;
    bool storeExisted = false;
    bool senderExisted = false;
    bool iconSet = false;
};

// Notes what exists when anything in the key window paints for the first time.
class FirstPictureWatch : public QObject {
public:
    FirstPictureWatch(QString storePath, FirstPicture& seen)
        : _storePath(std::move(storePath)), _seen(seen) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const UIWindow* window = UIApplication::sharedApplication()->keyWindow();
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (event->type() == QEvent::Paint && !_seen.painted && window && widget &&
            (widget == window || window->isAncestorOf(widget))) {
            _seen.painted = true;
            _seen.storeExisted = QFile::exists(_storePath);
            _seen.senderExisted = ReportSender::installed() != nullptr;
            _seen.iconSet = !QGuiApplication::windowIcon().isNull();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString _storePath;
    FirstPicture& _seen;
};

class FirstPictureTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { UIScreen::configure(480, GetParam()); }
    void TearDown() override { UIScreen::configure(480, true); }
};

TEST_P(FirstPictureTest, ANewDevicePaintsTheSignInScreenBeforeItMakesItsStoreAndOutbox) {
    DevServiceProcess service;
    ASSERT_TRUE(service.isRunning());
    QTemporaryDir documents;
    ASSERT_TRUE(documents.isValid());
    registerLayouts();
    ServiceConfiguration::setServiceURLOverride(service.baseURL().toString());
    setDocumentsDirectory(documents.path());
    const QString store = QDir(documents.path()).filePath(QStringLiteral("Data/appdb.sqlite3"));

    // A launch earlier in this process set the icon; a process of its own starts without one.
    QGuiApplication::setWindowIcon(QIcon());

    FirstPicture seen;
    FirstPictureWatch watch(store, seen);
    UIApplication* application = UIApplication::sharedApplication();
    application->installEventFilter(&watch);
    application->launch(std::make_unique<AppDelegate>(), QStringLiteral("MainWindow"));
    application->handleApplicationState(Qt::ApplicationActive);
    ASSERT_TRUE(waitUntil([&] { return seen.painted; }));
    application->removeEventFilter(&watch);
    EXPECT_NE(TouchDriver(application->keyWindow()).find(QStringLiteral("btnLogin")), nullptr);
    EXPECT_FALSE(seen.storeExisted);
    EXPECT_FALSE(seen.senderExisted);
    EXPECT_FALSE(seen.iconSet);

    const auto* delegate = static_cast<const AppDelegate*>(application->delegate());
    EXPECT_TRUE(waitUntil([&] {
        return delegate->reportSender() && ReportSender::installed() == delegate->reportSender() &&
               QFile::exists(store) && !QGuiApplication::windowIcon().isNull();
    }));
}

// Start-up's pieces of work each take a few milliseconds; run back to back they would hold the
// screen for all of them at once. Between two pieces, what was waiting gets its turn: here a call
// that the piece before posted.
TEST(AfterFirstPaint, EachPieceRunsInAPassOfTheLoopOfItsOwn) {
    UIView view(CGRect{0, 0, 100, 100});
    std::vector<QString> order;
    for (const QString& piece : {QStringLiteral("one"), QStringLiteral("two")}) {
        afterFirstPaint(&view, [&order, &view, piece] {
            order.push_back(piece);
            QMetaObject::invokeMethod(
                &view, [&order, piece] { order.push_back(QStringLiteral("after ") + piece); },
                Qt::QueuedConnection);
        });
    }
    view.show();
    ASSERT_TRUE(waitUntil([&] { return order.size() == 4; }));
    EXPECT_EQ(order[1], QStringLiteral("after ") + order[0]);
    EXPECT_EQ(order[3], QStringLiteral("after ") + order[2]);
    EXPECT_NE(order[0], order[2]);
}

INSTANTIATE_TEST_SUITE_P(StatusBar, FirstPictureTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& statusBar) {
                             return statusBar.param ? "OwnStatusBar" : "UnderAShell";
                         });

} // namespace
