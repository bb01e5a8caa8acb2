// Figures are drawn at their dancer's place, sized by its scale, in step with the
// dancers of the same phase, with the level as a number; the point marks show on demand.
#include <algorithm>

#include "engine/anim/AnimationPlayer.h"
#include "game/debug/DebugView.h"
#include "game/debug/PointMarkers.h"
#include "game/figures/DancerFigure.h"
#include "game/floor/DancerPoint.h"
#include "tests/engine/render/WorldFixture.h"

namespace {

// AddDancer paints each figure in this colour, so BoundsOf(violet) can measure the torso apart
// from the rest of the drawing.
const glm::vec4 violet{0.6f, 0.35f, 0.95f, 1.0f};

// No level is loaded here: each test builds bare scene objects, draws straight into the fixture's
// painter and measures the vertices and texts recorded there.
class DancerFigureTest : public engine::test::WorldFixture {
  protected:
    /// A dancer as the templates build one: the player on "Pose", the figure on its "Body".
    Game::DancerFigure& AddDancer(const glm::vec3& position, const char* state, float phase) {
        // The position sits on the parent and the figure stays at local zero, so a test moves or
        // scales a dancer through the parent.
        engine::SceneObject& pose = AddObject("Pose", position);
        auto& player = pose.AddComponent<engine::AnimationPlayer>();
        player.states = {{"Idle", 1.2f, true, {}}, {"Dance3", 1.1f, true, {}}};
        player.Play(state, 0, phase);
        auto& figure =
            AddObject("Body", {0.0f, 0.0f, 0.0f}, &pose).AddComponent<Game::DancerFigure>();
        figure.animation = &player;
        figure.color = violet;
        figure.height = 1.4f;
        figure.level = 6;
        return figure;
    }

    // Clears the painter first, so it holds one drawing at a time, texts included. The vertices
    // come back as a copy, which lets two drawings be compared although the second wiped the
    // first.
    std::vector<engine::PaintVertex> Drawn(Game::DancerFigure& figure) {
        painter.Clear({});
        figure.Draw(painter, View());
        return painter.vertices;
    }

    static bool Same(const std::vector<engine::PaintVertex>& a,
                     const std::vector<engine::PaintVertex>& b) {
        // The sizes are compared first because std::equal reads as many elements from b as a has.
        // Colours are not compared, and positions may differ by less than 0.001 on each axis.
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
                   return glm::all(
                       glm::lessThan(glm::abs(x.position - y.position), glm::vec2(1e-3f)));
               });
    }

    // Needs at least one drawn vertex, since front() has no meaning on an empty list. Texts do not
    // count towards the bounds.
    engine::Rect AllBounds() const {
        glm::vec2 min = painter.vertices.front().position;
        glm::vec2 max = min;
        for (const engine::PaintVertex& vertex : painter.vertices) {
            min = glm::min(min, vertex.position);
            max = glm::max(max, vertex.position);
        }
        return {min, max - min};
    }
};

TEST_F(DancerFigureTest, FiguresAtOnePhaseAreInStepAndAnotherPhaseIsNot) {
    // 2.3 is two whole cycles plus 0.3, so the first two figures share a pose, while 0.55 is a
    // quarter of a cycle away. All three stand at one place, so a difference in vertices can come
    // only from the pose.
    Game::DancerFigure& first = AddDancer({0.0f, 0.0f, 0.0f}, "Dance3", 2.3f);
    Game::DancerFigure& second = AddDancer({0.0f, 0.0f, 0.0f}, "Dance3", 0.3f);
    Game::DancerFigure& offBeat = AddDancer({0.0f, 0.0f, 0.0f}, "Dance3", 0.55f);
    EXPECT_TRUE(Same(Drawn(first), Drawn(second)));
    EXPECT_FALSE(Same(Drawn(first), Drawn(offBeat)));
    EXPECT_EQ(first.CurrentPose(), Game::DancePose(Game::Dances::Dance3, 0.3f));
}

