#pragma once

// A drawing path: sub-paths of lines, cubic curves and circular arcs, closed or open.
// Angles are in radians from the positive x axis; in the y-down view space a clockwise arc
// runs towards increasing angles (so an arc from -π/2 clockwise starts at twelve o'clock and
// turns right, as the phone's UIBezierPath draws it).
//
// A plain value; building it needs no drawing context.
#include "platform/graphics/Geometry.h"

#include <variant>
#include <vector>

namespace graphics {

class Path {
public:
    struct MoveTo {
        Point point;
        bool operator==(const MoveTo&) const = default;
    };
    struct LineTo {
        Point point;
        bool operator==(const LineTo&) const = default;
    };
    struct CurveTo {
        Point control1;
        Point control2;
        Point point;
        bool operator==(const CurveTo&) const = default;
    };
    struct Arc {
        Point center;
        double radius = 0;
        double startAngle = 0;
        double endAngle = 0;
        bool clockwise = true;
        bool operator==(const Arc&) const = default;
    };
    struct Close {
        bool operator==(const Close&) const = default;
    };
    using Element = std::variant<MoveTo, LineTo, CurveTo, Arc, Close>;

    Path() = default;
    static Path rect(const Rect& r);
    static Path roundedRect(const Rect& r, double radius);
    static Path ellipse(const Rect& r);
    static Path line(Point from, Point to);
    static Path arc(Point center, double radius, double startAngle, double endAngle, bool clockwise);

    void moveTo(Point p);
    // Starts at `p` when the path has no current point.
    void lineTo(Point p);
    void curveTo(Point control1, Point control2, Point p);
    void quadTo(Point control, Point p);
    // Joins the arc's start to the current point with a line, as the phone does.
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
    void addRect(const Rect& r);
    // Corner radius clamped to half the shorter side.
    void addRoundedRect(const Rect& r, double radius);
    void addEllipse(const Rect& r);
    void addPath(const Path& other);
    void close();

    bool isEmpty() const { return elements_.empty(); }
    const std::vector<Element>& elements() const { return elements_; }
    Path transformed(const AffineTransform& t) const;
    // The smallest box holding every point the path draws through (0 line width).
    Rect bounds() const;
    // True when the point lies inside the filled area (non-zero rule, or even-odd).
    bool contains(Point p, bool evenOdd = false) const;

    bool operator==(const Path&) const = default;

private:
    std::vector<Element> elements_;
    bool hasCurrentPoint_ = false;
    Point subpathStart_;
    Point current_;
};

} // namespace graphics
