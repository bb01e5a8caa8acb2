// The typed preference table over the store.
#include <gtest/gtest.h>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "framework/core/NullReferenceError.h"
#include "framework/persistence/PlayerPrefsManager.h"

namespace {

using VX::Managers::PlayerPrefsManager;
using VX::Managers::PrefFloatID;
using VX::Managers::PrefIntID;
using VX::Managers::PrefStringID;

// Builds small tables over an in-memory store and checks when a value comes from the default, the
// cache or the store. MakeTable fills one int and one string record and leaves the float list
// empty, which the missing-record test relies on. Initialize is left to the caller, because the
// first table initialized is handed out by address and must already be in its final place.
PlayerPrefsManager MakeTable(engine::Engine& engine, int intDefault) {
    PlayerPrefsManager table;
    table.BindTo(engine);
    table.IntPrefs.resize(1);
    table.IntPrefs[0].PrefName = "int1";
    table.IntPrefs[0].DefaultValue = intDefault;
    table.StringPrefs.resize(1);
    table.StringPrefs[0].PrefName = "string1";
    table.StringPrefs[0].DefaultValue = "hello";
    return table;
}

class PlayerPrefsManagerTest : public ::testing::Test {
  protected:
    // Each test gets its own engine with an empty store, so no key carries over from one test to
    // the next.
    engine::Engine engine{std::make_unique<engine::MemoryPreferenceStore>()};
};

TEST_F(PlayerPrefsManagerTest, FirstRunWritesDefaultsAndLaterRunsKeepTheStoredValue) {
    PlayerPrefsManager first = MakeTable(engine, 3);
    first.Initialize();
    EXPECT_EQ(engine.Preferences().GetInt("int1", -1), 3);
    EXPECT_EQ(engine.Preferences().GetString("string1"), "hello");

    first.SetInt(PrefIntID::int1, 7);
    EXPECT_EQ(first.GetInt(PrefIntID::int1), 7);
    EXPECT_EQ(engine.Preferences().GetInt("int1"), 7);

    // A default of 99 that differs from the stored 7 shows which of the two wins on a later run.
    PlayerPrefsManager second = MakeTable(engine, 99);
    second.Initialize();
    EXPECT_EQ(second.GetInt(PrefIntID::int1), 7);
    // The first table initialized stays the one in use.
    EXPECT_EQ(PlayerPrefsManager::Instance(engine), &first);
}

TEST_F(PlayerPrefsManagerTest, ReadsComeFromTheCacheUntilTheNextInitialize) {
    PlayerPrefsManager table = MakeTable(engine, 1);
    table.Initialize();
    // Written past the table, so the cached 1 and the stored 50 differ until Initialize reads the
    // store again.
    engine.Preferences().SetInt("int1", 50);
    EXPECT_EQ(table.GetInt(PrefIntID::int1), 1);
    table.Initialize();
    EXPECT_EQ(table.GetInt(PrefIntID::int1), 50);
}

TEST_F(PlayerPrefsManagerTest, AnIdWithoutARecordIsANullReference) {
    PlayerPrefsManager table = MakeTable(engine, 1);
    table.Initialize();
    EXPECT_THROW(table.SetFloat(PrefFloatID::float1, 2.0f), VX::NullReferenceError);
    EXPECT_THROW(table.GetFloat(PrefFloatID::float1), VX::NullReferenceError);
    // The failed set must not leave a value in the store for an id the table has no record of.
    EXPECT_FALSE(engine.Preferences().HasKey("float1"));
    EXPECT_EQ(table.GetString(PrefStringID::string1), "hello");
}

}  // namespace
