#include "AppLayouts.h"

// The toolkit's layout registry; its header shares this folder's header name.
#include <Layouts.h>

#include "LoginViewController.h"
#include "UINavigationController.h"
#include "UIScreen.h"
#include "UIWindow.h"

namespace {

// The first window: the whole screen, with the navigation stack whose root is the sign-in screen.
// The screens bring their own headings, so the navigation bar stays hidden.
std::unique_ptr<UIWindow> buildMainWindow() {
    auto window = std::make_unique<UIWindow>(UIScreen::mainScreen().bounds());
    auto* navigation = new UINavigationController(new LoginViewController);
    navigation->setNavigationBarHidden(true, false);
    window->setRootViewController(navigation);
    return window;
}

} // namespace

void registerMainWindowLayout() {
    Layouts::registerWindow(QStringLiteral("MainWindow"), buildMainWindow);
}
