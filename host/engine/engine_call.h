// A build's message to its engine: the engine's proc takes the message
// with the build context as its last argument.
#pragma once

#include "interfaces/modbase.h"

namespace modbase {

inline LRESULT SendToEngine(BuildContext* context, UINT message, WPARAM p1 = 0) {
  return context->engine->proc(0, message, p1, reinterpret_cast<LPARAM>(context));
}

}  // namespace modbase
