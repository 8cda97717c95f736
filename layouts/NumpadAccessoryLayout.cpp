#include "AppLayouts.h"

// The toolkit's layout registry; its header shares this folder's header name.
#include <Layouts.h>

#include "PrisIndberetningViewController.h"
#include "ToolbarItems.h"
#include "UIBarButtonItem.h"
#include "UIToolbar.h"

namespace {

// The bar above the number pad: "Ryd" empties the field on the left, "Færdig" ends its editing
// on the right, where the thumb of the hand holding the device reaches.
UIView* buildNumpadAccessoryView(UIViewController* owner) {
    auto* screen = qobject_cast<PrisIndberetningViewController*>(owner);
    auto* bar = new UIToolbar({0, 0, 320, 44});
    bar->setAccessibilityIdentifier(QStringLiteral("numpadAccessoryView"));
    auto* clear = new UIBarButtonItem(QStringLiteral("Ryd"), UIBarButtonItemStyleBordered);
    auto* done = new UIBarButtonItem(QStringLiteral("Færdig"), UIBarButtonItemStyleDone);
    bar->setItems({clear, new UIBarButtonItem(UIBarButtonSystemItemFlexibleSpace), done});
    identifyToolbarItems(bar,
                         {{clear, QStringLiteral("btnRyd")}, {done, QStringLiteral("btnFaerdig")}});
    if (screen) {
        clear->setAction(screen, &PrisIndberetningViewController::clearTextfield);
        done->setAction(screen, &PrisIndberetningViewController::doneButton);
    }
    return bar;
}

} // namespace

void registerNumpadAccessoryLayout() {
    Layouts::registerView(QStringLiteral("numpadAccessoryView"), buildNumpadAccessoryView);
}
