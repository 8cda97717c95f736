#pragma once

#include <QString>

#include <chrono>

// What the employee is told about their reports that ended away from their screen.

// "1 indberetning kunne ikke sendes inden for 12 timer og er slettet", or for several.
QString droppedText(int dropped, std::chrono::seconds staleAfter);

// The notice at sign-in of the employee's reports that ended since they last heard, one line
// each for those received, refused and given up; empty when none ended.
QString whatEndedText(int received, int refused, int givenUp, std::chrono::seconds staleAfter);
