#include "UIScreen.h"

namespace {

UIScreen& theScreen() {
    static UIScreen screen;
    return screen;
}

} // namespace

const UIScreen& UIScreen::mainScreen() {
    return theScreen();
}

void UIScreen::configure(double height, bool statusBar) {
    theScreen()._height = height;
    theScreen()._statusBar = statusBar;
}

void UIScreen::setHeight(double height) {
    theScreen()._height = height;
}
