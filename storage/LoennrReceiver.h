#pragma once

#include <QString>

#include <optional>

// Whoever wants the remembered employee number (the sign-in screen): gets the text as stored, or
// none when the file could not be read.
class LoennrReceiver {
public:
    virtual ~LoennrReceiver() = default;
    virtual void setLoennr(std::optional<QString> loennr) = 0;
};
