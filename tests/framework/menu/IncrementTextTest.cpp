// The counting text, on a counter object added to a copy of the manager scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "framework/core/NullReferenceError.h"
#include "framework/menu/IncrementText.h"
#include "framework/menu/MenuFixture.h"

namespace {

// Runs a counting text through exact time steps and checks its whole numbers, its surrounding
// words and its behaviour on pause and restart. The fixture adds two objects under Menus before
// the engine reads the scene: Counter, which writes to its own Text over one linear second, and
// Unwired, which has no text to write to. SetUp boots that edited scene, SetValue starts a count,
// and Eighths moves it on.
class IncrementTextTest : private menu_test::EditedData, public menu_test::MenuFixture {
  protected:
    IncrementTextTest() : MenuFixture(Edited(*this)) {}

    static std::filesystem::path Edited(menu_test::EditedData& data) {
        data.Change("scenes/ManagerScene.json", [](nlohmann::json& scene) {
            nlohmann::json& menus = menu_test::Named(scene["objects"], "Menus");
            menus["children"].push_back({{"name", "Counter"},
                                         {"components",
                                          {{{"type", "RectTransform"}},
                                           {{"type", "Text"}},
                                           {{"type", "IncrementText"},
                                            {"myText", {{"$object", "Menus/Counter"}}},
                                            {"duration", 1.0},
                                            {"ease", "Linear"},
                                            {"before", "x"},
                                            {"after", " pts"}}}}});
            menus["children"].push_back(
                {{"name", "Unwired"}, {"components", {{{"type", "IncrementText"}}}}});
        });
        return data.Folder();
    }

    void SetUp() override { BootToLevel(); }

    engine::SceneObject& Object(const std::string& name) {
        return *engine.Scenes().GetScene("ManagerScene")->Find("Menus/" + name);
    }
    IncrementText& Counter() { return *Object("Counter").GetComponent<IncrementText>(); }
    std::string Text() { return Object("Counter").GetComponent<engine::Text>()->GetText(); }

    /// Steps of an eighth of a second: exact in binary, so the linear count is exact too.
    void Eighths(int count) {
        // Eight of these steps fill the one-second duration. From 0 to 10, each adds 1.25, so four
        // steps land on exactly 5.
        for (int i = 0; i < count; ++i) {
            engine.Step(0.125);
        }
    }
};

TEST_F(IncrementTextTest, CountsInWholeNumbersBetweenItsWords) {
    Counter().SetValue(0.0f, 10.0f);
    Eighths(1);
    EXPECT_EQ(Text(), "x1 pts") << "1.25 truncated";
    Eighths(3);
    EXPECT_EQ(Text(), "x5 pts");
    Eighths(4);
    EXPECT_EQ(Text(), "x10 pts");
}

TEST_F(IncrementTextTest, CountsOnWhileTheGameIsPaused) {
    // This count runs on unscaled time, unlike the currency display's count, which holds at a time
    // scale of zero. Four eighths take 20 halfway to 0.
    engine.GetClock().SetTimeScale(0.0f);
    Counter().SetValue(20.0f, 0.0f);
    Eighths(4);
    EXPECT_EQ(Text(), "x10 pts");
}

TEST_F(IncrementTextTest, ANewCountDropsTheRunningOneAndStartsFromItsOwnValue) {
    Counter().SetValue(0.0f, 10.0f);
    Eighths(4);
    Counter().SetValue(-8.0f, 0.0f);
    Eighths(2);
    // Two eighths of the way from -8 to 0 is -6. The first count would be at 7.5 by now, and a
    // start from the shown 5 would give 3.75, so the text can only come from the new count.
    EXPECT_EQ(Text(), "x-6 pts");
    Eighths(6);
    EXPECT_EQ(Text(), "x0 pts");
    Eighths(4);
    EXPECT_EQ(Text(), "x0 pts") << "the first count ended";
}

TEST_F(IncrementTextTest, WithoutATextItRefusesToCount) {
    // The missing text does no harm at boot, which SetUp has already passed; the error comes when
    // SetValue is called.
    EXPECT_THROW(Object("Unwired").GetComponent<IncrementText>()->SetValue(0.0f, 1.0f),
                 VX::NullReferenceError);
}

}  // namespace
