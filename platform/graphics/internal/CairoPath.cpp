/*
 * Turns the elements of a Path into Cairo path calls one by one, in order. No new path is begun,
 * so the elements add to whatever path the context already holds.
 */
#include "platform/graphics/internal/CairoPath.h"

#include <cairo.h>

#include <variant>

namespace graphics::internal {

void appendPath(cairo_t* cr, const Path& path)
{
    for (const Path::Element& element : path.elements()) {
        if (auto* m = std::get_if<Path::MoveTo>(&element)) {
            cairo_move_to(cr, m->point.x, m->point.y);
        } else if (auto* l = std::get_if<Path::LineTo>(&element)) {
            cairo_line_to(cr, l->point.x, l->point.y);
        } else if (auto* c = std::get_if<Path::CurveTo>(&element)) {
            cairo_curve_to(cr, c->control1.x, c->control1.y, c->control2.x, c->control2.y, c->point.x, c->point.y);
        } else if (auto* a = std::get_if<Path::Arc>(&element)) {
            // Angles grow clockwise where y points down; cairo_arc follows growing angles and
            // cairo_arc_negative falling ones.
            if (a->clockwise)
                cairo_arc(cr, a->center.x, a->center.y, a->radius, a->startAngle, a->endAngle);
            else
                cairo_arc_negative(cr, a->center.x, a->center.y, a->radius, a->startAngle, a->endAngle);
        } else {
            // The one kind of element left closes the subpath.
            cairo_close_path(cr);
        }
    }
}

} // namespace graphics::internal
