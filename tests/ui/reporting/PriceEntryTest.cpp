#include "ReportingFixture.h"

#include "QtPrinters.h"
#include "UINavigationController.h"

#include "UIBarButtonItem.h"
#include "UITextField.h"

namespace {

// The Orka-Z BF92 field: the third competitor's, with no reported price.
constexpr std::int64_t emptyField = 5;

TEST_F(ReportingScreenTest, KeysOnTheNumberPadAndTheKeyboardBuildThePriceText) {
    open(demoStations());
    UITextField* field = entryField(emptyField);
    ASSERT_TRUE(field);
    ASSERT_TRUE(driver->tap(field));
    ASSERT_TRUE(driver->isKeyboardShowing());
    const struct {
        const char* key; // a pad key, or a physical key when it starts with "key:"
        const char* shown;
    } steps[] = {
        {"delete", "00,00"}, // a deletion in an empty field
        {"1", "00,01"},
        {"1", "00,11"},
        {"3", "01,13"},
        {"9", "11,39"},
        {"5", "13,95"}, // a fifth digit pushes the leftmost out
        {"delete", "01,39"},
        {"key:a", "01,39"}, // a non-digit key changes nothing
        {"key:7", "13,97"}, // a physical digit takes the same way
        {"key:backspace", "01,39"},
    };
    for (const auto& step : steps) {
        const QString key = QString::fromUtf8(step.key);
        if (key == "key:backspace") {
            driver->pressKey(Qt::Key_Backspace);
        } else if (key.startsWith("key:")) {
            driver->type(key.mid(4));
        } else {
            ASSERT_TRUE(driver->tapNumberPadKey(key)) << step.key;
        }
        EXPECT_EQ(field->text(), QString::fromUtf8(step.shown)) << step.key;
    }
    EXPECT_EQ(log.count("variable string is NULL or empty - treat as delete char"), 3);
    // Of a paste only the first character counts.
    EXPECT_FALSE(screen()->shouldChangeCharactersInRange(field, {0, 0}, "42"));
    EXPECT_EQ(field->text(), "13,94");
    EXPECT_FALSE(screen()->shouldChangeCharactersInRange(field, {0, 0}, "x4"));
    EXPECT_EQ(field->text(), "13,94");
}

TEST_F(ReportingScreenTest, EntriesAreCheckedAgainstListAndPumpPriceWhenTheirEditingEnds) {
    // Own BF92 list price 11,39 and pump price 11,09, limits 50 and 300; the Halvik BF92 field
    // (tag 1) shows the reported 11,05 until an entry is made.
    const QString warning =
        "Advarsel, der ændres med mere end 50 øre\ni forhold til Tolva pumpepris";
    const QString error = "Der kan max ændres med 300 øre\ni forhold til Tolva listepris";
    const struct {
        const char* digits;
        const char* shown;  // after the editing ended
        const char* stored; // the competitor's entered price
        const QString* alert;
    } cases[] = {
        {"1120", "11,20", "11,20", nullptr},  {"1059", "10,59", "10,59", &warning},
        {"1439", "10,59", "10,59", &error}, // refused: the text from before comes back
        {"0840", "08,40", "08,40", &warning}, {"0839", "08,40", "08,40", &error},
        {"1109", "11,09", "11,09", nullptr}, // the pump price itself
    };
    PrisIndberetningViewController* reporting = open(demoStations());
    const auto& halvik = reporting->model().competitorList()->at(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        ASSERT_TRUE(enterOnNumberPad(1, QString::fromUtf8(c.digits)));
        EXPECT_FALSE(driver->isKeyboardShowing());
        EXPECT_EQ(entryField(1)->text(), QString::fromUtf8(c.shown));
        EXPECT_EQ(halvik->pumpPrice_BF92(), QString::fromUtf8(c.stored));
        EXPECT_TRUE(halvik->bf92ToBeReported());
        EXPECT_FALSE(halvik->dieselToBeReported());
        EXPECT_TRUE(reporting->btnIndberet()->isEnabled());
        const auto alerts = driver->alerts();
        if (c.alert) {
            ASSERT_EQ(alerts.size(), 1);
            EXPECT_EQ(alerts[0].title, "Beløbsvalidering");
            EXPECT_EQ(alerts[0].message, *c.alert);
            ASSERT_TRUE(driver->tapAlertButton());
        } else {
            EXPECT_TRUE(alerts.isEmpty());
        }
    }
    EXPECT_EQ(reporting->valueOnExit(), 1109);
    EXPECT_TRUE(log.contains("-[PrisIndberetningViewController PriceUpdated:]"));
}

TEST_F(ReportingScreenTest, ARefusedFirstEntryStoresNothingAndLeavesTheButtonAlone) {
    PrisIndberetningViewController* reporting = open(demoStations());
    ASSERT_TRUE(enterOnNumberPad(1, QStringLiteral("1439")));
    EXPECT_EQ(entryField(1)->text(), "11,05"); // the reported price it showed
    ASSERT_EQ(driver->alerts().size(), 1);
    EXPECT_EQ(driver->alerts()[0].title, "Beløbsvalidering");
    const auto& halvik = reporting->model().competitorList()->at(0);
    EXPECT_TRUE(halvik->pumpPrice_BF92().isEmpty());
    EXPECT_FALSE(halvik->bf92ToBeReported());
    EXPECT_FALSE(reporting->btnIndberet()->isEnabled());
}

TEST_F(ReportingScreenTest, ClearEmptiesTheFieldAndItsEndChecksZeroOere) {
    PrisIndberetningViewController* reporting = open(demoStations());
    ASSERT_TRUE(enterOnNumberPad(1, QStringLiteral("1120")));
    UITextField* field = entryField(1);
    ASSERT_TRUE(driver->tap(field));
    driver->waitForTransitions();
    ASSERT_TRUE(driver->tap(QStringLiteral("btnRyd")));
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->isFirstResponder()); // clearing validates nothing
    EXPECT_TRUE(driver->alerts().isEmpty());
    ASSERT_TRUE(driver->tap(QStringLiteral("btnFaerdig")));
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(field->text(), "11,20");
    ASSERT_EQ(driver->alerts().size(), 1);
    EXPECT_EQ(driver->alerts()[0].message,
              "Der kan max ændres med 300 øre\ni forhold til Tolva listepris");
    EXPECT_EQ(reporting->model().competitorList()->at(0)->pumpPrice_BF92(), "11,20");
}

