// The names data files use for the game's types.
#include "game/GameTypes.h"

#include "game/crowd/CrowdLayout.h"
#include "game/crowd/CrowdPlace.h"
#include "game/crowd/SpactatorController.h"
#include "game/dance/DanceButtonController.h"
#include "game/dance/DanceButtons.h"
#include "game/dance/DanceData.h"
#include "game/debug/DebugOverlay.h"
#include "game/debug/PointMarkers.h"
#include "game/economy/AreaUpgrade.h"
#include "game/economy/AwayEarnings.h"
#include "game/economy/BoostBadge.h"
#include "game/economy/GirlUpgrade.h"
#include "game/economy/IncomeController.h"
#include "game/economy/IncomeUpgrade.h"
#include "game/economy/TapTapController.h"
#include "game/feedback/Celebration.h"
#include "game/feedback/MergeSlide.h"
#include "game/feedback/MilestoneLabel.h"
#include "game/feedback/NextMoveHints.h"
#include "game/feedback/SoundCues.h"
#include "game/figures/DancerFigure.h"
#include "game/floor/Area.h"
#include "game/floor/AreaController.h"
#include "game/floor/CameraController.h"
#include "game/floor/Dancer.h"
#include "game/floor/DancerController.h"
#include "game/floor/DancerPoint.h"
#include "game/floor/FloorFraming.h"
#include "game/floor/Level.h"
#include "game/floor/MergeController.h"
#include "game/lights/ClubRoom.h"
#include "game/lights/FloorLights.h"
#include "game/lights/LightShow.h"
#include "game/lights/WallLights.h"
#include "game/menu/AwayPanel.h"
#include "game/menu/HeaderButtons.h"
#include "game/menu/HeaderContents.h"
#include "game/menu/HeaderController.h"
#include "game/menu/UpgradePanel.h"

namespace Game {

// Ties the type names written in data files to C++ classes, one call per type, in the registry the
// caller passes in. Component classes go through RegisterComponent and data assets through
// RegisterAsset. The strings are part of the data format: a class can be renamed in C++ while its
// string stays, but changing a string cuts off data that still uses the old one. A new type that
// data files are to name needs its header included above and a line here.
void RegisterGameTypes(engine::TypeRegistry& registry) {
    // The leading :: takes the class from the global namespace, while a type such as Spectator is
    // found in Game. The registered string carries no namespace, so two classes of the same name
    // in different namespaces would compete for one string.
    registry.RegisterComponent<::Level>("Level");
    registry.RegisterComponent<::UpgradePanel>("UpgradePanel");
    registry.RegisterComponent<::CameraController>("CameraController");
    // DanceData derives from engine::Asset, hence RegisterAsset. Its list elements,
    // DanceDataElement, have no line of their own: they are plain structs held by value in the
    // asset and describe their own fields.
    registry.RegisterAsset<DanceData>("DanceData");
    registry.RegisterComponent<Dancer>("Dancer");
    registry.RegisterComponent<SoundCues>("SoundCues");
    registry.RegisterComponent<Celebration>("Celebration");
    registry.RegisterComponent<MergeSlide>("MergeSlide");
    registry.RegisterComponent<MilestoneLabel>("MilestoneLabel");
    registry.RegisterComponent<NextMoveHints>("NextMoveHints");
    registry.RegisterComponent<DancerController>("DancerController");
    registry.RegisterComponent<DancerPoint>("DancerPoint");
    // Registered with no build condition in this function, like PointMarkers below.
    registry.RegisterComponent<DebugOverlay>("DebugOverlay");
    registry.RegisterComponent<Area>("Area");
    registry.RegisterComponent<AreaController>("AreaController");
    registry.RegisterComponent<MergeController>("MergeController");
    registry.RegisterComponent<IncomeController>("IncomeController");
    registry.RegisterComponent<TapTapController>("TapTapController");
    registry.RegisterAsset<::AreaUpgrade>("AreaUpgrade");
    registry.RegisterAsset<::GirlUpgrade>("GirlUpgrade");
    registry.RegisterAsset<::IncomeUpgrade>("IncomeUpgrade");
    registry.RegisterComponent<HeaderController>("HeaderController");
    registry.RegisterComponent<HeaderButtons>("HeaderButtons");
    registry.RegisterComponent<HeaderContents>("HeaderContents");
    registry.RegisterComponent<DanceButtonController>("DanceButtonController");
    registry.RegisterComponent<DanceButtons>("DanceButtons");
    registry.RegisterComponent<SpactatorController>("SpactatorController");
    // Declared in CrowdPlace.h, not in a header of its own name. CrowdLayout gathers these
    // components from its object and descendants, so data using CrowdLayout depends on this name
    // as well.
    registry.RegisterComponent<Spectator>("Spectator");
    registry.RegisterComponent<DancerFigure>("DancerFigure");
    registry.RegisterComponent<PointMarkers>("PointMarkers");
    registry.RegisterComponent<AwayEarnings>("AwayEarnings");
    registry.RegisterComponent<AwayPanel>("AwayPanel");
    registry.RegisterComponent<BoostBadge>("BoostBadge");
    registry.RegisterComponent<CrowdLayout>("CrowdLayout");
    registry.RegisterComponent<FloorFraming>("FloorFraming");
    registry.RegisterComponent<LightShow>("LightShow");
    registry.RegisterComponent<FloorLights>("FloorLights");
    registry.RegisterComponent<ClubRoom>("ClubRoom");
    registry.RegisterComponent<WallLights>("WallLights");
}

}  // namespace Game
