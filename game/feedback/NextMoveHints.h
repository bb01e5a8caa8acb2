// Points at the next move, each hint once per save: Add Dancer the first time it can
// be bought, Merge at the first triple, the Dances tab when a locked dance is affordable,
// and the double-tap boost after a wait with nothing to buy. Doing it dismisses it for good.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace VX::GameMechanics::IncrementalIdle {
class UpgradeButton;
}

namespace Game {

class DanceButtons;

enum class NextMove { AddDancer, Merge, Dances, Boost };

constexpr std::string_view EnumNameOf(NextMove value) {
    switch (value) {
        case NextMove::AddDancer:
            return "AddDancer";
        case NextMove::Merge:
            return "Merge";
        case NextMove::Dances:
            return "Dances";
        case NextMove::Boost:
            return "Boost";
    }
    return {};
}

class NextMoveHints : public engine::Component {
  public:
    /// Seconds of game time with nothing affordable before the boost is hinted.
    static constexpr double idleSeconds = 20.0;
    /// Pixels the arrow bobs, and its cycles per second; it holds still under reduced motion.
    static constexpr float bob = 12.0f;
    static constexpr float bobRate = 1.2f;
    /// Pixels between the arrow's tip and the top of what it points at.
    static constexpr float gap = 8.0f;

    /// The stored key that says the move was made: "HintAddDancer", "HintMerge", ...
    static std::string KeyOf(NextMove move);

    /// The hint on screen, if any.
    const NextMove* Shown() const { return shown ? &current : nullptr; }
    bool Done(NextMove move) const;
    /// Where the arrow's tip points, in pixels from the screen's lower-left corner; empty
    /// while no arrow shows.
    std::optional<glm::vec2> ArrowTip() const;
    /// The Dances tab's badge is up: a locked dance is affordable.
    bool BadgeShown() const { return badgeShown; }

    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void Describe(engine::Fields& fields) override;

  private:
    void dancerBought();
    void merged();
    void boosted();
    void MarkDone(NextMove move);

    /// The first locked dance when the money covers it, else null.
    DanceButtons* AffordableDance() const;
    bool Pressable(const engine::Ref<engine::SceneObject>& button) const;
    bool AnyUpgradePressable() const;
    bool Wanted(NextMove move, bool dance) const;
    void PointAt(const engine::SceneObject& target);
    void Glow(const DanceButtons* card);

    engine::Ref<engine::RectTransform> arrow;
    engine::Ref<engine::Text> boostHint;
    engine::Ref<engine::SceneObject> buyDancerButton;
    engine::Ref<engine::SceneObject> mergeButton;
    engine::Ref<engine::SceneObject> itemPanel;
    engine::Ref<engine::SceneObject> dancesTab;
    engine::Ref<engine::SceneObject> dancesPage;
    engine::Ref<engine::SceneObject> dancesBadge;
    engine::Ref<engine::Image> cardGlow;

    /// Found again each frame into the same lists, so a steady frame allocates nothing.
    mutable std::vector<DanceButtons*> cards;
    mutable std::vector<VX::GameMechanics::IncrementalIdle::UpgradeButton*> upgrades;
    std::array<bool, 4> done{};
    NextMove current = NextMove::AddDancer;
    bool shown = false;
    bool badgeShown = false;
    double idle = 0;
};

}  // namespace Game
