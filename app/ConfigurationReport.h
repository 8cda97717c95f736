#pragma once

#include <QString>

// What --show-config prints: every setting's effective value and where it comes from, the data
// folder, and the settings files with whether each is there.
QString configurationReport();