TEST_F(ReportingScreenTest, DoneBeforeAnyFieldWasEditedChangesNothing) {
    PrisIndberetningViewController* reporting = open(demoStations());
    reporting->doneButton(nullptr);
    reporting->clearTextfield(nullptr);
    EXPECT_FALSE(reporting->refTextField());
    EXPECT_EQ(entryField(1)->text(), "11,05");
    EXPECT_TRUE(driver->alerts().isEmpty());
}

TEST_F(ReportingScreenTest, AnEditedFieldIsRedAndTappingAnotherFieldChecksTheFirst) {
    PrisIndberetningViewController* reporting = open(demoStations());
    UITextField* bf92 = entryField(1);
    ASSERT_TRUE(driver->tap(bf92));
    EXPECT_EQ(bf92->textColor(), UIColor::redColor());
    EXPECT_EQ(reporting->refTextField(), bf92);
    ASSERT_TRUE(bf92->inputAccessoryView());
    ASSERT_TRUE(driver->typeOnNumberPad("1120"));
    UITextField* diesel = entryField(2);
    ASSERT_TRUE(driver->tap(diesel));
    EXPECT_TRUE(driver->isKeyboardShowing()); // the pad stays up from field to field
    EXPECT_EQ(reporting->refTextField(), diesel);
    EXPECT_EQ(reporting->model().competitorList()->at(0)->pumpPrice_BF92(), "11,20");
    ASSERT_TRUE(driver->typeOnNumberPad("0999"));
    ASSERT_TRUE(driver->tap(QStringLiteral("btnFaerdig")));
    EXPECT_EQ(reporting->model().competitorList()->at(0)->pumpPrice_Diesel(), "09,99");
    EXPECT_TRUE(driver->alerts().isEmpty());
}

