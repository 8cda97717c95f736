/*
 * Takes the launched app through a chain of stops and reads the window's whole accessibility tree
 * at each. A stop starts on the screen the one before it left, so their order is fixed and the
 * first that cannot be reached ends the test. walk() collects its findings as text and goes on, so
 * one failed comparison shows all of a screen's problems. findNamed() searches the same tree, both
 * to work controls through their accessible actions and to show that a covered control cannot be
 * read.
 */
#include "DevServiceProcess.h"
#include "LaunchedAppTest.h"
#include "QtPrinters.h"
#include "ServiceConfiguration.h"
#include "TestClock.h"
#include "TouchDriver.h"
#include "UIApplication.h"
#include "UIButton.h"
#include "UINavigationBar.h"
#include "UINavigationController.h"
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
#include <optional>

// What an assistive client reads of each screen of the whole app: every node of the window's
// accessibility tree has a role of its own and a name, the tree reads the same going down and
// going up, and the password never shows. The screens are reached through the window's event
// path, as an employee reaches them.
namespace {

struct TreeProblems {
    QStringList found;
    // Counted so that a nearly empty tree does not pass merely for having no problems.
    int nodes = 0;
};

// Gives the role as its number, then the name, then class and object name. A node that stands for
// no widget, such as a part of one, gets a dash.
QString describe(QAccessibleInterface* node) {
    auto* widget = qobject_cast<QWidget*>(node->object());
    // The two texts are filled in by one call, so a name that itself contains a percent sign and a
    // number is not taken for a placeholder.
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(static_cast<int>(node->role()))
        .arg(node->text(QAccessible::Name),
             widget ? widget->metaObject()->className() + QStringLiteral(" ") + widget->objectName()
                    : QStringLiteral("-"));
}

// Goes depth first and adds to the same problems throughout, so the list is in reading order.
void walk(QAccessibleInterface* node, TreeProblems& problems) {
    ++problems.nodes;
    const QAccessible::Role role = node->role();
    // Client is the role Qt gives a plain widget for which none was chosen, so it counts as
    // missing.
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
        // The three ways a client could get at the content are joined and tested as one text. A
        // node without a text interface adds nothing for the third.
        const QString shown = node->text(QAccessible::Name) + node->text(QAccessible::Value) +
                              (text ? text->text(0, text->characterCount()) : QString());
        // The passwords typed here are demo4711 and demo4715, so a digit or "demo" gives them
        // away, even if only the last character shows. The field's name must therefore hold
        // neither.
        if (std::any_of(shown.cbegin(), shown.cend(), [](QChar c) { return c.isDigit(); }) ||
            shown.contains(QStringLiteral("demo"))) {
            problems.found.append(QStringLiteral("password shown: ") + describe(node));
        }
    }
    for (int index = 0; index < node->childCount(); ++index) {
        QAccessibleInterface* child = node->child(index);
        // A null child is reported with its index and skipped, as there is nothing to walk into.
        if (!child) {
            problems.found.append(QStringLiteral("missing child %1 of ").arg(index) +
                                  describe(node));
            continue;
        }
        // The way up must match the way down: the child at index 2 has to name this node as its
        // parent, and this node has to give 2 for it. A mismatch is reported and the child is
        // still walked.
        if (child->parent() != node || node->indexOfChild(child) != index) {
            problems.found.append(QStringLiteral("reads otherwise going up: ") + describe(child));
        }
        walk(child, problems);
    }
}

class AccessibilityTreeTest : public LaunchedAppTest {
protected:
    TreeProblems problemsOfTheWindow() const {
        TreeProblems problems;
        QAccessibleInterface* root =
            QAccessible::queryAccessibleInterface(application()->keyWindow());
        // Without a root there is nothing to walk, so the one problem is returned with a node
        // count of 0.
        if (!root) {
            problems.found.append(QStringLiteral("the window has no interface"));
            return problems;
        }
        walk(root, problems);
        return problems;
    }

