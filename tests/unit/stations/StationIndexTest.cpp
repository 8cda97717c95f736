#include "StationIndex.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace {

// A station named by its city; `std::nullopt` is a station whose city is absent.
StationList stationsIn(std::initializer_list<std::optional<const char*>> cities) {
    StationList stations;
    for (const auto& city : cities) {
        auto station = std::make_shared<StationListStructure>();
        if (city) {
            station->setCityName(QString::fromUtf8(*city));
        }
        stations.push_back(std::move(station));
    }
    return stations;
}

// The sections as one line: each title with the cities of its stations, "O[odder|Odense] R[ribe]".
std::string sectionsOf(const StationSections& sections) {
    QStringList parts;
    for (const StationSection& section : sections) {
        QStringList cities;
        for (const auto& station : section.rowValues) {
            cities.append(station->cityName());
        }
        parts.append(section.headerTitle + u'[' + cities.join(u'|') + u']');
    }
    return parts.join(u' ').toStdString();
}

struct IndexCase {
    const char* name;
    StationList stations;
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
        StationSections sections;
        appendStationSections(test.stations, sections);
        EXPECT_EQ(sectionsOf(sections), test.sections) << test.name;
        EXPECT_EQ(sectionIndexTitles(sections).join(u' ').toStdString(), test.indexTitles)
            << test.name;
    }
}

TEST_F(StationIndexTest, SectionsAreAppendedAndShareTheStationRecords) {
    const StationList first = stationsIn({"Odense"});
    const StationList second = stationsIn({"Ølby", "Odder"});
    StationSections sections;
    appendStationSections(first, sections);
    appendStationSections(second, sections);

    EXPECT_EQ(sectionsOf(sections), "O[Odense] O[Odder] Ø[Ølby]");
    EXPECT_EQ(sections[0].rowValues[0], first[0]);
    EXPECT_EQ(sections[1].rowValues[0], second[1]);
    EXPECT_EQ(sections[2].rowValues[0], second[0]);
}

} // namespace
