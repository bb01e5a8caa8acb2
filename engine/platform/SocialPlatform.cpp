// Starting the social platform: one information line, nothing else to do.
#include "engine/platform/SocialPlatform.h"

#include "engine/base/Log.h"

namespace engine {

void SocialPlatform::Initialize() {
    Log::Info("social platform: initialized (no account service connected)");
}

}  // namespace engine