    // The node named so, anywhere under the window, or null.
    static QAccessibleInterface* findNamed(QAccessibleInterface* node, const QString& name) {
        // The node itself is tested before its children, so when several share a name the first in
        // reading order is returned.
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
    // Starts at the key window, whose interface must exist, since the search reads its node
    // without a check.
    QAccessibleInterface* findNamed(const QString& name) const {
        return findNamed(QAccessible::queryAccessibleInterface(application()->keyWindow()), name);
    }
};

struct Stop {
    const char* screen;
    // Works from the previous stop's screen and returns false when its own was not reached, which
    // the loop below asserts on.
    std::function<bool(TouchDriver&)> reach;
    // The identifier of a control that lies under an alert or a presented screen there, and is
    // not read.
    QString covered{};
};

// From the sign-in as 4711 to the report's verdict and the history, then as 4715 through the
// station screens.
TEST_F(AccessibilityTreeTest, EveryScreenReadsWithANameForEachControl) {
    const QString password = QStringLiteral("demo4711");
    std::vector<Stop> stops{
        {"sign-in", [](TouchDriver&) { return true; }},
        {"sign-in with the number pad",
         [](TouchDriver& finger) {
             // The comma types the number and then yields true, so the step's result depends on
             // the tap alone.
             return finger.tap(QStringLiteral("txtLogin")) &&
                    (finger.type(QStringLiteral("4711")), true);
         }},
        {"sign-in with the keyboard and a password typed",
         [&](TouchDriver& finger) {
             return finger.tap(QStringLiteral("txtPassword")) && (finger.type(password), true);
         }},
        {"information",
         [](TouchDriver& finger) {
             // The tap only starts the sign-in; the button appearing shows that the next screen
             // has come.
             return finger.tap(QStringLiteral("btnLogin")) &&
                    waitUntil([&] { return finger.find(QStringLiteral("btnDismiss")); });
         }},
        {"reporting",
         [](TouchDriver& finger) {
             return finger.tap(QStringLiteral("btnDismiss")) && waitUntil([&] {
                        const auto* table =
                            finger.find<UITableView>(QStringLiteral("competitorView"));
                        // Waiting for the three rows makes sure the filled table is read, not one
                        // still being loaded.
                        return table && TouchDriver::rows(table).size() == 3;
                    }) &&
                    finger.waitForTransitions();
         }},
        {"reporting with the number pad",
         [](TouchDriver& finger) {
             const auto* table = finger.find<UITableView>(QStringLiteral("competitorView"));
             for (UITextField* field : table->findChildren<UITextField*>()) {
                 // Takes the first visible field with this tag, since a hidden one cannot be
                 // tapped. The four keys then enter 1098.
                 if (field->tag() == 1 && field->isVisible()) {
                     return finger.tap(field) && finger.tapNumberPadKey(QStringLiteral("1")) &&
                            finger.tapNumberPadKey(QStringLiteral("0")) &&
                            finger.tapNumberPadKey(QStringLiteral("9")) &&
                            finger.tapNumberPadKey(QStringLiteral("8"));
                 }
             }
             // No such field: the stop counts as not reached.
             return false;
         }},
        {"the report's verdict",
         [](TouchDriver& finger) {
             // Ends with the alert open, so that it is read too and lies over btnIndberet. The
             // next stop has to close it first.
             return finger.tap(QStringLiteral("btnFaerdig")) &&
                    finger.tap(QStringLiteral("btnIndberet")) &&
                    waitUntil([&] { return !finger.alerts().isEmpty(); });
         },
         QStringLiteral("btnIndberet")},
        {"the history with the report received",
         [](TouchDriver& finger) {
             return finger.tapAlertButton() && finger.tap(QStringLiteral("btnMine")) &&
                    waitUntil([&] {
                        const auto* table =
                            finger.find<UITableView>(QStringLiteral("tableViewReports"));
                        // The one row is the report sent in the stop before.
                        return table && TouchDriver::rows(table).size() == 1;
                    });
         }},
        // The station list with its index, favourites, search, editing mode and delete button,
        // and the favourite picker, as 4715 (no station of its own) reaches them.
        {"reporting without a station",
         [](TouchDriver& finger) {
             // Signs out and waits for the sign-in screen to settle before touching its field.
             if (!finger.tap(QStringLiteral("btnHistoryLogUd")) ||
                 !waitUntil([&] { return finger.find(QStringLiteral("txtLogin")); }) ||
                 !finger.waitForTransitions() || !finger.tap(QStringLiteral("txtLogin"))) {
                 return false;
             }
             // The sign-in screen remembers the last employee number.
             for (qsizetype count =
                      finger.find<UITextField>(QStringLiteral("txtLogin"))->text().size();
                  count > 0; --count) {
                 // One press for each character, so 4711 takes four. The length was read before
                 // the first press and does not shrink with the text.
                 finger.pressKey(Qt::Key_Backspace);
             }
             finger.type(QStringLiteral("4715"));
             return finger.tap(QStringLiteral("txtPassword")) &&
                    (finger.type(QStringLiteral("demo4715")), true) &&
                    finger.tap(QStringLiteral("btnLogin")) &&
                    waitUntil([&] { return finger.find(QStringLiteral("btnDismiss")); }) &&
                    finger.tap(QStringLiteral("btnDismiss")) && waitUntil([&] {
                        // Only the start of the label is compared. It shows that this employee's
                        // screen is in place, with no station of its own.
                        return TouchDriver::textOf(finger.find(QStringLiteral("lblMyActualInfo")))
                            .startsWith(QStringLiteral("Ingen stationer"));
                    });
         }},
    };
    // Looked up anew at each use and null while the table is not on screen, which the first stop
    // below relies on while waiting.
    const auto stationList = [](TouchDriver& finger) {
        return finger.find<UITableView>(QStringLiteral("tableViewStationList"));
    };
    // Pairs the visible paths with the visible rows by position, so both must come in the same
    // order. A row out of view is not found and gives an empty result, which the caller checks.
    const auto rowOf = [=](TouchDriver& finger, const QString& number) {
        UITableView* table = stationList(finger);
        const QList<NSIndexPath> paths = table->indexPathsForVisibleRows();
        const QList<QStringList> rows = TouchDriver::rows(table);
        for (qsizetype index = 0; index < paths.size() && index < rows.size(); ++index) {
            // The station number is the row's first text. A row without texts gives an empty
            // string and does not match.
            if (rows.at(index).value(0) == number) {
                return std::optional<NSIndexPath>(paths.at(index));
            }
        }
        return std::optional<NSIndexPath>();
    };
    // These stops hold references to the two helpers above and to the test itself, so they must
    // run before this body ends.
    stops.insert(
        stops.end(),
        {
            {"the station list with two favourites",
             [&](TouchDriver& finger) {
                 // An S among the index titles shows that the stations have arrived; the table
                 // alone may still be empty.
                 if (!finger.tap(QStringLiteral("btnMyActualShortID")) || !waitUntil([&] {
                         return stationList(finger) &&
                                stationList(finger)->sectionIndexTitles().contains(u"S");
                     }) ||
                     !finger.waitForTransitions()) {
                     return false;
                 }
                 // The letter pressed as a screen reader presses it.
                 QAccessibleInterface* index = findNamed(QStringLiteral("Bogstavindeks"));
                 // Searched below the index only, so that another node named S cannot be taken for
                 // the letter.
                 QAccessibleInterface* letter =
                     index ? findNamed(index, QStringLiteral("S")) : nullptr;
                 if (!letter || !letter->actionInterface()) {
                     return false;
                 }
                 letter->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                 // Both are needed later: 1250 for its delete control, 1503 as the favourite to
                 // pick.
                 for (const QString& number : {QStringLiteral("1250"), QStringLiteral("1503")}) {
                     // Looked up again for each number, as the tap on the first may have changed
                     // the visible rows.
                     const std::optional<NSIndexPath> row = rowOf(finger, number);
                     if (!row || !finger.tapRow(stationList(finger), *row)) {
                         return false;
                     }
                 }
                 return true;
             }},
            {"a search on the keyboard",
             [](TouchDriver& finger) {
                 return finger.tap(QStringLiteral("searchBarField")) &&
                        (finger.type(QStringLiteral("sydhavn")), true);
             }},
            {"the editing mode with a delete button",
             [&](TouchDriver& finger) {
                 // The search key ends the typing of the stop before, and the screen must settle
                 // before the edit button is tapped.
                 if (!finger.tapKeyboardKey(QStringLiteral("Søg")) ||
                     !finger.waitForTransitions()) {
                     return false;
                 }
                 // The row's delete control pressed as a screen reader presses it.
                 if (!finger.tap(QStringLiteral("btnEdit"))) {
                     return false;
                 }
                 // The name carries both number and address, so this lookup also pins down what a
                 // screen reader says for the row.
                 QAccessibleInterface* control =
                     findNamed(QStringLiteral("Slet 1250, Havnevej 109 Sydhavn"));
                 if (!control || !control->actionInterface()) {
                     return false;
                 }
                 control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                 // The press has to bring up the confirmation for a row. Nothing here confirms it,
                 // so no station is deleted by this stop.
                 return stationList(finger)->indexPathOfDeleteConfirmation().has_value();
             }},
            {"the favourite picker",
             [](TouchDriver& finger) {
                 // Null when the root is another kind of controller, which is tested before the
                 // back button is asked for.
                 auto* navigation = qobject_cast<UINavigationController*>(
                     UIApplication::sharedApplication()->keyWindow()->rootViewController());
                 // The second tap on the edit button comes first, then the way back, and only
                 // after that transition can the station button be tapped to open the picker.
                 return finger.tap(QStringLiteral("btnEdit")) && navigation &&
                        finger.tap(navigation->navigationBar()->backButton()) &&
                        finger.waitForTransitions() &&
                        finger.tap(QStringLiteral("btnMyActualShortID")) &&
                        waitUntil([&] { return finger.find(QStringLiteral("favoritePicker")); });
             },
             QStringLiteral("btnInfo")},
            {"the picked favourite, chosen on the wheel as a screen reader chooses it",
             [this](TouchDriver& finger) {
                 QAccessibleInterface* wheel = findNamed(QStringLiteral("Favoritstationer"));
                 if (!wheel || !wheel->actionInterface()) {
                     return false;
                 }
                 // A single step has to bring 1503 onto the wheel. The value is polled because the
                 // wheel may take time to turn.
                 wheel->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
                 if (!waitUntil([&] {
                         return wheel->text(QAccessible::Value).contains(QStringLiteral("1503"));
                     })) {
                     return false;
                 }
                 wheel->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                 // Both must hold: the station shows under its new name and the picker is gone.
                 return waitUntil([&] {
                     QAccessibleInterface* station = findNamed(QStringLiteral("Station 1503"));
                     return station && !finger.find(QStringLiteral("favoritePicker"));
                 });
             }},
        });
    for (const Stop& stop : stops) {
        // Adds the stop's name to a failure, which would otherwise only point into this shared
        // loop.
        SCOPED_TRACE(stop.screen);
        TouchDriver finger = driver();
        // Asserted, not expected: the later stops build on this screen and would fail for no
        // reason of their own.
        ASSERT_TRUE(stop.reach(finger));
        // During a transition the screens going and coming could both be in the tree.
        ASSERT_TRUE(finger.waitForTransitions());
        const TreeProblems problems = problemsOfTheWindow();
        EXPECT_GT(problems.nodes, 3);
        // Compared with an empty list so that a failure prints the problems themselves.
        EXPECT_EQ(problems.found, QStringList{});
        // The control must still exist as a view while its name is nowhere in the tree, which is
        // what being covered means here.
        if (UIView* covered = stop.covered.isEmpty() ? nullptr : finger.find(stop.covered)) {
            const QString name =
                QAccessible::queryAccessibleInterface(covered)->text(QAccessible::Name);
            // An empty name would make the next search meaningless, since it could match a pane
            // without a name.
            EXPECT_FALSE(name.isEmpty());
            EXPECT_EQ(findNamed(name), nullptr) << qPrintable(name);
        } else {
            // Reached when nothing is meant to be covered or when the control was not found. The
            // second case must fail, or the check would be skipped unnoticed.
            EXPECT_TRUE(stop.covered.isEmpty()) << qPrintable(stop.covered);
        }
    }
}

} // namespace
