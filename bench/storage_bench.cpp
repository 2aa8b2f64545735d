// The object store against plain SQLite: 10,000 small records saved, updated one by one and
// selected one by one, through NSObjectDB and through prepared statements on one connection,
// in the same run and on the same kind of file. Each insert and update is its own transaction on
// both sides. The files go to LUMO_BENCH_DIR (default: /dev/shm when present, else the temporary
// folder); the ratios are printed at the end.
#include "storage/Database.h"
#include "storage/NSObjectDB.h"

#include "platform/foundation/process/AppFolders.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

// Runs the same three phases, save, update and select, through two storage paths and compares
// their times. Both benchmark functions build records with note(), run each phase under timed()
// and pass the seconds to report(), which adds them to a map per side, keyed by phase name. main()
// reads both maps after the runs, so its phase names must match those given to report(). The
// phases must keep their order: update and select look for the rows that save wrote, under ids
// that start at 1 in a new file.
struct BenchNote : foundation::Object {
    LUMO_OBJECT(BenchNote)
    foundation::Number userId;
    long long idx = 0;
    foundation::Text title;
    foundation::Text content;
};
// Boost.Describe sees just the members named in this list, so a field added to the struct must be
// added here too, and to the handwritten SQL of the plain side.
BOOST_DESCRIBE_STRUCT(BenchNote, (foundation::Object), (userId, idx, title, content))

