#pragma once

// Ends the process once the key window has painted for the first time, so that a start-up can be
// timed to its first picture: nothing queued behind that paint runs, and nothing is torn down.
// Call it once the application object exists.
void exitAfterFirstPaint();
