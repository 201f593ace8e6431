#pragma once
// Button clicks and event-trigger entries are plain engine events.
#include "engine/core/event.h"

namespace engine {

template <class... Args>
using UIEvent = Event<Args...>;

}  // namespace engine
