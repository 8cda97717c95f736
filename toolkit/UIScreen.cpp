#include "UIScreen.h"

const UIScreen& UIScreen::mainScreen() {
    static const UIScreen screen;
    return screen;
}
