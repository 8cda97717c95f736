#include "WholeAppRound.h"

#include "SoakMeasure.h"

#include <TouchDriver.h>
#include <UIApplication.h>
#include <UILabel.h>
#include <UIPickerView.h>
#include <UITableView.h>
#include <UITextField.h>
#include <UIWindow.h>

namespace {

// The favourite the picker's second row offers 4711.
const QString pickedStation = QStringLiteral("1250");

class Round {
public:
    explicit Round(QString& failure)
        : _driver(UIApplication::sharedApplication()->keyWindow()), _failure(failure) {}

    bool run() { return signIn() && pick() && enterPrice() && report() && signOut(); }

private:
    bool fail(const QString& what) {
        _failure = what;
        return false;
    }

    bool shows(const QString& identifier) {
        return runUntil([&] { return _driver.find(identifier) != nullptr; });
    }

    bool typeInto(const QString& identifier, const QString& text) {
        auto* field = _driver.find<UITextField>(identifier);
        if (!field || !_driver.tap(field)) {
            return fail(QStringLiteral("the field %1 could not be tapped").arg(identifier));
        }
        for (qsizetype count = field->text().size(); count > 0; --count) {
            _driver.pressKey(Qt::Key_Backspace);
        }
        _driver.type(text);
        return true;
    }

    bool competitorsShown() const {
        const auto* table = _driver.find<UITableView>(QStringLiteral("competitorView"));
        return table && !TouchDriver::rows(table).isEmpty();
    }

    bool signIn() {
        if (!shows(QStringLiteral("txtLogin")) || !typeInto(QStringLiteral("txtLogin"), "4711") ||
            !typeInto(QStringLiteral("txtPassword"), "demo4711") ||
            !_driver.tap(QStringLiteral("btnLogin"))) {
            return fail(QStringLiteral("the sign-in could not be typed"));
        }
        if (!runUntil([&] {
                return _driver.find(QStringLiteral("btnDismiss")) ||
                       (_driver.find(QStringLiteral("btnMyActualShortID")) && competitorsShown());
            })) {
            return fail(QStringLiteral("the reporting screen did not come"));
        }
        // Only the first sign-in on the device opens the information screen.
        if (_driver.find(QStringLiteral("btnDismiss")) &&
            (!_driver.tap(QStringLiteral("btnDismiss")) ||
             !runUntil([&] { return !_driver.find(QStringLiteral("btnDismiss")); }))) {
            return fail(QStringLiteral("the information screen did not close"));
        }
        return (runUntil([&] { return competitorsShown(); }) && _driver.waitForTransitions()) ||
               fail(QStringLiteral("the own station's competitors did not show"));
    }

    bool pick() {
        if (!_driver.tap(QStringLiteral("btnMyActualShortID")) ||
            !shows(QStringLiteral("favoritePicker"))) {
            return fail(QStringLiteral("the favourite picker did not come"));
        }
        auto* picker = _driver.find<UIPickerView>(QStringLiteral("favoritePicker"));
        if (!_driver.spinPicker(picker, 1) || !_driver.tapPicker(picker)) {
            return fail(QStringLiteral("the favourite picker could not be turned and tapped"));
        }
        const auto showsPicked = [&] {
            const auto* button = _driver.find(QStringLiteral("btnMyActualShortID"));
            for (const UILabel* label :
                 button ? button->findChildren<UILabel*>() : QList<UILabel*>()) {
                if (label->text() == pickedStation) {
                    return true;
                }
            }
            return false;
        };
        const bool loaded = runUntil([&] {
            return showsPicked() && !_driver.find(QStringLiteral("favoritePicker")) &&
                   competitorsShown();
        });
        return loaded || fail(QStringLiteral("station %1 did not load").arg(pickedStation));
    }

    bool enterPrice() {
        const auto* table = _driver.find<UITableView>(QStringLiteral("competitorView"));
        UITextField* field = nullptr;
        for (UITextField* candidate : table->findChildren<UITextField*>()) {
            if (candidate->tag() == 1 && candidate->isVisible()) {
                field = candidate;
            }
        }
        if (!field || !_driver.tap(field) || !_driver.typeOnNumberPad(QStringLiteral("1120")) ||
            !_driver.tap(QStringLiteral("btnFaerdig"))) {
            return fail(QStringLiteral("the price could not be typed"));
        }
        // A warning for a price far from the own station's is answered as a person would.
        while (!_driver.alerts().isEmpty()) {
            if (!_driver.tapAlertButton()) {
                return fail(QStringLiteral("the entry's alert could not be closed"));
            }
        }
        return _driver.waitForTransitions() || fail(QStringLiteral("the pad did not go down"));
    }

    bool report() {
        if (!_driver.tap(QStringLiteral("btnIndberet"))) {
            return fail(QStringLiteral("the report button could not be tapped"));
        }
        const bool answered = runUntil([&] {
            const auto alerts = _driver.alerts();
            return !alerts.isEmpty() && alerts.last().title == QStringLiteral("Indberetning");
        });
        if (!answered ||
            !_driver.alerts().last().message.startsWith(
                QStringLiteral("Indberetningen blev modtaget")) ||
            !_driver.tapAlertButton()) {
            return fail(QStringLiteral("the report was not received"));
        }
        return true;
    }

    bool signOut() {
        return (_driver.tap(QStringLiteral("btnLogUd")) && shows(QStringLiteral("txtLogin")) &&
                _driver.waitForTransitions()) ||
               fail(QStringLiteral("the sign-out did not go back to the sign-in screen"));
    }

    TouchDriver _driver;
    QString& _failure;
};

} // namespace

bool runWholeAppRound(QString& failure) {
    return Round(failure).run();
}
