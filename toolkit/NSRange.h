#pragma once

// A run of UTF-16 code units in a text: where it starts and how many units it holds.
struct NSRange {
    int location = 0;
    int length = 0;
    bool operator==(const NSRange&) const = default;
};
