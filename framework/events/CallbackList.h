// The bus's list of callbacks: a raise reaches every callback listed when it began, even one
// removed by an earlier callback of the same raise.
#pragma once

#include "engine/base/CallbackList.h"

namespace VX::Managers::Events {

template <class T>
using CallbackList = engine::CallbackList<T, engine::RemovedDuringDelivery::StillCalled>;

}  // namespace VX::Managers::Events
