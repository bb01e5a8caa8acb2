// The moments beside the game, played headless on a store file: each next-move hint
// shows at its moment, goes when the move is made and never comes back after a
// restart; a merge's slide leaves the store and the floor as they are without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DanceclubProcess.h"

namespace e2e {
namespace {

using nlohmann::json;

// Seeds a store with Import, runs the real program on it with Play, and reads the dumps the script
// wrote on its way. The store file is what carries state from one run to the next, so a second
// Play on it acts as a restart, and removing it gives a fresh club. Dump adds the script line that
// writes a file and Dumped reads that file back under the same name. A later run that uses the
// same names overwrites the dumps, so they have to be read before it.
class ClubMomentsTest : public DanceclubTest {
  protected:
    std::string Dump(const std::string& name) const {
        return "dump " + Path(name + ".json").string() + "\n";
    }
    json Dumped(const std::string& name) const { return ReadJson(Path(name + ".json")); }

    void Import(const std::string& backup) {
        const auto file = Path("backup.json");
        WriteText(file, backup);
        ASSERT_EQ(Run({"prefs", "import", file.string(), "--prefs", Store()}).status, 0);
    }

    // Extra arguments go after the common ones, as with --reduced-motion or another data folder.
    // It returns void because the ASSERT macros need that; a failed one ends this helper and not
    // the test that called it.
    void Play(const std::string& script, const std::vector<std::string>& more = {}) {
        const auto file = Path("play.script");
        WriteText(file, script);
        std::vector<std::string> arguments{"--headless", "--strict", "--prefs",
                                           Store(),      "--script", file.string()};
        arguments.insert(arguments.end(), more.begin(), more.end());
        const Outcome outcome = Run(arguments);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
    }

