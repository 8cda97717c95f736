#pragma once

#include <StationListStructure.h>

#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <ostream>

// Stations from rows of {shortID, streetName, cityName, segment}.
StationList makeStations(std::initializer_list<std::array<const char*, 4>> rows);

// The station numbers of a list, in its order.
QStringList shortIDs(const StationList& stations);

// Runs `sql` on the SQLite file at `path` through a connection of its own; whether it worked.
bool execSql(const QString& path, const char* sql);

// The whole content of a file, or an empty array when it cannot be read.
QByteArray fileBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// A working copy as an earlier version left it in `documents`: a new store file made by `sql`.
// Its path, or empty text when it could not be made.
QString makeWorkingCopy(const QString& documents, const char* sql);

// The permission bits of a file or directory (e.g. 0600), or -1 when it is not there.
int fileMode(const QString& path);

// Readable failure messages for texts (and lists of them).
void PrintTo(const QString& text, std::ostream* out);
