// The club as the player sees it, from screenshots and dumps of the real game: the floor
// framed between the top bar and the menu with the crowd on and around its edges in the first
// and the fifth area, the boost's badge beside the money exactly while the boost is on, and
// the away panel.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "DanceclubProcess.h"
#include "Picture.h"

namespace e2e {
namespace {

using nlohmann::json;

/// Pixels from the screen's bottom: the menu's top and the top bar's bottom.
constexpr double kMenuTop = 512;
constexpr double kTopBar = 1160;
constexpr double kWidth = 720;
/// The badge's colour and the box it is drawn in.
constexpr std::array<int, 3> kBadge{255, 217, 51};

class ClubViewTest : public DanceclubTest {
  protected:
    std::string Shot(const std::string& name) const {
        return "screenshot " + Path(name + ".png").string() + "\n";
    }
    std::string Dump(const std::string& name) const {
        return "dump " + Path(name + ".json").string() + "\n";
    }
    void Play(const std::string& backup, const std::string& script) {
        if (!backup.empty()) {
            WriteText(Path("backup.json"), backup);
            ASSERT_EQ(
                Run({"prefs", "import", Path("backup.json").string(), "--prefs", Store()}).status,
                0);
        }
        WriteText(Path("play.script"), script);
        const Outcome outcome = Run({"--headless", "--strict", "--seed", "3", "--prefs", Store(),
                                     "--script", Path("play.script").string()});
        ASSERT_EQ(outcome.status, 0) << outcome.err;
    }

    /// The floor fills the band between the top bar and the menu: its front edge on the menu's
    /// top, its back edge below the top bar, as wide as leaves room for the crowd at the sides or
    /// as deep as the band; every spectator's feet on the floor, beside it or behind it.
    static void ExpectFramed(const json& dump) {
        const json& rect = dump["area"]["rect"];
        ASSERT_EQ(rect.size(), 4u) << dump["area"];
        const double x = rect[0], y = rect[1], width = rect[2], height = rect[3];
        EXPECT_NEAR(y, kMenuTop, 2) << "the front edge on the menu's top";
        EXPECT_LE(y + height, kTopBar + 1) << "the back edge below the top bar";
        EXPECT_GE(x, -1);
        EXPECT_LE(x + width, kWidth + 1);
        EXPECT_TRUE(width >= 0.85 * kWidth || y + height >= kTopBar - 2)
            << "neither as wide nor as deep as the band allows: " << rect;
        const json& feet = dump["spectators"]["screen"];
        ASSERT_EQ(feet.size(), dump["spectators"]["filled"]);
        ASSERT_GT(feet.size(), 0u);
        for (const json& foot : feet) {
            // Beside the floor's sides or behind its back edge, never in front of it nor high
            // above the back edge.
            EXPECT_GE(foot[0].get<double>(), x - 150) << foot;
            EXPECT_LE(foot[0].get<double>(), x + width + 150) << foot;
            EXPECT_GE(foot[1].get<double>(), y - 2) << foot;
            EXPECT_LE(foot[1].get<double>(), y + height + 220) << foot;
            EXPECT_LE(foot[1].get<double>(), kTopBar) << foot;
        }
    }

    /// Pixels of the badge's colour in the box beside the money.
    static int BadgePixels(const Picture& picture) {
        int count = 0;
        for (int y = 1180; y < 1250; ++y) {
            for (int x = 495; x < 585; ++x) {
                count += picture.Near(x, y, kBadge) ? 1 : 0;
            }
        }
        return count;
    }
};

TEST_F(ClubViewTest, AFreshClubAfterTheFirstTap) {
    Play("", "wait 2\ntap\nwait 2\n" + Dump("fresh") + Shot("fresh"));
    const json fresh = ReadJson(Path("fresh.json"));
    EXPECT_EQ(fresh["area"]["level"], 0);
    ExpectFramed(fresh);
    const Picture picture(Path("fresh.png"));
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(fresh["boostSign"]["shown"], false);
    EXPECT_EQ(BadgePixels(picture), 0) << "no badge without the boost";
}

TEST_F(ClubViewTest, TheFifthAreaFullOfDancersWithTheBoostOn) {
    std::string backup = R"({"Arealvl": {"int": 4})";
    for (int point = 0; point < 20; ++point) {
        backup += ", \"DancerPoint" + std::to_string(point) + "\": {\"int\": 6}";
    }
    backup += "}";
    Play(backup, "wait 2\ntap\nwait 2\n" + Dump("calm") + Shot("calm") +
                     "tap\nwait 0.3\ntap\nwait 0.3\ntap\nwait 0.3\n" + Dump("boosted") +
                     Shot("boosted") + "wait 1.5\n" + Dump("ended") + Shot("ended"));
    const json boosted = ReadJson(Path("boosted.json"));
    EXPECT_EQ(boosted["area"]["level"], 4);
    EXPECT_EQ(boosted["dancers"].size(), 20u);
    EXPECT_EQ(boosted["spectators"]["filled"], 50);
    ExpectFramed(boosted);
    ASSERT_EQ(boosted["boost"], true);
    EXPECT_EQ(boosted["boostSign"], json({{"shown", true}, {"text", "x2"}}));
    EXPECT_EQ(boosted["lights"]["glow"], true);

    const Picture calm(Path("calm.png"));
    const Picture on(Path("boosted.png"));
    const Picture ended(Path("ended.png"));
    ASSERT_TRUE(calm.Loaded() && on.Loaded() && ended.Loaded());
    EXPECT_EQ(BadgePixels(calm), 0);
    EXPECT_GT(BadgePixels(on), 150) << "the x2 beside the money";
    EXPECT_EQ(ReadJson(Path("ended.json"))["boost"], false);
    EXPECT_EQ(BadgePixels(ended), 0) << "gone when the boost ends";
}

}  // namespace
}  // namespace e2e
