// The data folder: scenes by name and path, templates built fresh for every copy with
// their internal references, assets loaded once and shared, resource folders, name
// clashes, whole-folder validation and the file limits.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/data/DataLoader.h"
#include "engine/data/JsonFile.h"
#include "engine/runtime/DataCheck.h"
#include "tests/engine/data/DataTestSupport.h"

namespace data_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Writes JSON files into a data folder, opens or validates it, and checks what gets built or the
// exact error text. Scenes and templates are built anew for each use, while an asset is loaded
// once and then shared by all who refer to it. Limits on size, nesting, entries and objects are
// tried at the last accepted value and one step or more beyond it. The Dancer template below
// refers to itself, to its child and to an asset, so its copies show which links are remade and
// which are shared.
constexpr std::string_view dancerTemplate = R"({
  "name": "Dancer",
  "components": [{
    "type": "Everything",
    "target": { "$object": "Dancer/Shoes" },
    "anchor": { "$object": "Dancer" },
    "palette": { "$asset": "Warm" }
  }],
  "children": [{ "name": "Shoes", "components": [{ "type": "Marker", "id": 3 }] }]
})";

/// The message of the DataError `action` throws, or "no error".
template <class Action>
std::string DataErrorOf(Action&& action) {
    // Only DataError is turned into text. An exception of another type escapes and fails the test.
    // The fixed "no error" lets tables list good and bad input side by side.
    try {
        action();
    } catch (const engine::DataError& error) {
        return error.what();
    }
    return "no error";
}

class DataLoaderTest : public DataTest {};

TEST_F(DataLoaderTest, ScenesLoadByNameOrPathAndWakeOnlyOnceLoaded) {
    folder.Write("scenes/Levels/Club.json",
                 R"({"objects": [{"name": "Door", "components": [{"type": "Marker"}]}]})");
    Open();
    ASSERT_TRUE(engine.Scenes().IsRegistered("Club"));
    ASSERT_TRUE(engine.Scenes().IsRegistered("scenes/Levels/Club.json"));
    // The file lies in a subfolder, yet its name is just "Club": the folder is part of the path
    // only. One Marker created by now shows that opening the folder built nothing.
    engine::Scene& scene = engine.Scenes().LoadScene("scenes/Levels/Club.json");
    EXPECT_EQ(scene.GetName(), "Club");
    EXPECT_EQ(scene.GetPath(), "scenes/Levels/Club.json");
    EXPECT_EQ(Marker::created, 1);

    engine.Scenes().LoadScene("Club", engine::LoadSceneMode::Additive);
    EXPECT_EQ(Marker::created, 2) << "each load builds the file afresh";
}

TEST_F(DataLoaderTest, TemplateCopiesAreIndependentAndReferToThemselves) {
    folder.Write("assets/Warm.json", R"({"type": "Palette", "title": "warm"})");
    folder.Write("templates/Dancer.json", dancerTemplate);
    // The copies need an active scene to go into, and Floor serves as the parent of the second
    // one.
    LoadText("Floor", R"({"objects": [{"name": "Floor"}]})");
    const engine::Template& dancer = loader->GetTemplate("Dancer", engine.Assets());
    EXPECT_EQ(&dancer, &loader->GetTemplate("Dancer", engine.Assets())) << "read once";

    engine::SceneObject& first = engine.Instantiate(dancer);
    // This copy sits under Floor, so "Dancer" is not a root of the scene. Its references must be
    // resolved within the copy, or they would miss or find the first one.
    engine::SceneObject& second =
        engine.Instantiate(dancer, engine.Scenes().GetActiveScene()->Find("Floor"));
    auto& one = *first.GetComponent<Everything>();
    auto& two = *second.GetComponent<Everything>();
    EXPECT_EQ(one.anchor.Get(), &first);
    EXPECT_EQ(two.anchor.Get(), &second);
    EXPECT_EQ(one.target.Get(), first.Find("Shoes")->GetComponent<Marker>());
    EXPECT_EQ(two.target.Get(), second.Find("Shoes")->GetComponent<Marker>());
    EXPECT_NE(one.target.Get(), two.target.Get());
    EXPECT_EQ(one.palette, two.palette) << "assets are shared, not copied";
    EXPECT_EQ(one.palette->loads, 1);
    EXPECT_EQ(Marker::created, 2);

    // Changing the second copy must leave both the first copy and the template at 3. The fresh
    // copy below proves the latter.
    two.target->id = 99;
    EXPECT_EQ(one.target->id, 3);
    EXPECT_EQ(engine.Instantiate(dancer).Find("Shoes")->GetComponent<Marker>()->id, 3);
}

