// Tween kinds by name: every kind has a name of its own, and the error line of a tween whose
// callback throws names its kind as its factory does.
#include "engine/tween/TweenKind.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace tween_test {
namespace {

using engine::EnumNameOf;
using engine::LogLevel;
using engine::Transform;
using engine::Tween;
using engine::TweenKind;
using engine::TweenRunner;

// Walks the enum by number, which relies on the kinds running from 0 without gaps. A kind placed
// after Sequence would go unchecked until the loop's bound is moved.
TEST(TweenKindTest, EveryKindHasANameOfItsOwn) {
    std::set<std::string_view> names;
    // Sequence is the last kind.
    for (int kind = 0; kind <= static_cast<int>(TweenKind::Sequence); ++kind) {
        const std::string_view name = EnumNameOf(static_cast<TweenKind>(kind));
        EXPECT_FALSE(name.empty()) << kind;
        // insert reports false in `second` when the name is already in the set, which is how a
        // shared name shows up.
        EXPECT_TRUE(names.insert(name).second) << name;
    }
}

// The name serves twice: it names the test and is the word expected at the start of the error
// line.
struct NameCase {
    const char* name;
    std::function<Tween(TweenRunner&, Transform&, float&)> make;
};

class KindNameLineTest : public TweenTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(KindNameLineTest, TheErrorLineOfAThrowingCallbackNamesTheKind) {
    engine::SceneObject object("Target");
    // The fixture's float `a` goes to every factory, though just the Float case uses it. The
    // exception must end in the log: if it escaped from Frame, the test would fail there.
    GetParam().make(tweens, object.GetTransform(), a).OnComplete([] {
        throw std::runtime_error("broken");
    });
    // Twice the 0.25 s that every case lasts, so completion falls within this single frame.
    Frame(0.5);
    // Stops on a wrong count, because the next line reads the first log entry. One error also
    // means that the callback was not run and reported again.
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    // For the first case the whole line reads "Move tween OnComplete: broken".
    EXPECT_EQ(log.Lines()[0].text, std::string(GetParam().name) + " tween OnComplete: broken");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindNameLineTest,
    ::testing::Values(
        NameCase{"Move",
                 [](TweenRunner& r, Transform& t, float&) {
                     return r.Move(t, {1, 0, 0}, 0.25f);
                 }},
        NameCase{"LocalMove",
                 [](TweenRunner& r, Transform& t, float&) {
                     return r.LocalMove(t, {1, 0, 0}, 0.25f);
                 }},
        NameCase{"Scale",
                 [](TweenRunner& r, Transform& t, float&) {
                     return r.Scale(t, {2, 2, 2}, 0.25f);
                 }},
        NameCase{"PunchPosition",
                 [](TweenRunner& r, Transform& t, float&) {
                     return r.PunchPosition(t, {1, 0, 0}, 0.25f);
                 }},
        NameCase{"PunchScale",
                 [](TweenRunner& r, Transform& t, float&) {
                     return r.PunchScale(t, {1, 0, 0}, 0.25f);
                 }},
        NameCase{"ShakePosition",
                 [](TweenRunner& r, Transform& t, float&) {
                     // The duration comes before the strength here, unlike in the punches.
                     return r.ShakePosition(t, 0.25f, {1, 1, 0});
                 }},
        NameCase{"Jump",
                 [](TweenRunner& r, Transform& t, float&) {
                     return r.Jump(t, {1, 0, 0}, 1.0f, 1, 0.25f);
                 }},
        NameCase{"Float",
                 [](TweenRunner& r, Transform&, float& value) {
                     // Holds the fixture's float by reference, which is valid because the fixture
                     // outlives the frame that runs the tween.
                     return r.To<float>([&value] { return value; },
                                        [&value](float v) { value = v; }, 1.0f, 0.25f);
                 }},
        NameCase{"Vec2",
                 [](TweenRunner& r, Transform&, float&) {
                     // The getter and setter touch no state: the value type alone decides the
                     // kind, and the test needs the tween to complete, not to move anything.
                     return r.To<glm::vec2>([] { return glm::vec2(0.0f); }, [](glm::vec2) {},
                                            glm::vec2(1.0f), 0.25f);
                 }},
        NameCase{"Delay", [](TweenRunner& r, Transform&, float&) { return r.Delay(0.25f); }},
        NameCase{"Sequence", [](TweenRunner& r, Transform&,
                                float&) { return r.Sequence().AppendInterval(0.25f); }}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tween_test
