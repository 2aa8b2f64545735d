#pragma once

// What the picture sets of lumo-icons share: a picture and a set of pictures drawn with one pen,
// the pen helpers, and the registration through which a set in its own file joins the run.
#include "platform/graphics/BitmapContext.h"

#include <functional>
#include <vector>

// The pictures are drawn at 2x.
constexpr double kIconScale = 2;

struct Icon {
    const char* name;
    graphics::Size size;
    std::function<void(graphics::BitmapContext&)> draw;
};

// Pictures drawn with the same pen, set up by `prepare` before each.
struct IconSet {
    std::function<void(graphics::BitmapContext&)> prepare;
    std::vector<Icon> icons;
};

// A set kept in its own file: a static `IconSetRegistration registered(&myIcons);` draws it after
// the sets of main.cpp.
struct IconSetRegistration {
    explicit IconSetRegistration(IconSet (*make)()) { all().push_back(make); }
    static std::vector<IconSet (*)()>& all();
};

// Strokes the open polyline through the points.
void line(graphics::BitmapContext& c, std::vector<graphics::Point> points);
// Fills three dots of the radius, the first at `first`, each `step` from the one before.
void dots(graphics::BitmapContext& c, graphics::Point first, graphics::Point step, double radius);
// Round caps and joins.
void roundPen(graphics::BitmapContext& c);
// A five-pointed star of the outer radius around a centre, as a path to fill or stroke.
void starPath(graphics::BitmapContext& c, graphics::Point centre, double radius);
// Fills the closed polygon through the points.
void polygon(graphics::BitmapContext& c, const std::vector<graphics::Point>& points);

// The demo camera roll's shop photos, named "camera/<file>" (ShopPhotos.cpp).
std::vector<Icon> shopPhotos();
