// A big purchase's moment: an area or a dance bought shows a brief banner, the crowd
// cheers and a fanfare plays. It changes nothing of the game's state.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

namespace Game {

class Celebration : public engine::Component {
  public:
    /// Real seconds the banner fades in, stays and fades out.
    static constexpr float fadeIn = 0.2f;
    static constexpr float hold = 1.4f;
    static constexpr float fadeOut = 0.4f;

    void OnStart() override;

    /// The moment of a dance bought, with the dance's name on the banner, and its pulse: the
    /// dance is bought here and nowhere else vibrates for it.
    void DanceBought(const std::string& danceName);
    /// The banner with `title`, the crowd's cheer and the fanfare.
    void Celebrate(const std::string& title);

    /// The banner is up or on its way.
    bool IsShowing() const { return showing; }

    void OnDisable() override;
    void Describe(engine::Fields& fields) override;

  private:
    void areaBought();

    /// Hidden by its alpha, so it keeps its place.
    engine::Ref<engine::Text> banner;
    engine::Tween bannerTween;
    bool showing = false;
};

}  // namespace Game
