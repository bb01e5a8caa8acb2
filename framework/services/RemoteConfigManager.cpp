// A service behind these lookups must answer a key it does not know with the
// default; with none connected, that is every key.
#include "framework/services/RemoteConfigManager.h"

namespace VX::Utility {

int RemoteConfigManager::GetIntConfig(std::string_view, int defaultValue) const {
    return defaultValue;
}

float RemoteConfigManager::GetFloatConfig(std::string_view, float defaultValue) const {
    return defaultValue;
}

bool RemoteConfigManager::GetBoolConfig(std::string_view, bool defaultValue) const {
    return defaultValue;
}

std::vector<int> RemoteConfigManager::GetIntArrayConfig(std::string_view,
                                                        std::vector<int> defaultValue) const {
    return defaultValue;
}

std::vector<float> RemoteConfigManager::GetFloatArrayConfig(std::string_view,
                                                            std::vector<float> defaultValue) const {
    return defaultValue;
}

}  // namespace VX::Utility
