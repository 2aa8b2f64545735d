#pragma once

// Replays a Path onto a Cairo context as its current path.
#include "platform/graphics/Path.h"

typedef struct _cairo cairo_t;

namespace graphics::internal {

void appendPath(cairo_t* cr, const Path& path);

} // namespace graphics::internal
