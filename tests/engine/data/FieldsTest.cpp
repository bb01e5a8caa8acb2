// Field binding: every kind of field read from a scene file, references resolved after
// the whole file is built, and one error line naming file, object and field for each
// kind of mistake.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "tests/engine/data/DataTestSupport.h"

namespace data_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Loads small JSON scenes through the DataTest fixture and checks either the objects that were
// built or the exact text of the DataError. The text below sets each field of Everything and feeds
// the success test, while a table of broken snippets feeds one parameterized test. Two more tests
// cover errors inside a referenced asset and broken JSON syntax. Support files must be written
// before LoadText or LoadError runs, because both open the folder and the loader indexes what is
// there at that moment.
constexpr std::string_view everyKind = R"({
  "objects": [
    {
      "name": "Hub",
      "position": [1, 2, 3],
      "rotation": [0, 30, 0],
      "scale": [2, 2, 2],
      "components": [
        {
          "type": "Everything",
          "flag": true,
          "count": -2147483648,
          "speed": 1.5,
          "precise": 0.1,
          "label": "disco \"ball\"",
          "size": [1, 2],
          "offset": [0.5, -1, 1e3],
          "tint": [1, 0, 0, 1],
          "mood": "Wild",
          "palette": { "$asset": "Warm" },
          "spawn": { "$template": "Dancer" },
          "target": { "$object": "Later" },
          "anchor": { "$object": "Hub/Spot" },
          "counts": [3, 1, 2],
          "moves": [{ "name": "spin", "beats": 4 }, { "name": "dip", "mood": "Wild" }],
          "group": [{ "$object": "Hub" }, null, { "$object": "Later" }],
          "lead": { "name": "step", "beats": 8, "mood": "Calm" },
          "maybe": 7
        },
        { "type": "Everything", "enabled": false, "palette": null, "maybe": null }
      ],
      "children": [
        { "name": "Spot", "active": false, "components": [{ "type": "Marker", "id": 7 }] }
      ]
    },
    { "name": "Later", "components": [{ "type": "Marker", "id": 9 }] }
  ]
})";

class FieldsTest : public DataTest {
  protected:
    // Writes the files that scenes refer to by name; the name is the file name without its
    // extension, so assets/Warm.json is asked for as "Warm". No file is called "Missing", which
    // the dangling cases depend on.
    void WriteSupport() {
        folder.Write("assets/Warm.json", R"({"type": "Palette", "title": "warm"})");
        // An asset that exists but is not a Palette, so the AssetOfAnotherType case fails on the
        // type and not on the name.
        folder.Write("assets/Stick.json", R"({"type": "Sticker"})");
        folder.Write("templates/Dancer.json", R"({"name": "Dancer"})");
    }
};

