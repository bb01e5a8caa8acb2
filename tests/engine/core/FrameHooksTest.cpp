// The frame's passes visit only the components whose class has the pass's hook: the
// hooks a class is found to override, the lists that follow components as they come
// and go, and the calls in the order the components came alive, as before.
#include <gtest/gtest.h>

#include "engine/core/FrameHooks.h"
#include "engine/core/UpdateList.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace core_test {
namespace {

using engine::FrameHook;
using ::testing::ElementsAre;

/// Writes "label.Hook" for the hooks it has.
class Noting : public engine::Component {
  public:
    Noting(Log& log, std::string label) : log(log), label(std::move(label)) {}

  protected:
    void Note(const char* hook) { log.push_back(label + "." + hook); }

  private:
    Log& log;
    std::string label;
};

class Plain : public Noting {
    using Noting::Noting;
};
class Updating : public Noting {
  public:
    using Noting::Noting;
    void OnUpdate() override { Note("OnUpdate"); }
};
class Starting : public Noting {
  public:
    using Noting::Noting;
    void OnStart() override { Note("OnStart"); }
};
class Finishing : public Noting {
  public:
    using Noting::Noting;
    void OnAfterUpdate() override { Note("OnAfterUpdate"); }
};
/// Inherits its parent's override: it has the hook too.
class StillUpdating : public Updating {
    using Updating::Updating;
};
/// Overrides out of sight of the engine, as a private member: counted as having it.
class Secretive : public Noting {
  public:
    using Noting::Noting;

  private:
    void OnUpdate() override { Note("OnUpdate"); }
};

struct HooksOfClass {
    const char* name;
    engine::FrameHookSet found;
    engine::FrameHookSet expected;
};

TEST(FrameHooksOfTest, AClassHasTheHooksItOrAnAncestorBelowComponentOverrides) {
    using engine::FrameHooksOf;
    using engine::HookBit;
    const HooksOfClass cases[] = {
        {"Plain", FrameHooksOf<Plain>(), 0},
        {"Updating", FrameHooksOf<Updating>(), HookBit(FrameHook::Update)},
        {"Starting", FrameHooksOf<Starting>(), HookBit(FrameHook::Start)},
        {"Finishing", FrameHooksOf<Finishing>(), HookBit(FrameHook::AfterUpdate)},
        {"StillUpdating", FrameHooksOf<StillUpdating>(), HookBit(FrameHook::Update)},
        {"Secretive", FrameHooksOf<Secretive>(), HookBit(FrameHook::Update)},
        {"Recorder", FrameHooksOf<Recorder>(), engine::allFrameHooks},
    };
    for (const HooksOfClass& c : cases) {
        EXPECT_EQ(c.found, c.expected) << c.name;
    }
}

class FrameHooksTest : public CoreTest {
  protected:
    engine::SceneObject& Stage() {
        Load("Stage", [](engine::Scene& scene) {
            scene.AddRoot(std::make_unique<engine::SceneObject>("Stage"));
        });
        return *engine.Scenes().GetActiveScene()->Find("Stage");
    }
    std::size_t Listed(FrameHook hook) { return engine.Services().updates.Size(hook); }
};

TEST_F(FrameHooksTest, EachPassListsOnlyTheComponentsWithItsHook) {
    engine::SceneObject& stage = Stage();
    for (int i = 0; i < 200; ++i) {
        stage.AddComponent<Plain>(log, "plain");
    }
    stage.AddComponent<Updating>(log, "u");
    stage.AddComponent<Starting>(log, "s");
    stage.AddComponent<Finishing>(log, "f");
    stage.AddComponent<StillUpdating>(log, "still");
    EXPECT_EQ(Listed(FrameHook::Start), 1u);
    EXPECT_EQ(Listed(FrameHook::Update), 2u);
    EXPECT_EQ(Listed(FrameHook::AfterUpdate), 1u);

    Frame();
    EXPECT_THAT(Take(),
                ElementsAre("s.OnStart", "u.OnUpdate", "still.OnUpdate", "f.OnAfterUpdate"));
    EXPECT_EQ(Listed(FrameHook::Start), 0u) << "a started component leaves the start list";
    Frame();
    EXPECT_THAT(Take(), ElementsAre("u.OnUpdate", "still.OnUpdate", "f.OnAfterUpdate"));
}

TEST_F(FrameHooksTest, ListsFollowComponentsThatComeAndGoInTheOrderTheyCameAlive) {
    engine::SceneObject& stage = Stage();
    auto& first = stage.AddComponent<Updating>(log, "first");
    stage.AddComponent<Secretive>(log, "secret");
    auto& late = stage.AddComponent<Starting>(log, "late");
    late.SetEnabled(false);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("first.OnUpdate", "secret.OnUpdate"));

    // Disabled and enabled again, a component goes to the end of its lists.
    first.SetEnabled(false);
    first.SetEnabled(true);
    late.SetEnabled(true);
    Frame();
    EXPECT_THAT(Take(), ElementsAre("late.OnStart", "secret.OnUpdate", "first.OnUpdate"));

    late.SetEnabled(false);
    late.SetEnabled(true);
    engine.Destroy(stage);
    Frame();
    EXPECT_THAT(Take(), ElementsAre()) << "started once, and gone with its object";
    EXPECT_EQ(Listed(FrameHook::Start), 0u);
    EXPECT_EQ(Listed(FrameHook::Update), 0u);
}

}  // namespace
}  // namespace core_test
