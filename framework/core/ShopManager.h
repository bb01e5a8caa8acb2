// The shop's data asset; it carries no behaviour yet, the hub only holds and exposes it.
#pragma once

#include "engine/data/Asset.h"

namespace VX {

class ShopManager : public engine::Asset {};

}  // namespace VX
