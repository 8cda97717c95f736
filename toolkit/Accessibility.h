#pragma once

class UIView;
class UIViewController;

// What assistive clients (a screen reader over AT-SPI, tests) see of the toolkit's views: each
// view answers Qt's accessibility interface with its role, its name (what it shows, or its
// accessibility label), its state and its press action. Plain containers leave the tree, so
// that it holds what a person sees rather than how a screen is put together.
namespace Accessibility {

// Installs the interfaces for the toolkit's views; once per process is enough, more is harmless.
void install();

// A screen's view reads as one pane, from when the screen gets it (so also while it slides in
// or out). A navigation stack's own view is a plain container.
void screenViewLoaded(UIViewController* screen, UIView* view);
// A screen came on display: its view is announced as shown; a navigation stack through the
// screen on top of it.
void screenDidAppear(UIViewController* screen);
// An alert came on display: announced with its title and message.
void alertDidShow(UIView* alert);

} // namespace Accessibility
