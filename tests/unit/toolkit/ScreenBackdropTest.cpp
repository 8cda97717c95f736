#include "UIApplication.h"
#include "UIButton.h"
#include "UIGestureRecognizer.h"
#include "UIViewController.h"
#include "UIWindow.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

// A window on a filled screen sits in the middle of a backdrop; input that reaches the backdrop
// is the window's, at the window's own coordinates.
namespace {

class FilledScreenTest : public testing::Test {
protected:
    UIViewController* screen = new UIViewController; // the window's, once it is the root
    UIButton* button = new UIButton(UIButtonTypeRoundedRect, {40, 100, 240, 44});
    UIView* pad = new UIView({40, 200, 240, 100});
    std::unique_ptr<UIWindow> window;
    int taps = 0;
    CGPoint tappedAt{-1, -1};

    void SetUp() override {
        UIApplication::sharedApplication()->setScreenFit(ScreenFit{1, true});
        window = std::make_unique<UIWindow>();
        window->setRootViewController(screen);
        button->addTarget(
            screen, [this](QObject*) { ++taps; }, UIControlEventTouchUpInside);
        screen->view()->addSubview(button);
        auto* recognizer = new UITapGestureRecognizer(
            screen, [this](QObject*) { tappedAt = lastRecognizer->locationInView(pad); });
        lastRecognizer = recognizer;
        pad->addGestureRecognizer(recognizer);
        screen->view()->addSubview(pad);
        window->makeKeyAndVisible();
    }

    void TearDown() override {
        UIApplication::sharedApplication()->setScreenFit(std::nullopt);
        window.reset();
    }

    QWidget* backdrop() const { return window->window(); }

    void clickAt(const QPoint& onBackdrop) {
        QWindow* handle = backdrop()->windowHandle();
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, onBackdrop);
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, onBackdrop);
    }

    UIGestureRecognizer* lastRecognizer = nullptr;
};

TEST_F(FilledScreenTest, TheWindowSitsInTheMiddleOfABackdropThatFillsTheScreen) {
    ASSERT_NE(backdrop(), window.get());
    const QRect whole = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(backdrop()->geometry(), whole);
    EXPECT_EQ(window->geometry(),
              QRect((whole.width() - 320) / 2, (whole.height() - 480) / 2, 320, 480));
    EXPECT_EQ(UIWindow::of(button), window.get());

    // The status bar with its clock is drawn at the window's place on the backdrop.
    const QImage shown = backdrop()->grab().toImage();
    const QRect bar = QRect(window->pos(), QSize(320, 20));
    int lit = 0;
    for (int x = bar.left(); x <= bar.right(); ++x) {
        for (int y = bar.top(); y <= bar.bottom(); ++y) {
            lit += shown.pixelColor(x, y).lightness() > 128 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 10);
}

TEST_F(FilledScreenTest, ATapOnTheBackdropReachesTheWindowAtItsOwnPlace) {
    clickAt(button->mapTo(backdrop(), button->rect().center()));
    EXPECT_EQ(taps, 1);
    // The button's place in window coordinates, on the backdrop's black edge: nothing there.
    clickAt(button->mapTo(window.get(), button->rect().center()));
    EXPECT_EQ(taps, 1);

    clickAt(pad->mapTo(backdrop(), QPoint(30, 20)));
    EXPECT_DOUBLE_EQ(tappedAt.x, 30);
    EXPECT_DOUBLE_EQ(tappedAt.y, 20);
}

} // namespace
