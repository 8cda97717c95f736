/*
 * Checks the built-in demo data and the parser for data of that kind. Two tests load the built-in
 * set and look through its stations, competitors, validations and employees. The others feed
 * hand-written JSON to parseDemoData: one small document that must be accepted, and a table of
 * broken ones that must give no data and a non-empty reason. That JSON is joined at compile time
 * from the macros, so the accepted document and most of the broken ones share the same station,
 * links and competitors.
 */
#include "DemoData.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// The built-in demo data is what every loopback test and demo runs against; these are the
// shapes the screens must be shown with.
TEST(DevServiceDemoData, BuiltInDataCoversTheCasesTheScreensMustShow) {
    const DemoDataResult demo = builtInDemoData();
    // A failure has to stop the test here, because the next line dereferences the data; the
    // parser's own reason is printed with it.
    ASSERT_TRUE(demo.data) << demo.error.toStdString();
    const DemoData& data = *demo.data;

    EXPECT_GE(data.stations.size(), 60);
    QSet<QString> segments;
    QSet<QChar> initials;
    bool lowerCaseCity = false;
    bool emptyCity = false;
    bool numberId = false;
    bool textId = false;
    // One pass notes what occurs anywhere in the list. The flags only go from false to true, so
    // one matching station is enough for each, while the competitor limits below must hold for
    // every station.
    for (const OwnStation& station : data.stations) {
        segments.insert(station.segment);
        emptyCity = emptyCity || station.by.isEmpty();
        // front() may not be called on an empty string, so a station without a city is left out of
        // the initials.
        if (!station.by.isEmpty()) {
            initials.insert(station.by.front());
            lowerCaseCity = lowerCaseCity || station.by.front().isLower();
        }
        // The id is kept as the JSON value it came as, and the data must hold both forms, numbers
        // and texts.
        numberId = numberId || station.id.isDouble();
        textId = textId || station.id.isString();
        EXPECT_GE(station.competitors.size(), 3) << station.kortnr;
        EXPECT_LE(station.competitors.size(), 6) << station.kortnr;
    }
    EXPECT_TRUE(segments.contains(QStringLiteral("Tolva")));
    // With Tolva found above, this asks for at least one other segment.
    EXPECT_GT(segments.size(), 1);
    // The set tells upper from lower case, so a city starting with "å" does not count for "Å".
    for (QChar initial : {u'Æ', u'Ø', u'Å', u'W'}) {
        EXPECT_TRUE(initials.contains(initial)) << QString(initial).toStdString();
    }
    EXPECT_TRUE(lowerCaseCity);
    EXPECT_TRUE(emptyCity);
    EXPECT_TRUE(numberId && textId);

    QSet<QString> firms;
    bool reported = false;
    bool unreported = false;
    for (const CompetitorStation& competitor : data.competitors) {
        firms.insert(competitor.firma);
        reported = reported || !competitor.reportedPriceBF92.isEmpty();
        unreported = unreported || competitor.reportedPriceBF92.isEmpty();
    }
    // The u8 bytes of each name are turned into a QString, since the set holds QString keys.
    for (const char* firm :
         {"Halvik-Express", "Halvik", "Vestrum", "Baltra", "Orka-Z", "Pilo", "Dravik"}) {
        EXPECT_TRUE(firms.contains(QString::fromUtf8(firm))) << firm;
    }
    // Seven names are listed above, so when all of them are found, more than seven means at least
    // one firm outside the list.
    EXPECT_GT(firms.size(), 7);
    EXPECT_TRUE(reported && unreported);

    // Must stop on a wrong count, as entries 0 and 1 are read next. Their order is part of what is
    // checked.
    ASSERT_EQ(data.validations.size(), 2);
    EXPECT_EQ(data.validations[0].navn, QStringLiteral("AdvarselVedPrisind"));
    // QJsonValue compares the type as well as the content: this amount must be the number 50,
    // while the second one must be the text "300".
    EXPECT_EQ(data.validations[0].beloeb, QJsonValue(50));
    EXPECT_EQ(data.validations[1].navn, QStringLiteral("FejlVedPrisind"));
    EXPECT_EQ(data.validations[1].beloeb, QJsonValue(QStringLiteral("300")));
}

TEST(DevServiceDemoData, BuiltInEmployeesAreThePublishedOnes) {
    const DemoDataResult demo = builtInDemoData();
    ASSERT_TRUE(demo.data) << demo.error.toStdString();
    // Keyed by loennr so the checks do not depend on the order of the list. If two employees
    // shared a loennr, the later one would replace the earlier.
    QHash<QString, DemoEmployee> employees;
    for (const DemoEmployee& employee : demo.data->employees) {
        employees.insert(employee.loennr, employee);
    }
    // Asked before the lookup, because operator[] on a non-const QHash adds an empty entry for a
    // key it does not have.
    ASSERT_TRUE(employees.contains(QStringLiteral("4711")));
    const DemoEmployee& ss = employees[QStringLiteral("4711")];
    EXPECT_EQ(ss.resultat, QStringLiteral("SS"));
    EXPECT_EQ(ss.password, QStringLiteral("demo4711"));
    EXPECT_EQ(ss.station, 1234);
    // Compares order and JSON type too: the stations must be numbers, not texts.
    EXPECT_EQ(ss.relatedStations, (QList<QJsonValue>{1234, 1250}));
    EXPECT_EQ(employees[QStringLiteral("4712")].resultat, QStringLiteral("HK"));
    EXPECT_EQ(employees[QStringLiteral("4712")].password, QStringLiteral("demo4712"));
    EXPECT_FALSE(employees[QStringLiteral("4713")].withValidations);
    EXPECT_EQ(employees[QStringLiteral("4713")].password, QStringLiteral("demo4713"));
    // This password holds a space, "&", "=", "+" and "%41", all of which mean something in a
    // form-encoded body, so it only survives a login if it is encoded and decoded exactly once.
    EXPECT_EQ(employees[QStringLiteral("4714")].password, QStringLiteral("pa ss&w=rd+%41"));
    // Any station will do here; its number is not checked.
    EXPECT_TRUE(employees[QStringLiteral("4714")].station);
}

