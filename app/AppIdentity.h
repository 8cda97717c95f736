#pragma once

// Gives the app its name, icon and desktop file name, as the installed .desktop file names them,
// so that a window's title reads "Tolva Valdor" and a shell shows it with the app's icon.
void presentAppIdentity();
