#pragma once

// The kit measures in the plane geometry of graphics: points as doubles, origin top left, y down.
#include "platform/graphics/Geometry.h"

namespace kit {

using Point = graphics::Point;
using Size = graphics::Size;
using Rect = graphics::Rect;
using EdgeInsets = graphics::EdgeInsets;
using Transform = graphics::AffineTransform;

} // namespace kit
