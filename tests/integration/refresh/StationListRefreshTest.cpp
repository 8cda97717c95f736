#include "StationListRefresh.h"
#include "AlertPresenter.h"
#include "CannedReplyServer.h"
#include "DevServiceProcess.h"
#include "LogCapture.h"
#include "RESTDataController.h"
#include "ReportSender.h"
#include "SQLDataController.h"
#include "ScriptedServer.h"
#include "StoreWriter.h"
#include "SubmitReport.h"
#include "TestClock.h"
#include "Wait.h"

#include <QObject>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>
#include <optional>

namespace {

// A station-list reply body of `count` stations numbered from `first`.
QByteArray stationListBody(int count, int first = 1) {
    QByteArray body = "[";
    for (int index = 0; index < count; ++index) {
        if (index > 0) {
            body += ',';
        }
        body += QStringLiteral(R"({"ssinfo":{"kortnr":"%1","vejnavn":"Algade %2",)"
                               R"("bynavn":"Odense","segment":"Tolva"}})")
                    .arg(first + index)
                    .arg(index % 90 + 1)
                    .toUtf8();
    }
    return body + "]";
}

// A refresh and a main-thread store on real files in a temporary documents directory, with the
// store holding three stations before the refresh.
class StationListRefreshTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(documents.isValid());
        store = std::make_unique<SQLDataController>(documents.path());
        refresh = std::make_unique<StationListRefresh>(documents.path());
        QObject::connect(refresh.get(), &StationListRefresh::stationListStored, &context,
                         [this] { ++announced; });
        ASSERT_TRUE(store->PersistStationList(
            decodeStationList(stationListBody(oldCount, oldFirst)).stations));
    }

    // Hands `body` to the refresh and waits for the decoded reply on the main thread.
    std::shared_ptr<const StationListReply> processed(const QByteArray& body) {
        std::shared_ptr<const StationListReply> reply;
        refresh->process(body, &context,
                         [&](std::shared_ptr<const StationListReply> done) { reply = done; });
        EXPECT_TRUE(waitUntil([&] { return reply != nullptr; }));
        return reply;
    }

    static constexpr int oldCount = 3;
    static constexpr int oldFirst = 900000;

    // With the trace on: its whole-body line tells when a reply has come.
    LogCapture log{LogCapture::Trace::on};
    QTemporaryDir documents;
    QObject context;
    // How often the refresh announced a new list.
    int announced = 0;
    std::unique_ptr<SQLDataController> store;
    std::unique_ptr<StationListRefresh> refresh;
};

} // namespace

TEST_F(StationListRefreshTest, TheServicesListIsStoredBeforeItIsAnnounced) {
    DevServiceProcess service;
    ASSERT_TRUE(service.isRunning());
    RESTDataController client(service.baseURL().toString());
    // A screen reads the store the moment it hears of the list.
    std::optional<qsizetype> storedWhenHeard;
    QObject::connect(refresh.get(), &StationListRefresh::stationListStored, &context,
                     [&] { storedWhenHeard = store->GetStationList().size(); });
    refresh->start(client);
    ASSERT_TRUE(waitUntil([&] { return storedWhenHeard.has_value(); }));
    EXPECT_EQ(announced, 1);
    ASSERT_GE(*storedWhenHeard, 60);
    const StationList stored = store->GetStationList();
    EXPECT_EQ(static_cast<qsizetype>(stored.size()), *storedWhenHeard);
    EXPECT_TRUE(store->GetStation(QString::number(oldFirst))->shortID().isEmpty());
}

