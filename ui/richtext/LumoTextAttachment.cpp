/*
 * Works out the square an inline picture takes in its line.
 */
#include "ui/richtext/LumoTextAttachment.h"

graphics::Rect LumoTextAttachment::attachmentBoundsForLineFragment(double lineFragmentHeight) const
{
    // A height of 34 gives side 30 and y -4.
    double side = lineFragmentHeight - 4;
    return {0, -2 * side / 15, side, side};
}
