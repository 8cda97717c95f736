#pragma once

#include <StationListStructure.h>

#include <QCollator>
#include <QString>
#include <QStringList>

#include <vector>

// One letter section of the station list: the stations whose city begins with that letter, in
// the order of the sorted list. The rows are the very station records of the list it was built
// from.
struct StationSection {
    QString headerTitle;
    StationList rowValues;
};

using StationSections = std::vector<StationSection>;

// The letters that get a section, in the order the sections come; a station whose city begins
// with none of them goes into one last section, titled "#".
inline constexpr auto sectionAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZÆØÅ";
inline constexpr auto otherSectionTitle = u"#";

// City names compare the Danish way (Æ, Ø, Å after Z), ignoring case, whatever the device's
// locale: every text of the app is Danish.
QCollator cityNameCollator();

// Sorts `stations` by city name and appends their letter sections to `sections`, which keeps
// what it held. A station without a city comes first in "A"; a city's first letter counts
// upper-cased.
void appendStationSections(const StationList& stations, StationSections& sections);

// The section titles in order: the entries of the letter index beside the table.
QStringList sectionIndexTitles(const StationSections& sections);
