#include "PaintRecorder.h"
#include "UILabel.h"
#include "UIView.h"
#include "UIWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// What the window shows once its pending repaints are done, against a paint of it whole.
bool showsAsPaintedWhole(UIWindow& window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    const QImage shown = PaintRecorder::shownPicture(&window);
    return !shown.isNull() && shown == window.grab().toImage().convertToFormat(shown.format());
}

} // namespace

// A label repaints under a label over it that changed; its line is drawn there when it reaches
// under it, whatever its alignment, and left out only where it cannot show.
TEST(RepaintTest, ALabelUnderAChangedLabelShowsAsPaintedWhole) {
    struct Case {
        NSTextAlignment alignment;
        const char* text;
        CGRect over; // the changing label, over the one under it at 20,100 280x20
    };
    const CGRect left{20, 100, 150, 20};
    const CGRect middle{120, 100, 60, 20};
    const CGRect right{150, 100, 150, 20};
    const Case cases[] = {
        {NSTextAlignmentLeft, "Priser i kr. pr. liter og mere", right},
        {NSTextAlignmentLeft, "Kort", right},
        {NSTextAlignmentLeft, "Kort", left},
        {NSTextAlignmentRight, "Kort", left},
        {NSTextAlignmentRight, "Kort", right},
        {NSTextAlignmentCenter, "Midt", middle},
        {NSTextAlignmentCenter, "Midt", left},
    };
    for (const Case& c : cases) {
        UIWindow window({0, 0, 320, 480});
        window.setBackgroundColor(UIColor::whiteColor());
        auto* under = new UILabel({20, 100, 280, 20});
        under->setTextAlignment(c.alignment);
        under->setText(QString::fromUtf8(c.text));
        window.addSubview(under);
        auto* over = new UILabel(c.over);
        over->setTextAlignment(NSTextAlignmentCenter);
        window.addSubview(over);
        window.makeKeyAndVisible();
        QCoreApplication::processEvents();

        PaintRecorder recorder;
        over->setText(QStringLiteral("ØÆÅ"));
        EXPECT_TRUE(showsAsPaintedWhole(window)) << c.text << " aligned " << c.alignment;
        EXPECT_FALSE(recorder.paints().isEmpty());
        over->setText(QString());
        EXPECT_TRUE(showsAsPaintedWhole(window)) << c.text << " aligned " << c.alignment;
    }
}

// A view whose fill changes repaints alone where its edges lie on whole device pixels. On a
// scale that puts them between pixels, what lies under it is painted again first, or the edge
// pixels would show the old fill blended in. Qt's scale is the process's own (QT_SCALE_FACTOR):
// the build runs this case once more at each of 1.25, 1.5 and 2.
TEST(RepaintTest, AFillThatChangesShowsAsPaintedWholeAtThisScale) {
    const qreal scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                            ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                            : 1.0;
    {
        UIWindow window({0, 0, 320, 480});
        window.setBackgroundColor(UIColor::whiteColor());
        auto* panel = new UIView({15, 15, 290, 200});
        panel->setBackgroundColor(UIColor::colorWithRed(0.1, 0.2, 0.6, 1.0));
        window.addSubview(panel);
        auto* fill = new UIView({21, 33, 101, 57});
        fill->setBackgroundColor(UIColor::colorWithRed(0.9, 0.8, 0.1, 1.0));
        panel->addSubview(fill);
        window.makeKeyAndVisible();
        QCoreApplication::processEvents();

        fill->setBackgroundColor(UIColor::colorWithRed(0.2, 0.9, 0.3, 1.0));
        EXPECT_TRUE(showsAsPaintedWhole(window)) << "scale " << scale;
    }
}
