#pragma once

#include <QString>

// Runs the real app offscreen and drives it as an employee would, through the window's event
// path: sign in as a demo employee without favourites, the information screen, the reporting
// screen, the station list (two favourites ticked, a search, the editing mode), the favourite
// picker and a pick that reloads the reporting screen, sign out. A PNG of each screen goes into
// `folder`. Returns 0 when every step succeeded; otherwise says
// which step failed and returns 1. Every wait is bounded.
int runDemoTour(int argc, char** argv, const QString& folder);
