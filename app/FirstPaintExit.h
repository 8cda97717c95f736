#pragma once

// Quits the application once the key window has painted for the first time, so that a start-up
// can be timed to its first picture. Call it once the application object exists.
void quitAfterFirstPaint();
