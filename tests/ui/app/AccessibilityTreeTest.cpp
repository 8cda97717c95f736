#include "AppDelegate.h"
#include "DevServiceProcess.h"
#include "QtPrinters.h"
#include "ServiceConfiguration.h"
#include "TestClock.h"
#include "TouchDriver.h"
#include "UIApplication.h"
#include "UITableView.h"
#include "UITextField.h"
#include "UIWindow.h"
#include "Wait.h"

#include <AppLayouts.h>

#include <DocumentsDirectory.h>

#include <QAccessible>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// What an assistive client reads of each screen of the whole app: every node of the window's
// accessibility tree has a role of its own and a name, the tree reads the same going down and
// going up, and the password never shows. The screens are reached through the window's event
// path, as an employee reaches them.
namespace {

struct TreeProblems {
    QStringList found;
    int nodes = 0;
};

QString describe(QAccessibleInterface* node) {
    auto* widget = qobject_cast<QWidget*>(node->object());
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(static_cast<int>(node->role()))
        .arg(node->text(QAccessible::Name),
             widget ? widget->metaObject()->className() + QStringLiteral(" ") + widget->objectName()
                    : QStringLiteral("-"));
}

void walk(QAccessibleInterface* node, TreeProblems& problems) {
    ++problems.nodes;
    const QAccessible::Role role = node->role();
    if (role == QAccessible::Client || role == QAccessible::NoRole) {
        problems.found.append(QStringLiteral("no role of its own: ") + describe(node));
    }
    // A screen's pane is named by what it holds; everything else is read by its name.
    if (role != QAccessible::Pane && node->text(QAccessible::Name).trimmed().isEmpty()) {
        problems.found.append(QStringLiteral("unnamed: ") + describe(node));
    }
    if (node->state().passwordEdit) {
        // Only dots, however it is read.
        QAccessibleTextInterface* text = node->textInterface();
        const QString shown = node->text(QAccessible::Name) + node->text(QAccessible::Value) +
                              (text ? text->text(0, text->characterCount()) : QString());
        if (std::any_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.isDigit(); }) ||
            shown.contains(QStringLiteral("demo"))) {
            problems.found.append(QStringLiteral("password shown: ") + describe(node));
        }
    }
    for (int index = 0; index < node->childCount(); ++index) {
        QAccessibleInterface* child = node->child(index);
        if (!child) {
            problems.found.append(QStringLiteral("missing child %1 of ").arg(index) +
                                  describe(node));
            continue;
        }
        if (child->parent() != node || node->indexOfChild(child) != index) {
            problems.found.append(QStringLiteral("reads otherwise going up: ") + describe(child));
        }
        walk(child, problems);
    }
}

class AccessibilityTreeTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(service.isRunning());
        ASSERT_TRUE(documents.isValid());
        registerLayouts();
        ServiceConfiguration::setServiceURLOverride(service.baseURL().toString());
        setDocumentsDirectory(documents.path());
        application()->launch(std::make_unique<AppDelegate>(), QStringLiteral("MainWindow"));
        application()->handleApplicationState(Qt::ApplicationActive);
        ASSERT_TRUE(waitUntil([this] { return driver().find(QStringLiteral("txtLogin")); }));
    }

    static UIApplication* application() { return UIApplication::sharedApplication(); }
    TouchDriver driver() const { return TouchDriver(application()->keyWindow()); }

    TreeProblems problemsOfTheWindow() const {
        TreeProblems problems;
        QAccessibleInterface* root =
            QAccessible::queryAccessibleInterface(application()->keyWindow());
        if (!root) {
            problems.found.append(QStringLiteral("the window has no interface"));
            return problems;
        }
        walk(root, problems);
        return problems;
    }

    // The node named so, anywhere under the window, or null.
    static QAccessibleInterface* findNamed(QAccessibleInterface* node, const QString& name) {
        if (node->text(QAccessible::Name) == name) {
            return node;
        }
        for (int index = 0; index < node->childCount(); ++index) {
            if (QAccessibleInterface* child = node->child(index)) {
                if (QAccessibleInterface* found = findNamed(child, name)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    QAccessibleInterface* findNamed(const QString& name) const {
        return findNamed(QAccessible::queryAccessibleInterface(application()->keyWindow()), name);
    }

    TestClock clock;
    DevServiceProcess service;
    QTemporaryDir documents;
};

struct Stop {
    const char* screen;
    std::function<bool(TouchDriver&)> reach;
};

TEST_F(AccessibilityTreeTest, EveryScreenReadsWithANameForEachControl) {
    const QString password = QStringLiteral("demo4711");
    const std::vector<Stop> stops{
        {"sign-in", [](TouchDriver&) { return true; }},
        {"sign-in with the number pad",
         [](TouchDriver& finger) {
             return finger.tap(QStringLiteral("txtLogin")) &&
                    (finger.type(QStringLiteral("4711")), true);
         }},
        {"sign-in with the keyboard and a password typed",
         [&](TouchDriver& finger) {
             return finger.tap(QStringLiteral("txtPassword")) && (finger.type(password), true);
         }},
        {"information",
         [](TouchDriver& finger) {
             return finger.tap(QStringLiteral("btnLogin")) &&
                    waitUntil([&] { return finger.find(QStringLiteral("btnDismiss")); });
         }},
        {"reporting",
         [](TouchDriver& finger) {
             return finger.tap(QStringLiteral("btnDismiss")) && waitUntil([&] {
                        const auto* table =
                            finger.find<UITableView>(QStringLiteral("competitorView"));
                        return table && TouchDriver::rows(table).size() == 3;
                    }) &&
                    finger.waitForTransitions();
         }},
        {"reporting with the number pad",
         [](TouchDriver& finger) {
             const auto* table = finger.find<UITableView>(QStringLiteral("competitorView"));
             for (UITextField* field : table->findChildren<UITextField*>()) {
                 if (field->tag() == 1 && field->isVisible()) {
                     return finger.tap(field) && finger.tapNumberPadKey(QStringLiteral("1")) &&
                            finger.tapNumberPadKey(QStringLiteral("0")) &&
                            finger.tapNumberPadKey(QStringLiteral("9")) &&
                            finger.tapNumberPadKey(QStringLiteral("8"));
                 }
             }
             return false;
         }},
        {"the report's verdict",
         [](TouchDriver& finger) {
             return finger.tap(QStringLiteral("btnFaerdig")) &&
                    finger.tap(QStringLiteral("btnIndberet")) &&
                    waitUntil([&] { return !finger.alerts().isEmpty(); });
         }},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.screen);
        TouchDriver finger = driver();
        ASSERT_TRUE(stop.reach(finger));
        ASSERT_TRUE(finger.waitForTransitions());
        const TreeProblems problems = problemsOfTheWindow();
        EXPECT_GT(problems.nodes, 3);
        EXPECT_EQ(problems.found, QStringList{});
    }
}

} // namespace
