// The one place the lowest module writes to the log: the line of a guarded failure.
#include "engine/base/RunGuarded.h"

#include "engine/base/Log.h"

namespace engine::detail {

void WriteGuardedFailure(const std::string& line) {
    if (!line.empty()) {
        Log::Error(line);
    }
}

}  // namespace engine::detail
