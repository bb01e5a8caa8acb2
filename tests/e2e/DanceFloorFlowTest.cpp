// The dance floor played headless as a player would, from a fresh store: the first
// dancer, its earnings, buying, merging, the next area, the next dance and the boost;
// then everything owned comes back after a restart and after starting the game again.
#include <gtest/gtest.h>

#include <string>

#include "DanceclubProcess.h"

namespace e2e {
namespace {

using nlohmann::json;

// Plays one long script on an empty store and then checks the dumps it left at each step, in the
// order they were taken. The waits are part of the test: they decide how much money has come in
// when a button is clicked, so changing one shifts the dumps after it. Owned cuts a dump down to
// what must survive, which lets states from different areas, levels and runs be compared. The
// second Play uses the same store, so it sees what the first one saved.
class DanceFloorFlowTest : public DanceclubTest {
  protected:
    std::string Dump(const std::string& name) const {
        return "dump " + Path(name + ".json").string() + "\n";
    }
    json Dumped(const std::string& name) const { return ReadJson(Path(name + ".json")); }

    // The name keeps the scripts of the two runs apart. An error line fails the test even when the
    // program exits with 0.
    void Play(const std::string& name, const std::string& script) {
        const auto file = Path(name + ".script");
        WriteText(file, script);
        const Outcome outcome =
            Run({"--headless", "--strict", "--prefs", Store(), "--script", file.string()});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.err.find("error:"), std::string::npos) << outcome.err;
    }