TEST_F(DataLoaderTest, ABrokenTemplateFailsWhenBuiltNamingItsFile) {
    folder.Write("templates/Dancer.json", R"({"name": "Dancer", "components": [
        {"type": "Everything", "target": {"$object": "Dancer/Hat"}}]})");
    LoadText("Floor", R"({"objects": [{"name": "Floor"}]})");
    // Fetching the template succeeds even though "Dancer/Hat" does not exist. The reference is
    // resolved, and the error raised, when a copy is built.
    const engine::Template& dancer = loader->GetTemplate("Dancer", engine.Assets());
    EXPECT_EQ(
        DataErrorOf([&] { engine.Instantiate(dancer); }),
        R"(templates/Dancer.json: object "Dancer": field "Everything.target": no object at "Dancer/Hat")");
    // Floor is still the only root, so the failed copy left nothing behind in the scene.
    EXPECT_EQ(engine.Scenes().GetActiveScene()->RootCount(), 1u);
    EXPECT_EQ(Marker::created, 0);
}

TEST_F(DataLoaderTest, AssetsLoadOnceReferEachOtherAndFillResourceFolders) {
    folder.Write("assets/Warm.json",
                 R"({"type": "Palette", "title": "warm", "next": {"$asset": "Cold"}})");
    folder.Write(
        "assets/Cold.json",
        R"({"type": "Palette", "title": "cold", "next": {"$asset": "Warm"}, "weights": [0.5, 2]})");
    folder.Write("resources/Moods/B.json", R"({"type": "Palette", "title": "b"})");
    folder.Write("resources/Moods/A.json", R"({"type": "Palette", "title": "a"})");
    folder.Write("resources/Moods/S.json", R"({"type": "Sticker"})");
    folder.Write("resources/Other/C.json", R"({"type": "Palette", "title": "c"})");
    Open();

    // Warm and Cold refer to each other. While Cold is being loaded, its link must get the Warm
    // already in progress, since starting Warm again would never end. The one load counted for
    // Warm confirms this.
    Palette& warm = engine.Assets().Load<Palette>("Warm");
    ASSERT_NE(warm.next, nullptr);
    EXPECT_EQ(warm.next->title, "cold");
    EXPECT_EQ(warm.next->next, &warm);
    EXPECT_THAT(warm.next->weights, ElementsAre(0.5f, 2.0f));
    EXPECT_EQ(warm.loads, 1);
    EXPECT_EQ(&engine.Assets().Load<Palette>("Cold"), warm.next);
    // The asset exists but is a Palette, so asking for it as a Sticker is an error.
    EXPECT_THROW(engine.Assets().Load<Sticker>("Warm"), engine::DataError);

    std::vector<std::string> titles;
    // B.json was written first, yet A comes first, so the order does not follow the writing. The
    // Sticker in the same folder is left out of the result because of its type.
    for (Palette* palette : engine.Assets().LoadAll<Palette>("Moods")) {
        titles.push_back(palette->title);
    }
    EXPECT_THAT(titles, ElementsAre("a", "b"));
    // Find reports only what is already loaded and does not load anything itself. S is found
    // because LoadAll loads the whole folder and only then picks by type.
    EXPECT_EQ(engine.Assets().Find("C"), nullptr) << "another folder is not loaded";
    EXPECT_NE(engine.Assets().Find("S"), nullptr);
}

