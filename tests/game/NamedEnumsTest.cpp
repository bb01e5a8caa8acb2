// Every named enumeration of the engine, the framework and the game, in the one test
// program that sees all three: its names exactly as data files and saves write them, and
// each enumerator through its name and back.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/ToneSynth.h"
#include "engine/base/EnumNames.h"
#include "engine/base/Log.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Keyboard.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioID.h"
#include "framework/core/ControllerType.h"
#include "framework/debugger/Anchors.h"
#include "framework/events/EventTypes.h"
#include "framework/menu/CurrencyDropElement.h"
#include "framework/persistence/PlayerPrefsManager.h"
#include "framework/pool/PoolID.h"
#include "framework/scene/LevelTypes.h"
#include "game/dance/Dances.h"
#include "game/figures/DancePoses.h"
#include "game/figures/DancerFigure.h"

namespace {

// The outcome of checking one enumeration, kept as plain text so that it can be gathered while the
// table of cases is built and compared afterwards.
struct NamedEnum {
    // Only the pointer is kept, so it must outlive the struct; the table passes string literals,
    // which do.
    const char* enumeration;
    /// Every name, in the order of the values.
    std::string names;
    /// What fails to round-trip; empty when every enumerator does.
    std::string failures;
};

// Raises no test failure itself: each broken rule appends a phrase to `failures`, so one run
// reports every fault of E instead of stopping at the first.
template <class E>
NamedEnum Check(const char* enumeration) {
    std::string failures;
    // Holds views, not copies, so the text behind EnumName must stay valid until the loop ends.
    std::set<std::string_view> seen;
    std::size_t index = 0;
    for (const E value : engine::EnumValues<E>()) {
        const std::string_view name = engine::EnumName(value);
        const auto underlying = static_cast<std::underlying_type_t<E>>(value);
        // Values must run 0, 1, 2 and so on without gaps. The index advances inside the
        // comparison, on a mismatch too, so after a gap the later values are reported as well:
        // with 0, 1, 3, 4, both 3 (at index 2) and 4 (at index 3) are listed. A negative value
        // becomes huge in the cast and is reported too.
        if (static_cast<std::size_t>(underlying) != index++) {
            failures += " value " + std::to_string(underlying) + " out of order;";
        }
        // An empty name is caught before it reaches the set. Of two enumerators sharing a name,
        // the second is reported, since its insert adds nothing.
        if (name.empty() || !seen.insert(name).second) {
            failures += " value " + std::to_string(underlying) + " has no name of its own;";
        }
        // A lookup that finds nothing also differs from `value`, so it is reported here as well.
        if (engine::EnumFromName<E>(name) != value) {
            failures += " \"" + std::string(name) + "\" reads back as another value;";
        }
    }
    // Relies on the gapless values checked above: with two enumerators, 0 and 1, this is 2.
    const E pastTheEnd = static_cast<E>(engine::EnumCount<E>());
    if (!engine::EnumName(pastTheEnd).empty()) {
        failures += " the value past the last has a name;";
    }
    // An unknown name must give an empty result, not a fallback enumerator.
    if (engine::EnumFromName<E>("") || engine::EnumFromName<E>("NoSuchName")) {
        failures += " a name of no enumerator reads as one;";
    }
    return {enumeration, engine::EnumNameList<E>(), failures};
}

// A new enumeration needs a row here, and a new, renamed or moved enumerator needs its row's list
// changed to match.
TEST(NamedEnumsTest, EveryEnumeratorKeepsItsNameAndReadsBackFromIt) {
    using namespace VX::Managers;
    // The lists are written out by hand because the round trip alone would still pass after a
    // rename. All the checks run while this array is initialised, before the first expectation.
    const struct {
        NamedEnum checked;
        // Names are joined by a comma and a space. Where a list spans several literals, the
        // separator has to end the earlier piece, or two names would fuse into one.
        const char* names;
    } cases[] = {
        {Check<engine::AnimationUpdateMode>("AnimationUpdateMode"), "Normal, UnscaledTime"},
        {Check<engine::MixerControl>("MixerControl"), "Volume, LowpassCutoff"},
        {Check<engine::Waveform>("Waveform"), "Sine, Triangle, Square"},
        {Check<engine::ProgressionStatus>("ProgressionStatus"), "start, complete, fail"},
        {Check<engine::HapticType>("HapticType"),
         "Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, "
         "RigidImpact, SoftImpact, None"},
        {Check<engine::Key>("Key"), "Escape, F3"},
        {Check<engine::LogLevel>("LogLevel"), "info, warning, error"},
        {Check<engine::DepthTextureMode>("DepthTextureMode"), "None, Depth"},
        {Check<engine::ShapeKind>("ShapeKind"), "FlatRect, FlatDisc, Billboard, Ball"},
        {Check<engine::SpriteShapeKind>("SpriteShapeKind"),
         "rect, roundRect, circle, ellipse, ring, polygon, line, text, iris"},
        {Check<engine::Ease>("Ease"),
         "Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, "
         "InOutCubic, InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack, InBounce, "
         "OutBounce, InOutBounce, InElastic, OutElastic, InOutElastic"},
        {Check<engine::LoopType>("LoopType"), "Restart, Yoyo"},
        {Check<engine::FontStyle>("FontStyle"), "Normal, Bold, Italic, BoldItalic"},
        {Check<engine::TextAlignment>("TextAlignment"),
         "UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, "
         "LowerCenter, LowerRight"},
        {Check<Audio::AudioID>("AudioID"), "Collect, Put, Throw, Fanfare"},
        {Check<VX::ControllerType>("ControllerType"),
         "None, Tap, HoldDown, Swipe, Swerve, HorizontalSwerve"},
        {Check<Anchors>("Anchors"),
         "TopLeft, TopMid, TopRight, MidLeft, Middle, MidRight, BottomLeft, BottomMid, "
         "BottomRight"},
        {Check<Events::EventTypes>("EventTypes"),
         "LevelStart, LevelFail, LevelSuccess, LevelFinish, LevelRestart, LoadSceneStart, "
         "LoadSceneFinish, ProgressChange, VibrationChange, CurrencyEarned, CurrencySpent, "
         "BoughtItem, LevelLoaded, OnStationary, OnHoldStart, OnHoldFinish, OnPause, OnResume, "
         "OnRestartClick, OnGirlUpgraded, OnIncomeUpgraded, OnAreaUpgraded, RequestNewDancer, "
         "RequestMerge, IncomeSignal, ChangeDance, OnDoubleTapStart, OnDoubleTapEnd"},
        {Check<CurrencyDropElement>("CurrencyDropElement"), "Dollar, Diamond, Coin"},
        {Check<PrefIntID>("PrefIntID"), "int1"},
        {Check<PrefFloatID>("PrefFloatID"), "float1"},
        {Check<PrefStringID>("PrefStringID"), "string1"},
        {Check<Pool::PoolID>("PoolID"),
         "Currency, CurrencyDropElement, CurrencyText, Area1, Area2, Area3, Area4, Area5, "
         "Dancer1, Dancer2, Dancer3, Dancer4, Dancer5, Dancer6, Puff"},
        {Check<LevelTypes>("LevelTypes"), "None, Scene, Prefab"},
        {Check<Game::Dances>("Dances"),
         "Idle, Dance1, Dance2, Dance3, Dance4, Dance5, Dance6, Dance7, Dance8, Dance9, "
         "Dance10"},
        {Check<Game::CrowdMove>("CrowdMove"), "Cheer, Nod"},
        {Check<Game::FigureMove>("FigureMove"), "Dance, Cheer, Nod"},
    };
    for (const auto& c : cases) {
        // Names the enumeration in a failure message, as both expectations below are shared by all
        // rows.
        SCOPED_TRACE(c.checked.enumeration);
        // The left side is a std::string, so this compares text, not pointers.
        EXPECT_EQ(c.checked.names, c.names);
        // Comparing with an empty string, rather than testing for emptiness, makes a failure print
        // the collected phrases.
        EXPECT_EQ(c.checked.failures, "");
    }
}

}  // namespace
