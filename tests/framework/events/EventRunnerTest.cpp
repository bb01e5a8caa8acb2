// The static raisers put the right record on the hub's bus.
#include <gtest/gtest.h>

#include "framework/FrameworkFixture.h"
#include "framework/core/MainManager.h"
#include "framework/events/EventManager.h"
#include "framework/events/EventRunner.h"

namespace {

using VX::Managers::MainManager;
using VX::Managers::Events::EventArgs;
using VX::Managers::Events::EventRunner;
using VX::Managers::Events::EventTypes;

// Catches what EventRunner's static methods raise, through an untyped handler that keeps each
// record pointer and the value of an int or bool record. Each test boots, listens, raises and then
// compares the vectors, whose order is the order of the raises.
struct Catcher {
    std::vector<EventArgs*> records;
    std::vector<int> ints;
    std::vector<bool> bools;
    void OnEvent(EventArgs* args) {
        records.push_back(args);
        // dynamic_cast of null gives null, so an empty raise adds to records but to neither value
        // list.
        if (auto* i = dynamic_cast<VX::Managers::Events::IntArgs*>(args)) {
            ints.push_back(i->value);
        }
        if (auto* b = dynamic_cast<VX::Managers::Events::BoolArgs*>(args)) {
            bools.push_back(b->value);
        }
    }
};

class EventRunnerTest : public FrameworkFixture {
  protected:
    Catcher& Listen(EventTypes type) {
        MainManager::Instance(engine).EventManager().Register(
            type, VX::Managers::Events::SimpleCallback(&catcher, &Catcher::OnEvent), false);
        return catcher;
    }
    Catcher catcher;
};

TEST_F(EventRunnerTest, LevelStartCarriesTheStoredLevel) {
    Boot();
    Listen(EventTypes::LevelStart);
    EventRunner::LevelStart(engine);
    Store().SetInt("Level", 4);
    EventRunner::LevelStart(engine);
    // With no level stored the record carries 0. After 4 is stored the next raise carries 4, so
    // the level is read at each raise.
    EXPECT_EQ(catcher.ints, (std::vector<int>{0, 4}));
}

TEST_F(EventRunnerTest, RecordsAndEmptyRaises) {
    Boot();
    Listen(EventTypes::LoadSceneStart);
    Listen(EventTypes::OnDoubleTapStart);
    EventRunner::LoadSceneStart(engine, true);
    EventRunner::OnDoubleTapStart(engine);
    ASSERT_EQ(catcher.records.size(), 2u);
    EXPECT_EQ(catcher.bools, std::vector<bool>{true});
    EXPECT_EQ(catcher.records[1], nullptr);
}

}  // namespace
