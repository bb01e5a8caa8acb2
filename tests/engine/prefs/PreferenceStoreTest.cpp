// The reading and writing contract, held by every kind of preference store.
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "PrefsTestSupport.h"
#include "engine/base/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/sqlite/SqlitePreferenceStore.h"

namespace {

using engine::PrefValue;

struct StoreKind {
    const char* name;
    // Gets the test's folder so that a kind backed by a file can put it there.
    std::function<std::unique_ptr<engine::PreferenceStore>(const prefs_test::TempFolder&)> open;
};

// Each TEST_P below runs once for every StoreKind listed at the end. It reaches the store through
// the base class alone, so a new kind joins by adding one entry there.
class PreferenceStoreContract : public testing::TestWithParam<StoreKind> {
  protected:
    // The store is opened in the initialiser list from folder, which works because folder is
    // declared first. Destruction runs the other way round, so the store is closed before its
    // folder goes.
    PreferenceStoreContract() : store(GetParam().open(folder)) {
        engine::Log::SetEchoToStderr(false);
    }
    ~PreferenceStoreContract() override { engine::Log::SetEchoToStderr(true); }

    prefs_test::TempFolder folder;
    std::unique_ptr<engine::PreferenceStore> store;
};

/// What each getter returns for the key, given each getter's own default.
struct Reading {
    int asInt;
    float asFloat;
    std::string asString;
};

// Asks all three getters for the same key. The defaults are values that no test here stores, so a
// default in the result shows that the getter did not find its kind. -7 and -7.5f also differ, so
// a number converted from one kind to the other would show.
Reading Read(const engine::PreferenceStore& store, const char* key) {
    return {store.GetInt(key, -7), store.GetFloat(key, -7.5f), store.GetString(key, "none")};
}

TEST_P(PreferenceStoreContract, EachKindReadsBackAndOtherKindsReadTheirDefault) {
    store->SetInt("Level", 42);
    store->SetFloat("Currency0", 12.5f);
    store->SetString("Name", "Disco");
    // Zero and the empty string are what the getters fall back on when no default is given.
    // Storing them shows that a key holding such a value still counts as present.
    store->SetInt("Zero", 0);
    store->SetString("Empty", "");

    const struct {
        const char* key;
        Reading expected;
    } cases[] = {
        {"Level", {42, -7.5f, "none"}}, {"Currency0", {-7, 12.5f, "none"}},
        {"Name", {-7, -7.5f, "Disco"}}, {"Zero", {0, -7.5f, "none"}},
        {"Empty", {-7, -7.5f, ""}},     {"Missing", {-7, -7.5f, "none"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const Reading got = Read(*store, c.key);
        EXPECT_EQ(got.asInt, c.expected.asInt);
        EXPECT_EQ(got.asFloat, c.expected.asFloat);
        EXPECT_EQ(got.asString, c.expected.asString);
        EXPECT_EQ(store->HasKey(c.key), std::string_view(c.key) != "Missing");
    }
    // Without a default argument a missing key reads as zero or as an empty string.
    EXPECT_EQ(store->GetInt("Missing"), 0);
    EXPECT_EQ(store->GetFloat("Missing"), 0.0f);
    EXPECT_EQ(store->GetString("Missing"), "");
}

TEST_P(PreferenceStoreContract, ASetReplacesTheValueWhateverKindItHeld) {
    store->SetString("Slot", "a long string that does not fit a small buffer");
    store->SetInt("Slot", 3);
    // The key now holds an int, so the old text must not show through the string getter.
    EXPECT_EQ(Read(*store, "Slot").asString, "none");
    EXPECT_EQ(store->GetInt("Slot"), 3);
    store->SetFloat("Slot", 0.25f);
    EXPECT_EQ(store->GetInt("Slot", -1), -1);
    EXPECT_EQ(store->GetFloat("Slot"), 0.25f);
    // Two strings in a row cover replacing a value with one of the same kind, after the changes of
    // kind above.
    store->SetString("Slot", "b");
    store->SetString("Slot", "cd");
    EXPECT_EQ(store->GetString("Slot"), "cd");
    EXPECT_EQ(store->GetFloat("Slot", 9), 9);
}

TEST_P(PreferenceStoreContract, ANonFiniteFloatIsRefusedAndTheKeyKeepsItsValue) {
    store->SetFloat("Speed", 1.5f);
    // Capturing starts after the valid set, so the count below covers the refused ones alone.
    engine::LogCapture log;
    for (const float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        store->SetFloat("Speed", bad);
        store->SetFloat("Fresh", bad);
    }
    EXPECT_EQ(store->GetFloat("Speed"), 1.5f);
    EXPECT_FALSE(store->HasKey("Fresh"));
    // Three bad values for two keys make 3 * 2 = 6 warnings, so a repeated refusal is reported
    // each time and not once per key.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 6u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Speed\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Fresh\""));
}

TEST_P(PreferenceStoreContract, DeletingRemovesKeysAndLaterSetsWorkAgain) {
    store->SetInt("A", 1);
    store->SetString("B", "two");
    store->SetFloat("C", 3);
    // Flushing first means the deletion has to deal with entries that were already saved and not
    // just with pending ones.
    store->Flush();
    store->DeleteKey("B");
    // Deleting a key that was never set has no effect and raises no error.
    store->DeleteKey("Never");
    EXPECT_FALSE(store->HasKey("B"));
    EXPECT_EQ(store->GetString("B", "gone"), "gone");
    EXPECT_TRUE(store->HasKey("A"));

    store->SetString("B", "back");
    EXPECT_EQ(store->GetString("B"), "back");

    store->DeleteAll();
    for (const char* key : {"A", "B", "C"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
    }
    store->SetInt("A", 5);
    store->Flush();
    EXPECT_EQ(store->GetInt("A"), 5);
    // Counts as well as reads: an old entry coming back after DeleteAll would leave more than one
    // here.
    EXPECT_EQ(store->Entries().size(), 1u);
}

// The keys are set in the order b, a, c and one is deleted again, so neither the order of setting
// nor a leftover of the deleted key may appear. The list is compared before and after the flush,
// because pending and saved entries must look the same.
TEST_P(PreferenceStoreContract, EntriesListEverythingSortedByKey) {
    store->SetString("b", "x");
    store->SetInt("a", 1);
    store->SetFloat("c", 2.5f);
    store->SetInt("deleted", 4);
    store->DeleteKey("deleted");
    const std::vector<engine::PreferenceEntry> expected{
        {"a", PrefValue(1)}, {"b", PrefValue(std::string("x"))}, {"c", PrefValue(2.5f)}};
    EXPECT_EQ(store->Entries(), expected);
    store->Flush();
    EXPECT_EQ(store->Entries(), expected);
}

TEST_P(PreferenceStoreContract, KeysAreExactBytes) {
    // The length is given because the string would otherwise end at the zero byte and equal the
    // key "a" set next.
    const std::string withNul("a\0b", 3);
    store->SetInt(withNul, 1);
    store->SetInt("a", 2);
    store->SetInt("", 3);
    store->SetInt("A", 4);
    EXPECT_EQ(store->GetInt(withNul), 1);
    EXPECT_EQ(store->GetInt("a"), 2);
    EXPECT_EQ(store->GetInt(""), 3);
    EXPECT_EQ(store->GetInt("A"), 4);
    // Four separate entries, so neither the zero byte, the letter case nor the empty key made two
    // of them fall together.
    EXPECT_EQ(store->Entries().size(), 4u);
}

// Makes one run of the suite per kind. The last function turns the kind's name into the end of the
// test's name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Stores, PreferenceStoreContract,
    testing::Values(StoreKind{"Memory",
                              [](const prefs_test::TempFolder&) {
                                  return std::make_unique<engine::MemoryPreferenceStore>();
                              }},
                    StoreKind{"Sqlite",
                              [](const prefs_test::TempFolder& folder) {
                                  return std::make_unique<engine::SqlitePreferenceStore>(
                                      folder / "prefs.sqlite3");
                              }}),
    [](const testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

}  // namespace
