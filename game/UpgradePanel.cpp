// Placeholder until the dance pages land.
#include "game/UpgradePanel.h"

void UpgradePanel::Initialize() {}
