/*
 * Checks the JSON that stationListReply writes against a reference made by writtenByQt from the
 * same entries. The first test goes through texts that are hard to escape; the second passes a
 * size as well, which fills the list up with made-up stations.
 */
#include "StationListReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// What Qt's own JSON writer makes of the same list: the reply is written without it, and must
// not differ from it by a byte.
QByteArray writtenByQt(const QList<StationListEntry>& stations) {
    QJsonArray array;
    for (const StationListEntry& station : stations) {
        // QJsonObject keeps its keys sorted, so they come out as bynavn, kortnr, segment, vejnavn
        // whatever order they are given in here. The reply has to use that order too.
        array.append(QJsonObject{
            {QStringLiteral("ssinfo"), QJsonObject{{QStringLiteral("kortnr"), station.kortnr},
                                                   {QStringLiteral("vejnavn"), station.vejnavn},
                                                   {QStringLiteral("bynavn"), station.bynavn},
                                                   {QStringLiteral("segment"), station.segment}}}});
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

TEST(DevServiceStationListReply, IsTheBytesQtsJsonWriterGivesForAnyText) {
    // Halves of surrogate pairs without their partner: a high one before a plain letter, a low one
    // at the start and a high one at the end. The arrays have no closing zero, which is why
    // fromUtf16 gets their lengths.
    const char16_t highAlone[] = {u'A', 0xd83d, u'B'};
    const char16_t lowAlone[] = {0xde00, u'x'};
    const char16_t highLast[] = {u'x', 0xd83d};
    // Also covers empty texts, a negative number and one beyond 32 bits, quotes, backslash and
    // slash, control characters including zero, and characters of two, three and four UTF-8 bytes.
    const QList<StationListEntry> cases{
        {1234, QStringLiteral("Havnevej 3"), QStringLiteral("Nordby"), QStringLiteral("Tolva")},
        {1, QString(), QString(), QString()},
        {-7, QStringLiteral("\"citat\" og \\skråstreg/"), QStringLiteral("Ærø Ø Å æøå"),
         QStringLiteral("tab\there, new\nline, cr\r, \b\f")},
        {999999999999, QString(QChar(1)) + QChar(0x1f) + QChar(0x7f) + QChar(0x80),
         QStringLiteral("€ — ￿ \U0001F600"), QString(QChar(0))},
        {42, QString::fromUtf16(highAlone, 3), QString::fromUtf16(lowAlone, 2),
         QString::fromUtf16(highLast, 2)},
    };
    // One entry at a time, so a failure names the entry; the whole list afterwards also covers the
    // commas between entries.
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const QList<StationListEntry> one{cases[i]};
        EXPECT_EQ(stationListReply(one), writtenByQt(one)) << "entry " << i;
    }
    EXPECT_EQ(stationListReply(cases), writtenByQt(cases));
    EXPECT_EQ(stationListReply({}), "[]");
}

TEST(DevServiceStationListReply, GrowsTheStoredListWithMadeUpStationsToTheSizeAskedFor) {
    const QList<StationListEntry> stored{
        {1234, QStringLiteral("Havnevej 3"), QStringLiteral("Nordby"), QStringLiteral("Tolva")},
        {1235, QStringLiteral("Søvej 1"), QStringLiteral("Åbyhavn"), QStringLiteral("Merro")}};

    // Size 5 less 2 stored leaves three to make up. Their numbers count from 900000 and their
    // street numbers from 1, so the two stay one step apart.
    QList<StationListEntry> expected = stored;
    expected.append(
        {900000, QStringLiteral("Testvej 1"), QStringLiteral("Aabenraa"), QStringLiteral("Tolva")});
    expected.append({900001, QStringLiteral("Testvej 2"), QStringLiteral("Ærøskøbing"),
                     QStringLiteral("Merro")});
    expected.append({900002, QStringLiteral("Testvej 3"), QStringLiteral("Ølstykke"),
                     QStringLiteral("Halvik")});
    EXPECT_EQ(stationListReply(stored, 5), writtenByQt(expected));

    // A list as long as the size, or longer, is sent as it is.
    for (int size : {0, 1, 2}) {
        EXPECT_EQ(stationListReply(stored, size), writtenByQt(stored)) << size;
    }

    const QJsonArray large = QJsonDocument::fromJson(stationListReply(stored, 20000)).array();
    // Must stop on a wrong size, since last() may not be called on an empty array.
    ASSERT_EQ(large.size(), 20000);
    const QJsonObject last = large.last().toObject().value(QStringLiteral("ssinfo")).toObject();
    // 20000 less the 2 stored makes 19998 made-up stations. Counted from zero, the last is 19997,
    // giving the number 919997 and the street "Testvej 19998".
    EXPECT_EQ(last.value(QStringLiteral("kortnr")).toInteger(), 900000 + 19997);
    EXPECT_EQ(last.value(QStringLiteral("vejnavn")).toString(), QStringLiteral("Testvej 19998"));
}

} // namespace
