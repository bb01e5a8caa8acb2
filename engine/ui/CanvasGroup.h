// Opacity and pointer settings for a whole UI subtree: panels fade through their
// group and turn input off with it.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
  public:
    /// What the enabled groups on an object and its ancestors add up to.
    struct Settings {
        /// The product of the alphas.
        float alpha = 1.0f;
        /// Every group is interactable.
        bool interactable = true;
        /// Every group blocks raycasts; when one does not, nothing under it catches the pointer.
        bool blocksRaycasts = true;
    };

    /// Clamped to [0, 1].
    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

    static Settings Inherited(const SceneObject& object);

    void Describe(Fields& fields) override;
    /// A live group is on the UI's list of what decides a press's hit.
    void OnEnable() override;
    void OnDisable() override;

  private:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