TEST_F(StationListRefreshTest, AReaderMeanwhileSeesTheOldListAndThenTheWholeNewOne) {
    constexpr int newCount = 20000;
    std::shared_ptr<const StationListReply> reply;
    refresh->process(stationListBody(newCount), &context,
                     [&](std::shared_ptr<const StationListReply> done) { reply = done; });
    // The main thread reads while the worker decodes and stores: never half a list.
    QSet<qsizetype> seen;
    ASSERT_TRUE(waitUntil([&] {
        seen.insert(store->GetStationList().size());
        return reply != nullptr;
    }));
    seen.insert(store->GetStationList().size());
    EXPECT_TRUE(seen.contains(newCount));
    seen.remove(oldCount);
    seen.remove(newCount);
    EXPECT_TRUE(seen.isEmpty()) << "a reader saw " << seen.values().value(0) << " stations";
    ASSERT_TRUE(reply->usable);
    EXPECT_EQ(reply->stationCount, static_cast<std::size_t>(newCount));
    EXPECT_EQ(store->GetStation("1")->cityName(), "Odense");
    EXPECT_TRUE(store->GetStation(QString::number(oldFirst))->shortID().isEmpty());
}

TEST_F(StationListRefreshTest, AFailureKeepsTheWholeOldList) {
    // A reply that is no list, one broken only at its end, and one whose storing fails at its
    // second station.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store->dbPath().toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON StationListIncoming "
                           "WHEN NEW.shortID = '2' BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    const QByteArray brokenAtTheEnd = stationListBody(20000, 10).chopped(1) + R"(,{"x":tru}])";
    for (const QByteArray& body : {QByteArray("not json"), brokenAtTheEnd, stationListBody(5)}) {
        const std::shared_ptr<const StationListReply> reply = processed(body);
        ASSERT_TRUE(reply);
        const StationList stored = store->GetStationList();
        ASSERT_EQ(stored.size(), static_cast<std::size_t>(oldCount)) << body.left(20).data();
        EXPECT_EQ(stored.front()->shortID(), QString::number(oldFirst));
    }
}

// A list of junk never replaces the good one: the stations stay, and with them the favourites
// the station pickers join against them.
TEST_F(StationListRefreshTest, AListWithEntriesThatAreNoStationsKeepsTheStoredListAndFavourites) {
    DevServiceProcess service;
    ASSERT_TRUE(service.isRunning());
    RESTDataController client(service.baseURL().toString());
    refresh->start(client);
    ASSERT_TRUE(waitUntil([&] { return announced == 1; }));
    ASSERT_EQ(store->GetStationList().size(), 64u);
    ASSERT_TRUE(store->AddFavorite("1234", "4711"));
    ASSERT_TRUE(store->AddFavorite("1250", "4711"));
    ASSERT_EQ(store->GetFavorites("4711").size(), 2u);

    const QByteArray junk =
        R"([{"ssinfo":{"kortnr":"abc","vejnavn":12,"bynavn":["x"],"segment":{"a":1}}},)"
        R"({"ssinfo":5},"str",7,null])";
    ScriptedServer junkServer(
        {{{ScriptedServer::answer(200, junk)}}, ScriptedServer::Ending::Close});
    ASSERT_TRUE(junkServer.isListening());
    RESTDataController junkClient(junkServer.baseURL().toString());
    refresh->start(junkClient);
    ASSERT_TRUE(waitUntil([&] { return log.contains("the stored list is kept"); }));
    EXPECT_EQ(announced, 1); // no new list is announced
    EXPECT_EQ(store->GetStationList().size(), 64u);
    EXPECT_EQ(store->GetStation("1234")->cityName(), QStringLiteral("Nordby"));
    EXPECT_EQ(store->GetFavorites("4711").size(), 2u);
    EXPECT_TRUE(log.contains(R"(entry 0 is no station: its "bynavn" is no text)"));
}

TEST_F(StationListRefreshTest, WritesAreStoredInOrderAfterTheRefreshAndThenReported) {
    std::shared_ptr<const StationListReply> reply;
    refresh->process(stationListBody(2000), &context,
                     [&](std::shared_ptr<const StationListReply> done) { reply = done; });
    bool stored = false;
    refresh->storeWrites(
        [](SQLDataController& worker) {
            // Posted after the refresh, so its stations are there for the favourites' join.
            worker.AddFavorite("1", "4711");
            worker.AddFavorite("2", "4711");
        },
        &context, [&] { stored = true; });
    ASSERT_TRUE(waitUntil([&] { return stored; }));
    EXPECT_TRUE(reply);
    EXPECT_EQ(store->GetFavorites("4711").size(), 2u);

    // Nothing reaches a context that is gone.
    bool reached = false;
    {
        QObject gone;
        refresh->storeWrites([](SQLDataController&) {}, &gone, [&] { reached = true; });
    }
    bool after = false;
    refresh->storeWrites([](SQLDataController&) {}, &context, [&] { after = true; });
    ASSERT_TRUE(waitUntil([&] { return after; }));
    EXPECT_FALSE(reached);
}

