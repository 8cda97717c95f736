#include "SignInFixture.h"
#include "TextContrast.h"

namespace {

// Every text of the sign-in screen reads at 4.5:1 (large text 3:1) on the navy under it, with a
// number typed and the placeholder of the empty password showing.
TEST_F(SignInScreenTest, EveryTextReadsOnWhatLiesUnderIt) {
    startApp();
    driver->find<UITextField>("txtLogin")->setText("4711");
    const QList<MeasuredText> measured = measureTexts(window.get());
    EXPECT_GT(measured.size(), 4);
    EXPECT_EQ(describe(textsBelowNeed(measured)), QStringList());
}

} // namespace
