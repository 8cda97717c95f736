#include "StationIndex.h"

#include <StationListOrder.h>

#include <QLocale>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

// The stations' cities, in list order; `std::nullopt` is a station whose city is absent.
std::vector<QString> stationsIn(std::initializer_list<std::optional<const char*>> cities) {
    std::vector<QString> stations;
    for (const auto& city : cities) {
        stations.push_back(city ? QString::fromUtf8(*city) : QString());
    }
    return stations;
}

// The stored sections of a list in that order, as the store keeps them.
std::vector<StoredSection> storedSections(const SectionedOrder& order) {
    std::vector<StoredSection> sections;
    for (std::size_t section = 0; section < order.sectionSizes.size(); ++section) {
        if (order.sectionSizes[section] > 0) {
            sections.push_back({letterSectionTitle(section), order.sectionSizes[section]});
        }
    }
    return sections;
}

// The sections as one line: each title with the cities of its stations, "O[odder|Odense] R[ribe]".
std::string sectionsOf(const StationListing& listing, const std::vector<QString>& placed) {
    QStringList parts;
    for (std::size_t section = 0; section < listing.sections().size(); ++section) {
        QStringList cities;
        for (std::size_t row = 0; row < listing.sections()[section].count; ++row) {
            cities.append(placed.at(listing.placeOf(section, row)));
        }
        parts.append(listing.sections()[section].headerTitle + u'[' + cities.join(u'|') + u']');
    }
    return parts.join(u' ').toStdString();
}

// The cities in the order their stations show.
std::vector<QString> placedCities(const std::vector<QString>& cities, const SectionedOrder& order) {
    std::vector<QString> placed;
    for (const std::size_t station : order.order) {
        placed.push_back(cities.at(station));
    }
    return placed;
}

struct IndexCase {
    const char* name;
    std::vector<QString> stations;
    std::string sections;
    std::string indexTitles;
};

// The device's own locale must not change the order: the collation is Danish.
class StationIndexTest : public testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(StationIndexTest, EveryStationLandsInTheSectionOfItsFirstLetter) {
    const std::vector<IndexCase> cases = {
        {"W has a section", stationsIn({"Vejle", "Westerby", "Viborg"}),
         "V[Vejle|Viborg] W[Westerby]", "V W"},
        {"a lower-case initial counts upper-cased", stationsIn({"Odense", "ribe", "odder"}),
         "O[odder|Odense] R[ribe]", "O R"},
        {"cities equal but for case keep their order", stationsIn({"ODDER", "odder", "Odder"}),
         "O[ODDER|odder|Odder]", "O"},
        {"digits, blanks, punctuation and É go to the last section",
         stationsIn({"2800 Lyngby", "Esbjerg", "Égby", " Nyborg", "-", "éby"}),
         "E[Esbjerg] #[ Nyborg|-|2800 Lyngby|éby|Égby]", "E #"},
        {"Æ, Ø and Å come after Z, in that order",
         stationsIn({"Åbyhøj", "ølstykke", "Zealand", "Ærøskøbing", "Ølby"}),
         "Z[Zealand] Æ[Ærøskøbing] Ø[Ølby|ølstykke] Å[Åbyhøj]", "Z Æ Ø Å"},
        {"æ, ø and å sort after z inside a section",
         stationsIn({"Søby", "Sæby", "Svendborg", "Sorø"}), "S[Sorø|Svendborg|Sæby|Søby]", "S"},
        {"an empty or absent city comes first in A",
         stationsIn({"Assens", "", "Allinge", std::nullopt}), "A[||Allinge|Assens]", "A"},
        {"A holds only the stations without a city when no city begins with A",
         stationsIn({"Bogense", ""}), "A[] B[Bogense]", "A B"},
        // The Danish collation reads "Aa" as Å; the section is still the first letter's, and
        // the sorted order puts such cities after the other A cities.
        {"Aarhus is an A city, after the others",
         stationsIn({"Aarhus", "Assens", "Åbyhøj", "Allinge"}),
         "A[Allinge|Assens|Aarhus] Å[Åbyhøj]", "A Å"},
        {"no stations, no sections", stationsIn({}), "", ""},
    };
    for (const IndexCase& test : cases) {
        // Each station with a city of its own: equal names must still share their place.
        std::vector<std::uint32_t> cityOf(test.stations.size());
        std::iota(cityOf.begin(), cityOf.end(), std::uint32_t{0});
        const SectionedOrder order = sectionedOrder(test.stations, cityOf);
        const StationListing listing = StationListing::everyStation(storedSections(order));
        EXPECT_EQ(sectionsOf(listing, placedCities(test.stations, order)), test.sections)
            << test.name;
        EXPECT_EQ(sectionIndexTitles(listing.sections()).join(u' ').toStdString(), test.indexTitles)
            << test.name;
    }
}

// A search result lists the places found under the sections they fall in; a section with
// nothing found is left out, and a row reads its station's place in the whole list.
TEST_F(StationIndexTest, StationsFoundKeepTheirPlacesInTheirSections) {
    const std::vector<StoredSection> whole = {{"A", 3}, {"K", 2}, {"Ø", 4}, {"#", 1}};
    const struct {
        const char* name;
        std::vector<std::size_t> places;
        std::string sections; // each title with the places of its rows
    } cases[] = {
        {"nothing found", {}, ""},
        {"every station", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, "A[0|1|2] K[3|4] Ø[5|6|7|8] #[9]"},
        {"a section's first and last", {3, 4}, "K[3|4]"},
        {"scattered", {0, 2, 6, 9}, "A[0|2] Ø[6] #[9]"},
        {"a place past the list is not listed", {8, 10}, "Ø[8]"},
    };
    for (const auto& test : cases) {
        const StationListing listing = StationListing::found(whole, test.places);
        QStringList parts;
        for (std::size_t section = 0; section < listing.sections().size(); ++section) {
            QStringList places;
            for (std::size_t row = 0; row < listing.sections()[section].count; ++row) {
                places.append(QString::number(listing.placeOf(section, row)));
            }
            parts.append(listing.sections()[section].headerTitle + u'[' + places.join(u'|') + u']');
        }
        EXPECT_EQ(parts.join(u' ').toStdString(), test.sections) << test.name;
    }
}

} // namespace
