#pragma once

#include <optional>

// Where the reporting screen puts things while the number pad is up.

// The y of the screen's view: moved up by the keyboard's height less the bottom toolbar, which
// the keyboard covers. The keyboard's height includes the bar above the keys: the number pad 216
// high with its bar 44 high, over a toolbar 44 high, gives -216.
double viewYForKeyboard(double keyboardHeight, double toolbarHeight);

// The competitor table's bottom inset while the keyboard is up, so its last rows can be
// scrolled into view; none when its content fits the room left above the keyboard (the
// application frame less the status bar and the keyboard) or the table already ends above it.
std::optional<double> competitorBottomInset(double applicationFrameHeight, double keyboardHeight,
                                            double contentHeight, double frameHeight);
