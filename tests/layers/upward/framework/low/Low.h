// A header of the lower module that includes the upper one, which its row does not allow.
#pragma once

#include "framework/high/High.h"
