// The animation player: normalized time on game or real time, the "Speed" parameter,
// replaying from a given time, the scale curve's pose, refusals, and the data form.
#include "engine/anim/AnimationPlayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "tests/engine/core/CoreTestSupport.h"
#include "tests/engine/data/DataTestSupport.h"

namespace {

using engine::AnimationCurve;
using engine::AnimationPlayer;
using engine::AnimationState;
using engine::AnimationUpdateMode;
using ::testing::HasSubstr;

// Plays states on an animation player, steps the engine by chosen frame times and compares the
// normalized time and the object's scale with worked values. Play sets the starting time and pose
// at once; each later step adds the frame's time, scaled by the speed, over the state's length.
// The first fixture builds its player in code with four contrasting states. The second reads
// players from scene files, checking the defaults and the errors for bad data.
class AnimationPlayerTest : public core_test::CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        Load("Stage", [this](engine::Scene& scene) {
            player = &scene.AddRoot(Node("Panel")).AddComponent<AnimationPlayer>();
            // Each row is name, length in seconds, looping and scale curve. Dance has no curve,
            // Open ends and holds, Pulse repeats, and Snap has no length. Snap's curve runs from 3
            // to 5, so the scale tells which end is shown.
            player->states = {
                {"Dance", 2.0f, true, std::nullopt},
                {"Open", 0.5f, false, AnimationCurve::Linear(0, 0, 1, 1)},
                {"Pulse", 1.0f, true, AnimationCurve::Linear(0, 1, 1, 2)},
                {"Snap", 0.0f, false, AnimationCurve::Linear(0, 3, 1, 5)},
            };
        });
    }

    void Steps(const std::vector<double>& deltas) {
        for (double delta : deltas) {
            engine.Step(delta);
        }
    }
    // Reads x alone; the scale curve test checks that the three axes are equal.
    float Scale() const { return player->GetTransform().LocalScale().x; }

    AnimationPlayer* player = nullptr;
};

