#pragma once

#include <QCollator>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The letters that get a section, in the order the sections come; a station whose city begins
// with none of them goes into one last section, titled "#".
inline constexpr auto sectionAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZÆØÅ";
inline constexpr auto otherSectionTitle = u"#";
inline constexpr std::size_t letterSectionCount =
    std::char_traits<char16_t>::length(sectionAlphabet) + 1;

// City names compare the Danish way (Æ, Ø, Å after Z), ignoring case, whatever the device's
// locale: every text of the app is Danish.
QCollator cityNameCollator();

// The title of the section at `section` (0 for "A", the last one for "#").
QString letterSectionTitle(std::size_t section);

// The order in which the stations of a list show: section by section, and within a section by
// city name, names that compare equal in the order they came in. A station without a city comes
// first in "A"; a city's first letter counts upper-cased.
struct SectionedOrder {
    // The stations' positions in the list they came in, in the order they show.
    std::vector<std::size_t> order;
    // How many of them each section holds, in section order.
    std::array<std::size_t, letterSectionCount> sectionSizes{};
};

// `cityOf` holds each station's city, in list order, as a position in `cities`; stations share
// the few towns of a long list, and each name is compared as often as the sort needs.
SectionedOrder sectionedOrder(const std::vector<QString>& cities,
                              const std::vector<std::uint32_t>& cityOf);
