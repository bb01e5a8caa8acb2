// One place of the crowd around the floor (the component Spectator): empty until
// filled, then showing looks picked at random.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace Game {

class Spectator : public engine::Component {
  public:
    /// Empty: every look hidden. Throws NullReferenceError when mainT is not set.
    void OnCreate() override;
    /// Shows a look at random, keeping any shown before, with a puff above the place.
    void SetActiveRandom();
    bool IsActive() const { return active; }
    /// A cheering hop of its looks, in real time, back where they stood; still under reduced
    /// motion, like every punch.
    void Cheer();

    void Describe(engine::Fields& fields) override;

  private:
    engine::SceneObject& Looks() const;

    engine::Tween cheerTween;

    bool active = false;
    /// Its children are the looks.
    engine::Ref<engine::SceneObject> mainT;
};

}  // namespace Game
