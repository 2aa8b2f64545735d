#pragma once

// Frame arithmetic on views, as every layout of the system writes it: the frame read and
// written piecewise (position, size, edges), and placement by an anchor point in unit
// coordinates of the view's own size ((0, 0) top left, (1, 1) bottom right, (0.5, 0.5) the
// centre). Every setter ends in the view's own setFrame, so a view class that overrides
// setFrame sees each piecewise change. Stateless; views belong to the main thread.
//
// A view is sized first and placed second: setPosition reads the current size.
#include "platform/kit/Geometry.h"
#include "platform/kit/View.h"

#include <memory>

class UIViewFrame {
public:
    // A new view of the class with the origin (0, 0) and the size.
    template <class V = kit::View>
    static std::shared_ptr<V> initWithSize(kit::Size size)
    {
        return std::make_shared<V>(kit::Rect{kit::Point{0, 0}, size});
    }

    static kit::Point origin(const kit::View& view) { return view.frame().origin; }
    static double x(const kit::View& view) { return view.frame().x(); }
    static double y(const kit::View& view) { return view.frame().y(); }
    static kit::Size size(const kit::View& view) { return view.frame().size; }
    static double width(const kit::View& view) { return view.frame().width(); }
    static double height(const kit::View& view) { return view.frame().height(); }
    // x + width and y + height.
    static double right(const kit::View& view) { return x(view) + width(view); }
    static double bottom(const kit::View& view) { return y(view) + height(view); }

    // The frame becomes (origin, current size).
    static void setOrigin(kit::View& view, kit::Point origin);
    static void setX(kit::View& view, double x);
    static void setY(kit::View& view, double y);
    // The frame becomes (current origin, size).
    static void setSize(kit::View& view, kit::Size size);
    static void setWidth(kit::View& view, double width);
    static void setHeight(kit::View& view, double height);
    // Moves the view, keeping its size, so that its point at the anchor lies at the position:
    // origin = (p.x - a.x * width, p.y - a.y * height).
    static void setPosition(kit::View& view, kit::Point position, kit::Point anchorPoint);
    // The point at the anchor moves to where the origin was.
    static void setAnchorPoint(kit::View& view, kit::Point anchorPoint);
};
