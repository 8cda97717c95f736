#include "StationListReply.h"
#include "WholeDocumentStationList.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a reading yields, as one comparable text.
QString outcome(const StationListReply& reply) {
    QStringList parts{QStringLiteral("usable=%1 error=[%2] bad=[%3] count=%4")
                          .arg(reply.usable)
                          .arg(reply.readerError, reply.badEntry)
                          .arg(reply.stationCount)};
    for (const auto& station : reply.stations) {
        parts.append(QStringList{station->shortID(), station->streetName(), station->cityName(),
                                 station->segment()}
                         .join(QLatin1Char('|')));
    }
    return parts.join(QLatin1Char(' '));
}

QString outcome(const PackedStationListReply& reply) {
    StationListReply asRecords;
    asRecords.usable = reply.usable;
    asRecords.readerError = reply.readerError;
    asRecords.badEntry = reply.badEntry;
    asRecords.stationCount = reply.stations.size();
    for (std::size_t index = 0; index < reply.stations.size(); ++index) {
        const PackedStationList::Texts texts = reply.stations.station(index);
        const auto text = [](std::string_view utf8) {
            return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        };
        auto station = std::make_shared<StationListStructure>();
        station->setShortID(text(texts[0]));
        station->setStreetName(text(texts[1]));
        station->setCityName(text(texts[2]));
        station->setSegment(text(texts[3]));
        asRecords.stations.push_back(std::move(station));
    }
    return outcome(asRecords);
}

std::string nested(int depth, const std::string& open, const std::string& inner,
                   const std::string& close) {
    std::string text;
    for (int level = 0; level < depth; ++level) {
        text += open;
    }
    text += inner;
    for (int level = 0; level < depth; ++level) {
        text += close;
    }
    return text;
}

} // namespace

