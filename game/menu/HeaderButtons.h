// One header tab of the menu panel: its image tells whether it is selected, and
// selecting it shows its page with a short pulse.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/menu/HeaderContents.h"

namespace Game {

class HeaderButtons : public engine::Component {
  public:
    /// Selected: the page pulses (1.1 in 0.2 s, back in 0.5 s, real time) and shows, the tab
    /// takes selectedBG. Not selected: the page hides, the tab takes notSelectedBG.
    void SetActive(bool val);
    /// The tab's press: its controller (the nearest HeaderController above it) selects it.
    void Select();

    /// The page; null when it is not set.
    HeaderContents* RelatedContent() const { return relatedContent.Get(); }

    void Describe(engine::Fields& fields) override;
    void DescribeActions(engine::Actions& actions) override;

  private:
    engine::Ref<HeaderContents> relatedContent;
    engine::Ref<engine::Image> headerImage;
    /// Sprite names.
    std::string selectedBG;
    std::string notSelectedBG;
    engine::Tween pulse;
};

}  // namespace Game