TEST_F(StationListRefreshTest, ARefreshGoneBeforeItsReplyStoresNothing) {
    DevServiceProcess service({QStringLiteral("ssChunk=delay:300")});
    ASSERT_TRUE(service.isRunning());
    RESTDataController client(service.baseURL().toString());
    refresh->start(client);
    ASSERT_TRUE(waitUntil([&] { return !service.requests().isEmpty(); }));
    refresh.reset();
    // Past the moment the answer was due, nothing has been stored.
    EXPECT_FALSE(waitUntil(
        [&] { return store->GetStationList().size() != static_cast<std::size_t>(oldCount); },
        std::chrono::milliseconds(600)));
    EXPECT_FALSE(log.contains("connectionDidFinishLoading"));
    EXPECT_EQ(announced, 0);
}

// A station list with an entry that is no station says nothing about the stations: the stored
// list must stay, and the log names the entry. Only a list of stations, or an empty array,
// reaches the store, and only then is a new list announced.
TEST_F(StationListRefreshTest, OnlyAnArrayOfStationsOrNoneReachesTheStore) {
    const struct {
        const char* body;
        bool reachesStore;
    } cases[] = {
        {"{}", false},
        {"[{\"x\":1}]", false},
        {"[{\"ssinfo\":1},{\"x\":{}}]", false},
        {"[{\"x\":1},{\"ssinfo\":{\"kortnr\":\"1234\"}}]", false},
        {"[]", true},
        {"[{\"ssinfo\":{\"kortnr\":\"1234\"}}]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        CannedReplyServer server(c.body);
        ASSERT_TRUE(server.isListening());
        LogCapture caseLog;
        announced = 0;
        RESTDataController client(server.baseURL().toString());
        refresh->start(client);
        ASSERT_TRUE(waitUntil(
            [&] { return announced > 0 || caseLog.contains("the stored list is kept"); }));
        EXPECT_EQ(announced, c.reachesStore ? 1 : 0);
        EXPECT_EQ(caseLog.contains("entry 0 is no station"), c.body[0] == '[' && !c.reachesStore);
    }
}

// Nobody asked for the refresh, so a failure tells nobody: a log line only, and the list stays.
TEST_F(StationListRefreshTest, ARefreshWithoutAnAnswerLogsWhyAndKeepsTheList) {
    DevServiceProcess service({QStringLiteral("ssChunk=status:500")});
    ASSERT_TRUE(service.isRunning());
    RESTDataController client(service.baseURL().toString());
    refresh->start(client);
    ASSERT_TRUE(waitUntil([&] { return log.contains("station list not refreshed ("); }));
    EXPECT_TRUE(log.contains("station list not refreshed (status 500); the stored list is kept"));
    EXPECT_EQ(announced, 0);
    EXPECT_EQ(store->GetStationList().size(), static_cast<std::size_t>(oldCount));
}

TEST_F(StationListRefreshTest, TextsTheReplyLacksAreStoredAsEmptyText) {
    const std::shared_ptr<const StationListReply> reply =
        processed(R"([{"ssinfo":{"kortnr":41,"bynavn":null}},{"ssinfo":{"vejnavn":""}}])");
    ASSERT_TRUE(reply && reply->usable);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store->dbPath().toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT count(*) FROM StationList WHERE typeof(shortID) = 'text' "
                                 "AND typeof(streetName) = 'text' AND typeof(cityName) = 'text' "
                                 "AND typeof(segment) = 'text'",
                                 -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 2);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    EXPECT_EQ(store->GetStation("41")->shortID(), "41");
}

class NoAlerts : public AlertPresenter {
public:
    void showAlert(const QString& title, const QString&) override {
        ADD_FAILURE() << title.toStdString();
    }
};

