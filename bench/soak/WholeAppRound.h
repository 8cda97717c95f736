#pragma once

#include <QString>

// One round of an employee's use of the whole app, through its screens and the window's event
// path as a finger would: sign in as 4711, pick the second favourite on the station button's
// picker, type a competitor's price on the number pad, send the report and see its verdict,
// sign out. The app must be launched, on its sign-in screen. False, with `failure` set, when a
// step did not come about.
bool runWholeAppRound(QString& failure);
