// Typed remote values; the hub creates one when it is constructed. The values
// arrive with the services layer.
#pragma once

namespace VX::Managers {

class RemoteConfigManager {};

}  // namespace VX::Managers
