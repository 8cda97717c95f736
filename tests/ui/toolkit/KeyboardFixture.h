#pragma once

#include "NSRange.h"
#include "TouchDriver.h"
#include "UIButton.h"
#include "UITextField.h"
#include "UITextFieldDelegate.h"
#include "UIViewController.h"
#include "UIWindow.h"

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// Writes what a field asks its delegate into the shared journal, under the field's name.
class JournalDelegate : public UITextFieldDelegate {
public:
    explicit JournalDelegate(QStringList& journal) : _journal(journal) {}

    bool textFieldShouldBeginEditing(UITextField* field) override;
    void textFieldDidBeginEditing(UITextField* field) override;
    bool textFieldShouldEndEditing(UITextField* field) override;
    void textFieldDidEndEditing(UITextField* field) override;
    bool shouldChangeCharactersInRange(UITextField* field, NSRange range,
                                       const QString& replacement) override;
    bool textFieldShouldReturn(UITextField* field) override;

private:
    QStringList& _journal;
};

// A window whose screen holds two number-pad fields ("first", "second", each with its own bar
// holding a button) near the top, a field of the default keyboard type ("plain") and a button low
// down where the keyboard comes up ("low"). The journal holds, in order, the delegate's calls, the
// fields' editing events and the keyboard notices with their begin and end frames.
class KeyboardTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    UITextField* field(const QString& name) const;
    // The journal since the last call, which empties it.
    QStringList takeJournal();
    static QString frameText(const CGRect& frame);

    QStringList journal;
    JournalDelegate delegate{journal};
    QObject observer;
    std::unique_ptr<UIWindow> window;
    std::unique_ptr<TouchDriver> driver;
};
