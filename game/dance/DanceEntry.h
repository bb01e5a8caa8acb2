// The entry of one dance in a dance list, for code that cannot go on without it.
#pragma once

#include "game/dance/Dances.h"

namespace engine {
class Component;
}

namespace Game {

class DanceData;
struct DanceDataElement;

/// The entry of `dance` in `list`; a NullReferenceError naming `user` when the list has none.
DanceDataElement& DanceEntry(DanceData& list, Dances dance, const engine::Component& user);

}  // namespace Game
