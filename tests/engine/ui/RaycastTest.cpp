// What the pointer hits: drawing order across canvases, scenes, siblings and
// children, which graphics are targets, and finding a visible element by name.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UserInterface.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace ui_test {
namespace {

// Places images, labels and empty objects on canvases, then asks the engine's Ui which object a
// screen point hits. BuildLayers sets up one crowded picture for the table of points in the first
// test; the other tests build a smaller scene of their own and change it between raycasts. Raycast
// answers with the object or null, and Targets().TargetCount() shows what is listed behind it.
// AddCanvas roots its canvas in the active scene, so the scene that is active at the call decides
// where a canvas lands.
class RaycastTest : public UiTest {
  protected:
    /// High (order 5) { Badge }, Low (order 0) { Back, Panel { Child }, Over, Label, Ghost,
    /// Hidden, Off }, and a later scene's canvas Same (order 0) { Pop }.
    void BuildLayers() {
        // High is created before Low, so Badge can win over Back by its sort order alone, not by
        // being made later.
        engine::SceneObject& high = AddCanvas("High", 5);
        AddImage(high, "Badge", {{600, 1100}, {100, 100}});
        engine::SceneObject& low = AddCanvas("Low");
        AddImage(low, "Back", {{0, 0}, {720, 1280}});
        engine::SceneObject& panel = AddImage(low, "Panel", {{100, 100}, {400, 400}});
        // The position counts from Panel's corner, so Child covers 150 to 250 on screen in both
        // directions.
        AddImage(panel, "Child", {{50, 50}, {100, 100}});
        AddImage(low, "Over", {{300, 300}, {100, 100}});
        // No raycast flag is set here: a Text is not a target by default, while an Image is.
        AddBox(low, "Label", {{400, 0}, {100, 100}}).AddComponent<engine::Text>();
        AddImage(low, "Ghost", {{500, 0}, {100, 100}})
            .GetComponent<engine::Image>()
            ->SetRaycastTarget(false);
        // Hidden and Off leave the picture in different ways: one object is inactive, the other
        // stays active with its Image disabled.
        AddImage(low, "Hidden", {{500, 500}, {100, 100}}).SetActive(false);
        AddImage(low, "Off", {{600, 500}, {100, 100}})
            .GetComponent<engine::Image>()
            ->SetEnabled(false);

        engine.Scenes().Register("Later", "Later", [](engine::Scene&) {});
        engine::Scene& later = engine.Scenes().LoadScene("Later", engine::LoadSceneMode::Additive);
        // Must come before AddCanvas below, which would otherwise put Same into the first scene.
        engine.Scenes().SetActiveScene(later);
        // Same ties with Low at order 0, and Pop lies over Back, so the later scene has to break
        // the tie.
        AddImage(AddCanvas("Same"), "Pop", {{0, 1000}, {100, 100}});
    }
};

TEST_F(RaycastTest, TheTopMostTargetIsTheOneDrawnLast) {
    BuildLayers();
    struct Case {
        glm::vec2 point;
        const char* expected;
    };
    // Back fills the screen, so a point over Label, Ghost, Hidden or Off falls through to it. At
    // (350, 350) both Panel and Over match, and Over wins as the later sibling. The right edge is
    // outside: x = 720 misses a rectangle that is 720 wide from 0.
    const Case cases[] = {
        {{10, 10}, "Back"},     {{120, 120}, "Panel"}, {{160, 160}, "Child"}, {{350, 350}, "Over"},
        {{650, 1150}, "Badge"}, {{50, 1050}, "Pop"},   {{450, 50}, "Back"},   {{550, 50}, "Back"},
        {{550, 550}, "Back"},   {{650, 550}, "Back"},  {{720, 10}, ""},       {{-1, 10}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Point(c.point));
        engine::SceneObject* hit = engine.Ui().Raycast(c.point);
        // A miss becomes the empty name, which lets hits and misses share one table.
        EXPECT_EQ(hit ? hit->GetName() : "", c.expected);
    }
}

TEST_F(RaycastTest, GraphicsOffEveryCanvasAreNotHit) {
    // Holder is a scene root without a Canvas. Loose would cover the point, so the miss comes from
    // the lack of a canvas above it.
    engine::SceneObject& holder =
        engine.Scenes().GetActiveScene()->AddRoot(std::make_unique<engine::SceneObject>("Holder"));
    AddImage(holder, "Loose", {{0, 0}, {720, 1280}});
    EXPECT_EQ(engine.Ui().Raycast({10, 10}), nullptr);
}

TEST_F(RaycastTest, OnlyLiveRaycastTargetsAreListedAsTheyComeAndGo) {
    engine::SceneObject& canvas = AddCanvas("Canvas");
    engine::SceneObject& button = AddImage(canvas, "Button", {{0, 0}, {100, 100}});
    // The button is already counted here; later counts are compared with this number, not with a
    // fixed one.
    const std::size_t listed = engine.Ui().Targets().TargetCount();
    // Labels and plain objects by the hundred, as a busy club has: none is listed.
    engine::SceneObject& crowd = AddBox(canvas, "Crowd", {{0, 0}, {720, 1280}});
    for (int i = 0; i < 300; ++i) {
        AddBox(crowd, "Label", {{0, 0}, {50, 50}}).AddComponent<engine::Text>();
        crowd.AddChild(std::make_unique<engine::SceneObject>("Thing"));
    }
    EXPECT_EQ(engine.Ui().Targets().TargetCount(), listed);
    EXPECT_EQ(engine.Ui().Raycast({10, 10}), &button);

    // The loop adds a Label before each Thing, so child 0 is the first Label. It covers (10, 10)
    // just as the button does.
    auto& label = *crowd.GetChild(0).GetComponent<engine::Text>();
    label.SetRaycastTarget(true);
    EXPECT_EQ(engine.Ui().Targets().TargetCount(), listed + 1);
    EXPECT_EQ(engine.Ui().Raycast({10, 10}), &label.GetObject()) << "drawn after the button";
    // Switching off the parent is enough to take the label off the list, though its own flag stays
    // true.
    crowd.SetActive(false);
    EXPECT_EQ(engine.Ui().Targets().TargetCount(), listed);
    EXPECT_EQ(engine.Ui().Raycast({10, 10}), &button);
    crowd.SetActive(true);
    label.SetRaycastTarget(false);
    EXPECT_EQ(engine.Ui().Raycast({10, 10}), &button);

    canvas.GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(engine.Ui().Raycast({10, 10}), nullptr) << "a disabled canvas holds no targets";
    canvas.GetComponent<engine::Canvas>()->SetEnabled(true);
    // The hit is checked straight after Destroy, the count once a frame has been stepped.
    engine.Destroy(button);
    EXPECT_EQ(engine.Ui().Raycast({10, 10}), nullptr) << "destroyed, not hit in its last frame";
    engine.Step(1.0 / 60.0);
    EXPECT_EQ(engine.Ui().Targets().TargetCount(), listed - 1);
}

TEST_F(RaycastTest, TheDrawingOrderFollowsMovesAndSortOrdersMadeAfterListing) {
    engine::SceneObject& low = AddCanvas("Low");
    engine::SceneObject& high = AddCanvas("High", 1);
    engine::SceneObject& under = AddImage(low, "Under", {{0, 0}, {200, 200}});
    engine::SceneObject& over = AddImage(low, "Over", {{0, 0}, {200, 200}});
    engine::SceneObject& top = AddImage(high, "Top", {{500, 500}, {200, 200}});
    EXPECT_EQ(engine.Ui().Raycast({50, 50}), &over);

    // Reparenting keeps the place on screen, so both images still cover (50, 50) and the drawing
    // order alone changes.
    under.SetParent(&over);
    EXPECT_EQ(engine.Ui().Raycast({50, 50}), &under) << "a child draws over its parent";
    under.SetParent(&low);
    EXPECT_EQ(engine.Ui().Raycast({50, 50}), &under) << "now the last sibling";

    top.SetParent(&low);
    // Top kept its place at (500, 500) through the move and has to be brought under the tested
    // point.
    RectOf(top).SetAnchoredPosition({0, 0});
    // Raising High must no longer affect Top, which now belongs to Low.
    high.GetComponent<engine::Canvas>()->SetSortOrder(5);
    EXPECT_EQ(engine.Ui().Raycast({50, 50}), &top) << "moved into Low, drawn last there";
    low.GetComponent<engine::Canvas>()->SetSortOrder(-1);
    over.SetParent(&high);
    EXPECT_EQ(engine.Ui().Raycast({50, 50}), &over) << "its canvas now sorts above";
}

TEST_F(RaycastTest, VisibleElementCentreSkipsInactiveAndTransparentNamesakes) {
    engine::SceneObject& canvas = AddCanvas("Canvas");
    AddBox(canvas, "Play", {{0, 0}, {100, 100}}).SetActive(false);
    // Alpha 0 on the element's own group hides it from the search, although the object is active.
    AddBox(canvas, "Play", {{200, 0}, {100, 100}}).AddComponent<engine::CanvasGroup>().SetAlpha(0);
    // This namesake is active but has no RectTransform, so it has no centre to give.
    canvas.AddChild(std::make_unique<engine::SceneObject>("Play"));
    engine::SceneObject& shown = AddBox(canvas, "Play", {{400, 100}, {100, 50}});

    // The centre is (400 + 100 / 2, 100 + 50 / 2) = (450, 125). The box carries no graphic, so
    // being found does not depend on one.
    EXPECT_EQ(engine.Ui().FindVisibleElementCenter("Play"), std::optional(glm::vec2(450, 125)));
    shown.SetActive(false);
    EXPECT_EQ(engine.Ui().FindVisibleElementCenter("Play"), std::nullopt);
    EXPECT_EQ(engine.Ui().FindVisibleElementCenter("Missing"), std::nullopt);
}

}  // namespace
}  // namespace ui_test