// The station list's reader goes through the body once, checking it as it goes; every body must
// come out as the whole-document reader of the other replies reads it: the same stations, the
// same usability, the same complaint in the log.
TEST(StationListReading, AgreesWithTheWholeDocumentReader) {
    std::vector<std::string> bodies = {
        // roots
        "[]",
        " [ ] ",
        "{}",
        R"({"a":{"ssinfo":{"kortnr":1}}})",
        R"({"a":"s{sinfo":{"kortnr":1}}})",
        "17",
        R"("text")",
        "true",
        "null",
        "99999999999999999999",
        "",
        " ",
        "not json",
        "nul",
        // after or before the root
        "[] x",
        "[][]",
        "[1] 2",
        R"({"a":1} x)",
        R"([{"ssinfo":{"kortnr":1}}]])",
        R"([{"ssinfo":{"kortnr":1}}})",
        R"([{"ssinfo":{"kortnr":1}})",
        R"([{"ssinfo":)",
        // broken atoms, numbers, strings and structure anywhere, also in members not read
        R"([{"ssinfo":{"kortnr":1}},{"x":tru}])",
        R"([{"ssinfo":{"kortnr":1,"y":nul}}])",
        R"([{"ssinfo":{"kortnr":falsy}}])",
        R"([{"ssinfo":{"kortnr":01}}])",
        R"([{"ssinfo":{"kortnr":1e400}}])",
        R"([{"ssinfo":{"kortnr":-}}])",
        "[1-2]",
        R"([{"ssinfo":{"kortnr":"\x"}}])",
        R"([{"a\x":1}])",
        R"(["\ud800"])",
        "[\"a\x01\"]",
        "[\"\xff\"]",
        R"([{"ssinfo":{"kortnr":1}},])",
        "[,]",
        R"([{"ssinfo":{"kortnr" 1}}])",
        R"([{"ssinfo":{"kortnr":1}} {}])",
        // numbers of every kind, integers wider than 64 bits as written
        R"([{"ssinfo":{"kortnr":1.0,"vejnavn":-0,"bynavn":1e5,"segment":11.39}}])",
        R"([{"ssinfo":{"kortnr":18446744073709551615,"vejnavn":-9223372036854775808,)"
        R"("bynavn":18446744073709551616,"segment":-9223372036854775809}}])",
        R"([{"ssinfo":{"kortnr":00000000000000000000001}}])",
        R"([{"ssinfo":{"kortnr":99999999999999999999 }},99999999999999999999.5])",
        R"([{"ssinfo":{"kortnr":12345678901234567890123456.890,"vejnavn":0.1e-400}}])",
        R"([{"ssinfo":{"kortnr":123000e0000000000000000000000049,"bynavn":1e-00000000000000000000001}}])",
        R"([{"ssinfo":{"kortnr":99999999999999999999,12345678901234567890123456:null}}])",
        R"([{"ssinfo":{"kortnr":1}},{99999999999999999999 :1}])",
        // members given twice, null, escaped, of wrong types; entries that name no station
        R"([{"ssinfo":null,"ssinfo":{"kortnr":2}}])",
        R"([{"ssinfo":{"kortnr":2},"ssinfo":{"kortnr":3}}])",
        R"([{"ssinfo":{"kortnr":2,"kortnr":3,"vejnavn":null,"vejnavn":"Havnevej"}}])",
        R"([{"ss\u0069nfo":{"k\u006frtnr":5,"bynavn":"\u00c5rhus \"Ø\""}}])",
        R"([{"ssinfo":{"kortnr":[1,{"a":[]}],"vejnavn":{"x":1},"bynavn":true,"segment":{}}}])",
        // keys compared where they lie, near the keys read, with and without escapes
        R"([{"ssinf":{},"ssinfox":1,"ssinfo\"":2,"ssinfo":{"kortn":1,"kortnrx":2,"kortnr":3}}])",
        R"([{"ssinfo":{"kortn\u0072":4,"kortnr":5,"vejnavn\u0000":"x","bynavn\\":"y"}}])",
        R"([{"ssinfo":{"kortnr\q":1}}])",
        R"([{"ssinfo\q":{"kortnr":1}}])",
        R"([{"ssinfo":{"segment":"a","segment\u0020":"b","segmen\u0074":"c"}}])",
        // texts taken where they lie and texts with escapes, in the members read
        R"([{"ssinfo":{"kortnr":"","vejnavn":"Havnevej \"7\"","bynavn":"a\\" ,"segment":"x\/y"}}])",
        R"([{"ssinfo":{"kortnr" : "12" ,"vejnavn":"\u00c6r\u00f8","bynavn":"Å\n"  }}])",
        "[{\"ssinfo\":{\"kortnr\":\"a\x01\"}}]",
        "[{\"ssinfo\":{\"vejnavn\":\"\xc3\"}}]",
        R"([{"ssinfo":{"bynavn":"\ud83d\ude00","segment":"\ud83d"}}])",
        R"([1,"x",null,true,false,[],{},{"ssinfo":"1234"},{"andet":{}}])",
        R"([{"ssinfo":{}},{"ssinfo":[]}])",
        // entries that are no station, and where the first of them is
        R"([{"ssinfo":{"kortnr":"abc","vejnavn":12,"bynavn":["x"],"segment":{"a":1}}},)"
        R"({"ssinfo":5},"str",7,null])",
        R"([{"ssinfo":{"kortnr":1}},{"ssinfo":{"kortnr":2,"segment":true}},7])",
        R"([{"ssinfo":{"kortnr":1}},{"andet":{"kortnr":2}}])",
        R"([{"ssinfo":{"kortnr":1}},{"ssinfo":null}])",
        R"([{"ssinfo":{"kortnr":1}},[{"ssinfo":{"kortnr":2}}]])",
        R"([{"ssinfo":{"kortnr":1,"bynavn":"A","bynavn":[1]}},{"ssinfo":{"vejnavn":{}}}])",
        R"([{"ssinfo":{"vejnavn":{},"kortnr":[]}}])",
        R"([{"ssinfo":{"kortnr":1}},"x",{"ssinfo":{"kortnr":tru}}])",
        R"([{"ssinfo":{"kortnr":1}},{"ssinfo":{"bynavn":[]}},{"x":1} x])",
    };
    // Nesting up to the reader's limit and past it, in arrays, objects and a station's member.
    for (const int depth : {1022, 1023, 1024, 1025}) {
        bodies.push_back(nested(depth, "[", "", "]"));
        bodies.push_back(nested(depth, "[", "1", "]"));
        bodies.push_back("[" + nested(depth - 1, R"({"a":)", "{}", "}") + "]");
        bodies.push_back(R"([{"ssinfo":{"kortnr":1,"x":)" + nested(depth - 3, "[", "2", "]") +
                         "}}]");
    }
    for (const std::string& body : bodies) {
        const QByteArray bytes(body.data(), static_cast<qsizetype>(body.size()));
        const QString expected = outcome(wholeDocumentStationList(bytes));
        EXPECT_EQ(outcome(decodeStationList(bytes)), expected) << body.substr(0, 80);
        EXPECT_EQ(outcome(decodePackedStationList(bytes)), expected) << body.substr(0, 80);
    }
}

// The service client leaves the body padded for the reader, which then reads it where it lies;
// the bytes in the room after it are no part of the body, whatever they hold.
TEST(StationListReading, APaddedBodyReadsAlike) {
    const QByteArray text = R"([{"ssinfo":{"kortnr":7,"vejnavn":"Kærvej 2"}}])";
    QByteArray body = text;
    body.reserve(body.size() + 200);
    body.append("]]]]{\"ssinfo\":");
    body.chop(14);
    reserveForReading(body, body.size());
    const PackedStationListReply reply = decodePackedStationList(body);
    ASSERT_TRUE(reply.usable) << qPrintable(reply.readerError);
    ASSERT_EQ(reply.stations.size(), 1u);
    EXPECT_EQ(reply.stations.station(0)[0], "7");
    EXPECT_EQ(reply.stations.station(0)[1], "Kærvej 2");
    EXPECT_EQ(reply.stations.station(0)[3], "");
    EXPECT_EQ(outcome(decodePackedStationList(QByteArray::fromRawData(text.data(), text.size()))),
              outcome(reply));
}
