#pragma once

#include <QString>

#include <system_error>

// The per-user documents directory under which the app keeps its "Data" directory: the platform's
// application data location unless set otherwise (the command line's --data-dir, tests).
QString documentsDirectory();
void setDocumentsDirectory(const QString& path);

// "Data" under the given documents directory: the database copy and loennr.csv live there.
QString dataDirectory(const QString& documents);

// Creates `path` with its missing parents when nothing exists there (a plain file there counts as
// present); a failure is logged and the caller goes on. The directory is for the user alone
// (0700), and so is each missing parent made on the way, whatever the umask; an existing one
// loses any access of group and others, and existing parents are left as they are.
void createDirectoryIfMissing(const QString& path);

// Makes `path` and each missing folder above it, each for the user alone (0700) whatever the
// umask: on a new account the platform's folders above the data folder are made here too.
// Folders already there are left as they are. The error of the first that could not be made.
std::error_code createOwnerOnlyDirectories(const QString& path);