TEST_F(AnimationPlayerTest, NothingPlaysBeforeTheFirstPlay) {
    Steps({0.25});
    EXPECT_EQ(player->CurrentState(), "");
    EXPECT_EQ(player->NormalizedTime(), 0.0f);
    EXPECT_EQ(player->StateLength(), 0.0f);
    EXPECT_EQ(player->GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(AnimationPlayerTest, NormalizedTimeCountsCyclesOverUnevenFrames) {
    player->Play("Dance");
    EXPECT_EQ(player->CurrentState(), "Dance");
    EXPECT_EQ(player->StateLength(), 2.0f);
    // 0.4 s of a 2 s state is 0.2.
    Steps({0.1, 0.25, 0.05});
    EXPECT_FLOAT_EQ(player->NormalizedTime(), 0.2f);
    // Another 2.1 s makes 2.5 s in all, or 1.25: one finished cycle and a quarter of the next. The
    // time is not wrapped back to 0.
    Steps({0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.1});
    EXPECT_FLOAT_EQ(player->NormalizedTime(), 1.25f);

    // A state that does not loop keeps counting past its end.
    player->Play("Open");
    // 1.125 s over a length of 0.5 s is 2.25.
    Steps({0.25, 0.25, 0.25, 0.25, 0.125});
    EXPECT_FLOAT_EQ(player->NormalizedTime(), 2.25f);
    EXPECT_EQ(player->CurrentState(), "Open");
}

TEST_F(AnimationPlayerTest, SpeedMultipliesPlayback) {
    EXPECT_EQ(player->GetFloat("Speed"), 1.0f);
    player->Play("Dance");
    player->SetFloat("Speed", 1.5f);
    // 0.4 s at speed 1.5 is 0.6 s of playback, and over 2 s that is 0.3.
    Steps({0.2, 0.2});
    EXPECT_FLOAT_EQ(player->NormalizedTime(), 0.3f);
    // Zero is a real speed that freezes playback, not a sign for the default of 1.
    player->SetFloat("Speed", 0);
    Steps({0.2});
    EXPECT_FLOAT_EQ(player->NormalizedTime(), 0.3f);
    EXPECT_EQ(player->GetFloat("Speed"), 0.0f);
}

TEST_F(AnimationPlayerTest, OtherParametersAreKeptAndUnknownOnesReadZero) {
    EXPECT_EQ(player->GetFloat("Blend"), 0.0f);
    player->SetFloat("Blend", 0.75f);
    // The second value replaces the first. Speed stays at 1, as the parameters are kept apart by
    // name.
    player->SetFloat("Blend", 0.5f);
    EXPECT_EQ(player->GetFloat("Blend"), 0.5f);
    EXPECT_EQ(player->GetFloat("Speed"), 1.0f);
}

TEST_F(AnimationPlayerTest, UpdateModeChoosesTheClockWhilePaused) {
    struct Case {
        AnimationUpdateMode mode;
        float expected;
    };
    // With the time scale at 0, game time stands still while 0.2 s of real time pass, which is 0.4
    // of Open's 0.5 s. Open's curve is the line from 0 to 1, so the scale equals the normalized
    // time. Playing Open again in each case starts from 0, so the second inherits nothing from the
    // first.
    for (const Case& test :
         {Case{AnimationUpdateMode::Normal, 0.0f}, Case{AnimationUpdateMode::UnscaledTime, 0.4f}}) {
        SCOPED_TRACE(engine::EnumName(test.mode));
        player->updateMode = test.mode;
        engine.GetClock().SetTimeScale(0);
        player->Play("Open");
        Steps({0.1, 0.1});
        EXPECT_FLOAT_EQ(player->NormalizedTime(), test.expected);
        EXPECT_FLOAT_EQ(Scale(), test.expected);
    }
    // Game time follows the time scale as a whole, not only its pauses.
    player->updateMode = AnimationUpdateMode::Normal;
    // 0.4 s of real time is 0.2 s of game time, a tenth of Dance's 2 s.
    engine.GetClock().SetTimeScale(0.5f);
    player->Play("Dance");
    Steps({0.2, 0.2});
    EXPECT_FLOAT_EQ(player->NormalizedTime(), 0.1f);
}

TEST_F(AnimationPlayerTest, PlayStartsAtTheGivenNormalizedTime) {
    player->Play("Dance");
    Steps({0.25});
    // The given time replaces the 0.125 reached so far; it is not added to it. The next 0.2 s add
    // 0.1, which makes 0.5.
    player->Play("Dance", 0, 0.4f);
    EXPECT_FLOAT_EQ(player->NormalizedTime(), 0.4f);
    Steps({0.2});
    EXPECT_FLOAT_EQ(player->NormalizedTime(), 0.5f);
    // Playing the same state again starts it over.
    player->Play("Dance");
    EXPECT_EQ(player->NormalizedTime(), 0.0f);
}

TEST_F(AnimationPlayerTest, ScaleCurveShowsAtOnceThenHoldsOrRepeats) {
    player->Play("Open");
    EXPECT_EQ(Scale(), 0.0f) << "the pose at the start shows before any frame";
    Steps({0.125});
    EXPECT_FLOAT_EQ(Scale(), 0.25f);
    EXPECT_EQ(player->GetTransform().LocalScale(), glm::vec3(Scale()));
    // Now 0.625 s in, the normalized time is 1.25, past the curve's last key, and the scale stays
    // at that key's value.
    Steps({0.25, 0.25});
    EXPECT_EQ(Scale(), 1.0f) << "a state that does not loop holds its end";

    // Pulse rises from 1 to 2, so starting a quarter in shows 1.25 at once. One further second is
    // exactly one cycle: the normalized time goes on to 1.25, but the curve is read at 0.25 again.
    player->Play("Pulse", 0, 0.25f);
    EXPECT_FLOAT_EQ(Scale(), 1.25f);
    Steps({0.25, 0.25, 0.25, 0.25});
    EXPECT_FLOAT_EQ(player->NormalizedTime(), 1.25f);
    EXPECT_FLOAT_EQ(Scale(), 1.25f) << "a looping state repeats its curve";

    // A state without a curve leaves the scale where it is.
    player->Play("Dance");
    Steps({0.3});
    EXPECT_FLOAT_EQ(Scale(), 1.25f);
}

TEST_F(AnimationPlayerTest, ZeroLengthStateShowsItsEndAndDoesNotAdvance) {
    // Halfway along the curve would be 4, yet the end value 5 shows: a state without length counts
    // as finished for the pose. Its normalized time stays as given, since there is no length to
    // divide the frame time by.
    player->Play("Snap", 0, 0.5f);
    EXPECT_EQ(Scale(), 5.0f);
    Steps({0.1, 0.1});
    EXPECT_EQ(player->NormalizedTime(), 0.5f);
    EXPECT_EQ(Scale(), 5.0f);
    EXPECT_EQ(player->StateLength(), 0.0f);
}

TEST_F(AnimationPlayerTest, UnknownStateOrLayerWarnsAndChangesNothing) {
    // Leaves Open a quarter played, at scale 0.25, so that a refused call which restarted or
    // switched the state would show in the checks below.
    player->Play("Open");
    Steps({0.125});
    struct Case {
        const char* state;
        int layer;
        float normalizedTime;
        const char* fragment;
    };
    // State names are case-sensitive, layer 0 is the only one accepted here, and the start time
    // must be finite.
    const Case cases[] = {
        {"Close", 0, 0, "no state \"Close\""},
        {"open", 0, 0, "no state \"open\""},
        {"Dance", 1, 0, "no layer 1"},
        {"Dance", -1, 0, "no layer -1"},
        {"Dance", 0, std::numeric_limits<float>::quiet_NaN(), "not finite"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.fragment);
        // The capture keeps the warnings of earlier cases, so each case compares with the count
        // just before its own call: exactly one more.
        const std::size_t warnings = capture.Count(engine::LogLevel::Warning);
        player->Play(test.state, test.layer, test.normalizedTime);
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning), warnings + 1);
        EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, test.fragment));
        EXPECT_EQ(player->CurrentState(), "Open");
        EXPECT_FLOAT_EQ(player->NormalizedTime(), 0.25f);
        EXPECT_FLOAT_EQ(Scale(), 0.25f);
    }
    EXPECT_TRUE(player->HasState("Pulse"));
    EXPECT_FALSE(player->HasState("Close"));
}

