// Tearing the values down in the reverse order of their making.
#include "engine/core/EngineLocals.h"

namespace engine {

EngineLocals::~EngineLocals() {
    while (!slots.empty()) {
        slots.pop_back();
    }
}

}  // namespace engine
