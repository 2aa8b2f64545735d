#pragma once

// What the demo's pictures share: a picture (its file under the demo data folder, its size in
// points and how it is drawn), the registration through which a set in its own file joins the
// run, and the pen helpers of campaign art: gradients, soft discs, sparkles, pills and titles in
// the pinned font.
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Font.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace demo_pictures {

using graphics::BitmapContext;
using graphics::Color;
using graphics::Point;
using graphics::Rect;
using graphics::Size;

// The pictures are drawn at 2x, the size a phone's screen asks for.
constexpr double kScale = 2;

struct Picture {
    std::string file; // relative to the demo data folder, e.g. "pictures/banner-1.png"
    Size size;        // in points
    std::function<void(BitmapContext&)> draw;
};

// A set kept in its own file: a static `Registration registered(&mySet);` adds it to the run.
struct Registration {
    explicit Registration(std::vector<Picture> (*make)()) { all().push_back(make); }
    static std::vector<std::vector<Picture> (*)()>& all();
};

// Fills the rectangle with a gradient from `from` to `to` (points in the picture).
void fillGradient(BitmapContext& c, const Rect& r, const std::vector<Color>& colors, Point from, Point to);
// Fills the disc of the radius around the centre.
void disc(BitmapContext& c, Point centre, double radius, Color color);
// A four-pointed sparkle of the radius around the centre.
void sparkle(BitmapContext& c, Point centre, double radius, Color color);
// A five-pointed star of the outer radius around the centre.
void star(BitmapContext& c, Point centre, double radius, Color color);
// Fills the closed polygon through the points.
void polygon(BitmapContext& c, const std::vector<Point>& points, Color color);
// A rounded rectangle, filled.
void roundedRect(BitmapContext& c, const Rect& r, double radius, Color color);
// Strokes the open polyline through the points with round caps and joins.
void polyline(BitmapContext& c, const std::vector<Point>& points, double width, Color color);

// The width of a one-line text in the font.
double textWidth(std::string_view text, const graphics::Font& font);
// Draws a one-line text with its top-left corner at `origin`.
void text(BitmapContext& c, std::string_view text, const graphics::Font& font, Color color, Point origin);
// Draws a one-line text centred in the rectangle's width, at its top.
void centredText(BitmapContext& c, std::string_view text, const graphics::Font& font, Color color, const Rect& r);
// A pill of the colour around a text, its left at `origin`; gives its width.
double pill(BitmapContext& c, std::string_view text, const graphics::Font& font, Color field, Color ink, Point origin,
    double height);

// The outline of half an ellipse standing on its flat side, the middle of that side at `base`,
// `rx` to either side and `ry` high; from the left foot over the top to the right foot.
std::vector<Point> domeOutline(Point base, double rx, double ry);

// The organisation's mark: a white rounded square with an open book in the field colour.
void organisationMark(BitmapContext& c, Point origin, double side, Color field);
// A white safety helmet, its brim's middle at `base`, `width` wide.
void helmet(BitmapContext& c, Point base, double width, Color shell, Color band);
// An open book, its spine's foot at `base`, `width` wide.
void openBook(BitmapContext& c, Point base, double width, Color cover, Color lines);
// A shield with a tick around a centre, `height` tall.
void shield(BitmapContext& c, Point centre, double height, Color face, Color shade, Color tick);
// A person's head and shoulders, the head's centre at `head`.
void person(BitmapContext& c, Point head, double size, Color skin, Color body, Color helmetColour);
// A forklift seen from the side, its wheels on the ground at `ground` (the middle between them),
// `length` long from its counterweight to the forks' tips, the forks to the right unless
// `facingLeft`; with a boxed pallet on its forks when `loaded`.
void forklift(BitmapContext& c, Point ground, double length, bool facingLeft, bool loaded);
// A worker standing, in a hi-vis vest and helmet, feet at `feet`, `height` tall.
void worker(BitmapContext& c, Point feet, double height, Color vest);

} // namespace demo_pictures
