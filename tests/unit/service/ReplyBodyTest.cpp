#include "ReplyBody.h"
#include "StationListReply.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <simdjson.h>

#include <optional>
#include <vector>

// A reply's body as it arrives: whole whatever its pieces and whether its length was announced
// (truly or not), with the reader's room after it, and read where it lies when it was announced.
namespace {

const QByteArray listBody = R"([{"ssinfo":{"kortnr":"1234","vejnavn":"Kærvej 2","bynavn":"Ålborg",)"
                            R"("segment":"Tolva"}},{"ssinfo":{"kortnr":"1250","vejnavn":"Åvej 9",)"
                            R"("bynavn":"Ølstykke","segment":"Merro"}}])";

void arrive(ReplyBody& body, const QByteArray& piece) {
    QBuffer device;
    device.setData(piece);
    device.open(QIODevice::ReadOnly);
    body.readFrom(device);
}

bool hasReadingRoom(const QByteArray& bytes) {
    return bytes.capacity() - bytes.size() >= static_cast<qsizetype>(simdjson::SIMDJSON_PADDING);
}

} // namespace

TEST(ReplyBody, IsWholeWhereverItIsSplitAndWhateverLengthWasAnnounced) {
    const std::optional<qint64> announcements[] = {std::nullopt, listBody.size(),
                                                   listBody.size() - 17, listBody.size() + 17};
    for (const std::optional<qint64>& announced : announcements) {
        for (qsizetype first = 0; first <= listBody.size(); ++first) {
            for (const qsizetype second : {first, (first + listBody.size()) / 2}) {
                ReplyBody body;
                if (announced) {
                    body.expect(*announced);
                }
                arrive(body, listBody.left(first));
                arrive(body, listBody.mid(first, second - first));
                arrive(body, listBody.mid(second));
                const QString where = QStringLiteral("announced %1, split at %2 and %3")
                                          .arg(announced.value_or(-1))
                                          .arg(first)
                                          .arg(second);
                ASSERT_EQ(body.size(), listBody.size()) << qPrintable(where);
                ASSERT_EQ(body.bytes(), listBody) << qPrintable(where);
                EXPECT_TRUE(hasReadingRoom(body.bytes())) << qPrintable(where);
                const PackedStationListReply reply = decodePackedStationList(body.take());
                ASSERT_TRUE(reply.usable) << qPrintable(where);
                EXPECT_EQ(reply.stations.size(), 2u);
                EXPECT_EQ(body.size(), 0);
                EXPECT_TRUE(body.bytes().isEmpty());
            }
        }
    }
}

// Each byte is copied once, into the room made for it: the buffer never moves as the body grows.
TEST(ReplyBody, AnAnnouncedBodyIsReadIntoTheRoomMadeForIt) {
    ReplyBody body;
    body.expect(listBody.size());
    const char* const room = body.bytes().constData();
    for (qsizetype at = 0; at < listBody.size(); at += 10) {
        arrive(body, listBody.mid(at, 10));
        ASSERT_EQ(body.bytes().constData(), room) << at;
    }
    EXPECT_EQ(body.bytes(), listBody);
    EXPECT_TRUE(hasReadingRoom(body.bytes()));
    // Viewed where it lies, too.
    const QByteArrayView view = body;
    EXPECT_EQ(view.data(), room);
}

// A new answer's head lets go of what an earlier one left, pieces and room alike.
TEST(ReplyBody, ClearedItHoldsOnlyWhatArrivesAfter) {
    ReplyBody body;
    arrive(body, "stale piece one ");
    arrive(body, "stale piece two");
    body.clear();
    EXPECT_EQ(body.size(), 0);
    EXPECT_TRUE(body.bytes().isEmpty());
    body.expect(5);
    arrive(body, "fresh");
    EXPECT_EQ(body.bytes(), "fresh");

    ReplyBody moved(std::move(body));
    EXPECT_EQ(moved.bytes(), "fresh");
    EXPECT_EQ(body.size(), 0); // a body moved from is empty
    EXPECT_EQ(ReplyBody(QByteArray("whole")).bytes(), "whole");
}
