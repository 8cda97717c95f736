#pragma once

#include <QByteArray>
#include <QStringView>

// Appends `text` to `json` as a JSON string, quotes included, byte for byte as Qt's JSON writer
// writes it: UTF-8, with the quote, the backslash and control characters escaped (\b \f \n \r
// \t, the others as \u00xx) and a surrogate without its pair as \uxxxx.
void appendJsonText(QByteArray& json, QStringView text);
