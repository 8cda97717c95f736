#include "Layouts.h"
#include "QtPrinters.h"
#include "SegueRegistry.h"
#include "TouchDriver.h"
#include "UINavigationBar.h"
#include "UINavigationController.h"
#include "UIStoryboardSegue.h"
#include "UIView.h"
#include "UIWindow.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList journal;

// A screen that writes down every call the toolkit makes to it.
class JournalScreen : public UIViewController {
    Q_OBJECT
public:
    explicit JournalScreen(const QString& name, const QString& nibName = {})
        : UIViewController(nibName), _name(name) {}
    ~JournalScreen() override { journal << _name + ".released"; }

    void viewDidLoad() override { journal << _name + ".viewDidLoad"; }
    void viewWillAppear(bool) override { journal << _name + ".viewWillAppear"; }
    void viewWillDisappear(bool) override { journal << _name + ".viewWillDisappear"; }
    void viewDidUnload() override { journal << _name + ".viewDidUnload"; }
    void prepareForSegue(UIStoryboardSegue& segue, QObject*) override {
        const auto* destination = qobject_cast<JournalScreen*>(segue.destinationViewController());
        journal << _name + ".prepareForSegue " + segue.identifier() +
                       " loaded=" + (destination && destination->isViewLoaded() ? "yes" : "no");
    }

private:
    QString _name;
};

class SignInTestScreen : public JournalScreen {
    Q_OBJECT
public:
    SignInTestScreen() : JournalScreen("signIn") {}
};

// Opens an information screen from its first load, as the reporting screen does after a first
// sign-in.
class PresentingOnLoad : public JournalScreen {
    Q_OBJECT
public:
    PresentingOnLoad() : JournalScreen("reporting") {}
    void viewDidLoad() override {
        JournalScreen::viewDidLoad();
        presentViewController(new JournalScreen("info"), true);
    }
};

class NavigationTest : public testing::Test {
protected:
    UIWindow window;
    SignInTestScreen* signIn = new SignInTestScreen;
    UINavigationController* navigation = new UINavigationController(signIn);

    void SetUp() override {
        SegueRegistry::registerSegue("SignInTestScreen", "sequeSendToPrisIndberetning",
                                     [] { return new JournalScreen("reporting"); });
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        journal.clear();
    }
};

TEST_F(NavigationTest, SegueMakesTheDestinationAndPreparesItBeforeItLoads) {
    signIn->performSegueWithIdentifier("sequeSendToPrisIndberetning", nullptr);

    EXPECT_EQ(journal, QStringList({"signIn.prepareForSegue sequeSendToPrisIndberetning loaded=no",
                                    "signIn.viewWillDisappear", "reporting.viewDidLoad",
                                    "reporting.viewWillAppear"}));
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    EXPECT_TRUE(navigation->topViewController()->view()->isVisible());
    EXPECT_FALSE(signIn->view()->isVisible());
}

TEST_F(NavigationTest, ScreenPresentingFromItsFirstLoadDoesSoOnceItIsInPlace) {
    navigation->pushViewController(new PresentingOnLoad, true);

    EXPECT_EQ(journal, QStringList({"signIn.viewWillDisappear", "reporting.viewDidLoad",
                                    "reporting.viewWillAppear", "info.viewDidLoad",
                                    "reporting.viewWillDisappear", "info.viewWillAppear"}));
    ASSERT_NE(navigation->presentedViewController(), nullptr);
    EXPECT_TRUE(navigation->presentedViewController()->view()->isVisible());
}

