// A dance missing from the list is a data error worth naming.
#include "game/dance/DanceEntry.h"

#include <string>

#include "engine/core/Component.h"
#include "framework/core/NullReferenceError.h"
#include "game/dance/DanceData.h"

namespace Game {

DanceDataElement& DanceEntry(DanceData& list, Dances dance, const engine::Component& user) {
    DanceDataElement* entry = list.GetDanceData(dance);
    if (!entry) {
        throw VX::NullReferenceError(user.Description() + ": the dance list has no entry for " +
                                     std::string(engine::EnumName(dance)));
    }
    return *entry;
}

}  // namespace Game