    // Reading a key of a const json requires the key to be there, so every dump must carry the
    // hint, as null when none shows.
    static json Hint(const json& dump) { return dump["moments"]["hint"]; }
};

TEST_F(ClubMomentsTest, EachHintShowsAtItsMomentGoesWithTheMoveAndNeverReturns) {
    Import(R"({"Currency0": {"float": 5000}})");
    // The tap brings the first dancer and the two purchases make three, enough for a merge.
    // Opening the dances page is itself the move the Dances hint asks for, so the next dump, taken
    // back on the upgrades page, shows none.
    Play("wait 1\n" + Dump("before") + "tap\nwait 0.5\n" + Dump("buy") +
         "click BuyDancerButton\nwait 0.5\n" + Dump("dances") +
         "click DancesTab\nwait 0.5\nclick UpgradesTab\nwait 0.5\n" + Dump("second") +
         "click BuyDancerButton\nwait 0.5\n" + Dump("merge") + "click MergeButton\nwait 1\n" +
         Dump("done"));
    EXPECT_TRUE(Hint(Dumped("before")).is_null()) << "nothing before the party starts";
    EXPECT_EQ(Hint(Dumped("buy")), "AddDancer");
    EXPECT_EQ(Hint(Dumped("dances")), "Dances");
    EXPECT_TRUE(Dumped("dances")["moments"]["badge"]) << "a locked dance is affordable";
    // A default json is null, so this is the same check as is_null, but prints the hint if it
    // fails.
    EXPECT_EQ(Hint(Dumped("second")), json()) << "Add Dancer was hinted once, the dances seen";
    EXPECT_EQ(Hint(Dumped("merge")), "Merge");
    const json done = Dumped("done");
    EXPECT_TRUE(Hint(done).is_null());
    // Arrays compare in order, and this order is not the one the moves were made in: the dances
    // were opened before the merge.
    EXPECT_EQ(done["moments"]["hintsDone"], json({"AddDancer", "Merge", "Dances"}));
    for (const char* key : {"HintAddDancer", "HintMerge", "HintDances"}) {
        EXPECT_EQ(done["prefs"][key]["value"], 1) << key;
    }

    // After a restart, the money left making every move affordable again, no hint comes back.
    Play(
        "wait 1\ntap\nwait 0.5\nclick BuyDancerButton\nclick BuyDancerButton\n"
        "click BuyDancerButton\nwait 0.5\n" +
        Dump("again"));
    const json again = Dumped("again");
    // The merge left one dancer, and the three bought here can be merged again. This proves the
    // moment for the hint has come, so its absence below means something.
    EXPECT_TRUE(again["buttons"]["MergeButton"]["interactable"]);
    EXPECT_TRUE(Hint(again).is_null());
}

TEST_F(ClubMomentsTest, TheArrowBobsOverItsButtonAndHoldsStillUnderReducedMotion) {
    for (const bool reduced : {false, true}) {
        // A hint that was followed or shown stays noted in the store, so each pass starts from a
        // new one. On the first pass there is no file yet, which remove accepts without throwing.
        std::filesystem::remove(Store());
        Import(R"({"Currency0": {"float": 5000}})");
        Play("wait 1\ntap\nwait 0.5\n" + Dump("one") + "wait 0.2\n" + Dump("two") + "wait 0.2\n" +
                 Dump("three"),
             reduced ? std::vector<std::string>{"--reduced-motion"} : std::vector<std::string>{});
        const json one = Dumped("one")["moments"]["arrow"];
        const json two = Dumped("two")["moments"]["arrow"];
        const json three = Dumped("three")["moments"]["arrow"];
        ASSERT_TRUE(one.is_array() && two.is_array() && three.is_array()) << reduced;
        EXPECT_EQ(one[0], two[0]) << "straight above the button";
        if (reduced) {
            EXPECT_EQ(one, two);
            EXPECT_EQ(two, three);
        } else {
            // The samples are 0.2 s apart, and two of them may catch the arrow at the same height
            // on its way up and down, so one difference among the three is enough.
            EXPECT_TRUE(one[1] != two[1] || two[1] != three[1]) << "it bobs";
        }
    }
}

TEST_F(ClubMomentsTest, TheBoostIsHintedAfterTwentySecondsWithNothingToBuy) {
    // Prices out of reach: nothing can be bought for the whole wait.
    Import(R"({"BuyDancerPrice": {"float": 900000}, "IncomePrice": {"float": 900000}})");
    // The dumps fall 19 s and 21 s after the tap that starts the party, one on each side of the
    // twenty seconds. The two taps that follow, with no wait between them, start the boost and so
    // answer the hint.
    Play("wait 1\ntap\nwait 19\n" + Dump("waiting") + "wait 2\n" + Dump("hinted") +
         "tap\ntap\nwait 0.5\n" + Dump("boosted"));
    EXPECT_TRUE(Hint(Dumped("waiting")).is_null());
    EXPECT_EQ(Hint(Dumped("hinted")), "Boost");
    EXPECT_TRUE(Dumped("boosted")["boost"]);
    EXPECT_TRUE(Hint(Dumped("boosted")).is_null());
    EXPECT_EQ(Dumped("boosted")["prefs"]["HintBoost"]["value"], 1);
}

TEST_F(ClubMomentsTest, AMergesSlideLeavesTheStoreAndTheFloorAsWithoutIt) {
    // The same play on the real data and on a copy whose manager scene has no slide.
    const std::filesystem::path plain = Path("data");
    std::filesystem::copy(SourceData(), plain, std::filesystem::copy_options::recursive);
    const auto scene = plain / "scenes" / "ManagerScene.json";
    std::string text = ReadText(scene);
    // This must match the scene file to the character, indentation and line end included. The
    // comma goes with the entry, so what is left is still valid JSON.
    const std::string slide =
        R"(    {"name": "MergeSlide", "components": [{"type": "MergeSlide"}]},)"
        "\n";
    // Stops here if the scene file is laid out differently, since erasing from npos would throw.
    ASSERT_NE(text.find(slide), std::string::npos);
    text.erase(text.find(slide), slide.size());
    WriteText(scene, text);

    const std::string script =
        "wait 1\ntap\nwait 0.5\nclick BuyDancerButton\nwait 0.5\n"
        "click BuyDancerButton\nwait 0.5\nclick MergeButton\n" +
        Dump("merged") + "wait 0.15\n" + Dump("halfway") + "wait 2.5\n" + Dump("after");
    // Reads the dump file each time it is called, so the first run's results must be taken before
    // the second run writes over them. Position and animation time are kept for each dancer, so a
    // slide that moved or delayed a real dancer would show up.
    const auto observed = [this](const std::string& name) {
        json dump = Dumped(name);
        // The wall-clock moments differ between the two runs.
        dump["prefs"].erase("LastRunTime");
        dump["prefs"].erase("HighestRunTime");
        // Left out of the comparison, and checked on its own for the run with the slide.
        dump["prefs"].erase("HighestDancerLevel");
        json dancers = json::array();
        for (const json& dancer : dump["dancers"]) {
            dancers.push_back({dancer["point"], dancer["level"], dancer["state"], dancer["time"],
                               dancer["screen"]});
        }
        return json{{"prefs", dump["prefs"]},
                    {"money", dump["money"]},
                    {"time", dump["time"]},
                    {"dancers", dancers}};
    };
    Import(R"({"Currency0": {"float": 5000}})");
    Play(script);
    const json sliding = Dumped("halfway");
    // Without this the halfway comparison could pass on a slide that had already ended.
    EXPECT_EQ(sliding["moments"]["merging"], 1) << "the slide is under way";
    EXPECT_EQ(Dumped("after")["moments"]["merging"], 0) << "nothing is pending at the end";
    EXPECT_FALSE(Dumped("after")["moments"]["milestone"]);
    EXPECT_EQ(Dumped("merged")["prefs"]["HighestDancerLevel"]["value"], 2);
    const json with[] = {observed("merged"), observed("halfway"), observed("after")};

    // The second run must start from the same money and an empty floor, not from what the first
    // one saved.
    std::filesystem::remove(Store());
    Import(R"({"Currency0": {"float": 5000}})");
    Play(script, {"--data", plain.string()});
    const json without[] = {observed("merged"), observed("halfway"), observed("after")};
    for (std::size_t i = 0; i < std::size(with); ++i) {
        EXPECT_EQ(with[i], without[i]) << i;
    }
}

}  // namespace
}  // namespace e2e
