#include "KeyboardGeometry.h"

namespace {

constexpr double statusBarHeight = 20;

} // namespace

double viewYForKeyboard(double keyboardHeight, double toolbarHeight) {
    return toolbarHeight - keyboardHeight;
}

std::optional<double> competitorBottomInset(double applicationFrameHeight, double keyboardHeight,
                                            double contentHeight, double frameHeight) {
    const double room = applicationFrameHeight - statusBarHeight - keyboardHeight;
    if (room >= contentHeight) {
        return std::nullopt;
    }
    const double inset = frameHeight - room;
    if (inset <= 0) {
        return std::nullopt;
    }
    return inset;
}
