// The place's looks and its puff.
#include "game/crowd/CrowdPlace.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/runtime/Engine.h"
#include "framework/core/MainManager.h"
#include "framework/core/Required.h"
#include "framework/pool/PoolingManager.h"

namespace Game {

// Runs one crowd place whose looks are the children of mainT. Creation hides every look, filling
// the place shows a random one and raises the active flag, and cheering moves mainT itself, so
// whichever looks are visible hop together. The methods reach mainT through Looks, which reports a
// missing reference.
void Spectator::Describe(engine::Fields& fields) {
    fields.Add("mainT", mainT);
}

void Spectator::OnCreate() {
    active = false;
    engine::SceneObject& looks = Looks();
    for (std::size_t i = 0; i < looks.ChildCount(); ++i) {
        looks.GetChild(i).SetActive(false);
    }
}

void Spectator::SetActiveRandom() {
    engine::SceneObject& looks = Looks();
    if (looks.ChildCount() == 0) {
        throw VX::NullReferenceError(Description() + ": mainT has no looks");
    }
    // The result is used directly as a child index, so it has to stay below ChildCount: with 3
    // looks, 0, 1 or 2.
    const auto chosen = static_cast<std::size_t>(
        GetEngine().GetRandom().Range(0, static_cast<int>(looks.ChildCount())));
    // A place filled again keeps the look it had and may show a second one.
    looks.GetChild(chosen).SetActive(true);
    VX::Managers::MainManager::Instance(GetEngine())
        .PoolingManager()
        .GetParticleById(VX::Managers::Pool::PoolID::Puff,
                         GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(1.0f),
                         nullptr);
    active = true;
}

void Spectator::Cheer() {
    // The previous hop ends before the next begins, so two punches don't move the looks at once.
    cheerTween.Kill(true);
    cheerTween =
        GetEngine()
            .Tweens()
            .PunchPosition(Looks().GetTransform(), glm::vec3(0.0f, 0.35f, 0.0f), 0.7f, 2, 0.0f)
            .SetUpdate(true)
            .SetLink(*this);
}

engine::SceneObject& Spectator::Looks() const {
    return VX::Required(mainT, *this, "mainT");
}

}  // namespace Game
