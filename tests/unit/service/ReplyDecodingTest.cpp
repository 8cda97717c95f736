/*
 * Feeds literal JSON bodies to the decoders of the sign-in, station data, station list and price
 * report replies and checks what each hands back. A body can fail in different ways, and the tests
 * keep them apart: text the JSON reader refuses, well-formed JSON that is no answer of the
 * service, and a proper answer that says no. Most tests are tables run through one loop, with the
 * row's name or body in the failure message. The worked sign-in body is shared, and tests vary it
 * by replacing a piece of its text.
 */
#include "PriceReportReply.h"
#include "ReplyJson.h"
#include "ServiceStationParsing.h"
#include "SignInReply.h"
#include "StationDataReply.h"
#include "StationListReply.h"

#include <gtest/gtest.h>

namespace {

// The two stations spell the same things differently: the first has a number as id and a text as
// distance, the second the reverse, and one limit is a number while the other is a text. The
// second station also leaves out the list and pump prices, which must read the same as a member
// that is present but empty.
const char* const workedSignIn = R"([
  {
    "resultat": "SS",
    "loennr": "4711",
    "tilhoersStationer": [1234, 1250],
    "stationer": [
      {
        "id": 1234, "bkonto": "98765", "firma": "Tolva",
        "adresse": "Havnevej 3", "postnr": "6000", "by": "Nordby", "afstand": "0",
        "l_pris_92": "11,39", "l_pris_diesel": "10,19",
        "p_pris_bf92": "11,09", "p_prisdiesel": "9,89",
        "ind_pris_bf92": "", "ind_pris_diesel": ""
      },
      {
        "id": "2301", "bkonto": "55501", "firma": "Halvik",
        "adresse": "Skolevej 20", "postnr": "6000", "by": "Nordby", "afstand": 850,
        "ind_pris_bf92": "11,05", "ind_pris_diesel": "9,85"
      }
    ],
    "valideringer": [
      { "navn": "AdvarselVedPrisind", "beloeb": 50 },
      { "navn": "FejlVedPrisind", "beloeb": "300" }
    ]
  }
])";

// Works on a copy, so the shared body stays as it is. The search text must match workedSignIn to
// the space after the colon; if the two drift apart, replace finds nothing and returns the body
// unchanged, still accepted as "SS". The argument stands in for the whole member, so it has to
// bring the name along with the value.
QByteArray withResult(const char* result) {
    return QByteArray(workedSignIn).replace(R"("resultat": "SS")", result);
}

// Every text field of a station, in the order of the reply's members.
QStringList fields(const ServiceStationStructure& s) {
    // The expected lists are compared by position, so they must keep this order of fifteen texts.
    // The two limits come last, after the reported competitor prices.
    return {s.shortID(),
            s.bAccount(),
            s.company(),
            s.address(),
            s.postalcode(),
            s.city(),
            s.distance(),
            s.listPrice_BF92(),
            s.listPrice_Diesel(),
            s.pumpPrice_BF92(),
            s.pumpPrice_Diesel(),
            s.reportedCompetitorPrice_BF92(),
            s.reportedCompetitorPrice_Diesel(),
            s.validationLimit_warning(),
            s.validationLimit_error()};
}

// The closing 50 and 300 are not members of the station object in the body. They come from
// valideringer, where AdvarselVedPrisind gives the warning limit and FejlVedPrisind the error
// limit, and the decoder puts them on the first station.
const QStringList firstWorkedStation{"1234",   "98765", "Tolva", "Havnevej 3", "6000",
                                     "Nordby", "0",     "11,39", "10,19",      "11,09",
                                     "9,89",   "",      "",      "50",         "300"};
// The limits are empty here because a station after the first gets none. The four empty prices are
// members that the body does not have for this station.
const QStringList secondWorkedStation{
    "2301", "55501", "Halvik", "Skolevej 20", "6000", "Nordby", "850", "",
    "",     "",      "",       "11,05",       "9,85", "",       ""};

} // namespace

