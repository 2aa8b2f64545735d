/*
 * Records shapes as an ordered list of elements while tracking the current point and the start of
 * the current subpath. Each adding method extends that list through a few primitives, which insert
 * a move first when there is no current point, so a non-empty list begins with MoveTo.
 * Transforming, measuring and hit testing replay the list into a throwaway cairo context and let
 * cairo do the geometry.
 */
#include "platform/graphics/Path.h"

#include "platform/graphics/internal/CairoPath.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace graphics {

namespace {

// Bézier handle length for a quarter circle of radius 1.
constexpr double kappa = 0.5522847498307936;

// A small scratch context for geometric queries.
struct Scratch {
    // Declared before the context because members initialise in this order and the context is
    // created on the surface. One pixel is enough, as path queries ignore the surface size.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~Scratch()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

} // namespace

Path Path::rect(const Rect& r)
{
    Path p;
    p.addRect(r);
    return p;
}

Path Path::roundedRect(const Rect& r, double radius)
{
    Path p;
    p.addRoundedRect(r, radius);
    return p;
}

Path Path::ellipse(const Rect& r)
{
    Path p;
    p.addEllipse(r);
    return p;
}

Path Path::line(Point from, Point to)
{
    Path p;
    p.moveTo(from);
    p.lineTo(to);
    return p;
}

Path Path::arc(Point center, double radius, double startAngle, double endAngle, bool clockwise)
{
    Path p;
    p.addArc(center, radius, startAngle, endAngle, clockwise);
    return p;
}

void Path::moveTo(Point p)
{
    elements_.push_back(MoveTo{p});
    hasCurrentPoint_ = true;
    subpathStart_ = current_ = p;
}

void Path::lineTo(Point p)
{
    if (!hasCurrentPoint_) {
        moveTo(p);
        return;
    }
    elements_.push_back(LineTo{p});
    current_ = p;
}

void Path::curveTo(Point control1, Point control2, Point p)
{
    // With no current point the curve starts at its own first control point.
    if (!hasCurrentPoint_)
        moveTo(control1);
    elements_.push_back(CurveTo{control1, control2, p});
    current_ = p;
}

void Path::quadTo(Point control, Point p)
{
    if (!hasCurrentPoint_)
        moveTo(control);
    // Raises the quadratic to an equivalent cubic by placing each handle two thirds of the way
    // from an end point to the control. From (0,0) with control (3,3) to (6,0), the handles are
    // (2,2) and (4,2).
    Point c1{current_.x + 2.0 / 3.0 * (control.x - current_.x), current_.y + 2.0 / 3.0 * (control.y - current_.y)};
    Point c2{p.x + 2.0 / 3.0 * (control.x - p.x), p.y + 2.0 / 3.0 * (control.y - p.y)};
    curveTo(c1, c2, p);
}

void Path::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise)
{
    Point start{center.x + radius * std::cos(startAngle), center.y + radius * std::sin(startAngle)};
    if (hasCurrentPoint_)
        lineTo(start);
    else
        moveTo(start);
    elements_.push_back(Arc{center, radius, startAngle, endAngle, clockwise});
    // The end point depends only on the end angle, so the direction does not matter here.
    current_ = {center.x + radius * std::cos(endAngle), center.y + radius * std::sin(endAngle)};
}

void Path::addRect(const Rect& r)
{
    moveTo(r.origin);
    lineTo({r.maxX(), r.minY()});
    lineTo({r.maxX(), r.maxY()});
    lineTo({r.minX(), r.maxY()});
    close();
}

void Path::addRoundedRect(const Rect& rect, double radius)
{
    Rect r = rect.standardized();
    // Standardizing first keeps the upper limit from going negative, which std::clamp requires. A
    // 100 by 40 rectangle with radius 30 gets 20.
    double rad = std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2);
    if (rad <= 0) {
        addRect(r);
        return;
    }
    // Starts after the top-left corner. The straight sides are never added explicitly: addArc's
    // joining lines draw them, and the last arc ends back at this point.
    moveTo({r.minX() + rad, r.minY()});
    addArc({r.maxX() - rad, r.minY() + rad}, rad, -M_PI / 2, 0, true);
    addArc({r.maxX() - rad, r.maxY() - rad}, rad, 0, M_PI / 2, true);
    addArc({r.minX() + rad, r.maxY() - rad}, rad, M_PI / 2, M_PI, true);
    addArc({r.minX() + rad, r.minY() + rad}, rad, M_PI, 3 * M_PI / 2, true);
    close();
}

void Path::addEllipse(const Rect& rect)
{
    Rect r = rect.standardized();
    double rx = r.width() / 2, ry = r.height() / 2;
    double cx = r.midX(), cy = r.midY();
    // Handle lengths scale separately per axis, since an Arc element has just one radius. A width
    // of 200 gives rx 100 and kx about 55.2.
    double kx = rx * kappa, ky = ry * kappa;
    moveTo({cx + rx, cy});
    curveTo({cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
    curveTo({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
    curveTo({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
    curveTo({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
    close();
}

void Path::addPath(const Path& other)
{
    // No joining line appears, because the appended elements bring their own MoveTo.
    elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
    if (other.hasCurrentPoint_) {
        hasCurrentPoint_ = true;
        subpathStart_ = other.subpathStart_;
        current_ = other.current_;
    }
}

void Path::close()
{
    if (!hasCurrentPoint_)
        return;
    elements_.push_back(Close{});
    // The current point stays valid after closing, so a following lineTo continues from the
    // subpath's start.
    current_ = subpathStart_;
}

Path Path::transformed(const AffineTransform& t) const
{
    // Arcs become curves so that any transform (a non-uniform scale too) applies exactly.
    Scratch scratch;
    internal::appendPath(scratch.cr, *this);
    cairo_path_t* flat = cairo_copy_path(scratch.cr);
    Path out;
    // Each cairo record is a header followed by its points, and length counts both, so points are
    // indexed from 1 and a curve advances by 4.
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        const cairo_path_data_t* d = &flat->data[i];
        auto at = [&](int k) { return t.apply(Point{d[k].point.x, d[k].point.y}); };
        switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO:
            out.moveTo(at(1));
            break;
        case CAIRO_PATH_LINE_TO:
            out.lineTo(at(1));
            break;
        case CAIRO_PATH_CURVE_TO:
            out.curveTo(at(1), at(2), at(3));
            break;
        case CAIRO_PATH_CLOSE_PATH:
            out.close();
            break;
        }
    }
    cairo_path_destroy(flat);
    return out;
}

Rect Path::bounds() const
{
    if (elements_.empty())
        return {};
    Scratch scratch;
    internal::appendPath(scratch.cr, *this);
    double x1, y1, x2, y2;
    cairo_path_extents(scratch.cr, &x1, &y1, &x2, &y2);
    // Converts two corners to origin and size: x from 10 to 30 gives width 20.
    return {x1, y1, x2 - x1, y2 - y1};
}

bool Path::contains(Point p, bool evenOdd) const
{
    Scratch scratch;
    internal::appendPath(scratch.cr, *this);
    cairo_set_fill_rule(scratch.cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    // Filling treats open subpaths as closed, so an open outline can still contain a point.
    return cairo_in_fill(scratch.cr, p.x, p.y);
}

} // namespace graphics