TEST_F(ReportingScreenTest, ReturnOnAKeyboardEndsTheEditingAndChecksTheEntryOnce) {
    PrisIndberetningViewController* reporting = open(demoStations());
    UITextField* field = entryField(1);
    ASSERT_TRUE(driver->tap(field));
    driver->type("1439");
    driver->pressKey(Qt::Key_Return);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(field->text(), "11,05");
    EXPECT_EQ(driver->alerts().size(), 1);
    EXPECT_EQ(log.count("-[PrisIndberetningViewController PriceUpdated:]"), 1);
    // The reported price that came back is no entry.
    EXPECT_FALSE(reporting->model().competitorList()->at(0)->bf92ToBeReported());
}

// Station data that arrives while a price is typed rebuilds the rows: the entry was typed for a
// competitor of the list that is gone, and the same tag may now be another station's.
TEST_F(ReportingScreenTest, AnEntryBeingTypedWhenTheListsAreReloadedIsNotStoredInTheNewList) {
    PrisIndberetningViewController* reporting = open(demoStations());
    ASSERT_TRUE(driver->tap(entryField(1)));
    ASSERT_TRUE(driver->typeOnNumberPad("1120"));
    auto reloaded = demoStations();
    reloaded->at(1)->setCompany(QStringLiteral("Baltra"));
    reporting->setServiceStationList(reloaded);
    reporting->viewDidLoad();
    driver->waitForTransitions();
    EXPECT_FALSE(driver->isKeyboardShowing());
    EXPECT_EQ(reporting->view()->frame().y, 0);
    for (const auto& competitor : *reporting->model().competitorList()) {
        EXPECT_FALSE(competitor->bf92ToBeReported() || competitor->dieselToBeReported());
        EXPECT_TRUE(competitor->pumpPrice_BF92().isEmpty());
    }
    EXPECT_TRUE(driver->alerts().isEmpty());
    EXPECT_FALSE(reporting->btnIndberet()->isEnabled());
    EXPECT_EQ(entryField(1)->text(), "11,05"); // Baltra's reported price
}

TEST_F(ReportingScreenTest, AtMostThreeCompetitorsHaveEntriesWaiting) {
    auto stations = demoStations();
    stations->push_back(extraCompetitor(4));
    PrisIndberetningViewController* reporting = open(stations);
    ASSERT_TRUE(enterOnNumberPad(1, QStringLiteral("1120")));
    ASSERT_TRUE(enterOnNumberPad(4, QStringLiteral("0999")));
    // A refused entry does not count.
    ASSERT_TRUE(enterOnNumberPad(7, QStringLiteral("1500")));
    ASSERT_TRUE(driver->tapAlertButton());
    ASSERT_TRUE(enterOnNumberPad(5, QStringLiteral("1115")));

    UITextField* fourth = entryField(8);
    ASSERT_TRUE(fourth);
    const QString before = fourth->text();
    ASSERT_TRUE(driver->tap(fourth));
    EXPECT_FALSE(fourth->isFirstResponder());
    EXPECT_FALSE(driver->isKeyboardShowing());
    EXPECT_NE(fourth->textColor(), UIColor::redColor());
    ASSERT_EQ(driver->alerts().size(), 1);
    EXPECT_EQ(driver->alerts()[0].title, "Max indberetninger nået");
    EXPECT_EQ(driver->alerts()[0].message, "Der kan højest indrapporteres 3 konkurrenter");
    ASSERT_TRUE(driver->tapAlertButton());
    EXPECT_EQ(fourth->text(), before);

    // The three keep their other grades.
    ASSERT_TRUE(driver->tap(entryField(2)));
    EXPECT_TRUE(entryField(2)->isFirstResponder());
    EXPECT_TRUE(driver->alerts().isEmpty());
    ASSERT_TRUE(driver->tap(QStringLiteral("btnFaerdig")));
    EXPECT_EQ(reporting->model().competitorList()->at(3)->pumpPrice_BF92(), "");
}

