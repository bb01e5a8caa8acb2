// The names data files use for the game's types.
#include "game/GameTypes.h"

#include "game/Area.h"
#include "game/AreaController.h"
#include "game/AreaUpgrade.h"
#include "game/CameraController.h"
#include "game/CrowdPlace.h"
#include "game/DanceButtonController.h"
#include "game/DanceButtons.h"
#include "game/DanceData.h"
#include "game/Dancer.h"
#include "game/DancerController.h"
#include "game/DancerFigure.h"
#include "game/DancerPoint.h"
#include "game/DebugOverlay.h"
#include "game/GirlUpgrade.h"
#include "game/HeaderButtons.h"
#include "game/HeaderContents.h"
#include "game/HeaderController.h"
#include "game/IncomeController.h"
#include "game/IncomeUpgrade.h"
#include "game/Level.h"
#include "game/MergeController.h"
#include "game/PointMarkers.h"
#include "game/SpactatorController.h"
#include "game/TapTapController.h"
#include "game/UpgradePanel.h"

namespace Game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<::Level>("Level");
    registry.RegisterComponent<::UpgradePanel>("UpgradePanel");
    registry.RegisterComponent<::CameraController>("CameraController");
    registry.RegisterAsset<DanceData>("DanceData");
    registry.RegisterComponent<Dancer>("Dancer");
    registry.RegisterComponent<DancerController>("DancerController");
    registry.RegisterComponent<DancerPoint>("DancerPoint");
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
    registry.RegisterComponent<Spectator>("Spectator");
    registry.RegisterComponent<DancerFigure>("DancerFigure");
    registry.RegisterComponent<PointMarkers>("PointMarkers");
}

}  // namespace Game