TEST_F(NavigationTest, UnknownSegueChangesNothing) {
    signIn->performSegueWithIdentifier("segueToNowhere", nullptr);

    EXPECT_TRUE(journal.isEmpty());
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

TEST_F(NavigationTest, PopToRootShowsTheRootAgainAndReleasesTheRest) {
    navigation->pushViewController(new JournalScreen("reporting"), true);
    navigation->pushViewController(new JournalScreen("stations"), true);
    journal.clear();

    navigation->popToRootViewControllerAnimated(true);
    TouchDriver::settle();

    // Only the screen on display leaves it; the one under it was already off display.
    EXPECT_EQ(journal, QStringList({"stations.viewWillDisappear", "signIn.viewWillAppear",
                                    "reporting.released", "stations.released"}));
    EXPECT_EQ(navigation->viewControllers(), QList<UIViewController*>({signIn}));
    EXPECT_TRUE(signIn->view()->isVisible());
}

TEST_F(NavigationTest, HiddenBarGivesTheScreenTheWholeFrame) {
    navigation->setNavigationBarHidden(true, false);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(navigation->navigationBar()->isVisible());
    EXPECT_EQ(signIn->view()->mapTo(&window, QPoint(0, 0)), QPoint(0, 20));
    EXPECT_EQ(signIn->view()->height(), 460);

    navigation->setNavigationBarHidden(false, false);
    EXPECT_TRUE(navigation->navigationBar()->isVisible());
    EXPECT_EQ(signIn->view()->mapTo(&window, QPoint(0, 0)), QPoint(0, 64));
}

TEST_F(NavigationTest, AnimatedPushSlidesAndEndsWithTheNewScreenInPlace) {
    UIView::setAnimationsEnabled(true);
    auto* reporting = new JournalScreen("reporting");
    navigation->pushViewController(reporting, true);
    EXPECT_TRUE(navigation->isTransitioning());

    TouchDriver driver(&window);
    EXPECT_TRUE(driver.waitForTransitions());
    UIView::setAnimationsEnabled(false);

    EXPECT_FALSE(navigation->isTransitioning());
    EXPECT_EQ(reporting->view()->pos(), QPoint(0, 0));
    EXPECT_FALSE(signIn->view()->isVisible());
}

TEST_F(NavigationTest, PresentedScreenCoversTheFrameAndIsReleasedWhenDismissed) {
    auto* reporting = new JournalScreen("reporting");
    navigation->pushViewController(reporting, false);
    journal.clear();
    auto* info = new JournalScreen("info");
    info->setModalTransitionStyle(UIModalTransitionStyleCoverVertical);
    bool presented = false;

    reporting->presentViewController(info, true, [&] { presented = true; });

    EXPECT_TRUE(presented);
    EXPECT_EQ(info->view()->geometry(), QRect(0, 20, 320, 460));
    EXPECT_EQ(info->view()->window(), &window);
    EXPECT_EQ(navigation->presentedViewController(), info);
    EXPECT_EQ(journal, QStringList({"info.viewDidLoad", "reporting.viewWillDisappear",
                                    "info.viewWillAppear"}));

    journal.clear();
    bool dismissed = false;
    info->dismissViewControllerAnimated(true, [&] { dismissed = true; });
    TouchDriver::settle();

    EXPECT_TRUE(dismissed);
    EXPECT_EQ(journal,
              QStringList({"info.viewWillDisappear", "reporting.viewWillAppear", "info.released"}));
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    EXPECT_TRUE(reporting->view()->isVisible());
}

TEST_F(NavigationTest, AnimatedPresentationSlidesUpFromTheBottomEdge) {
    UIView::setAnimationsEnabled(true);
    auto* info = new JournalScreen("info");
    signIn->presentViewController(info, true);
    EXPECT_GT(info->view()->y(), 20);

    TouchDriver driver(&window);
    EXPECT_TRUE(driver.waitForTransitions());
    UIView::setAnimationsEnabled(false);
    EXPECT_EQ(info->view()->pos(), QPoint(0, 20));
}

TEST_F(NavigationTest, APresentationAskedForWhileAnotherSlidesIsIgnoredAndReleased) {
    UIView::setAnimationsEnabled(true);
    TouchDriver driver(&window);
    auto* info = new JournalScreen("info");
    signIn->presentViewController(info, true);
    journal.clear();
    bool second = false;
    // During the slide up, and during the slide down.
    signIn->presentViewController(new JournalScreen("second"), true, [&] { second = true; });
    EXPECT_TRUE(driver.waitForTransitions());
    EXPECT_EQ(navigation->presentedViewController(), info);
    EXPECT_EQ(info->presentedViewController(), nullptr);
    info->dismissViewControllerAnimated(true);
    signIn->presentViewController(new JournalScreen("third"), true, [&] { second = true; });
    EXPECT_TRUE(driver.waitForTransitions());
    TouchDriver::settle();
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    EXPECT_FALSE(second);
    EXPECT_EQ(journal, QStringList({"second.released", "info.viewWillDisappear",
                                    "signIn.viewWillAppear", "third.released", "info.released"}));

    // Once the slides have ended, a presentation goes ahead.
    auto* again = new JournalScreen("again");
    signIn->presentViewController(again, true);
    EXPECT_TRUE(driver.waitForTransitions());
    UIView::setAnimationsEnabled(false);
    EXPECT_EQ(navigation->presentedViewController(), again);
}

TEST(ViewLoading, ViewLoadsOnFirstUseFromTheLayoutNamedAfterTheClassOrGiven) {
    UIViewController* built = nullptr;
    Layouts::registerView("SignInTestScreen", [&built](UIViewController* owner) {
        built = owner;
        auto* view = new UIView({0, 0, 320, 460});
        view->setTag(42);
        return view;
    });
    Layouts::registerView("OtherLayout", [](UIViewController*) {
        auto* view = new UIView({0, 0, 320, 460});
        view->setTag(7);
        return view;
    });
    journal.clear();
    SignInTestScreen own;
    JournalScreen named("named", "OtherLayout");

    EXPECT_FALSE(own.isViewLoaded());
    EXPECT_EQ(own.view()->tag(), 42);
    EXPECT_EQ(built, &own);
    EXPECT_EQ(named.view()->tag(), 7);
    own.view();
    EXPECT_EQ(journal.count("signIn.viewDidLoad"), 1);

    own.didReceiveMemoryWarning();
    EXPECT_FALSE(own.isViewLoaded());
    EXPECT_TRUE(journal.contains("signIn.viewDidUnload"));
    EXPECT_TRUE(own.shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationPortrait));
    EXPECT_FALSE(own.shouldAutorotateToInterfaceOrientation(UIInterfaceOrientationLandscapeLeft));
}

} // namespace

#include "NavigationTest.moc"
