// The manager scene's loader of the upgradable properties: it reads their stored
// progress again after every level load, and wipes all progress on request.
#include <gtest/gtest.h>

#include "framework/core/ScriptableLoader.h"
#include "framework/events/EventRunner.h"
#include "game/economy/AreaUpgrade.h"
#include "game/economy/GirlUpgrade.h"
#include "game/economy/IncomeUpgrade.h"
#include "tests/game/GameFixture.h"

namespace {

using VX::Managers::Events::EventRunner;
using VX::Utility::IncrementalIdle::IUpgradable;

// Compares what the three upgradable properties hold in memory with what the store holds, around
// the two moments at which the loader brings them together. One test writes levels behind the
// properties' backs and restarts the level to have them read; the other changes the properties and
// asks the loader for a full reset. The property pointers are fetched once in the setup and used
// again after the restart.
class ScriptableLoaderTest : public GameFixture<> {
  protected:
    void SetUp() override {
        Boot();
        Steps(80);
        loader = engine.FindFirstActive<VX::ScriptableLoader>();
        ASSERT_NE(loader, nullptr);
        properties = {AreaUpgrade::Instance(engine), GirlUpgrade::Instance(engine),
                      IncomeUpgrade::Instance(engine)};
        for (IUpgradable* property : properties) {
            ASSERT_NE(property, nullptr);
        }
    }

    VX::ScriptableLoader* loader = nullptr;
    std::vector<IUpgradable*> properties;
};

TEST_F(ScriptableLoaderTest, ALevelLoadReadsTheStoredProgressAgain) {
    for (const char* name : {"AreaProperty", "GirlProperty", "IncomeProperty"}) {
        // The stored level counts from 0 while getCurrentLevel counts from 1, so 2 is read back as
        // 3.
        Store().SetInt(std::string(name) + "_UpgradableProperty_Level", 2);
    }
    for (IUpgradable* property : properties) {
        EXPECT_EQ(property->getCurrentLevel(), 1) << "read when the manager scene loaded";
    }
    EventRunner::LevelRestart(engine);
    Steps(80);
    for (IUpgradable* property : properties) {
        EXPECT_EQ(property->getCurrentLevel(), 3);
        EXPECT_EQ(property->getCurrentValue(), property->getMaxValue());
    }
}

TEST_F(ScriptableLoaderTest, ResetAllWipesTheStoreAndClearsEveryProperty) {
    Store().SetInt("Unrelated", 5);
    for (IUpgradable* property : properties) {
        // Each property is moved off its first level, so that the reset has something to undo.
        property->Upgrade();
        property->partialPay(10);
    }
    loader->resetAll();
    EXPECT_FALSE(Store().HasKey("Unrelated"));
    // The fallback of -1 tells a written 0 from a missing key. The store must be wiped before the
    // properties are cleared, since the opposite order would delete the zeros they write.
    EXPECT_EQ(Store().GetInt("GirlProperty_UpgradableProperty_Level", -1), 0);
    for (IUpgradable* property : properties) {
        EXPECT_EQ(property->getCurrentLevel(), 1);
        // A reset through the loader leaves the value empty; it is not filled as it is after a
        // level load.
        EXPECT_EQ(property->getCurrentValue(), 0.0f);
        EXPECT_EQ(property->PercentagePaid(), 0.0f);
    }
}

}  // namespace
