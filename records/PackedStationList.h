#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The full station list as the four texts of each station (short identifier, street, city,
// segment) in UTF-8, one after another in one buffer: a large list takes about half the size of
// its reply this way, against several times as records.
class PackedStationList {
public:
    using Texts = std::array<std::string_view, 4>;

    std::size_t size() const { return _ends.size() / 4; }
    bool empty() const { return _ends.empty(); }
    Texts station(std::size_t index) const;

    void append(const Texts& texts);
    // Room for about `bytes` of texts, which are taken from memory only as they are written.
    void reserveTexts(std::size_t bytes) { _texts.reserve(bytes); }

private:
    std::vector<char> _texts;
    // Where each text ends in `_texts`, four for each station.
    std::vector<std::size_t> _ends;
};