TEST_F(DataLoaderTest, ABrokenAssetStaysBrokenOnTheNextRequest) {
    folder.Write("assets/Warm.json",
                 R"({"type": "Palette", "title": "warm", "next": {"$asset": "Cold"}})");
    folder.Write("assets/Cold.json",
                 R"({"type": "Palette", "title": 5, "next": {"$asset": "Warm"}})");
    Open();
    // Cold fails because its title is a number, and Warm fails because it needs Cold. The second
    // round shows that the first left no half-filled asset behind that a later request could
    // receive.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(engine.Assets().Load("Warm"), engine::DataError) << "attempt " << attempt;
        EXPECT_THROW(engine.Assets().Load("Cold"), engine::DataError) << "attempt " << attempt;
    }
    EXPECT_EQ(engine.Assets().Find("Warm"), nullptr);
    EXPECT_EQ(engine.Assets().Find("Cold"), nullptr);
}

TEST_F(DataLoaderTest, NamesClashAcrossAssetsAndResources) {
    folder.Write("assets/Dup.json", R"({"type": "Sticker"})");
    folder.Write("resources/Stuff/Dup.json", R"({"type": "Sticker"})");
    // Assets and resources share one set of names, and subfolders do not separate them. The clash
    // is reported on opening, before either file is requested.
    EXPECT_EQ(DataErrorOf([&] { Open(); }),
              R"(resources/Stuff/Dup.json: name "Dup" is already used by assets/Dup.json)");
    EXPECT_THAT(DataErrorOf([&] { engine::DataLoader(folder.Root() / "missing", types); }),
                HasSubstr("missing: data folder not found"));
}

TEST_F(DataLoaderTest, ValidationBuildsEverythingWithoutRunningHooks) {
    folder.Write("assets/Warm.json", R"({"type": "Palette"})");
    folder.Write("templates/Dancer.json", dancerTemplate);
    folder.Write("scenes/Club.json", R"({"objects": [{"name": "Hub", "components": [
        {"type": "Marker"}, {"type": "Everything", "spawn": {"$template": "Dancer"}}]}]})");
    // The scene and the template it spawns both hold a Marker, so a count still at 0 afterwards
    // shows that no hook ran for either.
    EXPECT_NO_THROW(engine::ValidateDataFolder(folder.Root(), types));
    EXPECT_EQ(Marker::created, 0);
    // The check builds on an engine of its own: the one in use has loaded nothing.
    EXPECT_EQ(engine.Assets().Find("Warm"), nullptr);

    // Nothing refers to this template, so it is found only because validation goes through the
    // files themselves and does not just follow links from scenes.
    folder.Write("templates/Broken.json",
                 R"({"name": "Broken", "components": [{"type": "Gone"}]})");
    EXPECT_EQ(DataErrorOf([&] { engine::ValidateDataFolder(folder.Root(), types); }),
              R"(templates/Broken.json: object "Broken": unknown component type "Gone")");
}

// Nested(2) gives "[[]]", so the argument is exactly the depth of the text. It must not be
// negative, because it is used as a string length.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonFileTest, DepthIsLimitedBeforeParsing) {
    EXPECT_NO_THROW(engine::ParseJson(Nested(engine::JsonLimits::maxDepth), "f.json"));
    EXPECT_EQ(
        DataErrorOf([] { engine::ParseJson(Nested(engine::JsonLimits::maxDepth + 1), "f.json"); }),
        "f.json: nested deeper than 64 levels");
    // Brackets inside strings, escaped quotes included, do not count.
    const std::string inString = "[\"\\\"" + std::string(100, '[') + "\"]";
    // The text starts with an escaped quote followed by 100 brackets. If that quote were taken as
    // the end of the string, the brackets would count and pass the limit of 64.
    EXPECT_NO_THROW(engine::ParseJson(inString, "f.json"));
    // A string ending in an escaped backslash ends at the next quote: what follows counts.
    const std::string afterBackslashes = "[\"a\\\\\"," + Nested(engine::JsonLimits::maxDepth) + "]";
    // The outer array is one level and the nested part 64 more, which makes 65. A scan that took
    // the closing quote for an escaped one would miss them all.
    EXPECT_EQ(DataErrorOf([&] { engine::ParseJson(afterBackslashes, "f.json"); }),
              "f.json: nested deeper than 64 levels");
    // Deep nesting made of objects counts the same.
    std::string objects;
    // Running up to and including maxDepth opens 65 objects, one too many. The closing braces
    // below match that number.
    for (int i = 0; i <= engine::JsonLimits::maxDepth; ++i) {
        objects += "{\"a\":";
    }
    objects += "1" + std::string(engine::JsonLimits::maxDepth + 1, '}');
    EXPECT_THROW(engine::ParseJson(objects, "f.json"), engine::DataError);
}