// The field being typed in gives up the keyboard only after the next field's begin test: its
// entry counts there all the same, unless it is about to be refused.
TEST_F(ReportingScreenTest, AFourthCompetitorIsRefusedWhileTheThirdsEntryIsStillBeingTyped) {
    auto stations = demoStations();
    stations->push_back(extraCompetitor(4));
    PrisIndberetningViewController* reporting = open(stations);
    ASSERT_TRUE(enterOnNumberPad(1, QStringLiteral("1120")));
    ASSERT_TRUE(enterOnNumberPad(3, QStringLiteral("1120")));

    // An entry that its checks will refuse takes no competitor's place.
    ASSERT_TRUE(driver->tap(entryField(7)));
    ASSERT_TRUE(driver->typeOnNumberPad("1500"));
    ASSERT_TRUE(driver->tap(entryField(5)));
    EXPECT_TRUE(entryField(5)->isFirstResponder());
    ASSERT_EQ(alertTitles(), QStringList{QStringLiteral("Beløbsvalidering")});
    ASSERT_TRUE(driver->tapAlertButton());
    ASSERT_TRUE(driver->typeOnNumberPad("1500"));
    ASSERT_TRUE(driver->tap(QStringLiteral("btnFaerdig")));
    ASSERT_TRUE(driver->tapAlertButton());

    ASSERT_TRUE(driver->tap(entryField(7)));
    ASSERT_TRUE(driver->typeOnNumberPad("1115"));
    ASSERT_TRUE(driver->tap(entryField(5)));
    EXPECT_FALSE(entryField(5)->isFirstResponder());
    ASSERT_EQ(alertTitles(), QStringList{QStringLiteral("Max indberetninger nået")});
    ASSERT_TRUE(driver->tapAlertButton());
    ASSERT_TRUE(driver->tap(QStringLiteral("btnFaerdig")));
    EXPECT_EQ(reporting->model().competitorList()->at(3)->pumpPrice_BF92(), "11,15");
    EXPECT_FALSE(reporting->model().competitorList()->at(2)->bf92ToBeReported());
    int waiting = 0;
    for (const auto& competitor : *reporting->model().competitorList()) {
        waiting += competitor->bf92ToBeReported() || competitor->dieselToBeReported() ? 1 : 0;
    }
    EXPECT_EQ(waiting, 3);
}

// Signing out ends the editing without its checks, which would run against no limits.
TEST_F(ReportingScreenTest, SigningOutWhileAnEntryIsTypedChecksNothing) {
    open(demoStations());
    ASSERT_TRUE(driver->tap(entryField(1)));
    ASSERT_TRUE(driver->typeOnNumberPad("1120"));
    // The pad covers the toolbar; the sign-out control is reached as the layout's other
    // controls would reach it.
    screen()->signOut(nullptr);
    driver->waitForTransitions();
    TouchDriver::settle();
    EXPECT_EQ(navigation()->viewControllers().size(), 1);
    EXPECT_TRUE(alertTitles().isEmpty());
    EXPECT_FALSE(driver->isKeyboardShowing());
}

TEST_F(ReportingScreenTest, TheIdleSignOutWhileAnEntryIsTypedShowsOnlyTheTimeout) {
    open(demoStations());
    ASSERT_TRUE(driver->tap(entryField(1)));
    ASSERT_TRUE(driver->typeOnNumberPad("1120"));
    clock.advance(14400);
    driver->waitForTransitions();
    TouchDriver::settle();
    EXPECT_EQ(navigation()->viewControllers().size(), 1);
    EXPECT_EQ(alertTitles(), QStringList{QStringLiteral("Timeout")});
}

} // namespace
