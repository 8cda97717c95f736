#pragma once

#include "LoennrReceiver.h"

#include <QString>

#include <optional>

// The device file loennr.csv in the data directory, holding the employee number last used for a
// sign-in as UTF-8 and nothing else. Class operations only; files are written whole and
// atomically, so a reader finds the old content or the new, never a mixture.
class FileDataController {
public:
    FileDataController() = delete;

    // Makes the data directory and an empty file `name`.`extension` in it where they are
    // missing; a file that exists is left as it is.
    static void CreateFile(const QString& name, const QString& extension);

    // Replaces the remembered number; whether it was written. Does not create the directory.
    static bool SetLoennr(const std::optional<QString>& loennr);

    // Hands the remembered number to `receiver` exactly as stored, or none when the file is
    // missing or not valid UTF-8.
    static void GetLoennr(LoennrReceiver& receiver);
};