TEST_F(DancerFigureTest, StandsAtItsProjectedPlaceAndGrowsWithItsPose) {
    const glm::vec3 place(1.7f, 0.0f, -0.8f);
    Game::DancerFigure& figure = AddDancer(place, "Idle", 0.0f);
    Drawn(figure);
    const engine::Rect bounds = AllBounds();
    const glm::vec2 feet = Screen(place);
    // 1.4 repeats the height set in AddDancer. The tolerances below are shares of this height in
    // pixels, so they do not depend on the view's zoom.
    const float pixels = View().PixelsPerUnit(place) * 1.4f;
    EXPECT_NEAR(bounds.Center().x, feet.x, 0.02f * pixels);
    EXPECT_NEAR(bounds.Min().y, feet.y, 0.1f * pixels);
    EXPECT_NEAR(bounds.Max().y, Screen(place + glm::vec3(0.0f, 1.4f, 0.0f)).y, 0.05f * pixels);
    EXPECT_GT(painter.BoundsOf(violet).size.y, 0.2f * pixels);

    // Scaling the parent must reach the figure: the new height has to lie between 1.17 and 1.23
    // times the old one.
    figure.GetTransform().GetParent()->SetLocalScale(glm::vec3(1.2f));
    const float height = bounds.size.y;
    Drawn(figure);
    EXPECT_NEAR(AllBounds().size.y, 1.2f * height, 0.03f * height);
}

TEST_F(DancerFigureTest, ShowsItsLevelAsAReadableNumberOnTheChest) {
    // At 40 units away the number is held at the smallest text size instead of shrinking with the
    // figure.
    Game::DancerFigure& far = AddDancer({0.0f, 0.0f, -40.0f}, "Idle", 0.0f);
    Drawn(far);
    ASSERT_EQ(painter.texts.size(), 1u);
    EXPECT_EQ(painter.texts[0].text, "6");
    EXPECT_EQ(painter.texts[0].pixelSize, Game::DancerFigure::minTextPixels);
    const glm::vec2 chest = painter.texts[0].box.Center();
    const engine::Rect torso = painter.BoundsOf(violet);
    EXPECT_GT(chest.y, torso.Min().y);
    EXPECT_LT(chest.y, torso.Max().y);

    // Level 0 draws no number at all.
    far.level = 0;
    Drawn(far);
    EXPECT_TRUE(painter.texts.empty());
}

TEST_F(DancerFigureTest, PointMarksOnlyWhileTheDebugViewShowsThem) {
    engine::SceneObject& points = AddObject("Points", {0.0f, 0.0f, 0.0f});
    auto& markers = points.AddComponent<Game::PointMarkers>();
    for (int id = 0; id < 2; ++id) {
        AddObject("Point", {1.5f * static_cast<float>(id), 0.0f, 0.0f}, &points)
            .AddComponent<Game::DancerPoint>()
            .PointID = id;
    }
    markers.Draw(painter, View());
    EXPECT_TRUE(painter.vertices.empty());
    EXPECT_TRUE(painter.texts.empty());

    // The switch belongs to the engine, not to the markers, so the same component draws nothing
    // before this call and both points after it.
    Game::DebugView::SetShowPoints(engine, true);
    markers.Draw(painter, View());
    ASSERT_EQ(painter.texts.size(), 2u);
    EXPECT_EQ(painter.texts[1].text, "1");
    EXPECT_NEAR(painter.texts[1].box.Center().x, Screen({1.5f, 0.0f, 0.0f}).x, 0.01f);
    const engine::Rect ring = painter.BoundsOf(markers.color);
    // The bounds span both rings: the left one reaches past -0.2, and the right one past 1.7,
    // which is 0.2 beyond its point at 1.5.
    EXPECT_LT(ring.Min().x, Screen({-0.2f, 0.0f, 0.0f}).x);
    EXPECT_GT(ring.Max().x, Screen({1.7f, 0.0f, 0.0f}).x);
}

}  // namespace