TEST(SignInReply, WorkedExampleDecodesEmployeeStationsAndLimits) {
    const SignInReply reply = decodeSignIn(workedSignIn);
    // ASSERT rather than EXPECT, since the lines below dereference the employee and would crash
    // the whole run without one. The size check further down guards the station indexes in the
    // same way.
    ASSERT_TRUE(reply.employee);
    EXPECT_EQ(reply.employee->employeeID(), "4711");
    EXPECT_EQ(reply.employee->employeeType(), "SS");
    EXPECT_EQ(reply.employee->relatedStations(), (QStringList{"1234", "1250"}));
    ASSERT_EQ(reply.stations.size(), 2u);
    EXPECT_EQ(fields(*reply.stations[0]), firstWorkedStation);
    EXPECT_EQ(fields(*reply.stations[1]), secondWorkedStation);
    EXPECT_TRUE(reply.readerError.isEmpty());
}

TEST(SignInReply, HeadOfficeHasNoRelatedStationsButTheSameStationsAndLimits) {
    // The body still lists 1234 and 1250 under tilhoersStationer. With "HK" the decoder passes
    // over them, where "SS" would have kept both.
    const SignInReply reply = decodeSignIn(withResult(R"("resultat": "HK")"));
    ASSERT_TRUE(reply.employee);
    EXPECT_EQ(reply.employee->employeeType(), "HK");
    EXPECT_TRUE(reply.employee->relatedStations().isEmpty());
    ASSERT_EQ(reply.stations.size(), 2u);
    EXPECT_EQ(fields(*reply.stations[0]), firstWorkedStation);
}

TEST(SignInReply, AcceptedWithoutStationsGetsOneEmptyStationCarryingTheLimits) {
    // The third entry has a name the decoder does not use, so its 1 must change neither limit. The
    // employee number is a JSON number here and still has to come out as text.
    const SignInReply reply = decodeSignIn(
        R"([{"resultat":"HK","loennr":4712,"valideringer":[{"navn":"AdvarselVedPrisind","beloeb":50},
           {"navn":"FejlVedPrisind","beloeb":"300"},{"navn":"Andet","beloeb":"1"}]}])");
    ASSERT_TRUE(reply.employee);
    EXPECT_EQ(reply.employee->employeeID(), "4712");
    // The limits are carried by a station, so when the reply has none the decoder adds one with
    // empty texts to hold them. One station in the result therefore does not prove that the
    // service sent one; an empty company tells them apart here.
    ASSERT_EQ(reply.stations.size(), 1u);
    EXPECT_EQ(reply.stations[0]->company().size(), 0);
    EXPECT_EQ(reply.stations[0]->validationLimit_warning(), "50");
    EXPECT_EQ(reply.stations[0]->validationLimit_error(), "300");
}

TEST(SignInReply, RejectedRepliesGiveNoEmployee) {
    // The codes are compared with their case, so "ss" is refused where "SS" is accepted. In the
    // last row the first element would sign employee 1 in, but the later AFVIST takes that back. A
    // missing code and an empty array count as refusals too.
    const struct {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"rejected code", R"([{"resultat":"AFVIST"}])"},
        {"code of wrong case", withResult(R"("resultat": "ss")")},
        {"no code", R"([{"loennr":"4711"}])"},
        {"empty array", "[]"},
        {"accepted then rejected", R"([{"resultat":"HK","loennr":"1"},{"resultat":"AFVIST"}])"},
    };
    for (const auto& c : cases) {
        const SignInReply reply = decodeSignIn(c.body);
        EXPECT_FALSE(reply.employee) << c.name;
        EXPECT_TRUE(reply.unreadable.isEmpty()) << c.name; // an answer: the sign-in is refused
    }
    // Broken JSON is reported through readerError, so a caller can tell it from a refusal, which
    // also comes without an employee.
    EXPECT_FALSE(decodeSignIn("{not json").readerError.isEmpty());
}

