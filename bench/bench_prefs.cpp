// The preference store's costs next to what they are measured against: a set against a
// plain hash map, and the end-of-frame flush against hand-written SQLite writes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/prefs/sqlite/SqlitePreferenceStore.h"

namespace {

// Most benchmarks here go through SetEveryKeyEachFrame, which sets this many keys per iteration
// and takes the start and end of a frame as callables. The store, a hash map and raw SQLite
// therefore do the same work under the same loop, and only the callables differ. Each benchmark
// that touches disk owns a ScratchFile, declared before the store or connection that opens it, so
// the file is deleted only after that user has been destroyed.
constexpr int keysPerFrame = 100;

/// A database file in /tmp named for one benchmark, removed with its log afterwards.
class ScratchFile {
  public:
    // The process id keeps runs at the same time apart, and the name keeps benchmarks within one
    // run apart.
    explicit ScratchFile(const std::string& name)
        : path("/tmp/bench_prefs_" + std::to_string(getpid()) + "_" + name + ".sqlite3") {
        // Clears leftovers of an earlier process that had the same id; RawConnection's CREATE
        // TABLE would fail on a file that already holds the table.
        Remove();
    }
    ~ScratchFile() { Remove(); }
    const std::string& Path() const { return path; }

  private:
    void Remove() const {
        // The empty suffix is the database itself; the other two are the files SQLite keeps beside
        // it in WAL mode. Removing a file that does not exist is no error, so this works before
        // the database is created too.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(path + suffix);
        }
    }
    std::string path;
};

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < keysPerFrame; ++i) {
        keys.push_back("Currency" + std::to_string(i));
    }
    return keys;
}

/// Each iteration is one frame: `beginFrame()`, every key set once with `set(key, frame)`, then
/// `endFrame()`.
template <class BeginFrame, class Set, class EndFrame>
void SetEveryKeyEachFrame(benchmark::State& state, BeginFrame&& beginFrame, Set&& set,
                          EndFrame&& endFrame) {
    // Built before the loop, so making the strings is not timed.
    const std::vector<std::string> keys = Keys();
    int frame = 0;
    for (auto _ : state) {
        // Counts from 1, so the first frame already differs from the 0 some benchmarks store
        // beforehand, and each integer differs from the one set a frame earlier.
        ++frame;
        beginFrame();
        for (const std::string& key : keys) {
            set(key, frame);
        }
        endFrame();
    }
    // Items are keys, not frames: 50 iterations count as 5000 items.
    state.SetItemsProcessed(state.iterations() * keysPerFrame);
}

constexpr auto nothing = [] {};

/// Long enough not to fit a short-string buffer; frames alternate between the two.
const std::string& TextOfFrame(int frame) {
    // Static, so the strings are built once and the returned reference stays valid after the call.
    static const std::string values[] = {"a name too long for a short buffer",
                                         "another long one, as long"};
    // Odd frames take the second text and even frames the first, so a key's text changes on every
    // frame.
    return values[frame & 1];
}

void SetOnStore(benchmark::State& state) {
    ScratchFile file("set");
    engine::SqlitePreferenceStore store(file.Path());
    // Creates the keys untimed, so the loop measures overwriting alone. It never calls Flush.
    for (const std::string& key : Keys()) {
        store.SetInt(key, 0);
    }
    SetEveryKeyEachFrame(
        state, nothing, [&](const std::string& key, int frame) { store.SetInt(key, frame); },
        nothing);
}

void SetOnHashMap(benchmark::State& state) {
    // Holds the store's value type, so both sides pay for building the same kind of value.
    std::unordered_map<std::string, engine::PrefValue> map;
    for (const std::string& key : Keys()) {
        map.insert_or_assign(key, 0);
    }
    SetEveryKeyEachFrame(
        state, nothing,
        [&](const std::string& key, int frame) { map.insert_or_assign(key, frame); },
        [&] { benchmark::DoNotOptimize(map); });
}

void SetStringOnStore(benchmark::State& state) {
    ScratchFile file("setstring");
    engine::SqlitePreferenceStore store(file.Path());
    // The keys are not created beforehand, so the first frame inserts them and later ones
    // overwrite.
    SetEveryKeyEachFrame(
        state, nothing,
        [&](const std::string& key, int frame) { store.SetString(key, TextOfFrame(frame)); },
        nothing);
}

