#pragma once

#include <QString>

// Where a file that the app ships is found among its resources, by name and type (file
// extension): "appdb", "sqlite3" is the prepared database.
QString shippedResourcePath(const QString& name, const QString& type);
