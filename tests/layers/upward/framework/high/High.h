// A header of the upper module, which may include the lower one.
#pragma once

#include "framework/low/Low.h"