TEST_F(FieldsTest, EveryKindOfFieldIsSetFromTheFile) {
    WriteSupport();
    engine::Scene& scene = LoadText("Club", everyKind);
    engine::SceneObject& hub = *scene.Find("Hub");
    // Stops the test here if the count is wrong, since both components are fetched by index below.
    ASSERT_EQ(hub.ComponentCount(), 2u);
    // Components keep their order in the file. The cast to a reference throws std::bad_cast on
    // another type, so the test fails instead of reading the wrong object.
    const auto& all = dynamic_cast<Everything&>(hub.GetComponentAt(0));
    EXPECT_TRUE(all.flag);
    // The lowest 32-bit integer, spelled as a subtraction because 2147483648 does not fit an int
    // before the minus is applied. The IntBelowRange case tries the value one lower.
    EXPECT_EQ(all.count, -2147483647 - 1);
    EXPECT_EQ(all.speed, 1.5f);
    // 0.1 has no exact binary form, so this holds only if the number never passes through a float
    // on its way; 0.1f widened to double is a different value.
    EXPECT_EQ(all.precise, 0.1);
    EXPECT_EQ(all.label, "disco \"ball\"");
    EXPECT_EQ(all.size, glm::vec2(1, 2));
    EXPECT_EQ(all.offset, glm::vec3(0.5f, -1, 1000));
    EXPECT_EQ(all.tint, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(all.mood, Mood::Wild);
    // Guards the dereference on the next lines, as a null pointer would crash the whole test
    // program.
    ASSERT_NE(all.palette, nullptr);
    EXPECT_EQ(all.palette->title, "warm");
    // Compares addresses, so a second Palette with the same content would fail.
    EXPECT_EQ(all.palette, &engine.Assets().Load<Palette>("Warm")) << "shared, loaded once";
    ASSERT_NE(all.spawn, nullptr);
    EXPECT_EQ(all.spawn->GetName(), "Dancer");
    // The file names only an object, but the field is a Ref to Marker, so binding has to pick that
    // component on the object.
    EXPECT_EQ(all.target.Get(), scene.Find("Later")->GetComponent<Marker>())
        << "a reference to an object built later";
    EXPECT_EQ(all.target->id, 9);
    // The path runs from a root object to its child, with a slash between. This field refers to
    // the object itself, not to a component on it.
    EXPECT_EQ(all.anchor.Get(), scene.Find("Hub/Spot")) << "an inactive object can be named";
    EXPECT_THAT(all.counts, ElementsAre(3, 1, 2));
    ASSERT_EQ(all.moves.size(), 2u);
    EXPECT_EQ(all.moves[0].name, "spin");
    EXPECT_EQ(all.moves[0].beats, 4);
    EXPECT_EQ(all.moves[1].mood, Mood::Wild);
    EXPECT_EQ(all.moves[1].beats, 0) << "a missing field keeps its default";
    ASSERT_EQ(all.group.size(), 3u);
    EXPECT_EQ(all.group[0].Get(), &hub);
    // A null item keeps its place as an empty reference, which is why the array still has three
    // entries and "Later" stays at index 2.
    EXPECT_FALSE(all.group[1]);
    EXPECT_EQ(all.group[2].Get(), scene.Find("Later"));
    EXPECT_EQ(all.lead.beats, 8);
    // Comparing an optional with a plain int is true only when it holds that value, so an empty
    // one fails here too.
    EXPECT_EQ(all.maybe, 7);

    // The second component gives null for a pointer and for an optional; both must be accepted and
    // leave the field empty.
    const auto& plain = dynamic_cast<Everything&>(hub.GetComponentAt(1));
    EXPECT_FALSE(plain.IsEnabled());
    EXPECT_EQ(plain.palette, nullptr);
    EXPECT_FALSE(plain.maybe.has_value());

    EXPECT_EQ(hub.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    // The angle may differ by up to 0.001 for rounding, while position and scale must match
    // exactly.
    EXPECT_NEAR(hub.GetTransform().LocalEulerAngles().y, 30.0f, 1e-3f);
    EXPECT_EQ(hub.GetTransform().LocalScale(), glm::vec3(2, 2, 2));
    EXPECT_FALSE(scene.Find("Hub/Spot")->IsActiveSelf());
    // The file holds two markers, on Spot and on Later, and only the one on Later has run its
    // hook. The counter is static and shared by all tests, so the fixture's constructor sets it
    // back to 0.
    EXPECT_EQ(Marker::created, 1) << "the inactive Spot's marker waits";
}

// One row of the table. The pointers refer to string literals, which live for the whole program,
// so rows can be copied freely.
struct ErrorCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    /// The components of the object "Hub", or (when `whole`) the whole file.
    const char* json;
    // Compared as a whole, so a change to the loader's wording has to be made here as well.
    const char* expected;
    // Last and false by default, so that only rows replacing the whole file need to give it.
    bool whole = false;
};

// FieldsTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FieldErrorTest : public FieldsTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(FieldErrorTest, FailsWithOneLineNamingFileObjectAndField) {
    WriteSupport();
    const ErrorCase& c = GetParam();
    // Wraps a snippet as the component list of "Hub" and adds a child "Kid" and a second root
    // "Later", so that rows can refer to "Hub/Kid" or "Later". "Later" has no components, which
    // the ObjectWithoutThatComponent row needs.
    const std::string text =
        c.whole ? std::string(c.json)
                : std::string(R"({"objects": [{"name": "Hub", "components": [)") + c.json +
                      R"(], "children": [{"name": "Kid"}]}, {"name": "Later"}]})";
    // LoadError returns an empty string when nothing is thrown, so a load that wrongly succeeds
    // fails the comparison below.
    const std::string message = LoadError("Bad", text);
    EXPECT_EQ(message, c.expected);
    // A scene that fails partway must not stay behind among the loaded ones.
    EXPECT_EQ(engine.Scenes().LoadedCount(), 0u);
    EXPECT_EQ(Marker::created, 0) << "nothing of a failed load runs";
}

