#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The places a search finds in a list of `count` stations, one bit each, handed back in
// increasing order: a search finds them in the order the list is stored, and a pass over the bits
// orders them at a fraction of a sort's cost when it finds most of the list. A place at or past
// `count` is not taken.
class PlaceSet {
public:
    explicit PlaceSet(std::size_t count);

    void insert(std::size_t place);
    std::vector<std::size_t> inOrder() const;

private:
    std::vector<std::uint64_t> _words;
    std::size_t _count;
};
