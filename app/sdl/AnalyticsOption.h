// Where the analytics events of a run go: --analytics, else beside the
// preference store.
#pragma once

#include <filesystem>
#include <optional>

#include "app/sdl/Options.h"

namespace danceclub {

/// None for "--analytics none" and for a store that keeps nothing (":memory:").
std::optional<std::filesystem::path> AnalyticsPath(const Options& options);

}  // namespace danceclub
