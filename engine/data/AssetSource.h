// Where the asset store finds assets it has not loaded yet: the data folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Asset.h"

namespace engine {

class AssetStore;

class AssetSource {
  public:
    virtual ~AssetSource() = default;
    /// Reads the asset of that name and adds it to `store` before setting its fields, so
    /// assets that refer to each other load; throws DataError when it cannot.
    virtual Asset& LoadAsset(std::string_view name, AssetStore& store) = 0;
    /// The names of the assets stored in a resource folder, in a stable order.
    virtual std::vector<std::string> ListResourceFolder(std::string_view folder) = 0;
    /// The asset name under which a resource folder's entry is loaded.
    virtual std::string ResourceAssetName(std::string_view folder, std::string_view entry) = 0;
};

}  // namespace engine
