#include "StationIndex.h"

#include <utility>

StationListing StationListing::everyStation(const std::vector<StoredSection>& sections) {
    StationListing listing;
    std::size_t start = 0;
    for (const StoredSection& section : sections) {
        listing._sections.push_back({section.title, section.count});
        listing._starts.push_back(start);
        start += section.count;
    }
    return listing;
}

StationListing StationListing::found(const std::vector<StoredSection>& sections,
                                     std::vector<std::size_t> places) {
    StationListing listing;
    std::size_t sectionEnd = 0;
    auto place = places.begin();
    for (const StoredSection& section : sections) {
        sectionEnd += section.count;
        const auto sectionBegins = place;
        while (place != places.end() && *place < sectionEnd) {
            ++place;
        }
        if (place != sectionBegins) {
            listing._sections.push_back(
                {section.title, static_cast<std::size_t>(place - sectionBegins)});
            listing._starts.push_back(static_cast<std::size_t>(sectionBegins - places.begin()));
        }
    }
    // Places past the sections (none in a consistent store) are not listed.
    places.erase(place, places.end());
    listing._places = std::move(places);
    return listing;
}

std::size_t StationListing::placeOf(std::size_t section, std::size_t row) const {
    const std::size_t listed = _starts.at(section) + row;
    return _places ? _places->at(listed) : listed;
}

QStringList sectionIndexTitles(const std::vector<StationSection>& sections) {
    QStringList titles;
    titles.reserve(static_cast<qsizetype>(sections.size()));
    for (const StationSection& section : sections) {
        titles.append(section.headerTitle);
    }
    return titles;
}
