#pragma once

// An inline picture of the text system: a square as tall as the line fragment less 4 points,
// set a little below the baseline.
#include "platform/graphics/Geometry.h"
#include "platform/graphics/Image.h"

#include <optional>

class LumoTextAttachment {
public:
    std::optional<graphics::Image> image;

    // The attachment's bounds for a line fragment of the given height: a square of side
    // height - 4 at x 0 and y -2 * side / 15.
    graphics::Rect attachmentBoundsForLineFragment(double lineFragmentHeight) const;
};