TEST(SignInReply, SeveralElementsGatherStationsAndTheLastDecides) {
    // The elements show the shapes that are accepted: stationer as one object or as an array, and
    // valideringer as an array or as an object whose keys, "w" and "e", do not matter. The text
    // between the two objects is skipped without spoiling the reply.
    const SignInReply reply = decodeSignIn(R"([
        {"resultat":"SS","loennr":"1","stationer":{"id":"10"},
         "valideringer":[{"navn":"FejlVedPrisind","beloeb":"300"}]},
        "not an element",
        {"resultat":"HK","loennr":"2","stationer":[{"id":"20"},{"id":"21"}],
         "valideringer":{"w":{"navn":"AdvarselVedPrisind","beloeb":40},
                         "e":{"navn":"FejlVedPrisind","beloeb":250}}}
    ])");
    ASSERT_TRUE(reply.employee);
    EXPECT_EQ(reply.employee->employeeID(), "2");
    EXPECT_EQ(reply.employee->employeeType(), "HK");
    // Stations add up over the elements in reply order, here 10, 20 and 21, while the employee is
    // taken from the last element alone.
    ASSERT_EQ(reply.stations.size(), 3u);
    EXPECT_EQ(reply.stations[0]->shortID(), "10");
    EXPECT_EQ(reply.stations[2]->shortID(), "21");
    // The limits are gathered over all elements before they are placed. The error limit 300 of the
    // first element is overwritten by 250 from the last, the warning 40 exists only in the last,
    // and both land on station 10, which came with the first.
    EXPECT_EQ(reply.stations[0]->validationLimit_warning(), "40");
    EXPECT_EQ(reply.stations[0]->validationLimit_error(), "250");
    EXPECT_TRUE(reply.stations[1]->validationLimit_error().isEmpty());
}

TEST(SignInReply, RelatedStationsAsArrayOrSingleValue) {
    // A lone null means no stations, but a null inside an array keeps its place as an empty text.
    // The last row therefore gives four entries and not one, and the entries stay in step with the
    // array.
    const struct {
        const char* related;
        QStringList expected;
    } cases[] = {
        {"1234", {"1234"}},
        {R"("1234")", {"1234"}},
        {R"([1234, "1250"])", {"1234", "1250"}},
        {"[]", {}},
        {"null", {}},
        {R"([1234, null, {}, true])", {"1234", "", "", ""}},
    };
    for (const auto& c : cases) {
        // The value is pasted in unquoted, so each row has to bring its own quotes when it means a
        // text.
        const QByteArray body =
            QByteArray(R"([{"resultat":"SS","loennr":"4711","tilhoersStationer":)") + c.related +
            "}]";
        const SignInReply reply = decodeSignIn(body);
        ASSERT_TRUE(reply.employee) << c.related;
        EXPECT_EQ(reply.employee->relatedStations(), c.expected) << c.related;
    }
}

TEST(ReplyText, TextRuleOverEveryJsonType) {
    // Texts pass through, numbers become their digits, and null, booleans, arrays and objects give
    // an empty text. The pair 18446744073709551615 and -9223372036854775808 are the largest
    // unsigned and the smallest signed 64-bit integers, so the two rows after them lie one step
    // outside. A number with a fraction or exponent is written anew from its value, which turns
    // 1e2 into 100.
    const struct {
        const char* value;
        QString expected;
    } cases[] = {
        {R"("11,39")", "11,39"},
        {R"("Ærøskøbing")", QString::fromUtf8("Ærøskøbing")},
        {"1234", "1234"},
        {"-7", "-7"},
        {"18446744073709551615", "18446744073709551615"},
        {"-9223372036854775808", "-9223372036854775808"},
        // Wider than 64 bits: read as written, not refused with the whole body.
        {"18446744073709551616", "18446744073709551616"},
        {"-9223372036854775809", "-9223372036854775809"},
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"11.39", "11.39"},
        {"0.1", "0.1"},
        {"1e2", "100"},
        {"null", ""},
        {"[1]", ""},
        {R"({"a":1})", ""},
        {"true", ""},
        {"false", ""},
    };
    for (const auto& c : cases) {
        // The value goes in as a station's id, so each row passes through the reading of a whole
        // body. A number that made the reader refuse the body would show as a missing station at
        // the size check.
        const QByteArray body = QByteArray(R"([{"stationer":{"id":)") + c.value + "}}]";
        const StationDataReply reply = decodeStationData(body);
        ASSERT_EQ(reply.stations.size(), 1u) << c.value;
        EXPECT_EQ(reply.stations[0]->shortID(), c.expected) << c.value;
    }
}

