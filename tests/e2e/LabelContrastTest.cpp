// The earnings' "+$" labels read over every colour the club's floor can show: against
// each lit colour at its brightest and the room's dark ground, the label's fill or its
// outline stands out by a contrast ratio of 3:1 at the least (relative luminance, sRGB).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Reads the label template and the club scene straight from the source data folder and works out
// contrast from their numbers alone, with no game running. Component walks the object tree for the
// parts that hold colours, Rgb turns their JSON arrays into vectors, and Contrast compares the
// luminances of two of them. The test gathers the floor colours first, then holds the label's fill
// and outline against each.
json Read(const char* file) {
    std::ifstream in(std::string(DANCECLUB_SOURCE_DATA_DIR) + "/" + file);
    return json::parse(in);
}

glm::vec3 Rgb(const json& color) {
    return {color[0].get<float>(), color[1].get<float>(), color[2].get<float>()};
}

double Luminance(const glm::vec3& color) {
    const auto linear = [](double channel) {
        channel = std::clamp(channel, 0.0, 1.0);
        // Near black the sRGB curve is a straight line, above it a power curve; skipping this step
        // would weigh the encoded values instead of the light.
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.r) + 0.7152 * linear(color.g) + 0.0722 * linear(color.b);
}

double Contrast(const glm::vec3& a, const glm::vec3& b) {
    const double one = Luminance(a);
    const double two = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter: white against
    // black gives 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(one, two) + 0.05) / (std::min(one, two) + 0.05);
}

/// A component of `type` anywhere in the scene file's objects.
const json* Component(const json& object, const std::string& type) {
    if (object.contains("components")) {
        for (const json& component : object["components"]) {
            if (component["type"] == type) {
                return &component;
            }
        }
    }
    if (object.contains("children")) {
        for (const json& child : object["children"]) {
            if (const json* found = Component(child, type)) {
                return found;
            }
        }
    }
    // Null means neither this object nor its descendants have the type; a found pointer reaches
    // into the caller's JSON, which must outlive it.
    return nullptr;
}

TEST(LabelContrast, TheEarningsLabelReadsOverEveryFloorColour) {
    const json labelFile = Read("templates/CurrencyText.json");
    const json* label = Component(labelFile, "Text");
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->contains("color") && label->contains("outlineColor"));
    ASSERT_EQ((*label)["outlineColor"][3], 1) << "an opaque outline";
    const glm::vec3 fill = Rgb((*label)["color"]);
    const glm::vec3 outline = Rgb((*label)["outlineColor"]);

    const json club = Read("scenes/Levels/Club.json");
    std::vector<glm::vec3> floor;
    for (const json& root : club["objects"]) {
        if (const json* show = Component(root, "LightShow")) {
            for (const json& lit : (*show)["palette"]) {
                floor.push_back(Rgb(lit));
            }
        }
        if (const json* room = Component(root, "ClubRoom")) {
            floor.push_back(Rgb((*room)["groundColor"]));
        }
    }
    // An empty list would let the loop below pass without comparing anything.
    ASSERT_GE(floor.size(), 5u) << "the lit colours and the ground";
    for (const glm::vec3& under : floor) {
        // One of the two is enough: over a luminance of 0.5 a white fill reaches only 1.05 / 0.55
        // = 1.9, but a black outline 0.55 / 0.05 = 11.
        const double best = std::max(Contrast(fill, under), Contrast(outline, under));
        EXPECT_GE(best, 3.0) << under.r << ", " << under.g << ", " << under.b;
    }
    EXPECT_GE(Contrast(fill, outline), 7.0) << "the outline sets the figures apart";
}

}  // namespace