TEST(JsonFileTest, SizeIsLimitedBeforeReading) {
    DataFolder folder;
    std::string atLimit(engine::JsonLimits::maxBytes, ' ');
    // Spaces after a JSON value are allowed, so this is a valid empty object of exactly the
    // largest size. One more space changes the size and nothing else.
    atLimit.replace(0, 2, "{}");
    folder.Write("at.json", atLimit);
    EXPECT_NO_THROW(engine::ReadJsonFile(folder.Root() / "at.json", "at.json"));
    folder.Write("over.json", atLimit + " ");
    EXPECT_EQ(DataErrorOf([&] { engine::ReadJsonFile(folder.Root() / "over.json", "over.json"); }),
              "over.json: file is larger than 4194304 bytes");
    // Text that never was a file has the same limit and gets the same wording, with the given name
    // in front.
    EXPECT_EQ(DataErrorOf([&] { engine::ParseJson(atLimit + " ", "text"); }),
              "text: file is larger than 4194304 bytes");
    EXPECT_THAT(
        DataErrorOf([&] { engine::ReadJsonFile(folder.Root() / "none.json", "none.json"); }),
        HasSubstr("none.json: cannot read file"));
}

TEST_F(DataLoaderTest, ASceneFileOverTheLimitsFailsToLoadNamingIt) {
    const std::string deep =
        R"({"objects": [{"name": "Hub", "components": [{"type": "Everything", "counts": )" +
        Nested(70) + "}]}]}";
    // The 70 inner brackets alone pass the limit. The message names the file but no object or
    // field, because the check comes before parsing.
    EXPECT_EQ(LoadError("Deep", deep), "scenes/Deep.json: nested deeper than 64 levels");
    EXPECT_EQ(engine.Scenes().LoadedCount(), 0u);
}

/// `count` entries "x" joined by commas.
std::string Entries(std::size_t count, const std::string& entry) {
    // Entries(3, "0") gives "0,0,0", with one comma fewer than entries. A count of 0 gives an
    // empty string, which still makes a valid empty array once put in brackets.
    std::string joined;
    for (std::size_t i = 0; i < count; ++i) {
        joined += (i == 0 ? "" : ",") + entry;
    }
    return joined;
}

TEST(JsonFileTest, ANumberBeyondTheRangeOfADoubleIsAnErrorNamingTheFile) {
    // The largest double is about 1.8e308, so -1e309 does not fit. It must be an error and not
    // quietly become infinity.
    EXPECT_EQ(DataErrorOf([] { engine::ParseJson(R"({"a": [1, -1e309]})", "f.json"); }),
              "f.json: not valid JSON: number overflow parsing '-1e309'");
    // The text has three characters, so the parser reports the end of input at column 4. The test
    // pins the parser's own wording, so a change there shows up here.
    EXPECT_EQ(DataErrorOf([] { engine::ParseJson("[1,", "f.json"); }),
              "f.json: not valid JSON: parse error at line 1, column 4: syntax error while "
              "parsing value - unexpected end of input; expected '[', '{', or a literal");
}