namespace {

namespace fs = std::filesystem;
// LUMO_BENCH_RECORDS changes the count for quick runs.
const int kRecords = [] {
    // atoi yields 0 for text that is not a number, so "abc", "0" and "-5" all fall back to 10,000.
    // The count is therefore above zero wherever it divides.
    const char* count = std::getenv("LUMO_BENCH_RECORDS");
    return count && std::atoi(count) > 0 ? std::atoi(count) : 10'000;
}();

// Phase name to seconds, per side.
std::map<std::string, double> storeTimes;
std::map<std::string, double> plainTimes;

fs::path benchFolder(const char* side)
{
    fs::path base;
    if (const char* dir = std::getenv("LUMO_BENCH_DIR"); dir && *dir)
        base = dir;
    else if (fs::is_directory("/dev/shm"))
        base = "/dev/shm";
    else
        base = fs::temp_directory_path();
    // The process id and side keep parallel runs and the two benchmarks in separate folders;
    // process 4321 gets "lumo-storage-bench-4321-store" for the store.
    fs::path folder = base / ("lumo-storage-bench-" + std::to_string(::getpid()) + "-" + side);
    // Process ids come round again, and rows left in an old folder would shift the ids that the
    // later phases look up.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

BenchNote note(int i)
{
    BenchNote n;
    n.userId = 7;
    n.idx = i;
    n.title = "title " + std::to_string(i);
    n.content = "a short note about item " + std::to_string(i);
    return n;
}

template <class F>
double timed(F&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void report(benchmark::State& state, std::map<std::string, double>& times, const std::string& phase, double seconds)
{
    times[phase] += seconds;
    // With 10,000 records, 0.5 s becomes 0.5 / 10,000 * 1e6 = 50 us per operation.
    state.counters[phase + "_us_per_op"] = seconds / kRecords * 1e6;
}

void BM_ObjectStore(benchmark::State& state)
{
    for (auto _ : state) {
        const fs::path home = benchFolder("store");
        // Set before the first store call, so that the table is made under this run's folder.
        foundation::AppFolders::setHome(home);
        NSObjectDB::createTable<BenchNote>();
        long long checksum = 0;
        report(state, storeTimes, "save", timed([] {
            for (int i = 0; i < kRecords; ++i)
                NSObjectDB::saveWithIfError(note(i));
        }));
        report(state, storeTimes, "update", timed([] {
            for (int i = 0; i < kRecords; ++i) {
                auto n = note(i);
                n.content = "changed";
                // Record i has id i + 1, as the first row of an empty table gets id 1.
                NSObjectDB::updateWithPredicate(n, LumoPredicate::predicateWithFormat("id = '%@'", i + 1));
            }
        }));
        report(state, storeTimes, "select", timed([&checksum] {
            for (int i = 0; i < kRecords; ++i) {
                auto rows = NSObjectDB::selectWithPredicate<BenchNote>(LumoPredicate::predicateWithFormat("id = '%@'", i + 1));
                // A missing row counts as -1. When all 10,000 are found, the sum of idx is 0 + 1 +
                // ... + 9,999 = 49,995,000.
                checksum += rows && !rows->empty() ? rows->front().idx : -1;
            }
        }));
        benchmark::DoNotOptimize(checksum);
        storage::Database::closeIdleConnections();
        fs::remove_all(home);
    }
}
BENCHMARK(BM_ObjectStore)->Iterations(1)->Unit(benchmark::kMillisecond);

// Plain SQLite: one connection, each statement prepared once, bound and stepped per record.
void BM_PlainSQLite(benchmark::State& state)
{
    for (auto _ : state) {
        const fs::path home = benchFolder("plain");
        const std::string file = (home / "LumoData.sqlite").string();
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db,
            "CREATE TABLE IF NOT EXISTS BenchNote(id integer primary key autoincrement, userId INT,idx LONG,title TEXT,content TEXT)",
            nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_stmt* update = nullptr;
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO BenchNote(userId,idx,title,content) VALUES (?,?,?,?)", -1, &insert, nullptr);
        sqlite3_prepare_v2(db, "UPDATE BenchNote set userId = ?, idx = ?, title = ?, content = ? WHERE id = ?", -1, &update, nullptr);
        sqlite3_prepare_v2(db, "SELECT * FROM BenchNote WHERE id = ?", -1, &select, nullptr);
        const auto bindNote = [](sqlite3_stmt* stmt, const BenchNote& n) {
            sqlite3_bind_int64(stmt, 1, n.userId.integerValue());
            sqlite3_bind_int64(stmt, 2, n.idx);
            // SQLITE_TRANSIENT makes SQLite copy the text at once. The save loop needs this: its
            // temporary note is gone before sqlite3_step runs.
            sqlite3_bind_text(stmt, 3, n.title.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 4, n.content.c_str(), -1, SQLITE_TRANSIENT);
        };
        long long checksum = 0;
        report(state, plainTimes, "save", timed([&] {
            for (int i = 0; i < kRecords; ++i) {
                bindNote(insert, note(i));
                sqlite3_step(insert);
                // A stepped statement must be reset before new values can be bound to it.
                sqlite3_reset(insert);
            }
        }));
        report(state, plainTimes, "update", timed([&] {
            for (int i = 0; i < kRecords; ++i) {
                auto n = note(i);
                n.content = "changed";
                bindNote(update, n);
                // bindNote fills placeholders 1 to 4; the fifth is the id in the WHERE clause.
                sqlite3_bind_int64(update, 5, i + 1);
                sqlite3_step(update);
                sqlite3_reset(update);
            }
        }));
        report(state, plainTimes, "select", timed([&] {
            for (int i = 0; i < kRecords; ++i) {
                sqlite3_bind_int64(select, 1, i + 1);
                std::vector<BenchNote> rows;
                while (sqlite3_step(select) == SQLITE_ROW) {
                    BenchNote& n = rows.emplace_back();
                    // Result columns count from 0, unlike placeholders, and column 0 is the id, so
                    // the note's fields start at 1.
                    n.userId = sqlite3_column_int64(select, 1);
                    n.idx = sqlite3_column_int64(select, 2);
                    n.title = reinterpret_cast<const char*>(sqlite3_column_text(select, 3));
                    n.content = reinterpret_cast<const char*>(sqlite3_column_text(select, 4));
                }
                sqlite3_reset(select);
                checksum += rows.empty() ? -1 : rows.front().idx;
            }
        }));
        benchmark::DoNotOptimize(checksum);
        // Statements are finalized before the close, because sqlite3_close refuses with
        // SQLITE_BUSY while any remain.
        sqlite3_finalize(insert);
        sqlite3_finalize(update);
        sqlite3_finalize(select);
        sqlite3_close(db);
        fs::remove_all(home);
    }
}
BENCHMARK(BM_PlainSQLite)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A benchmark filter can leave one side without times, and then there is no ratio to print.
    if (storeTimes.empty() || plainTimes.empty())
        return 0;
    double store = 0;
    double plain = 0;
    std::printf("\nobject store / plain SQLite, %d records:\n", kRecords);
    for (const char* phase : {"save", "update", "select"}) {
        store += storeTimes[phase];
        plain += plainTimes[phase];
        std::printf("  %-7s %8.1f us vs %8.1f us per record: %.2fx\n", phase, storeTimes[phase] / kRecords * 1e6,
            plainTimes[phase] / kRecords * 1e6, storeTimes[phase] / plainTimes[phase]);
    }
    // This is the ratio of the summed times, not the mean of the phase ratios, so the slowest
    // phases weigh most.
    std::printf("  %-7s %8.3f s  vs %8.3f s: %.2fx\n", "all", store, plain, store / plain);
    return 0;
}
