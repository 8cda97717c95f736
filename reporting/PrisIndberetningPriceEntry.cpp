// The reporting screen's price entry: typing into an entry field, the begin test that keeps at
// most three competitors with entries waiting, and the checks of an entry when its editing ends.

#include "PrisIndberetningViewController.h"

#include "EntryFieldProperties.h"
#include "PriceTyping.h"
#include "PriceValidation.h"
#include "PriceValue.h"
#include "UIAlertView.h"
#include "UIBarButtonItem.h"
#include "UIColor.h"
#include "UITextField.h"

#include <TraceLog.h>

namespace {

void showPriceAlert(const QString& title, const QString& message) {
    UIAlertView(title, message, nullptr, QStringLiteral("OK")).show();
}

} // namespace

bool PrisIndberetningViewController::shouldChangeCharactersInRange(UITextField* field, NSRange,
                                                                   const QString& text) {
    if (text.isEmpty()) {
        qCInfo(traceLog, "variable string is NULL or empty - treat as delete char");
    }
    if (const std::optional<QString> shown = priceTextAfterKey(field->text(), text)) {
        field->setText(*shown);
    }
    // The field never applies a key itself: it shows the text built here.
    return false;
}

bool PrisIndberetningViewController::textFieldShouldBeginEditing(UITextField* field) {
    const int waiting = _model.otherCompetitorsWaiting(field->tag(), tagOfEntryBeingMade(field));
    if (waiting >= mostCompetitorsWaiting) {
        showPriceAlert(tooManyCompetitorsTitle, tooManyCompetitorsMessage);
        return false;
    }
    giveNumberPadBar(field);
    field->setTextColor(UIColor::redColor());
    return true;
}

void PrisIndberetningViewController::textFieldDidBeginEditing(UITextField* field) {
    qCInfo(traceLog, "%s", "-[PrisIndberetningViewController textFieldDidBeginEditing:]");
    _refTextField = field;
    _txtValueOnEntry = field->text();
    registerForKeyboardWillShow();
    scrollRowIntoView(field);
}

bool PrisIndberetningViewController::textFieldShouldEndEditing(UITextField*) {
    qCInfo(traceLog, "%s", "-[PrisIndberetningViewController textFieldShouldEndEditing:]");
    return true;
}

void PrisIndberetningViewController::textFieldDidEndEditing(UITextField*) {
    qCInfo(traceLog, "%s", "-[PrisIndberetningViewController textFieldDidEndEditing:]");
}

bool PrisIndberetningViewController::textFieldShouldReturn(UITextField* field) {
    // A physical keyboard's Return ends the editing as the done control does. Ending it here
    // keeps the end-on-exit event from checking the entry a second time after the end event.
    field->resignFirstResponder();
    return false;
}

void PrisIndberetningViewController::PriceUpdated(QObject* sender) {
    qCInfo(traceLog, "%s", "-[PrisIndberetningViewController PriceUpdated:]");
    auto* field = qobject_cast<UITextField*>(sender);
    if (!field) {
        return;
    }
    field->resignFirstResponder();
    if (!isOfCurrentList(*field)) {
        qCInfo(traceLog, "PriceUpdated: the competitors were reloaded or the employee signed out "
                         "while the entry was made; it is dropped");
        return;
    }
    const std::int64_t tag = field->tag();
    _valueOnExit = Field2Int(field->text());
    qCInfo(traceLog, "warn: %d, err: %d", _model.limWarn(), _model.limError());

    const PriceCheck check = checkEntry(*field);
    if (check.verdict == PriceVerdict::Refused) {
        field->setText(_txtValueOnEntry.value_or(QString()));
        showPriceAlert(priceAlertTitle, check.message);
        return;
    }
    _model.storeEntry(tag, field->text());
    if (_btnIndberet && !_reportBeingStored) {
        _btnIndberet->setEnabled(true);
    }
    if (check.verdict == PriceVerdict::AcceptedWithWarning) {
        showPriceAlert(priceAlertTitle, check.message);
    }
}

bool PrisIndberetningViewController::isOfCurrentList(const UITextField& field) const {
    return _model.isOfCurrentList(field.property(listGenerationProperty).toULongLong());
}

PriceCheck PrisIndberetningViewController::checkEntry(const UITextField& field) const {
    return _model.checkEntry(field.tag(), field.text());
}

std::int64_t PrisIndberetningViewController::tagOfEntryBeingMade(const UITextField* next) const {
    // The field being edited gives up the keyboard only after the next field's begin test: its
    // entry, stored as its editing ends, already counts here.
    UITextField* current = _refTextField;
    if (!current || current == next || !current->isFirstResponder() || !isOfCurrentList(*current) ||
        checkEntry(*current).verdict == PriceVerdict::Refused) {
        return 0;
    }
    return current->tag();
}

void PrisIndberetningViewController::clearTextfield(QObject*) {
    if (_refTextField) {
        _refTextField->setText(QString());
    }
}
