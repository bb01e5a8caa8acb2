// Typed remote values with defaults. No remote service is connected, so every
// lookup answers with the default it is given.
#pragma once

#include <string_view>
#include <vector>

namespace VX::Utility {

class RemoteConfigManager {
  public:
    int GetIntConfig(std::string_view key, int defaultValue) const;
    float GetFloatConfig(std::string_view key, float defaultValue) const;
    bool GetBoolConfig(std::string_view key, bool defaultValue) const;
    std::vector<int> GetIntArrayConfig(std::string_view key, std::vector<int> defaultValue) const;
    std::vector<float> GetFloatArrayConfig(std::string_view key,
                                           std::vector<float> defaultValue) const;
};

}  // namespace VX::Utility
