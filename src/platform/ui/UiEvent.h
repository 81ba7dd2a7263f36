#pragma once
// The event a widget raises (a click, a value change): the engine's Signal.

#include "platform/Signal.h"

namespace engine {

template <class... Args>
using UiEvent = Signal<Args...>;

}  // namespace engine
