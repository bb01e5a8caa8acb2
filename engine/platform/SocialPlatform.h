// The social platform's start-up: the only call the game makes to it. No
// account service is connected, so starting it only says so in the log.
#pragma once

namespace engine {

class SocialPlatform {
  public:
    static void Initialize();
};

}  // namespace engine
