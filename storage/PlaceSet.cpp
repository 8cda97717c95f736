/*
 * Sets one bit per place, so inserting a place twice changes nothing, and reads the bits back from
 * the lowest up.
 */
#include "PlaceSet.h"

#include <bit>
#include <numeric>

namespace {

constexpr std::size_t wordBits = 64;

} // namespace

// Rounded up to whole words: 65 places take 2.
PlaceSet::PlaceSet(std::size_t count) : _words((count + wordBits - 1) / wordBits), _count(count) {}

void PlaceSet::insert(std::size_t place) {
    if (place < _count) {
        _words[place / wordBits] |= std::uint64_t{1} << (place % wordBits);
    }
}

std::vector<std::size_t> PlaceSet::inOrder() const {
    std::vector<std::size_t> places;
    places.reserve(std::accumulate(
        _words.begin(), _words.end(), std::size_t{0},
        [](std::size_t sum, std::uint64_t word) { return sum + std::popcount(word); }));
    for (std::size_t index = 0; index < _words.size(); ++index) {
        // Clearing the lowest set bit each time gives one pass per place; bit 3 of word 1 is place
        // 67.
        for (std::uint64_t word = _words[index]; word != 0; word &= word - 1) {
            places.push_back(index * wordBits + static_cast<std::size_t>(std::countr_zero(word)));
        }
    }
    return places;
}
