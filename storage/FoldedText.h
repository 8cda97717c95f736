#pragma once

#include <string>
#include <string_view>

// A UTF-8 text with every character case-folded as the store's LIKE folds it (bytes that are not
// valid UTF-8 stand for U+FFFD), in UTF-8. Whether a LIKE pattern "%text%" matches a value is
// whether the folded text occurs in the folded value.
std::string foldedText(std::string_view utf8);
// The same, appended to `folded`.
void appendFoldedText(std::string& folded, std::string_view utf8);
