// The sprite sheet: its data errors, shapes mapped onto the image's rectangle and
// tinted, and the game's own sheet holding every sprite the data names.
#include "engine/render/SpriteSheet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/data/DataTestSupport.h"
#include "tests/engine/render/RecordingPainter.h"

namespace {

using engine::SpriteSheet;
using ::testing::HasSubstr;

// Sheets are written as JSON into a scratch folder, loaded through the engine's assets and drawn
// into a painter that records vertices. The fixture's tests write their files first, call Open and
// only then load. Bad sheets are judged by their error text, good ones by the bounds and positions
// of what they paint. The last test stands apart from the fixture and builds its own engine over
// the game's data folder.
class SpriteSheetTest : public data_test::DataTest {
  protected:
    SpriteSheetTest() { types.RegisterAsset<SpriteSheet>("SpriteSheet"); }

    /// Writes a sheet whose one sprite "it" has the shapes `shapes`, a JSON array.
    void WriteSheet(const std::string& name, const std::string& shapes) {
        // The shapes are spliced in as raw text, so the caller must pass a whole JSON array. With
        // a single sprite in the sheet, a fault in the first shape is reported under shapes[0].
        folder.Write(
            "assets/" + name + ".json",
            R"({"type": "SpriteSheet", "sprites": [{"name": "it", "shapes": )" + shapes + "}]}");
    }
};

TEST_F(SpriteSheetTest, BadShapesAreDataErrorsNamingTheFileAndField) {
    // Each entry pairs a shapes array with a part of the message it must cause. One wrong axis is
    // enough for the rect: its min x of 0.5 passes its max x of 0.4, while y is in order. The
    // polygon fails because the point (0.5, 0.2) dents the outline inwards. For the iris only the
    // name of the field that does not belong is looked for.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"([{"kind": "star"}])", "unknown enumerator \"star\""},
        {R"([{"color": [1, 1, 1, 1]}])", "a shape needs a \"kind\""},
        {R"([{"kind": "circle"}])", "a circle needs \"radius\""},
        {R"([{"kind": "rect", "radius": 0.2}])", "\"radius\" does not apply to a rect"},
        {R"([{"kind": "rect", "min": [0.5, 0], "max": [0.4, 1]}])", "\"min\" must lie below"},
        {R"([{"kind": "roundRect", "radius": 0.7}])", "\"radius\" must be in [0, 0.5]"},
        {R"([{"kind": "ring", "radius": 0.3, "innerRadius": 0.4}])", "\"innerRadius\" must be"},
        {R"([{"kind": "polygon", "points": [[0, 0], [1, 0], [0.5, 0.2], [1, 1], [0, 1]]}])",
         "convex outline"},
        {R"([{"kind": "line", "from": [0, 0], "to": [1, 1], "width": 0}])", "\"width\" must be"},
        {R"([{"kind": "text", "text": "", "size": 0.5}])", "\"text\" must not be empty"},
        {R"([{"kind": "iris", "shade": 1}])", "shade"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        WriteSheet("Bad" + std::to_string(i), cases[i].first);
    }
    // Both sprites have empty shape lists, which leaves the repeated name as the only thing to
    // report. The second one, sprites[1], is blamed.
    folder.Write("assets/Twice.json", R"({"type": "SpriteSheet", "sprites": [
        {"name": "a", "shapes": []}, {"name": "a", "shapes": []}]})");
    Open();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        const std::string error = AssetLoadError("Bad" + std::to_string(i));
        // The index ties each error to its own file, so an error from another case cannot pass for
        // this one.
        EXPECT_THAT(error, HasSubstr("Bad" + std::to_string(i) + ".json"));
        EXPECT_THAT(error, HasSubstr("shapes[0]"));
        EXPECT_THAT(error, HasSubstr(cases[i].second));
    }
    EXPECT_THAT(AssetLoadError("Twice"), HasSubstr("sprites[1]: \"a\" is given twice"));
}