struct BrokenCase {
    const char* what;
    const char* json;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// BrokenCase. Without it a failing case would be shown as raw bytes instead of by its name.
void PrintTo(const BrokenCase& broken, std::ostream* out) {
    *out << broken.what;
}

class DevServiceBrokenDemoData : public testing::TestWithParam<BrokenCase> {};

// Both halves matter: the data must be absent, and the error must say something.
TEST_P(DevServiceBrokenDemoData, IsRefusedWithAReason) {
    const DemoDataResult result = parseDemoData(GetParam().json);
    EXPECT_FALSE(result.data) << GetParam().what;
    EXPECT_FALSE(result.error.isEmpty()) << GetParam().what;
}

// The argument is pasted between string literals, so it must itself be a literal. The station's id
// is 1, which is what EMPLOYEE("1") refers to.
#define STATION(links)                                                                             \
    "{\"id\": 1, \"bkonto\": \"1\", \"firma\": \"Tolva\", \"segment\": \"Tolva\", \"adresse\": "   \
    "\"a\", \"postnr\": \"1\", \"by\": \"b\", \"afstand\": \"0\", \"l_pris_92\": \"\", "           \
    "\"l_pris_diesel\": \"\", \"p_pris_bf92\": \"\", \"p_prisdiesel\": \"\", "                     \
    "\"konkurrenter\": " links "}"
// #n turns the number into text in two places: COMPETITOR(11) gets the id 11 and the bkonto "b11".
#define COMPETITOR(n)                                                                              \
    "{\"id\": " #n ", \"bkonto\": \"b" #n "\", \"firma\": \"Pilo\", \"adresse\": \"a\", "          \
    "\"postnr\": \"1\", \"by\": \"b\", \"ind_pris_bf92\": \"\", \"ind_pris_diesel\": \"\"}"
#define COMPETITORS "[" COMPETITOR(11) "," COMPETITOR(12) "," COMPETITOR(13) "]"
// Each kortnr here must match an id in COMPETITORS; change one list and the other has to follow.
#define LINKS                                                                                      \
    "[{\"kortnr\": 11, \"afstand\": 1}, {\"kortnr\": 12, \"afstand\": 1}, {\"kortnr\": 13, "       \
    "\"afstand\": 1}]"
// The station goes in without JSON quotes, so EMPLOYEE("1") gives the number 1, not a text.
#define EMPLOYEE(station)                                                                          \
    "[{\"loennr\": \"1\", \"password\": \"p\", \"resultat\": \"SS\", \"station\": " station "}]"

// Proves that the shared pieces are valid in themselves. Without it, a slip in a macro could have
// the broken cases refused for the wrong reason. It also shows that data without validations is
// accepted.
TEST(DevServiceDemoData, SmallValidDataIsAccepted) {
    const DemoDataResult result = parseDemoData("{\"stations\": [" STATION(
        LINKS) "], \"competitors\": " COMPETITORS ", \"employees\": " EMPLOYEE("1") "}");
    EXPECT_TRUE(result.data) << result.error.toStdString();
}

// The last four cases keep the valid station and competitors and spoil one place: one link instead
// of three, a link to 99 when only 11 to 13 exist, an employee at station 2 when only 1 exists,
// and the resultat "XX".
INSTANTIATE_TEST_SUITE_P(
    Cases, DevServiceBrokenDemoData,
    testing::Values(
        BrokenCase{"not JSON", "{"},
        BrokenCase{"no stations", "{\"stations\": [], \"employees\": " EMPLOYEE("1") "}"},
        BrokenCase{"too few competitors",
                   "{\"stations\": [" STATION(
                       "[{\"kortnr\": 11, \"afstand\": 1}]") "], "
                                                             "\"competitors\": " COMPETITORS
                                                             ", \"employees\": " EMPLOYEE("1") "}"},
        BrokenCase{"unknown competitor",
                   "{\"stations\": [" STATION(
                       "[{\"kortnr\": 11, \"afstand\": 1}, {\"kortnr\": 12, \"afstand\": 1}, "
                       "{\"kortnr\": 99, \"afstand\": 1}]") "], \"competitors\": " COMPETITORS
                                                            ", \"employees\": " EMPLOYEE("1") "}"},
        BrokenCase{"employee at an unknown station",
                   "{\"stations\": [" STATION(LINKS) "], \"competitors\": " COMPETITORS
                                                     ", \"employees\": " EMPLOYEE("2") "}"},
        BrokenCase{
            "employee of an unknown kind",
            "{\"stations\": [" STATION(
                LINKS) "], \"competitors\": " COMPETITORS
                       ", \"employees\": [{\"loennr\": \"1\", \"password\": \"p\", \"resultat\": "
                       "\"XX\"}]}"}));

} // namespace
