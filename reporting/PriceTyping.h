#pragma once

#include <QString>

#include <optional>

// What an entry field shows after one key. Digits enter at the right and push the others left;
// the field holds four digits, so a fifth pushes the leftmost one out. An empty replacement is a
// deletion and drops the rightmost digit. Of a pasted text only its first unit counts; when that
// is not a digit nothing changes (none). The result reads "%02d,%02d": kroner, comma, øre.
std::optional<QString> priceTextAfterKey(const QString& current, const QString& replacement);
