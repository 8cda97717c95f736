#pragma once

#include <QString>

// Runs the real app offscreen and drives it as an employee would, through the window's event
// path: sign in as a demo employee, the information screen, the reporting screen, prices typed
// on the number pad (accepted, with a warning, refused), the report and its verdict, sign out. A
// PNG of each step goes into `folder`. Returns 0 when every step succeeded; otherwise says
// which step failed and returns 1. Every wait is bounded.
int runDemoTour(int argc, char** argv, const QString& folder);
