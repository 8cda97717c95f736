#pragma once

#include <QString>

// Runs the real app offscreen and drives it as an employee would, through the window's event
// path: a demo employee with a station signs in, sees the information screen and the reporting
// screen, types prices on the number pad (accepted, with a warning, refused) and reports; then an
// employee without a station signs in, makes favourites on the station list (a search, the
// editing mode) and picks one on the favourite picker, which reloads the reporting screen; sign
// out. A PNG of each step goes into `folder`. Returns 0 when every step succeeded; otherwise says
// which step failed and returns 1. Every wait is bounded.
int runDemoTour(int argc, char** argv, const QString& folder);
