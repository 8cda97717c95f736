#pragma once

#include <StationListSnapshot.h>

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>
#include <vector>

// One letter section of the station list screen: its title and how many of the listed stations
// it holds. Its stations follow those of the sections before it.
struct StationSection {
    QString headerTitle;
    std::size_t count = 0;
};

// What the screen lists, in letter sections: the whole stored list, or the stations a search
// found. A listed station is known by its place in the whole sectioned list; the stations
// themselves stay in the store until they come into view.
class StationListing {
public:
    StationListing() = default;
    // Every station of the stored list with these sections.
    static StationListing everyStation(const std::vector<StoredSection>& sections);
    // The stations at `places` (in order, each counted in the whole list with these sections),
    // in the sections they belong to.
    static StationListing found(const std::vector<StoredSection>& sections,
                                std::vector<std::size_t> places);

    const std::vector<StationSection>& sections() const { return _sections; }
    // The place in the whole list of the station at `row` of `section`.
    std::size_t placeOf(std::size_t section, std::size_t row) const;

private:
    std::vector<StationSection> _sections;
    // Where each section's stations begin among the listed ones.
    std::vector<std::size_t> _starts;
    // The places of the listed stations; none when every station is listed.
    std::optional<std::vector<std::size_t>> _places;
};

// The section titles in order: the entries of the letter index beside the table.
QStringList sectionIndexTitles(const std::vector<StationSection>& sections);
