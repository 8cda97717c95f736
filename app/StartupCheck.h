#pragma once

#include <QString>

#include <optional>

// What stops the app before any window opens, in one line: a price service URL that is not an
// http or https URL, a data folder that cannot be made or written. None when all is well. Reads
// the process's own sources, so the command line must have been applied first.
std::optional<QString> startupProblem();

// An extra certificate authority file that is missing or holds no certificate. Qt reads
// certificates only once the application object exists, so this is asked then, before the
// first window; the TLS libraries are loaded only when such a file is configured.
std::optional<QString> certificateAuthorityProblem();