TEST_F(AnimationPlayerTest, DisabledPlayerHolds) {
    player->Play("Dance");
    player->SetEnabled(false);
    // These 0.5 s are lost, not caught up later: after enabling, only the next 0.5 s count, giving
    // 0.25.
    Steps({0.25, 0.25});
    EXPECT_EQ(player->NormalizedTime(), 0.0f);
    player->SetEnabled(true);
    Steps({0.25, 0.25});
    EXPECT_FLOAT_EQ(player->NormalizedTime(), 0.25f);
}

class AnimationPlayerDataTest : public data_test::DataTest {
  protected:
    // Registers the component's type name before a test loads a scene, so that "AnimationPlayer"
    // in the JSON can be resolved.
    AnimationPlayerDataTest() { types.RegisterComponent<AnimationPlayer>("AnimationPlayer"); }

    // Puts the player's JSON into a scene with a single object, whose name the error tests look
    // for in the message.
    static std::string SceneWith(const std::string& player) {
        return R"({"objects": [{"name": "SettingsPanel", "components": [)" + player + "]}]}";
    }
};

TEST_F(AnimationPlayerDataTest, StatesAndUpdateModeComeFromTheFile) {
    // Open leaves out "loop" and Idle leaves out "length" and "scaleCurve", so the checks below
    // also fix the defaults: no looping, a length of 1 s and no curve.
    engine::Scene& scene = LoadText("Menu", SceneWith(R"({
        "type": "AnimationPlayer", "updateMode": "UnscaledTime",
        "states": [
          {"name": "Open", "length": 0.3,
           "scaleCurve": {"keys": [[0, 0.8, 0, 0], [1, 1, 0, 0]]}},
          {"name": "Idle", "loop": true}
        ]})"));
    auto* player = scene.Find("SettingsPanel")->GetComponent<AnimationPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->updateMode, AnimationUpdateMode::UnscaledTime);
    ASSERT_EQ(player->states.size(), 2u);
    EXPECT_FLOAT_EQ(player->states[0].length, 0.3f);
    EXPECT_FALSE(player->states[0].loop);
    ASSERT_TRUE(player->states[0].scaleCurve.has_value());
    EXPECT_FLOAT_EQ(player->states[0].scaleCurve->Evaluate(0), 0.8f);
    EXPECT_EQ(player->states[1].length, 1.0f);
    EXPECT_TRUE(player->states[1].loop);
    EXPECT_FALSE(player->states[1].scaleCurve.has_value());
}

TEST_F(AnimationPlayerDataTest, BadStatesNameTheFileObjectAndField) {
    // Each case breaks one rule: a negative length, an update mode that does not exist, and a
    // field that a state does not have.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"type": "AnimationPlayer", "states": [{"name": "Open", "length": -1}]})",
         "must be finite and not negative"},
        {R"({"type": "AnimationPlayer", "updateMode": "Fixed"})", "unknown enumerator \"Fixed\""},
        {R"({"type": "AnimationPlayer", "states": [{"name": "Open", "speed": 2}]})",
         "unknown field \"speed\""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // One scene file per case, all written before the data is opened. The separate names let
        // each error be matched to its own file.
        folder.Write("scenes/Menu" + std::to_string(i) + ".json", SceneWith(cases[i].first));
    }
    // Outside the try block: opening the folder must succeed despite the bad scenes, and the error
    // is expected only when one of them is loaded.
    Open();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        const std::string scene = "Menu" + std::to_string(i);
        try {
            engine.Scenes().LoadScene(scene);
            ADD_FAILURE() << "no error";
        } catch (const engine::DataError& error) {
            EXPECT_THAT(error.what(), HasSubstr("scenes/" + scene + ".json"));
            EXPECT_THAT(error.what(), HasSubstr("SettingsPanel"));
            EXPECT_THAT(error.what(), HasSubstr(cases[i].second));
        }
    }
}

}  // namespace
