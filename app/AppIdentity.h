#pragma once

// Gives the app its name and desktop file name, as the installed .desktop file names them, so
// that a window's title reads "Tolva Valdor" and a shell finds the app's entry.
void presentAppIdentity();

// Gives the app's windows its icon. The picture is read and decoded here, so the app does it
// once its first picture is out.
void presentAppIcon();