TEST(ReplyText, AWideIntegerAnywhereLeavesTheRestOfTheReplyReadable) {
    // Inside strings nothing changes: a text that looks like a number, escaped quotes.
    const QByteArray signIn =
        QByteArray(workedSignIn)
            .replace(R"("loennr": "4711")",
                     R"("loennr": 47110000000000000000001, "x": "\"99999999999999999999\"")");
    // The added member "x" holds many digits between escaped quotes. Taking such a quote for the
    // end of the text would leave the digits bare and spoil the JSON, which readerError would then
    // show.
    const SignInReply reply = decodeSignIn(signIn);
    EXPECT_TRUE(reply.readerError.isEmpty());
    ASSERT_TRUE(reply.employee);
    EXPECT_EQ(reply.employee->employeeID(), "47110000000000000000001");
    EXPECT_EQ(reply.stations.size(), 2u);

    // The wide number is in the first entry and an ordinary one in the second, so the test also
    // shows that what follows a wide number is still read at its right place.
    const StationListReply list = decodeStationList(
        R"([{"ssinfo":{"kortnr":99999999999999999999999,"vejnavn":"Havnevej","bynavn":"Nordby",)"
        R"("segment":"A"}},{"ssinfo":{"kortnr":1250,"vejnavn":"Skolevej","bynavn":"Nordby",)"
        R"("segment":"B"}}])");
    ASSERT_TRUE(list.usable);
    ASSERT_EQ(list.stations.size(), 2u);
    EXPECT_EQ(list.stations[0]->shortID(), "99999999999999999999999");
    EXPECT_EQ(list.stations[1]->shortID(), "1250");

    // A number that is not a number stays the reader's failure.
    EXPECT_FALSE(decodeStationList("[01, 99999999999999999999999]").readerError.isEmpty());
}

TEST(ReplyText, WalkYieldsObjectsOfArraysAndObjectsOnly) {
    // Each parsed element points into the document held by the parser, so the parser must outlive
    // it, and the next parse makes the earlier element invalid. Here each element is used up
    // before its row ends.
    simdjson::dom::parser parser;
    const struct {
        const char* value;
        int objects;
    } cases[] = {
        {R"([{}, 1, "x", null, [], {}])", 2},
        {R"({"a":{},"b":2,"c":{}})", 2},
        {R"("text")", 0},
        {"12", 0},
        {"true", 0},
        {"null", 0},
    };
    for (const auto& c : cases) {
        simdjson::dom::element value;
        // The literals have no spare bytes behind them, which simdjson needs for reading. Called
        // with a pointer and a length, parse by default copies the text into a padded buffer of
        // its own first.
        ASSERT_EQ(parser.parse(c.value, std::strlen(c.value)).get(value), simdjson::SUCCESS);
        int seen = 0;
        // In the first row the two empty objects are counted, while the number, the text, the null
        // and the inner array are passed over. A value that is neither array nor object gives no
        // calls at all, so callers need not check its type first.
        ReplyJson::walkObjects(value, [&](simdjson::dom::element) { ++seen; });
        EXPECT_EQ(seen, c.objects) << c.value;
    }
}

TEST(StationDataReply, StationerAsArrayOrOneObject) {
    // An object as root is walked like an array, with its values as the elements, which is why the
    // body with "svar" gives station 9. An element without stationer, or with null there, adds
    // nothing and does not stop the later ones.
    const struct {
        const char* name;
        const char* body;
        QStringList ids;
    } cases[] = {
        {"one object", R"([{"stationer":{"id":1234,"firma":"Tolva"}}])", {"1234"}},
        {"array in order",
         R"([{"stationer":[{"id":"1"},{"id":"2"},{"id":"3"}]}])",
         {"1", "2", "3"}},
        {"elements gather",
         R"([{"stationer":{"id":"1"}},{"x":1},{"stationer":[{"id":"2"}]}])",
         {"1", "2"}},
        {"object root", R"({"svar":{"stationer":{"id":"9"}}})", {"9"}},
        {"elements that are not objects skipped", R"([{"stationer":[{"id":"5"}]},7,"s"])", {"5"}},
        {"null stationer", R"([{"stationer":null},{"stationer":{"id":"6"}}])", {"6"}},
        {"empty array", "[]", {}},
    };
    for (const auto& c : cases) {
        const StationDataReply reply = decodeStationData(c.body);
        // Checked for the empty array too: a reply without stations is still an answer, and only
        // an empty list tells that there were none.
        EXPECT_TRUE(reply.unreadable.isEmpty()) << c.name;
        QStringList ids;
        for (const auto& station : reply.stations) {
            ids.append(station->shortID());
        }
        EXPECT_EQ(ids, c.ids) << c.name;
    }
}

