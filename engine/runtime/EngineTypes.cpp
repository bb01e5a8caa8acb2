// Each module of the engine is registered here, the one place that sees them all.
#include "engine/runtime/EngineTypes.h"

#include "engine/anim/AnimationPlayer.h"
#include "engine/audio/AudioTypes.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/FloorTiles.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture.h"
#include "engine/render/Viewpoint.h"
#include "engine/render/ViewpointFollower.h"
#include "engine/ui/UiTypes.h"

namespace engine {

// UI and audio types come from their own modules' functions; the rest are registered here one by
// one. Each string is the name data files use and is separate from the C++ class name, so a class
// can be renamed freely, while changing a string breaks the files that still use the old one.
void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterUiTypes(registry);
    RegisterAudioTypes(registry);
    registry.RegisterComponent<ParticleEffect>("ParticleEffect");
    registry.RegisterComponent<ShapeRenderer>("ShapeRenderer");
    registry.RegisterComponent<FloorTiles>("FloorTiles");
    registry.RegisterComponent<AnimationPlayer>("AnimationPlayer");
    registry.RegisterComponent<Camera>("Camera");
    registry.RegisterComponent<Viewpoint>("Viewpoint");
    registry.RegisterComponent<ViewpointFollower>("ViewpointFollower");
    // Data assets go through a different call than components, so a new type must be added with
    // the one that matches its kind.
    registry.RegisterAsset<Material>("Material");
    registry.RegisterAsset<Texture>("Texture");
    registry.RegisterAsset<SpriteSheet>("SpriteSheet");
}

}  // namespace engine
