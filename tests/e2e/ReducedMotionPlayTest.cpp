// Reduced motion on the real game: a bought upgrade's button, the money display and the
// settings window keep their size, earned labels fade where they appear, and the game plays
// the same: the same money at every frame as a run with all the motion.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "DanceclubProcess.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UserInterface.h"
#include "framework/core/MainManager.h"
#include "framework/persistence/CurrencyManager.h"
#include "tests/game/GameFixture.h"

namespace {

struct Played {
    std::vector<float> money;
    /// Whether a watched object ever changed its scale, or a label its place.
    bool moved = false;
};

/// One game of its own, so that two can be played side by side in one test.
class ClubRun : public GameFixture<> {
  public:
    void TestBody() override {}

    /// Twelve seconds of play: the first dancer's labels, a dancer bought, the settings opened
    /// and closed.
    Played Play(bool reduced) {
        engine.Tweens().SetReducedMotion(reduced);
        Store().SetFloat("Currency0", 10);
        Boot(90);
        Press({360, 900});
        const std::vector<const char*> watched{"BuyDancerButton", "Punch", "Window"};
        std::vector<glm::vec3> scales;
        for (const char* name : watched) {
            scales.push_back(engine.FindObjectNamed(name)->GetTransform().LocalScale());
        }
        Played played;
        for (int frame = 0; frame < 12 * 60; ++frame) {
            if (frame == 120) {
                Click("BuyDancerButton");
            } else if (frame == 400) {
                Click("SettingsButton");
            } else if (frame == 500) {
                Click("CloseSettingsButton");
            }
            Steps(1);
            played.money.push_back(
                VX::Managers::MainManager::Instance(engine).CurrencyManager().At(0).currencyAmount);
            for (std::size_t i = 0; i < watched.size(); ++i) {
                played.moved =
                    played.moved ||
                    engine.FindObjectNamed(watched[i])->GetTransform().LocalScale() != scales[i];
            }
            played.moved = played.moved || LabelMoved();
        }
        return played;
    }

  private:
    void Press(glm::vec2 point) {
        engine.Ui().Pointer().Press(point);
        engine.Ui().Pointer().Release(point);
    }
    void Click(const char* name) {
        const auto centre = engine.Ui().FindVisibleElementCenter(name);
        ASSERT_TRUE(centre) << name;
        Press(*centre);
    }

    /// The rising labels are children of the money display, the parent of its "Punch".
    bool LabelMoved() {
        engine::SceneObject* display = engine.FindObjectNamed("Punch")->GetParent();
        bool moved = false;
        for (std::size_t i = 0; i < display->ChildCount(); ++i) {
            engine::SceneObject& child = display->GetChild(i);
            if (!child.IsActiveSelf() || !child.GetName().starts_with("CurrencyText")) {
                labelStarts.erase(&child);
                continue;
            }
            const glm::vec3 now = child.GetTransform().Position();
            const auto [start, fresh] = labelStarts.try_emplace(&child, now);
            moved = moved || (!fresh && start->second != now);
            ++labelsSeen;
        }
        return moved;
    }

  public:
    std::map<engine::SceneObject*, glm::vec3> labelStarts;
    int labelsSeen = 0;
};

TEST(ReducedMotionPlay, HoldsStillAndPlaysTheSame) {
    // One game at a time: each ends before the next starts.
    auto full = std::make_unique<ClubRun>();
    const Played moving = full->Play(false);
    EXPECT_GT(full->labelsSeen, 0) << "labels were watched";
    full.reset();
    auto still = std::make_unique<ClubRun>();
    const Played reduced = still->Play(true);
    EXPECT_GT(still->labelsSeen, 0);
    still.reset();

    EXPECT_TRUE(moving.moved) << "with all the motion the watched things move";
    EXPECT_FALSE(reduced.moved);
    EXPECT_EQ(reduced.money, moving.money) << "the same money at every frame";
    EXPECT_GT(reduced.money.back(), 5.0f) << "earning went on";
}

class ReducedMotionOption : public e2e::DanceclubTest {};

TEST_F(ReducedMotionOption, IsInTheDumpAndHoldsTheLights) {
    for (const bool reduced : {false, true}) {
        std::vector<std::string> arguments{"--headless", "--prefs", ":memory:", "--script",
                                           Path("tap.script").string()};
        WriteText(Path("tap.script"), "wait 2\ntap\nwait 2\n");
        if (reduced) {
            arguments.push_back("--reduced-motion");
        }
        const nlohmann::json dump = DumpAfter(arguments);
        EXPECT_EQ(dump["reducedMotion"], reduced);
        EXPECT_EQ(dump["lights"]["steady"], reduced);
        EXPECT_EQ(dump["lights"]["step"] == 0, reduced) << "the pattern changed on the beat";
    }
}

}  // namespace