// Bodies that are no answer of the service: neither a sign-in's verdict, nor a station, nor a
// report's verdict, whatever part of them might read as one.
TEST(ReplyReadability, BodiesThatAreNotTheServicesAnswer) {
    // One body goes to all three decoders because each minds different members. Station data
    // ignores resultat, so a wrong type there leaves it readable, and the report ignores
    // stationer. A sign-in minds both, but in these rows a bad stationer spoils it only beside an
    // accepted code; without resultat it is simply refused. A missing or null resultat is likewise
    // a refusal for a sign-in but no answer at all for a report.
    const struct {
        const char* name;
        QByteArray body;
        bool signIn;      // unreadable as a sign-in reply
        bool stationData; // unreadable as a station-data reply
        bool report;      // unreadable as a report reply
    } cases[] = {
        {"portal page", "<html><body>Log ind på Wi-Fi</body></html>", true, true, true},
        {"empty", "", true, true, true},
        {"bare text", R"("OK")", true, true, true},
        {"not UTF-8", "[{\"resultat\":\"OK\",\"tekst\":\"\xff\xfe\"}]", true, true, true},
        {"resultat not text", R"([{"resultat":["OK"],"stationer":{"id":"1"}}])", true, false, true},
        {"resultat number", R"([{"resultat":0}])", true, false, true},
        {"resultat null", R"([{"resultat":null}])", false, false, true},
        {"no resultat", R"([{"tekst":"OK"}])", false, false, true},
        {"first element not an object", R"(["OK",{"resultat":"OK"}])", false, false, true},
        {"no element", "[]", false, false, true},
        {"stationer a text", R"([{"resultat":"HK","stationer":"1234"}])", true, true, false},
        {"stationer of numbers", R"([{"resultat":"SS","stationer":[1234]}])", true, true, false},
        {"stationer true", R"([{"stationer":true}])", false, true, true},
        {"refused", R"([{"resultat":"AFVIST"}])", false, false, false},
        {"received", R"([{"resultat":"OK"}])", false, false, false},
    };
    for (const auto& c : cases) {
        const SignInReply signIn = decodeSignIn(c.body);
        EXPECT_EQ(!signIn.unreadable.isEmpty(), c.signIn) << c.name;
        if (!signIn.unreadable.isEmpty()) {
            EXPECT_FALSE(signIn.employee) << c.name;
            // An unreadable reply must leave no stations behind, even if some could be read. In
            // the row "resultat not text" station 1 is well formed, and the station-data decoder
            // does accept that body.
            EXPECT_TRUE(signIn.stations.empty()) << c.name;
        }
        const StationDataReply stationData = decodeStationData(c.body);
        EXPECT_EQ(!stationData.unreadable.isEmpty(), c.stationData) << c.name;
        if (!stationData.unreadable.isEmpty()) {
            EXPECT_TRUE(stationData.stations.empty()) << c.name;
        }
        const PriceReportReply report = decodePriceReport(c.body);
        EXPECT_EQ(!report.unreadable.isEmpty(), c.report) << c.name;
        // The expected value hangs on the row's name, so renaming "received" would turn the check
        // round for that row. The name is made a std::string because comparing two char pointers
        // would compare addresses.
        EXPECT_EQ(report.received, std::string(c.name) == "received") << c.name;
    }
}

