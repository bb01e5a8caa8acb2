// The framework's error for using a missing object, or an object of another kind
// than the code relies on. It is the engine's, so one catch serves both layers.
#pragma once

#include "engine/core/NullReferenceError.h"

namespace VX {

using NullReferenceError = engine::NullReferenceError;

}  // namespace VX
