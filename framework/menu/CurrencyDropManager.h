// Shows earned money as rising labels and credits it when a label's rise ends.
// The effects arrive with the presentation layer; the hub already holds it.
#pragma once

#include "engine/core/Component.h"

namespace VX::Managers {

class CurrencyDropManager : public engine::Component {};

}  // namespace VX::Managers