TEST(StationDataReply, StationOfWrongTypesReadsAsEmptyTexts) {
    // A member of the wrong type empties its own text and nothing else, and the unknown member is
    // ignored. The station list is stricter: there an array, an object or a boolean in a text's
    // place rejects the whole reply.
    const StationDataReply reply = decodeStationData(
        R"([{"stationer":{"id":null,"bkonto":[],"firma":{},"adresse":true,"postnr":6000,
            "by":"Nordby","afstand":12.5,"l_pris_92":"11,39","ukendt":"x"}}])");
    ASSERT_EQ(reply.stations.size(), 1u);
    EXPECT_EQ(fields(*reply.stations[0]), (QStringList{"", "", "", "", "6000", "Nordby", "12.5",
                                                       "11,39", "", "", "", "", "", "", ""}));
}

TEST(StationListReply, EntriesInReplyOrderWithNumberAsText) {
    // The number is written as a JSON number in one entry and as a text in the other, and both
    // must give plain digits.
    const StationListReply reply = decodeStationList(
        R"([{"ssinfo":{"kortnr":1234,"vejnavn":"Havnevej 3","bynavn":"Århus","segment":"Tolva"}},
            {"ssinfo":{"kortnr":"1250","vejnavn":"Skolevej","bynavn":"Nordby","segment":"Merro"}}])");
    ASSERT_TRUE(reply.usable);
    ASSERT_EQ(reply.stations.size(), 2u);
    EXPECT_EQ(reply.stations[0]->shortID(), "1234");
    EXPECT_EQ(reply.stations[0]->streetName(), "Havnevej 3");
    EXPECT_EQ(reply.stations[0]->cityName(), QString::fromUtf8("Århus"));
    EXPECT_EQ(reply.stations[0]->segment(), "Tolva");
    EXPECT_EQ(reply.stations[1]->shortID(), "1250");
    EXPECT_EQ(reply.stations[1]->segment(), "Merro");
}

// One entry that is no station makes the whole reply no list, however many entries are
// stations; the log names the first such entry.
TEST(StationListReply, AListWithAnEntryThatIsNoStationIsNoList) {
    // In the first row "abc" passes as a number, since only the type is looked at, and so does 12
    // as a street. The array in bynavn is what stops it, and the message names that member
    // although segment is wrong as well. The row with "andet" shows that a good entry after a bad
    // one does not save the list.
    const struct {
        const char* body;
        const char* badEntry;
    } cases[] = {
        {R"([{"ssinfo":{"kortnr":"abc","vejnavn":12,"bynavn":["x"],"segment":{"a":1}}},)"
         R"({"ssinfo":5},"str",7,null])",
         R"(entry 0 is no station: its "bynavn" is no text)"},
        {R"([{"ssinfo":{"kortnr":1}},{"ssinfo":5}])",
         R"(entry 1 is no station: its "ssinfo" is not an object)"},
        {R"([{"ssinfo":{"kortnr":1}},"str"])", "entry 1 is no station: it is not an object"},
        {R"([{"ssinfo":{"kortnr":1}},null])", "entry 1 is no station: it is not an object"},
        {R"([{"andet":{}},{"ssinfo":{"kortnr":1}}])",
         R"(entry 0 is no station: it has no "ssinfo")"},
        {R"([{"ssinfo":{"kortnr":1,"segment":false}}])",
         R"(entry 0 is no station: its "segment" is no text)"},
        {R"([{"ssinfo":{"kortnr":[1]}}])", R"(entry 0 is no station: its "kortnr" is no text)"},
    };
    for (const auto& c : cases) {
        const StationListReply reply = decodeStationList(c.body);
        EXPECT_FALSE(reply.usable) << c.body;
        EXPECT_TRUE(reply.stations.empty()) << c.body;
        // The JSON itself is well formed in each row, so the fault is told in badEntry and the
        // reader's message stays empty.
        EXPECT_TRUE(reply.readerError.isEmpty()) << c.body;
        EXPECT_EQ(reply.badEntry, QString::fromUtf8(c.badEntry)) << c.body;
    }
    // Texts may be numbers, null or absent; other members are no concern of the list.
    const StationListReply reply = decodeStationList(
        R"([{"ssinfo":{"kortnr":null,"vejnavn":5,"bynavn":"Nordby","x":[]},"y":{}},
            {"ssinfo":{"kortnr":"7"}}])");
    ASSERT_TRUE(reply.usable);
    ASSERT_EQ(reply.stations.size(), 2u);
    // A null number still makes a station, with an empty text as its number, so code that uses the
    // list cannot count on each station having one.
    EXPECT_EQ(reply.stations[0]->shortID(), "");
    EXPECT_EQ(reply.stations[0]->streetName(), "5");
    EXPECT_EQ(reply.stations[0]->cityName(), "Nordby");
    EXPECT_EQ(reply.stations[1]->shortID(), "7");
    EXPECT_EQ(reply.stations[1]->cityName(), "");
}