TEST(JsonFileTest, EntriesOfOneArrayOrObjectAreLimitedBeforeParsing) {
    const std::size_t entries = engine::JsonLimits::maxArrayEntries;
    const std::size_t members = engine::JsonLimits::maxObjectMembers;
    std::string atMemberLimit;
    // The names k0, k1 and so on are all different, so repeated names play no part in the count.
    for (std::size_t i = 0; i < members; ++i) {
        atMemberLimit += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":1";
    }
    const std::string overMemberLimit = atMemberLimit + ",\"one more\":1";
    struct Case {
        std::string text;
        std::string error;
    };
    // In the nested case each inner array holds exactly 5000 entries, together 10000, and passes
    // because they are not added up. The strings in the second one hold two commas each, which
    // would break the limit if counted. The empty array has to count as zero entries although it
    // has brackets.
    const Case cases[] = {
        {"[" + Entries(entries, "0") + "]", "no error"},
        {"[" + Entries(entries + 1, "0") + "]", "f.json: an array holds more than 5000 entries"},
        // Nested arrays count for themselves; commas inside strings count for nothing.
        {"[[" + Entries(entries, "0") + "],[" + Entries(entries, "\",,\"") + "]]", "no error"},
        {"{\"a\":[" + Entries(entries + 1, "{}") + "]}",
         "f.json: an array holds more than 5000 entries"},
        {"{" + atMemberLimit + "}", "no error"},
        {"{" + overMemberLimit + "}", "f.json: an object holds more than 1000 members"},
        {"[]", "no error"},
        {"[{}]", "no error"},
    };
    for (const Case& c : cases) {
        // The texts run to thousands of characters, so a failure prints only the first 40, enough
        // to tell the cases apart.
        EXPECT_EQ(DataErrorOf([&] { engine::ParseJson(c.text, "f.json"); }), c.error)
            << c.text.substr(0, 40);
    }
}

/// A scene of `roots` objects with `children` children each.
std::string Crowd(std::size_t roots, std::size_t children) {
    // A crowd has roots * (1 + children) objects, so Crowd(10, 9) describes 100. Names repeat
    // freely among siblings.
    const std::string child = R"({"name": "c"})";
    const std::string root = R"({"name": "r", "children": [)" + Entries(children, child) + "]}";
    return R"({"objects": [)" + Entries(roots, root) + "]}";
}

TEST_F(DataLoaderTest, AFileDescribesAtMostTheLimitOfObjectsChildrenIncluded) {
    // 50 roots of 99 children: 5000 objects.
    EXPECT_EQ(LoadError("AtLimit", Crowd(50, 99)), "");
    // 50 * 101 makes 5050 objects. No single array holds more than 100 entries, so the limit that
    // trips is the one on objects and not the one on array entries.
    EXPECT_EQ(LoadError("OverLimit", Crowd(50, 100)),
              "scenes/OverLimit.json: more than 5000 objects");
    // The 5000 children just fit the array limit, and the root makes 5001 objects, so here too
    // only the object limit is broken.
    const std::string overTemplate =
        R"({"name": "Crowd", "children": [)" + Entries(5000, R"({"name": "c"})") + "]}";
    folder.Write("templates/Crowd.json", overTemplate);
    Open();
    EXPECT_EQ(DataErrorOf([&] { loader->GetTemplate("Crowd", engine.Assets()).Build(); }),
              "templates/Crowd.json: more than 5000 objects");
}

TEST_F(DataLoaderTest, AStopTestEndsTheCheckBeforeTheNextFileOrObject) {
    folder.Write("scenes/Big.json", Crowd(10, 9));
    folder.Write("assets/Warm.json", R"({"type": "Palette"})");
    int asked = 0;
    // Asked once for the asset file, then for the scene file and its first objects.
    const auto stopAfter = [&](int answers) {
        asked = 0;
        // The test says "go on" `answers` times and "stop" from then on. `answers` is copied
        // because it is gone once stopAfter returns, while `asked` is shared so the count can be
        // read afterwards. Making a new test resets that count.
        return [&asked, answers] { return ++asked > answers; };
    };
    // The five "go on" answers cover the asset, the scene and three objects. The sixth question,
    // before the fourth object, is answered with "stop".
    EXPECT_THROW(engine::ValidateDataFolder(folder.Root(), types, stopAfter(5)),
                 engine::LoadStopped);
    EXPECT_EQ(asked, 6) << "stopped at the first answer that said so";
    // 1000 answers are far more than the 102 questions, so the check runs to its end and the count
    // shows how often it asks.
    EXPECT_NO_THROW(engine::ValidateDataFolder(folder.Root(), types, stopAfter(1000)));
    EXPECT_EQ(asked, 1 + 1 + 100) << "the asset, the scene and its 100 objects";
}

}  // namespace
}  // namespace data_test
