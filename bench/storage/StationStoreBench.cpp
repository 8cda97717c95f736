// Storing the station list and searching it: the store against a bare SQLite loop doing the same
// work, on real files in a temporary directory. Each figure's label shows its connection's journal
// mode and synchronous setting.

#include <PackedStationList.h>
#include <RatioReporter.h>
#include <SQLDataController.h>
#include <ShippedResources.h>
#include <UnicodeLike.h>

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

// The placeholders stand in the order in which utf8Fields() lays out a station, since
// bindStation() binds by position. A change to the columns here has to be made there too.
const char* const insertSql =
    "INSERT INTO StationList(shortID, streetName, cityName, segment) VALUES(?, ?, ?, ?)";
// All three placeholders take the same pattern. runSearch() tells the result columns apart by
// their position, so their order here and its switch belong together.
const char* const searchSql = "SELECT shortID, streetName, cityName, segment FROM StationList "
                              "WHERE shortID LIKE (?) OR streetName LIKE (?) OR cityName LIKE (?)";

// Makes the same list for the same count, each field taken from the index. Station 5, for example,
// is 10005, "Hovedgaden 6", "HILLERØD", "Merro". The numbers differ throughout the list, while
// towns come round after 12 stations and street names after 8.
StationList makeStations(int count) {
    // The names are spelled as UTF-8 bytes. A hex escape in C++ takes in all hex digits that
    // follow it, so a literal is split where the next letter could be one, as before the "b" of
    // København. The town in capitals puts an upper-case Ø inside a word, beside the lower-case
    // ones.
    static const std::array<const char*, 12> cities = {"K\xC3\xB8"
                                                       "benhavn",
                                                       "\xC3\x85rhus",
                                                       "Odense",
                                                       "Aalborg",
                                                       "Esbjerg",
                                                       "HILLER\xC3\x98"
                                                       "D",
                                                       "K\xC3\xB8"
                                                       "ge",
                                                       "N\xC3\xA6stved",
                                                       "\xC3\x98lstykke",
                                                       "Vejle",
                                                       "Roskilde",
                                                       "\xC3\x86r\xC3\xB8sk\xC3\xB8"
                                                       "bing"};
    // Of these names only "Stationsvej" holds the "vej" that the ascii searches look for. Among
    // the towns "Vejle" holds it too once case is ignored, so changing either table changes what
    // those searches find.
    static const std::array<const char*, 8> streets = {"Vestergade",
                                                       "\xC3\x98stergade",
                                                       "N\xC3\xB8rregade",
                                                       "S\xC3\xB8ndergade",
                                                       "Algade",
                                                       "Hovedgaden",
                                                       "Stationsvej",
                                                       "\xC3\x85"
                                                       "boulevarden"};
    StationList stations;
    stations.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        auto station = std::make_shared<StationListStructure>();
        station->setShortID(QString::number(10000 + index));
        station->setStreetName(
            QStringLiteral("%1 %2")
                .arg(QString::fromUtf8(streets[static_cast<std::size_t>(index) % streets.size()]))
                .arg(index % 97 + 1));
        station->setCityName(
            QString::fromUtf8(cities[static_cast<std::size_t>(index) % cities.size()]));
        station->setSegment(index % 3 == 0 ? QStringLiteral("Tolva") : QStringLiteral("Merro"));
        stations.push_back(std::move(station));
    }
    return stations;
}

// A fresh working copy of the prepared database in a directory of its own.
struct DatabaseFile {
    // The members are initialised before this body runs, so the path is already known.
    // QFile::copy() carries the source's permissions over, and a read-only source would give a
    // database that cannot be written, hence the explicit owner permissions.
    DatabaseFile() {
        QFile::copy(shippedResourcePath("appdb", "sqlite3"), path);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    }
    // Declared before the path, which is built from it. The directory and the database in it are
    // removed when this object goes, so a connection to the file should be declared after it and
    // thereby close first.
    QTemporaryDir directory;
    QString path = directory.path() + "/appdb.sqlite3";
};

