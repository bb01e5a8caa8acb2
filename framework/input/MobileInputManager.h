// A component kept for scenes that name it; it has no behaviour.
#pragma once

#include "engine/core/Component.h"

class MobileInputManager : public engine::Component {};