    /// What the player owns, as the dump shows it once the floor is set up.
    static json Owned(const json& dump) {
        // The moment the game last ran is the clock's, not something the player owns.
        json prefs = dump["prefs"];
        prefs.erase("LastRunTime");
        prefs.erase("HighestRunTime");
        // Point and level are what is kept of a dancer; its place on the screen and its animation
        // time change with the area and the moment.
        json points = json::array();
        for (const json& dancer : dump["dancers"]) {
            points.push_back({dancer["point"], dancer["level"]});
        }
        return {
            {"prefs", prefs},
            {"money", dump["money"][0]["stored"]},
            {"area", dump["area"]["level"]},
            {"dancers", points},
            {"dance", dump["dance"]},
            // How many places are filled is owned; which ones the shuffle picked is not.
            {"spectators",
             {{"filled", dump["spectators"]["filled"]}, {"places", dump["spectators"]["places"]}}}};
    }
};

TEST_F(DanceFloorFlowTest, FromTheFirstDancerToTheNextAreaAndDanceAndBack) {
    Play("play",
         "wait 2\ntap\n" + Dump("started") + "wait 10.5\n" + Dump("earned") +
             // One label of 1.0 a second: 10 credited, exactly the price of a dancer.
             "wait 1\n" + Dump("priced") + "click BuyDancerButton\n" + Dump("bought") +
             "wait 10\nclick BuyDancerButton\nwait 10\n" + Dump("three") + "click MergeButton\n" +
             Dump("merged") +
             "wait 20\nclick BuyDancerButton\nwait 20\nclick BuyDancerButton\nwait 300\n" +
             Dump("saved") + "click AreaButton\nwait 1.5\n" + Dump("area") +
             "click DancesTab\nwait 0.5\n" + Dump("unpaid") + "click DanceButton2\n" +
             Dump("paid") + "wait 1\n" + Dump("danced") + "tap\nwait 0.4\ntap\n" + Dump("boosted") +
             "wait 0.45\n" + Dump("boosting") + "wait 0.1\n" + Dump("unboosted") +
             "click SettingsButton\nwait 0.5\nclick RestartButton\nwait 3\n" + Dump("restarted"));

    const json started = Dumped("started");
    ASSERT_EQ(started["dancers"].size(), 1u);
    EXPECT_EQ(started["dancers"][0]["point"], 0);
    EXPECT_EQ(started["dancers"][0]["level"], 1);
    EXPECT_EQ(started["prefs"]["DancerPoint0"]["value"], 1);
    EXPECT_EQ(started["music"]["dance"], "Dance1");

    EXPECT_EQ(Dumped("earned")["money"][0]["stored"], 9) << "nine labels of 1.0 have risen";
    const json priced = Dumped("priced");
    ASSERT_EQ(priced["money"][0]["stored"], 10);
    EXPECT_EQ(priced["buttons"]["BuyDancerButton"]["interactable"], true);
    EXPECT_EQ(priced["buttons"]["BuyDancerButton"]["price"], "$10");

    const json bought = Dumped("bought");
    ASSERT_EQ(bought["dancers"].size(), 2u);
    EXPECT_EQ(bought["dancers"][1]["point"], 1) << "the first empty point";
    // Compared with the point's position from the same dump, so the check holds whatever the
    // camera and the layout are.
    EXPECT_EQ(bought["dancers"][1]["screen"], bought["area"]["points"][1]["screen"])
        << "standing on its point";
    EXPECT_LT(bought["dancers"][1]["screen"][0], bought["dancers"][0]["screen"][0])
        << "point 1 is left of point 0";
    EXPECT_EQ(bought["dancers"][1]["time"], bought["dancers"][0]["time"]) << "in step";
    // The dump follows the click directly: 10 stored less the price of 10 leaves 0, before another
    // label is credited.
    EXPECT_EQ(bought["money"][0]["stored"], 0);
    // The price grows with each purchase, here from $10 to $16, so the ten seconds before the next
    // click have to bring in at least 16 from two dancers.
    EXPECT_EQ(bought["buttons"]["BuyDancerButton"]["price"], "$16");

    const json three = Dumped("three");
    // The third dancer is what makes the merge possible, so its purchase is made sure of before
    // the merge is checked.
    ASSERT_EQ(three["dancers"].size(), 3u);
    EXPECT_EQ(three["buttons"]["MergeButton"]["interactable"], true);
    const json merged = Dumped("merged");
    ASSERT_EQ(merged["dancers"].size(), 1u);
    EXPECT_EQ(merged["dancers"][0]["point"], 0) << "the lowest empty point";
    EXPECT_EQ(merged["dancers"][0]["level"], 2);
    for (const char* key : {"DancerPoint0", "DancerPoint1", "DancerPoint2"}) {
        // Three dancers of level 1 become one of level 2 on point 0. The points left empty are
        // stored as 0, not removed from the store.
        EXPECT_EQ(merged["prefs"][key]["value"], std::string(key) == "DancerPoint0" ? 2 : 0) << key;
    }

    const json saved = Dumped("saved");
    // The long wait pays for the area and the dance bought next. If it earned too little, the test
    // stops here and not at a later check that would hide the cause.
    ASSERT_GE(saved["money"][0]["stored"].get<double>(), 1000);
    // The merged dancer and the two bought after it.
    ASSERT_EQ(saved["dancers"].size(), 3u);
    const json area = Dumped("area");
    EXPECT_EQ(area["area"]["level"], 1);
    EXPECT_EQ(area["area"]["points"].size(), 9u);
    EXPECT_EQ(Owned(area)["dancers"], Owned(saved)["dancers"])
        << "the same dancers on the same point numbers of the next area";
    // The six spectators of the first area stay and eight more come, 14 together, the number
    // expected again after the restart.
    EXPECT_EQ(area["spectators"]["filled"], 6 + 8) << "the new area's crowd has come";

    // Taken a second after the purchase, when the dancers and the music have had time to go over
    // to the new dance.
    const json danced = Dumped("danced");
    EXPECT_EQ(danced["dance"]["active"], "Dance2");
    EXPECT_EQ(danced["dance"]["dances"]["Dance2"]["locked"], false);
    EXPECT_EQ(danced["dance"]["dances"]["Dance2"]["selected"], true);
    EXPECT_EQ(danced["dance"]["dances"]["Dance3"]["interactable"], true) << "next in line";
    EXPECT_EQ(danced["dance"]["dances"]["Dance4"]["interactable"], false);
    // A label or two may land in the frame of the purchase.
    EXPECT_NEAR(Dumped("unpaid")["money"][0]["stored"].get<double>() -
                    Dumped("paid")["money"][0]["stored"].get<double>(),
                150, 5);
    EXPECT_EQ(danced["music"]["dance"], "Dance2");
    for (const json& dancer : danced["dancers"]) {
        EXPECT_EQ(dancer["state"], "Dance2");
    }

    // Dance2 plays 1.5 times as fast under the boost; "TapTapIncomeMultiplier" is 2.
    for (const char* name : {"boosted", "boosting"}) {
        // The first of these dumps comes right after the second tap, the other 0.45 s later, still
        // within the half second that a tap keeps the boost alive.
        const json boosted = Dumped(name);
        EXPECT_EQ(boosted["boost"], true) << name;
        EXPECT_EQ(boosted["music"]["pitch"], 1.5) << name;
        for (const json& dancer : boosted["dancers"]) {
            EXPECT_EQ(dancer["speed"], 1.5) << name;
            EXPECT_EQ(dancer["multiplier"], 2) << name;
        }
    }
    // Another 0.1 s on, the last tap is 0.55 s old, past the half second. Speed, pitch and
    // multiplier must all be back at 1, not just the flag.
    const json unboosted = Dumped("unboosted");
    EXPECT_EQ(unboosted["boost"], false) << "half a second after the last tap";
    EXPECT_EQ(unboosted["music"]["pitch"], 1);
    EXPECT_EQ(unboosted["dancers"][0]["speed"], 1);
    EXPECT_EQ(unboosted["dancers"][0]["multiplier"], 1);

    const json restarted = Dumped("restarted");
    // The restart button loads the level again within the same run, and it waits for a tap as it
    // did at first.
    EXPECT_EQ(restarted["level"]["started"], false);
    const json owned = Owned(restarted);
    EXPECT_EQ(owned["area"], 1);
    EXPECT_EQ(owned["dance"]["active"], "Dance2");
    // Just the dancers are compared with the state before the restart, since money may still have
    // come in between the two dumps.
    EXPECT_EQ(owned["dancers"], Owned(unboosted)["dancers"]);
    EXPECT_EQ(owned["spectators"]["filled"], 14);

    // There is no tap in this script, so the level is as unstarted as in the restarted dump, and
    // everything owned, money included, can be compared exactly.
    Play("again", "wait 2\n" + Dump("again"));
    EXPECT_EQ(Owned(Dumped("again")), owned) << "the same after quitting and starting again";
}

}  // namespace
}  // namespace e2e
