#pragma once

// Debug checks of the thread an operation promises to run on. They cost nothing in release
// builds (NDEBUG), like assert, and stop a debug or test build at the first call from a wrong thread.
#include "platform/foundation/loop/RunLoop.h"

#include <cassert>

#define LUMO_ASSERT_MAIN_THREAD() assert(::foundation::RunLoop::isMainThread() && "main thread only")