// Owns one plain SQLite handle, with none of the store's own setup. Copying is ruled out because
// two owners would close the same handle.
struct Connection {
    explicit Connection(const QString& path) {
        sqlite3_open(QFile::encodeName(path).constData(), &db);
    }
    ~Connection() { sqlite3_close(db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    std::string pragma(const char* name) const {
        std::string value;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, (std::string("PRAGMA ") + name).c_str(), -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        return value;
    }
    // WAL mode is recorded in the database file, so a new connection reports it as well, whereas
    // the synchronous setting belongs to this connection. SQLite reports the latter as a number:
    // NORMAL reads as synchronous=1.
    std::string settings() const {
        return "journal_mode=" + pragma("journal_mode") + " synchronous=" + pragma("synchronous");
    }

    sqlite3* db = nullptr;
};

// Owns one prepared statement. It has to be destroyed before its connection, because
// sqlite3_close() refuses to close a handle that still has statements; declaring it after the
// Connection in the same scope ensures that.
struct Prepared {
    Prepared(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement, nullptr); }
    ~Prepared() { sqlite3_finalize(statement); }
    Prepared(const Prepared&) = delete;
    Prepared& operator=(const Prepared&) = delete;
    sqlite3_stmt* statement = nullptr;
};

// SQLite numbers parameters from 1, hence the index + 1. SQLITE_STATIC means the bytes are not
// copied, so the caller must keep the fields alive until the statement has been stepped, and must
// reset a statement that has run before binding it again.
void bindStation(sqlite3_stmt* statement, const std::array<QByteArray, 4>& fields) {
    for (int index = 0; index < 4; ++index) {
        const QByteArray& field = fields[static_cast<std::size_t>(index)];
        sqlite3_bind_text(statement, index + 1, field.constData(), static_cast<int>(field.size()),
                          SQLITE_STATIC);
    }
}

// The order is that of the placeholders in the insert statement: number, street, town, segment.
std::array<QByteArray, 4> utf8Fields(const StationListStructure& station) {
    return {station.shortID().toUtf8(), station.streetName().toUtf8(), station.cityName().toUtf8(),
            station.segment().toUtf8()};
}

// The list as the refresh hands it to the store: decoded into one block of UTF-8 texts.
PackedStationList packed(const StationList& stations) {
    PackedStationList list;
    for (const auto& station : stations) {
        const std::array<QByteArray, 4> fields = utf8Fields(*station);
        // The views point into this pass's byte arrays, which are gone when the pass ends.
        list.append({std::string_view(fields[0].constData(), fields[0].size()),
                     std::string_view(fields[1].constData(), fields[1].size()),
                     std::string_view(fields[2].constData(), fields[2].size()),
                     std::string_view(fields[3].constData(), fields[3].size())});
    }
    return list;
}

void BM_PersistStationList(benchmark::State& state) {
    // The records are made and packed before the loop, so the figure covers the store's call
    // alone. The same store serves all passes: from the second one on, it already holds a list of
    // this size.
    const PackedStationList stations = packed(makeStations(static_cast<int>(state.range(0))));
    QTemporaryDir documents;
    SQLDataController store(documents.path());
    for (auto _ : state) {
        // After SkipWithError() the loop has to be left by hand; the figure is then reported as an
        // error instead of a time.
        if (!store.PersistStationList(stations)) {
            state.SkipWithError("PersistStationList failed");
            break;
        }
    }
    state.SetLabel(Connection(store.dbPath()).settings());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// (a) The same delete and inserts with every statement committed on its own (autocommit).
void BM_InsertCommitEach(benchmark::State& state) {
    const StationList stations = makeStations(static_cast<int>(state.range(0)));
    DatabaseFile file;
    // The declaration order gives the right teardown: the statements are finalized first, then the
    // connection closes, and then the directory with the file is removed.
    Connection connection(file.path);
    Prepared deleteAll(connection.db, "DELETE FROM StationList");
    Prepared insert(connection.db, insertSql);
    for (auto _ : state) {
        sqlite3_reset(deleteAll.statement);
        sqlite3_step(deleteAll.statement);
        for (const auto& station : stations) {
            // The encoding to UTF-8 is inside the timed loop here, unlike in the floor below. The
            // array has a name so that its bytes last until the step that reads them.
            const auto fields = utf8Fields(*station);
            sqlite3_reset(insert.statement);
            bindStation(insert.statement, fields);
            // No transaction is open, so each step commits by itself: 2,000 stations mean 2,000
            // insert commits in a pass, besides that of the delete.
            sqlite3_step(insert.statement);
        }
    }
    state.SetLabel(connection.settings());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One row of a table, its values as the store wrote them: integers, blobs, texts.
using StoredRow = std::vector<std::variant<std::int64_t, QByteArray, std::string>>;

// Reads a whole result into memory, each value kept in the form its SQLite type calls for, so that
// insertRow() can bind it back with the same type.
std::vector<StoredRow> storedRows(sqlite3* db, const char* select) {
    std::vector<StoredRow> rows;
    Prepared read(db, select);
    while (sqlite3_step(read.statement) == SQLITE_ROW) {
        StoredRow row;
        for (int column = 0; column < sqlite3_column_count(read.statement); ++column) {
            // The type is asked for before the value is read, as reading a column in another form
            // may convert it. Whatever is neither integer nor text goes the blob way, where a NULL
            // becomes an empty byte array.
            const int type = sqlite3_column_type(read.statement, column);
            if (type == SQLITE_INTEGER) {
                row.emplace_back(sqlite3_column_int64(read.statement, column));
            } else if (type == SQLITE_TEXT) {
                row.emplace_back(std::string(
                    reinterpret_cast<const char*>(sqlite3_column_text(read.statement, column))));
            } else {
                // The pointer is fetched before the length, the order SQLite advises, so that the
                // length fits the form just read. The bytes are copied because the next step
                // invalidates them.
                const void* bytes = sqlite3_column_blob(read.statement, column);
                row.emplace_back(QByteArray(static_cast<const char*>(bytes),
                                            sqlite3_column_bytes(read.statement, column)));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Binds by position, so the SELECT that a row was read with must name its columns in the order of
// the INSERT it goes into. Texts and blobs are bound without a copy and need the row to last
// through the step below.
void insertRow(sqlite3_stmt* statement, const StoredRow& row) {
    sqlite3_reset(statement);
    for (std::size_t index = 0; index < row.size(); ++index) {
        const int column = static_cast<int>(index) + 1;
        if (const auto* number = std::get_if<std::int64_t>(&row[index])) {
            sqlite3_bind_int64(statement, column, *number);
        } else if (const auto* text = std::get_if<std::string>(&row[index])) {
            sqlite3_bind_text(statement, column, text->c_str(), static_cast<int>(text->size()),
                              SQLITE_STATIC);
        } else {
            const QByteArray& bytes = std::get<QByteArray>(row[index]);
            sqlite3_bind_blob(statement, column, bytes.constData(), static_cast<int>(bytes.size()),
                              SQLITE_STATIC);
        }
    }
    sqlite3_step(statement);
}

// (b) The floor: the rows the store writes for the list, already encoded (the list's texts in
// UTF-8, its order and sections as the store computed them), into the same tables of a file the
// store made, in one transaction with prepared statements, in the store's journal mode and with
// the synchronous setting its writes run at; a checkpoint ends it on the disk as the store's does.
void BM_InsertOneTransactionFloor(benchmark::State& state) {
    const StationList stations = makeStations(static_cast<int>(state.range(0)));
    // Encoded ahead of the loop, so that the floor times the database work and not the conversion.
    std::vector<std::array<QByteArray, 4>> encoded;
    for (const auto& station : stations) {
        encoded.push_back(utf8Fields(*station));
    }
    QTemporaryDir documents;
    QString path;
    {
        // The store is destroyed at the end of this block, before the bare connection opens its
        // file. The path is carried out of the block, and the temporary directory outlives both.
        SQLDataController store(documents.path());
        store.PersistStationList(stations);
        path = store.dbPath();
    }
    Connection connection(path);
    // What the store worked out is read back once, untimed, and written again in each pass.
    // storedRows() finalizes its statement before it returns, so no read is still open when the
    // journal mode is set below.
    const std::vector<StoredRow> parts = storedRows(
        connection.db, "SELECT part, stations, places, searchTexts FROM StationListOrderParts");
    const std::vector<StoredRow> sections =
        storedRows(connection.db, "SELECT section, title, first, count FROM StationListSections");
    sqlite3_exec(connection.db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(connection.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    // Zero turns off the automatic checkpoint, which a commit would otherwise run once the log had
    // grown long enough. The explicit checkpoint at the end of each pass is then the one that is
    // timed.
    sqlite3_wal_autocheckpoint(connection.db, 0);
    Prepared deleteAll(connection.db, "DELETE FROM StationList");
    Prepared deleteParts(connection.db, "DELETE FROM StationListOrderParts");
    Prepared deleteSections(connection.db, "DELETE FROM StationListSections");
    Prepared insert(connection.db, insertSql);
    Prepared insertPart(connection.db, "INSERT INTO StationListOrderParts(part, stations, places, "
                                       "searchTexts) VALUES(?, ?, ?, ?)");
    Prepared insertSection(connection.db, "INSERT INTO StationListSections(section, title, first, "
                                          "count) VALUES(?, ?, ?, ?)");
    for (auto _ : state) {
        // IMMEDIATE takes the write lock at the start rather than at the first change. Everything
        // up to the COMMIT is one transaction, the main difference from the benchmark that commits
        // each insert.
        sqlite3_exec(connection.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // All three tables are emptied first, so each pass inserts the same rows into empty
        // tables. The statements ran in the pass before and need a reset before they can run
        // again.
        for (Prepared* deleting : {&deleteAll, &deleteParts, &deleteSections}) {
            sqlite3_reset(deleting->statement);
            sqlite3_step(deleting->statement);
        }
        for (const auto& fields : encoded) {
            sqlite3_reset(insert.statement);
            bindStation(insert.statement, fields);
            sqlite3_step(insert.statement);
        }
        for (const StoredRow& part : parts) {
            insertRow(insertPart.statement, part);
        }
        for (const StoredRow& section : sections) {
            insertRow(insertSection.statement, section);
        }
        sqlite3_exec(connection.db, "COMMIT", nullptr, nullptr, nullptr);
        // In WAL mode with synchronous at NORMAL a commit does not wait for the disk; the
        // checkpoint does, as it moves the log's pages into the database file. PASSIVE does not
        // wait for other connections, and here there are none.
        sqlite3_wal_checkpoint_v2(connection.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr,
                                  nullptr);
    }
    state.SetLabel(connection.settings() + " checkpointed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Also the item count of the search figures: they report stations looked through per second, not
// stations found.
constexpr int searchedStations = 20000;

// One file with 20,000 stations, shared by the search figures.
struct SearchDatabase {
    SearchDatabase() : store(documents.path()) {
        store.PersistStationList(makeStations(searchedStations));
    }
    // Declared before the store, which is opened in this directory and must be gone before the
    // directory is removed.
    QTemporaryDir documents;
    SQLDataController store;
};

// Built on the first call and kept until the process ends. The search benchmarks call this before
// their timed loops, so filling the database is not part of a figure.
SearchDatabase& searchDatabase() {
    static SearchDatabase database;
    return database;
}

// The search statement run and read into records as the store does, on a bare connection.
void runSearch(benchmark::State& state, const char* text, bool unicodeLike) {
    Connection connection(searchDatabase().store.dbPath());
    // This is the one difference between the two bare searches. Without it SQLite's own LIKE runs,
    // which ignores case for ASCII letters only.
    if (unicodeLike) {
        registerUnicodeLike(connection.db);
    }
    Prepared search(connection.db, searchSql);
    std::size_t found = 0;
    for (auto _ : state) {
        // Wrapped in wildcards and put in upper case, as "ø" becomes "%Ø%" and "vej" becomes
        // "%VEJ%". It is built in each pass, so its cost counts in the figure, and it lives until
        // the pass ends, beyond the last step that reads it.
        const QByteArray pattern =
            (QStringLiteral("%") + QString::fromUtf8(text) + QStringLiteral("%"))
                .toUpper()
                .toUtf8();
        sqlite3_reset(search.statement);
        for (int index = 1; index <= 3; ++index) {
            sqlite3_bind_text(search.statement, index, pattern.constData(),
                              static_cast<int>(pattern.size()), SQLITE_STATIC);
        }
        StationList stations;
        while (sqlite3_step(search.statement) == SQLITE_ROW) {
            auto station = std::make_shared<StationListStructure>();
            for (int column = 0; column < 4; ++column) {
                const auto* value =
                    reinterpret_cast<const char*>(sqlite3_column_text(search.statement, column));
                // The length comes from SQLite, asked for after the text pointer, so the text need
                // not be scanned for its end.
                const QString field =
                    QString::fromUtf8(value, sqlite3_column_bytes(search.statement, column));
                switch (column) {
                case 0:
                    station->setShortID(field);
                    break;
                case 1:
                    station->setStreetName(field);
                    break;
                case 2:
                    station->setCityName(field);
                    break;
                default:
                    station->setSegment(field);
                    break;
                }
            }
            stations.push_back(std::move(station));
        }
        // Each pass runs the same search on the same data, so the count of the last pass stands
        // for all of them.
        found = stations.size();
        benchmark::DoNotOptimize(stations);
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * searchedStations);
}

void BM_SearchUnicodeLike(benchmark::State& state, const char* text) {
    runSearch(state, text, true);
}

void BM_SearchBuiltinLike(benchmark::State& state, const char* text) {
    runSearch(state, text, false);
}

// The same search through the store's own call, which is given the plain text without wildcards or
// upper case.
void BM_GetSearchedStationList(benchmark::State& state, const char* text) {
    SQLDataController& store = searchDatabase().store;
    std::size_t found = 0;
    for (auto _ : state) {
        const StationList stations = store.GetSearchedStationList(QString::fromUtf8(text));
        found = stations.size();
        benchmark::DoNotOptimize(stations);
    }
    state.counters["found"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * searchedStations);
}

} // namespace

// The argument becomes part of the benchmark's name, as in "BM_PersistStationList/2000", and
// main() refers to it by that name.
BENCHMARK(BM_PersistStationList)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
// One commit per insert pays one fsync each: 20,000 would take tens of seconds, so 2,000 only.
BENCHMARK(BM_InsertCommitEach)->Arg(2000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertOneTransactionFloor)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_SearchUnicodeLike, danish, "\xC3\xB8")->Unit(benchmark::kMillisecond);
// SQLite's own LIKE does not match a lower-case ø with the pattern's Ø. It finds the stations with
// "Østergade", "HILLERØD" or "Ølstykke", 5,000 of the 20,000, and passes over those whose only ø
// is a small one, such as Køge.
BENCHMARK_CAPTURE(BM_SearchBuiltinLike, danish, "\xC3\xB8")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchUnicodeLike, ascii, "vej")->Unit(benchmark::kMillisecond);
// Case matters less here, as the pattern is plain ASCII: it finds the 2,500 stations on
// "Stationsvej" and the 1,666 in "Vejle", 4,166 in all, since no station has both.
BENCHMARK_CAPTURE(BM_SearchBuiltinLike, ascii, "vej")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GetSearchedStationList, danish, "\xC3\xB8")->Unit(benchmark::kMillisecond);

// Each entry names a measured benchmark, the one it is compared with, and the aim for their ratio.
// The names must be those the library makes: the captured name or the argument is appended, and so
// is "iterations:2" where the count is fixed. In the third entry the slower way comes first, so
// its aim is a lower bound.
int main(int argc, char** argv) {
    return runBenchmarksWithRatios(
        argc, argv,
        {
            {"BM_PersistStationList/2000", "BM_InsertOneTransactionFloor/2000", "<= 1.5"},
            {"BM_PersistStationList/20000", "BM_InsertOneTransactionFloor/20000", "<= 1.5"},
            {"BM_InsertCommitEach/2000/iterations:2", "BM_PersistStationList/2000", ">= 100"},
            {"BM_SearchUnicodeLike/danish", "BM_SearchBuiltinLike/danish", "<= 3"},
            {"BM_SearchUnicodeLike/ascii", "BM_SearchBuiltinLike/ascii", "<= 3"},
            {"BM_GetSearchedStationList/danish", "BM_SearchBuiltinLike/danish", "<= 3"},
        });
}