TEST_F(SpriteSheetTest, ShapesMapTheUnitSquareOntoTheRectangleTintedByTheImage) {
    WriteSheet("Sheet", R"([
        {"kind": "rect", "min": [0.5, 0], "max": [1, 0.5], "color": [1, 0.5, 1, 1]},
        {"kind": "circle", "center": [0.25, 0.75], "radius": 0.1, "color": [0, 1, 0, 0.5]}])");
    Open();
    const engine::Sprite* sprite = engine.Assets().Load<SpriteSheet>("Sheet").Find("it");
    ASSERT_NE(sprite, nullptr);
    engine::test::RecordingPainter painter;
    // The image starts at (100, 200) and is 200 wide and 100 high. The rect's min (0.5, 0) lands
    // at (100 + 0.5 * 200, 200) = (200, 200) and its max (1, 0.5) at (300, 250). Tinting
    // multiplies channel by channel, alpha too: (1, 0.5, 1, 1) becomes (0.5, 0.5, 1, 0.8), and the
    // circle's alpha is 0.5 * 0.8 = 0.4.
    sprite->Draw(painter, {{100, 200}, {200, 100}}, {0.5f, 1, 1, 0.8f});
    EXPECT_EQ(painter.BoundsOf({0.5f, 0.5f, 1, 0.8f}), (engine::Rect{{200, 200}, {100, 50}}));
    // The radius is a share of the shorter side, so the circle stays round on a wide image.
    const engine::Rect circle = painter.BoundsOf({0, 1, 0, 0.4f});
    // The radius is 0.1 * 100 = 10 pixels, so 20 across; taken from the width it would be 40. The
    // centre (0.25, 0.75) maps to (150, 275).
    EXPECT_NEAR(circle.size.x, 20, 0.5f);
    EXPECT_NEAR(circle.size.y, 20, 0.5f);
    EXPECT_NEAR(circle.Center().x, 150, 0.5f);
    EXPECT_NEAR(circle.Center().y, 275, 0.5f);
    // An unknown name gives null instead of an error, so callers have to check.
    EXPECT_EQ(engine.Assets().Load<SpriteSheet>("Sheet").Find("other"), nullptr);
}

TEST_F(SpriteSheetTest, AnIrisCoversTheWholeSurfaceBeyondTheCircleInTheImagesWidth) {
    WriteSheet("Sheet", R"([{"kind": "iris"}])");
    Open();
    engine::test::RecordingPainter painter({720, 1280});
    // The image's centre is (360, 640) and half its width is 100, which is the hole's radius.
    engine.Assets().Load<SpriteSheet>("Sheet").Find("it")->Draw(painter, {{260, 540}, {200, 200}},
                                                                {0, 0, 0, 1});
    const engine::Rect covered = painter.BoundsOf({0, 0, 0, 1});
    EXPECT_LE(covered.Min().x, 0);
    EXPECT_LE(covered.Min().y, 0);
    EXPECT_GE(covered.Max().x, 720);
    EXPECT_GE(covered.Max().y, 1280);
    // The bounds alone would also accept a solid rectangle. This loop shows that no vertex lies
    // inside the hole, with one pixel allowed for rounding.
    for (const engine::PaintVertex& vertex : painter.vertices) {
        EXPECT_GE(glm::length(vertex.position - glm::vec2(360, 640)), 99.0f);
    }
}

TEST(GameSpriteSheetTest, HasEverySpriteTheDataNamesAndTenDistinctDances) {
    engine::TypeRegistry types;
    types.RegisterAsset<SpriteSheet>("SpriteSheet");
    engine::Engine engine(std::make_unique<engine::MemoryPreferenceStore>());
    engine.Assets().SetSource(
        std::make_unique<engine::DataLoader>(DANCECLUB_SOURCE_DATA_DIR, types));
    const auto& sheet = engine.Assets().Load<SpriteSheet>(SpriteSheet::assetName);
    std::vector<std::string> names = {
        "question-mark", "dollar",       "button",        "dance-card",   "dance-selected",
        "lock",          "panel",        "settings-gear", "sparkle",      "switch-on",
        "switch-off",    "switch-track", "tab",           "tab-selected", "wipe-circle"};
    for (int dance = 1; dance <= 10; ++dance) {
        names.push_back("dance-" + std::to_string(dance));
    }
    std::set<std::string> outlines;
    for (const std::string& name : names) {
        const engine::Sprite* sprite = sheet.Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_FALSE(sprite->shapes.empty()) << name;
        // The card and the selection mark share the prefix but are not dances; counting them would
        // spoil the total of ten.
        if (name.starts_with("dance-") && name != "dance-card" && name != "dance-selected") {
            engine::test::RecordingPainter painter({160, 160});
            sprite->Draw(painter, {{0, 0}, {160, 160}}, {0, 0, 0, 1});
            std::string outline;
            for (const engine::PaintVertex& vertex : painter.vertices) {
                // Positions are cut to whole pixels at 160 by 160, so two icons count as different
                // only if a vertex differs after that cut. Colours play no part.
                outline += std::to_string(static_cast<int>(vertex.position.x)) + "," +
                           std::to_string(static_cast<int>(vertex.position.y)) + ";";
            }
            outlines.insert(outline);
        }
    }
    // The set drops repeats, so two dances with equal outlines would leave fewer than ten.
    EXPECT_EQ(outlines.size(), 10u) << "each dance has its own icon";
}

}  // namespace
