// The game on a tall phone's screen, fitted as the browser fits it: the picture is the
// grown screen with no black row, the header stays inside the safe area given, and the
// menu keeps its authored height at the bottom.
#include <gtest/gtest.h>

#include <string>

#include "DanceclubProcess.h"
#include "Picture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScreenFit.h"
#include "tests/game/GameFixture.h"

namespace e2e {
namespace {

class TallScreenTest : public DanceclubTest {};

TEST_F(TallScreenTest, ATallPhonesScreenshotIsTheGrownScreenWithoutABlackRow) {
    const auto script = Path("play.script");
    WriteText(script, "wait 1\ntap\nwait 2\n");
    const auto shot = Path("tall.png");
    const Outcome outcome =
        Run({"--headless", "--strict", "--prefs", ":memory:", "--screen", "390x844", "--safe-area",
             "0,47,0,34", "--script", script.string(), "--screenshot", shot.string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const Picture picture(shot);
    ASSERT_TRUE(picture.Loaded());
    EXPECT_EQ(picture.Width(), 720);
    // The width stays at 720 and the height grows with the phone's shape: 844 * 720 / 390 =
    // 1558.2, cut to whole pixels.
    EXPECT_EQ(picture.Height(), 1558);
    for (int y = 0; y < picture.Height(); ++y) {
        bool lit = false;
        // Looks at every fourth pixel, 180 to a row, and leaves the row at the first lit one.
        for (int x = 0; x < picture.Width() && !lit; x += 4) {
            const auto pixel = picture.At(x, y);
            // A channel sum of 24 still counts as black, so a nearly black (8, 8, 8) does not pass
            // for picture.
            lit = pixel[0] + pixel[1] + pixel[2] > 24;
        }
        ASSERT_TRUE(lit) << "row " << y << " is black";
    }
}

class TallScreenLayoutTest : public GameFixture<> {
  protected:
    // A missing object is recorded as a failure, yet the test goes on with an empty rectangle
    // instead of following a null pointer.
    engine::Rect RectOf(const std::string& name) {
        engine::SceneObject* object = engine.FindObjectNamed(name);
        EXPECT_NE(object, nullptr) << name;
        const auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
        return rect ? rect->ScreenRect() : engine::Rect{};
    }
};

TEST_F(TallScreenLayoutTest, TheHeaderStaysInsideTheSafeAreaAndTheMenuAtTheBottom) {
    const glm::vec2 phone{390, 844};
    const engine::ScreenFit fit = engine::FitScreen(phone, 720, 1280);
    engine::Screen& screen = engine.Ui().GetScreen();
    screen.SetSize(fit.screen.x, fit.screen.y);
    // The insets are in the phone's own units and are scaled with the fit: 47 at the top becomes
    // about 87 of the grown screen's units. Size and safe area are both set before Boot, so every
    // booted frame runs on the tall screen.
    screen.SetSafeArea(engine::SafeAreaOf(fit, phone, {0, 47, 0, 34}));
    Boot(30);
    const float safeTop = screen.SafeArea().Max().y;
    // y grows upwards, so the safe top is near 1558 - 87 = 1471, under the 1478 asked for here.
    // Without this check an inset that was ignored would let the header checks below pass at the
    // very top of the screen.
    ASSERT_LT(safeTop, 1558.0f - 80.0f);
    for (const char* name : {"LevelText", "CurrencyParent", "SettingsButton"}) {
        const engine::Rect rect = RectOf(name);
        EXPECT_LE(rect.Max().y, safeTop) << name << " inside the safe area";
        // The lower bound catches a header that stays inside the safe area only because it slid
        // down the screen.
        EXPECT_GE(rect.Max().y, safeTop - 120.0f) << name << " still at the top";
    }
    const engine::Rect menu = RectOf("UpgradePanel");
    // Zero is the screen's own bottom edge, not the safe area's, which lies about 63 units higher.
    EXPECT_EQ(menu.position.y, 0.0f);
    EXPECT_EQ(menu.size.y, 512.0f) << "the menu keeps its height; the room takes the rest";
}

}  // namespace
}  // namespace e2e
