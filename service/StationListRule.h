#pragma once

#include <QString>

#include <cstddef>
#include <string_view>

// What makes a station-list reply a station list: every entry of its root array is an object
// whose first "ssinfo" is an object, in which the first "kortnr", "vejnavn", "bynavn" and
// "segment" are texts: a string, or a number read as its decimal text (each may be absent or
// null: empty text). An array, an object or a boolean there is no text.
// One entry that is not a station makes the whole reply no list: stored, it would replace the
// stored list, and the favourites joined to it, with junk.
namespace StationListRule {

// The members of "ssinfo" read, in the order of PackedStationList::Texts.
inline constexpr std::string_view fields[] = {"kortnr", "vejnavn", "bynavn", "segment"};

// Why an entry is no station, for the log.
inline constexpr const char* notAnObject = "it is not an object";
inline constexpr const char* noInfo = "it has no \"ssinfo\"";
inline constexpr const char* infoNotAnObject = "its \"ssinfo\" is not an object";
inline constexpr const char* wrongType[] = {
    "its \"kortnr\" is no text",
    "its \"vejnavn\" is no text",
    "its \"bynavn\" is no text",
    "its \"segment\" is no text",
};

// The log's words for the first entry that is no station, counted from 0.
inline QString describe(std::size_t index, const char* reason) {
    return QStringLiteral("entry %1 is no station: %2").arg(index).arg(QLatin1String(reason));
}

} // namespace StationListRule
