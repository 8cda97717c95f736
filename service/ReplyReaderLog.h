#pragma once

#include <QString>

// Writes the JSON reader's complaint about a reply's body, if it had one.
void logReaderError(const QString& error);
