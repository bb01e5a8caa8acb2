// Materials: colour properties by name, set in code or read from a data file.
#include "engine/render/Material.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/engine/data/DataTestSupport.h"

namespace {

using engine::Material;
using ::testing::HasSubstr;

TEST(MaterialTest, ColoursAreKeptByExactName) {
    Material material;
    // A name that was never set reads as all zeros instead of failing, so HasColor is what tells a
    // missing colour from one set to transparent black.
    EXPECT_FALSE(material.HasColor("_TopColor"));
    EXPECT_EQ(material.GetColor("_TopColor"), glm::vec4(0.0f));

    material.SetColor("_TopColor", {1, 0, 0.5f, 1});
    material.SetColor("_BottomColor", {0, 0, 1, 1});
    // Setting a name again replaces its value: the half-opaque green is read back below, and
    // "_BottomColor" keeps its own.
    material.SetColor("_TopColor", {0, 1, 0, 0.5f});
    EXPECT_TRUE(material.HasColor("_TopColor"));
    EXPECT_EQ(material.GetColor("_TopColor"), glm::vec4(0, 1, 0, 0.5f));
    EXPECT_EQ(material.GetColor("_BottomColor"), glm::vec4(0, 0, 1, 1));
    // Only the case of one letter differs from the name that was set, and that is enough to miss
    // it.
    EXPECT_FALSE(material.HasColor("_topColor"));
    EXPECT_EQ(material.GetColor("_topColor"), glm::vec4(0.0f));
}

class MaterialDataTest : public data_test::DataTest {
  protected:
    // Runs before the test body, so the "type": "Material" in the files is already known when a
    // test loads them.
    MaterialDataTest() { types.RegisterAsset<Material>("Material"); }
};

TEST_F(MaterialDataTest, ColoursComeFromTheFile) {
    folder.Write("assets/Gradient.json", R"({"type": "Material", "colors": [
        {"name": "_TopColor", "color": [1, 0.2, 0.6, 1]},
        {"name": "_BottomColor", "color": [0.1, 0, 0.3, 1]}]})");
    // A file without "colors" is valid and loads as a material that holds no colour.
    folder.Write("assets/Plain.json", R"({"type": "Material"})");
    Open();
    const Material& material = engine.Assets().Load<Material>("Gradient");
    EXPECT_EQ(material.GetColor("_TopColor"), glm::vec4(1, 0.2f, 0.6f, 1));
    EXPECT_EQ(material.GetColor("_BottomColor"), glm::vec4(0.1f, 0, 0.3f, 1));
    EXPECT_FALSE(engine.Assets().Load<Material>("Plain").HasColor("_TopColor"));
}

TEST_F(MaterialDataTest, UnnamedOrRepeatedColoursAreDataErrors) {
    // Each pair is a file's content and a part of the error it must cause. Indexes count from 0,
    // so the repeat in the third entry is reported as colors[2]. The last case gives three numbers
    // where a colour takes four.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"type": "Material", "colors": [{"color": [1, 1, 1, 1]}]})", "colors[0]: no name"},
        {R"({"type": "Material", "colors": [{"name": "_TopColor"}, {"name": "_BottomColor"},
            {"name": "_TopColor"}]})",
         "colors[2]: \"_TopColor\" is given twice"},
        {R"({"type": "Material", "colors": [{"name": "_TopColor", "color": [1, 1, 1]}]})",
         "expected"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        folder.Write("assets/Bad" + std::to_string(i) + ".json", cases[i].first);
    }
    Open();
    // The errors are expected from loading each asset by name, not from Open, so one bad file does
    // not hide the next.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].first);
        const std::string error = AssetLoadError("Bad" + std::to_string(i));
        EXPECT_THAT(error, HasSubstr("Bad" + std::to_string(i) + ".json"));
        EXPECT_THAT(error, HasSubstr(cases[i].second));
    }
}

}  // namespace