void SetStringOnHashMap(benchmark::State& state) {
    std::unordered_map<std::string, engine::PrefValue> map;
    SetEveryKeyEachFrame(
        state, nothing,
        [&](const std::string& key, int frame) { map.insert_or_assign(key, TextOfFrame(frame)); },
        [&] { benchmark::DoNotOptimize(map); });
}

void FlushOfChangedKeys(benchmark::State& state) {
    ScratchFile file("flush");
    engine::SqlitePreferenceStore store(file.Path());
    // The sets are timed along with the flush. Every value is new in its frame, so each flush has
    // all 100 keys to write.
    SetEveryKeyEachFrame(
        state, nothing, [&](const std::string& key, int frame) { store.SetInt(key, frame); },
        [&] { store.Flush(); });
}

void FlushWithNothingChanged(benchmark::State& state) {
    ScratchFile file("idle");
    engine::SqlitePreferenceStore store(file.Path());
    store.SetInt("Level", 1);
    // Writes out the one key before timing starts, so no set comes between the flushes that are
    // measured.
    store.Flush();
    for (auto _ : state) {
        store.Flush();
    }
}

/// The same table as the store's, written with nothing but sqlite3_* calls.
class RawConnection {
  public:
    // The order matters: the table has to exist before the upsert is prepared, because SQLite
    // resolves table names while preparing. The three statements are then reused for the
    // connection's whole life.
    explicit RawConnection(const std::string& path) {
        Check(sqlite3_open(path.c_str(), &db));
        Exec("PRAGMA journal_mode=WAL");
        // In WAL mode this setting spares a sync to disk on each commit and leaves it to
        // checkpoints.
        Exec("PRAGMA synchronous=NORMAL");
        Exec(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
            "WITHOUT ROWID");
        // IMMEDIATE takes the write lock here rather than at the first upsert.
        begin = Prepare("BEGIN IMMEDIATE");
        commit = Prepare("COMMIT");
        // A key's first write inserts its row; later ones hit the primary key and update that row
        // in place.
        upsert = Prepare(
            "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
    }
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    ~RawConnection() {
        sqlite3_finalize(begin);
        sqlite3_finalize(commit);
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }

    void Upsert(const std::string& key, int value) {
        // SQLITE_STATIC makes SQLite read the key's bytes without copying them, so they must stay
        // alive until Run has stepped the statement. The next call binds a new key before stepping
        // again.
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, 0);
        sqlite3_bind_int(upsert, 3, value);
        Run(upsert);
    }
    void Begin() { Run(begin); }
    void Commit() { Run(commit); }

  private:
    void Check(int status) {
        if (status != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db));
        }
    }
    void Exec(const char* sql) { Check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr)); }
    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr));
        return statement;
    }
    // For statements that return no rows. Success is SQLITE_DONE here, not SQLITE_OK, which is why
    // Check is not used.
    void Run(sqlite3_stmt* statement) {
        if (sqlite3_step(statement) != SQLITE_DONE) {
            throw std::runtime_error(sqlite3_errmsg(db));
        }
        // Makes the statement ready to be stepped again; its bindings survive the reset.
        sqlite3_reset(statement);
    }

    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* upsert = nullptr;
};

void RawUpsertsInOneTransaction(benchmark::State& state) {
    ScratchFile file("raw");
    RawConnection raw(file.Path());
    // One commit covers all 100 upserts of a frame.
    SetEveryKeyEachFrame(
        state, [&] { raw.Begin(); },
        [&](const std::string& key, int frame) { raw.Upsert(key, frame); }, [&] { raw.Commit(); });
}

void RawUpsertsEachItsOwnTransaction(benchmark::State& state) {
    ScratchFile file("autocommit");
    RawConnection raw(file.Path());
    // Without Begin, SQLite wraps each upsert in a transaction of its own, which makes 100 commits
    // per frame instead of one.
    SetEveryKeyEachFrame(
        state, nothing, [&](const std::string& key, int frame) { raw.Upsert(key, frame); },
        nothing);
}

}  // namespace

// Each "set" benchmark sets the same 100 existing keys once per iteration.
BENCHMARK(SetOnStore);
BENCHMARK(SetOnHashMap);
BENCHMARK(SetStringOnStore);
BENCHMARK(SetStringOnHashMap);
// Each "frame" benchmark writes 100 changed keys per iteration.
BENCHMARK(FlushOfChangedKeys);
BENCHMARK(RawUpsertsInOneTransaction);
BENCHMARK(RawUpsertsEachItsOwnTransaction);
BENCHMARK(FlushWithNothingChanged);

BENCHMARK_MAIN();
