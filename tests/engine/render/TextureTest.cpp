// Textures: a size in pixels that must be positive, and a source file.
#include "engine/render/Texture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/data/DataTestSupport.h"

namespace {

using engine::Texture;
using ::testing::HasSubstr;

// The size rule is checked on both ways to get a texture: the constructor, which throws
// std::invalid_argument, and a JSON asset, whose DataError must also name the file.
TEST(TextureTest, SizesMustBePositive) {
    const Texture texture(512, 256, "textures/sky.png");
    EXPECT_EQ(texture.Width(), 512);
    EXPECT_EQ(texture.Height(), 256);
    EXPECT_EQ(texture.Source(), "textures/sky.png");
    EXPECT_EQ(Texture(1, 1).Source(), "");
    // Each pair has one bad side and one good side, so a check of only the width or only the
    // height would miss half of them.
    for (const auto& [width, height] :
         std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {-4, 4}, {4, -4}}) {
        EXPECT_THROW(Texture(width, height), std::invalid_argument) << width << " x " << height;
    }
}

class TextureDataTest : public data_test::DataTest {
  protected:
    // The type has to be known before a test opens the data and loads a texture.
    TextureDataTest() { types.RegisterAsset<Texture>("Texture"); }
};

TEST_F(TextureDataTest, SizeAndSourceComeFromTheFileAndBadSizesAreRefused) {
    folder.Write("assets/Sky.json",
                 R"({"type": "Texture", "width": 64, "height": 32, "source": "sky.png"})");
    // The first entry leaves the height out and must fail with the same message as a zero or
    // negative one.
    const std::vector<std::string> bad = {
        R"({"type": "Texture", "width": 64})",
        R"({"type": "Texture", "width": 0, "height": 32})",
        R"({"type": "Texture", "width": 64, "height": -32})",
    };
    for (std::size_t i = 0; i < bad.size(); ++i) {
        folder.Write("assets/Bad" + std::to_string(i) + ".json", bad[i]);
    }
    Open();
    // Loads although bad files lie in the same folder: they fail only when they are asked for
    // themselves.
    const auto& sky = engine.Assets().Load<Texture>("Sky");
    EXPECT_EQ(sky.Width(), 64);
    EXPECT_EQ(sky.Height(), 32);
    EXPECT_EQ(sky.Source(), "sky.png");
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE(bad[i]);
        const std::string name = "Bad" + std::to_string(i);
        try {
            engine.Assets().Load(name);
            // Reached only when the load succeeds. Any exception other than DataError passes the
            // handler and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const engine::DataError& error) {
            EXPECT_THAT(error.what(), HasSubstr(name + ".json"));
            EXPECT_THAT(error.what(), HasSubstr("must both be positive"));
        }
    }
}

}  // namespace