// What the screens write while the worker stores a long list: a favourite added, one removed, a
// report made. Each write is made by the screens' writer while the new list is half stored
// (the spare tables hold some of it, the shown list is still the old one); each is kept after
// the refresh, beside the whole new list, and the report reaches the service.
TEST_F(StationListRefreshTest, WritesOfTheScreensWhileTheListIsStoredAreKeptAfterIt) {
    TestClock clock;
    DevServiceProcess service;
    ASSERT_TRUE(service.isRunning());
    RESTDataController client(service.baseURL().toString());
    NoAlerts alerts;
    StoreWriter writer(documents.path());
    ReportSender sender(store->outbox(), writer, client, &alerts, std::chrono::hours(12));
    bool received = false;
    QObject::connect(&sender, &ReportSender::reportAnswered, &context,
                     [&](std::int64_t, bool answer) { received = answer; });
    ASSERT_TRUE(store->AddFavorite(QString::number(oldFirst), "4711"));
    ASSERT_TRUE(store->AddFavorite("7", "4711"));
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(store->dbPath().toUtf8().constData(), &reader), SQLITE_OK);
    sqlite3_stmt* staged = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reader, "SELECT count(*) FROM StationListIncoming", -1, &staged,
                                 nullptr),
              SQLITE_OK);
    const auto stagedRows = [&] {
        sqlite3_reset(staged);
        return sqlite3_step(staged) == SQLITE_ROW ? sqlite3_column_int(staged, 0) : -1;
    };

    constexpr int newCount = 150000;
    std::shared_ptr<const StationListReply> reply;
    refresh->process(stationListBody(newCount), &context,
                     [&](std::shared_ptr<const StationListReply> done) { reply = done; });
    ASSERT_TRUE(
        waitUntil([&] { return reply != nullptr || stagedRows() > 0; }, std::chrono::seconds(60)));
    ASSERT_FALSE(reply) << "the list was stored before it could be written beside";
    std::optional<bool> favoritesWritten;
    writer.write<bool>(
        [](SQLDataController& writes) {
            return writes.AddFavorite("5", "4711") && writes.DeleteFavorite("7", 0, "4711");
        },
        &context, [&](bool written) { favoritesWritten = written; });
    ASSERT_TRUE(waitUntil([&] { return favoritesWritten.has_value(); }));
    EXPECT_TRUE(*favoritesWritten);
    const QString body = QStringLiteral(
        "ss_kortnr=1234&ss_postnr=6000&ss_l_pris_bf92=11.39&ss_l_pris_diesel=10.19&"
        "ss_p_pris_bf92=11.09&ss_p_pris_diesel=9.89&k1_BKonto=55501&k1_pris_bf92=11.05&"
        "k1_pris_diesel=9.89&oprettet_af=4711");
    // The report is on the disk when the sender hears of it, before it is posted.
    const std::optional<std::int64_t> report = submitAndWait(sender, body, "4711");
    ASSERT_TRUE(report);
    EXPECT_EQ(store->outbox().Count(), 1);
    // Still half stored: the writes above went in between the refresh's pieces.
    EXPECT_FALSE(reply);
    EXPECT_EQ(store->GetStation("5")->shortID(), "");
    sqlite3_finalize(staged);
    sqlite3_close(reader);

    ASSERT_TRUE(waitUntil([&] { return reply != nullptr; }, std::chrono::seconds(60)));
    EXPECT_TRUE(reply->usable);
    EXPECT_EQ(store->GetStationList().size(), static_cast<std::size_t>(newCount));
    QStringList favorites;
    for (const auto& favorite : store->GetFavorites("4711")) {
        favorites.append(favorite->stationID());
    }
    // The old list's station is gone from the list, so its favourite is hidden by the join.
    EXPECT_EQ(favorites, QStringList{"5"});
    ASSERT_TRUE(waitUntil([&] { return received; }));
    ASSERT_EQ(service.reports().size(), 1);
    EXPECT_EQ(service.reports().front().value("body").toString(), body);
    EXPECT_EQ(store->outbox().Count(), 0);
}
