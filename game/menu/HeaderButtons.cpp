// The tab's look and its page; the pulse runs in real time so it also plays while
// the game is paused.
#include "game/menu/HeaderButtons.h"

#include <glm/vec3.hpp>

#include "engine/core/Actions.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "framework/core/Required.h"
#include "game/menu/HeaderContents.h"
#include "game/menu/HeaderController.h"

namespace Game {

// Switches one tab between its two looks and shows or hides the page tied to it. A press enters at
// Select, which hands the tab to the controller above it; the controller then calls SetActive on
// its tabs, this one included. The page and the image must be set before that, as SetActive
// requires both.
void HeaderButtons::Describe(engine::Fields& fields) {
    fields.Add("relatedContent", relatedContent);
    fields.Add("headerImage", headerImage);
    fields.Add("selectedBG", selectedBG);
    fields.Add("notSelectedBG", notSelectedBG);
}

void HeaderButtons::DescribeActions(engine::Actions& actions) {
    actions.Add("Select", [this] { Select(); });
}

void HeaderButtons::SetActive(bool val) {
    // Needed in both directions, because deselecting has to hide the page.
    HeaderContents& page = VX::Required(relatedContent, *this, "relatedContent");
    if (val) {
        engine::TweenRunner& tweens = GetEngine().Tweens();
        engine::Transform& target = page.GetTransform();
        // A pulse cut short would leave the page enlarged: it ends first.
        pulse.Complete();
        // The steps play one after the other, 0.7 s in all, and end at scale 1, where the next
        // pulse starts.
        pulse =
            tweens.Sequence()
                .Append(tweens.Scale(target, glm::vec3(1.1f), 0.2f).SetEase(engine::Ease::Linear))
                .Append(
                    tweens.Scale(target, glm::vec3(1.0f), 0.5f).SetEase(engine::Ease::OutBounce))
                .SetUpdate(true)
                .SetLink(*this);
    }
    VX::Required(headerImage, *this, "headerImage").SetSprite(val ? selectedBG : notSelectedBG);
    page.SetActive(val);
}

void HeaderButtons::Select() {
    // The climb starts at the parent, so a controller on the tab's own object is not found.
    for (engine::SceneObject* object = GetObject().GetParent(); object;
         object = object->GetParent()) {
        if (auto* controller = object->GetComponent<HeaderController>()) {
            // The tab does not mark itself, since the controller must also deselect the others.
            controller->SetActiveMenu(*this);
            return;
        }
    }
    throw VX::NullReferenceError(Description() + ": no HeaderController above the tab");
}

}  // namespace Game