TEST(StationListReply, OnlyAnArrayRootIsUsable) {
    // An object as root is proper JSON but no list, so it is neither usable nor a reader error,
    // although station data accepts such a root. A bare 17 is reported as a reader error, together
    // with broken and empty text.
    const struct {
        const char* body;
        bool usable;
        bool readerError;
    } cases[] = {
        {"[]", true, false},       {R"({"a":{"ssinfo":{"kortnr":1}}})", false, false},
        {"not json", false, true}, {"[{\"ssinfo\":", false, true},
        {"", false, true},         {"17", false, true},
    };
    for (const auto& c : cases) {
        const StationListReply reply = decodeStationList(c.body);
        EXPECT_EQ(reply.usable, c.usable) << c.body;
        EXPECT_EQ(!reply.readerError.isEmpty(), c.readerError) << c.body;
        // An empty list is usable, so usable and the number of stations must be looked at
        // separately; stations without usable must not occur.
        EXPECT_TRUE(reply.stations.empty() || c.usable) << c.body;
    }
}

TEST(PriceReportReply, OnlyAFirstElementOfOkCountsAsReceived) {
    // The first element decides alone, the opposite of a sign-in, where the last one does. OK
    // followed by AFVIST thus counts as received, and the reverse order does not. The code is
    // compared with its case, and an empty one is a readable answer that says no.
    const struct {
        const char* body;
        bool received;
    } cases[] = {
        {R"([{"resultat":"OK"}])", true},
        {R"({"svar":{"resultat":"OK"}})", true},
        {R"([{"resultat":"OK"},{"resultat":"AFVIST"}])", true},
        {R"([{"resultat":"AFVIST"},{"resultat":"OK"}])", false},
        {R"([{"resultat":"ok"}])", false},
        {R"([{"resultat":""}])", false},
    };
    for (const auto& c : cases) {
        const PriceReportReply reply = decodePriceReport(c.body);
        EXPECT_EQ(reply.received, c.received) << c.body;
        EXPECT_TRUE(reply.unreadable.isEmpty()) << c.body;
    }
}

TEST(StationListReply, AReplyOfMegabytesDecodesAlike) {
    QByteArray body = "[";
    const int entries = 50000; // about 5 MB
    for (int i = 0; i < entries; ++i) {
        body += (i ? "," : "");
        body += R"({"ssinfo":{"kortnr":)" + QByteArray::number(i) +
                R"(,"vejnavn":"Søndergade 1","bynavn":"Ærøskøbing","segment":"Tolva"}})";
    }
    body += "]";
    // An entry with a five-digit number takes 97 bytes with its comma, so 50000 of them make about
    // 4.8 million bytes against the 4194304 asked for here. Shorter texts or fewer entries could
    // fall below that.
    ASSERT_GT(body.size(), 4 * 1024 * 1024);
    const StationListReply large = decodeStationList(body);
    ASSERT_TRUE(large.usable);
    ASSERT_EQ(large.stations.size(), static_cast<size_t>(entries));
    EXPECT_EQ(large.stations.back()->shortID(), QString::number(entries - 1));
    EXPECT_EQ(large.stations.back()->cityName(), QString::fromUtf8("Ærøskøbing"));

    // Without the closing bracket all 50000 entries are still complete, yet the reply must not be
    // usable as a shorter list.
    body.chop(1); // no longer JSON
    EXPECT_FALSE(decodeStationList(body).usable);
    // A small reply right after the large and the broken one must decode as if neither had come
    // before.
    EXPECT_EQ(decodeStationList(R"([{"ssinfo":{"kortnr":1}}])").stations.size(), 1u);
}