// A field path starts with the component type, then adds names and indexes: the second move's
// beats is "Everything.moves[1].beats". Fields of the object itself stand alone, as in "active",
// and errors outside any object name only the file. The limits are probed just past the edge:
// 2147483648 and -2147483649 are one beyond a 32-bit int, and 1e39 fits a double but exceeds the
// largest float, about 3.4e38. The lambda at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FieldErrorTest,
    ::testing::Values(
        ErrorCase{"UnknownType", R"({"type": "Nope"})",
                  R"(scenes/Bad.json: object "Hub": unknown component type "Nope")"},
        ErrorCase{"ComponentWithoutType", R"({"id": 1})",
                  R"(scenes/Bad.json: object "Hub": a component needs a "type" string)"},
        ErrorCase{"UnknownField", R"({"type": "Marker", "idd": 1})",
                  R"(scenes/Bad.json: object "Hub": field "Marker": unknown field "idd")"},
        ErrorCase{"StringForInt", R"({"type": "Marker", "id": "3"})",
                  R"(scenes/Bad.json: object "Hub": field "Marker.id": expected an integer)"},
        ErrorCase{"FractionForInt", R"({"type": "Marker", "id": 1.5})",
                  R"(scenes/Bad.json: object "Hub": field "Marker.id": expected an integer)"},
        ErrorCase{"IntAboveRange", R"({"type": "Marker", "id": 2147483648})",
                  R"(scenes/Bad.json: object "Hub": field "Marker.id": expected a 32-bit integer)"},
        ErrorCase{"IntBelowRange", R"({"type": "Marker", "id": -2147483649})",
                  R"(scenes/Bad.json: object "Hub": field "Marker.id": expected a 32-bit integer)"},
        ErrorCase{
            "NumberForBool", R"({"type": "Everything", "flag": 1})",
            R"(scenes/Bad.json: object "Hub": field "Everything.flag": expected true or false)"},
        ErrorCase{
            "FloatOutOfRange", R"({"type": "Everything", "speed": 1e39})",
            R"(scenes/Bad.json: object "Hub": field "Everything.speed": expected a number in float range)"},
        ErrorCase{
            "ShortVector", R"({"type": "Everything", "offset": [1, 2]})",
            R"(scenes/Bad.json: object "Hub": field "Everything.offset": expected an array of 3 numbers)"},
        ErrorCase{
            "VectorOutOfFloatRange", R"({"type": "Everything", "offset": [0, 1e39, 0]})",
            R"(scenes/Bad.json: object "Hub": field "Everything.offset": expected an array of 3 numbers in float range)"},
        ErrorCase{
            "UnknownEnumerator", R"({"type": "Everything", "mood": "Sleepy"})",
            R"(scenes/Bad.json: object "Hub": field "Everything.mood": unknown enumerator "Sleepy" (expected Calm, Wild))"},
        ErrorCase{
            "NumberForEnumerator", R"({"type": "Everything", "mood": 1})",
            R"(scenes/Bad.json: object "Hub": field "Everything.mood": expected an enumerator name (Calm, Wild))"},
        ErrorCase{
            "NestedArrayItem",
            R"({"type": "Everything", "moves": [{"name": "a"}, {"beats": "x"}]})",
            R"(scenes/Bad.json: object "Hub": field "Everything.moves[1].beats": expected an integer)"},
        ErrorCase{
            "NestedUnknownField", R"({"type": "Everything", "lead": {"bogus": 1}})",
            R"(scenes/Bad.json: object "Hub": field "Everything.lead": unknown field "bogus")"},
        ErrorCase{"ArrayForRecord", R"({"type": "Everything", "lead": []})",
                  R"(scenes/Bad.json: object "Hub": field "Everything.lead": expected an object)"},
        ErrorCase{
            "DanglingObject", R"({"type": "Everything", "target": {"$object": "Missing"}})",
            R"(scenes/Bad.json: object "Hub": field "Everything.target": no object at "Missing")"},
        ErrorCase{
            "DanglingObjectInArray",
            R"({"type": "Everything", "group": [{"$object": "Hub/Kid"}, {"$object": "Hub/Nope"}]})",
            R"(scenes/Bad.json: object "Hub": field "Everything.group[1]": no object at "Hub/Nope")"},
        ErrorCase{
            "ObjectWithoutThatComponent",
            R"({"type": "Everything", "target": {"$object": "Later"}})",
            R"(scenes/Bad.json: object "Hub": field "Everything.target": object "Later" has no data_test::Marker)"},
        ErrorCase{
            "MisspeltReference", R"({"type": "Everything", "anchor": {"$obj": "Hub"}})",
            R"(scenes/Bad.json: object "Hub": field "Everything.anchor": expected {"$object": "Name"})"},
        ErrorCase{
            "DanglingAsset", R"({"type": "Everything", "palette": {"$asset": "Missing"}})",
            R"(scenes/Bad.json: object "Hub": field "Everything.palette": no asset named "Missing")"},
        ErrorCase{
            "AssetOfAnotherType", R"({"type": "Everything", "palette": {"$asset": "Stick"}})",
            R"(scenes/Bad.json: object "Hub": field "Everything.palette": asset "Stick" is not a data_test::Palette)"},
        ErrorCase{
            "DanglingTemplate", R"({"type": "Everything", "spawn": {"$template": "Missing"}})",
            R"(scenes/Bad.json: object "Hub": field "Everything.spawn": no template named "Missing")"},
        ErrorCase{
            "ErrorInAChild",
            R"({"objects": [{"name": "Hub", "children": [{"name": "Kid", "components": [{"type": "Marker", "id": true}]}]}]})",
            R"(scenes/Bad.json: object "Hub/Kid": field "Marker.id": expected an integer)", true},
        ErrorCase{"UnknownObjectKey", R"({"objects": [{"name": "Hub", "colour": "red"}]})",
                  R"(scenes/Bad.json: object "Hub": unknown object key "colour")", true},
        ErrorCase{"WrongPoseKind", R"({"objects": [{"name": "Hub", "active": "yes"}]})",
                  R"(scenes/Bad.json: object "Hub": field "active": expected true or false)", true},
        ErrorCase{"ObjectWithoutName", R"({"objects": [{"components": []}]})",
                  R"(scenes/Bad.json: an object needs a "name" string)", true},
        ErrorCase{"UnknownTopLevelKey", R"({"objects": [], "lights": []})",
                  R"(scenes/Bad.json: unknown field "lights")", true},
        ErrorCase{"NoObjects", R"({})", R"(scenes/Bad.json: expected an array "objects")", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Binding the palette field loads the asset, so the asset's own error surfaces while the scene is
// being read and must be reported inside the scene's message.
TEST_F(FieldsTest, AnErrorInAReferencedAssetNamesBothPlaces) {
    folder.Write("assets/Broken.json", R"({"type": "Palette", "title": 5})");
    const std::string message = LoadError("Bad", R"({"objects": [{"name": "Hub", "components": [
            {"type": "Everything", "palette": {"$asset": "Broken"}}]}]})");
    EXPECT_THAT(message,
                StartsWith(R"(scenes/Bad.json: object "Hub": field "Everything.palette": )"));
    // Inside an asset file the path has no type in front: it is "title", not "Palette.title".
    EXPECT_THAT(
        message,
        HasSubstr(R"(assets/Broken.json: object "Broken": field "title": expected a string)"));
}

TEST_F(FieldsTest, MalformedJsonNamesTheFileAndThePlace) {
    const std::string message = LoadError("Bad", "{\"objects\": [\n  {\"name\": \"Hub\",,}\n]}");
    EXPECT_THAT(message, StartsWith("scenes/Bad.json: not valid JSON: parse error"));
    EXPECT_THAT(message, HasSubstr("line 2"));
    // The message must stay on one line even though the input spans three.
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace data_test
