/*
 * Paints the shapes and small scenes that demo pictures are assembled from, straight into the
 * context the caller passes. Figures such as the helmet, forklift and worker are built by stacking
 * the simpler fills and strokes, so within a figure later calls cover earlier ones. The filling
 * helpers leave their fill colour set on the context, while code that clips, moves the origin or
 * changes stroke settings holds a StateGuard that puts the state back. The list of registered
 * picture sets is kept here as well.
 */
#include "tools/lumo-demo-pictures/Art.h"

#include "platform/graphics/Path.h"
#include "platform/graphics/TextLayout.h"

#include <cmath>
#include <numbers>

namespace demo_pictures {

std::vector<std::vector<Picture> (*)()>& Registration::all()
{
    // Created on the first call, so a static Registration in another file can add its set before
    // main whatever order the files are initialised in. That order also decides the order of the
    // sets, so nothing should depend on it across files.
    static std::vector<std::vector<Picture> (*)()> sets;
    return sets;
}

void fillGradient(BitmapContext& c, const Rect& r, const std::vector<Color>& colors, Point from, Point to)
{
    // Undoes the clip on return; without it, everything the caller draws next would be cut to this
    // rectangle.
    const BitmapContext::StateGuard guard(c);
    c.clipToRect(r);
    c.drawLinearGradient({colors, {}}, from, to, true, true);
}

void disc(BitmapContext& c, Point centre, double radius, Color color)
{
    c.setFillColor(color);
    c.fillEllipse({centre.x - radius, centre.y - radius, radius * 2, radius * 2});
}

void sparkle(BitmapContext& c, Point centre, double radius, Color color)
{
    // Both control points of each curve sit on the same spot near the centre, which pulls the
    // sides inwards and leaves sharp tips. With radius 10 that spot is 2.2 across and 2.2 down or
    // up from the centre.
    const double waist = radius * 0.22;
    c.setFillColor(color);
    c.beginPath();
    c.moveTo({centre.x, centre.y - radius});
    c.addCurveTo({centre.x + waist, centre.y - waist}, {centre.x + waist, centre.y - waist}, {centre.x + radius, centre.y});
    c.addCurveTo({centre.x + waist, centre.y + waist}, {centre.x + waist, centre.y + waist}, {centre.x, centre.y + radius});
    c.addCurveTo({centre.x - waist, centre.y + waist}, {centre.x - waist, centre.y + waist}, {centre.x - radius, centre.y});
    c.addCurveTo({centre.x - waist, centre.y - waist}, {centre.x - waist, centre.y - waist}, {centre.x, centre.y - radius});
    c.closePath();
    c.fillPath();
}

void star(BitmapContext& c, Point centre, double radius, Color color)
{
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        // Even steps are tips and odd ones the notches between them. The angle starts at -90
        // degrees, straight up, and grows by 36: for radius 10 the first point is 10 above the
        // centre, the next 4.5 away at -54 degrees.
        const double r = i % 2 == 0 ? radius : radius * 0.45;
        const double a = -std::numbers::pi / 2 + std::numbers::pi * i / 5;
        points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    polygon(c, points, color);
}

// Needs at least one point, because the first is read unchecked. The closing edge is added here,
// so callers don't repeat the first point at the end.
void polygon(BitmapContext& c, const std::vector<Point>& points, Color color)
{
    c.setFillColor(color);
    c.beginPath();
    c.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        c.addLineTo(points[i]);
    c.closePath();
    c.fillPath();
}

void roundedRect(BitmapContext& c, const Rect& r, double radius, Color color)
{
    c.setFillColor(color);
    c.fill(graphics::Path::roundedRect(r, radius));
}

void polyline(BitmapContext& c, const std::vector<Point>& points, double width, Color color)
{
    const BitmapContext::StateGuard guard(c);
    c.setLineCap(graphics::LineCap::Round);
    c.setLineJoin(graphics::LineJoin::Round);
    c.setLineWidth(width);
    c.setStrokeColor(color);
    c.beginPath();
    c.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        c.addLineTo(points[i]);
    c.strokePath();
}

double textWidth(std::string_view text, const graphics::Font& font)
{
    return graphics::TextLayout(text, font).size().width;
}

void text(BitmapContext& c, std::string_view text, const graphics::Font& font, Color color, Point origin)
{
    c.drawText(graphics::TextLayout(text, font, {}, color), origin);
}

void centredText(BitmapContext& c, std::string_view text, const graphics::Font& font, Color color, const Rect& r)
{
    const graphics::TextLayout layout(text, font, {}, color);
    // Only the rectangle's left edge, width and top are used. A text wider than the rectangle gets
    // a negative offset and sticks out equally on both sides.
    c.drawText(layout, {r.origin.x + (r.size.width - layout.size().width) / 2, r.origin.y});
}

double pill(BitmapContext& c, std::string_view label, const graphics::Font& font, Color field, Color ink, Point origin,
    double height)
{
    const graphics::TextLayout layout(label, font, {}, ink);
    // Padding follows the height, not the font: at height 20 it is 11 a side, so a label 40 wide
    // makes a pill of 62. That total is returned, letting a caller place something after it.
    const double padding = height * 0.55;
    const double width = layout.size().width + padding * 2;
    roundedRect(c, {origin.x, origin.y, width, height}, height / 2, field);
    c.drawText(layout, {origin.x + padding, origin.y + (height - layout.size().height) / 2});
    return width;
}

void organisationMark(BitmapContext& c, Point origin, double side, Color field)
{
    roundedRect(c, {origin.x, origin.y, side, side}, side * 0.28, Color::white());
    // An open book: two pages meeting at the spine.
    const double s = side / 24;
    const double x = origin.x;
    const double y = origin.y;
    polygon(c, {{x + 5 * s, y + 7 * s}, {x + 11.4 * s, y + 8.4 * s}, {x + 11.4 * s, y + 18 * s}, {x + 5 * s, y + 16.6 * s}},
        field);
    polygon(c, {{x + 12.6 * s, y + 8.4 * s}, {x + 19 * s, y + 7 * s}, {x + 19 * s, y + 16.6 * s}, {x + 12.6 * s, y + 18 * s}},
        field.withAlpha(0.7));
}

std::vector<Point> domeOutline(Point base, double rx, double ry)
{
    std::vector<Point> dome;
    for (int step = 0; step <= 24; ++step) {
        // Runs from 0 to 180 degrees in 24 steps, giving 25 points: step 0 is the left foot, 12
        // the top and 24 the right foot. The flat side is left open for polygon to close.
        const double a = std::numbers::pi * step / 24;
        dome.push_back({base.x - rx * std::cos(a), base.y - ry * std::sin(a)});
    }
    return dome;
}

void helmet(BitmapContext& c, Point base, double width, Color shell, Color band)
{
    // For width 100 the dome reaches 40 to either side and 42 up, while the brim spans the full
    // 100 and is centred vertically on the base. The ridge starts just under the dome's top, at
    // 41.16.
    const double rx = width * 0.4;
    const double ry = width * 0.42;
    polygon(c, domeOutline(base, rx, ry), shell);
    roundedRect(c, {base.x - width / 2, base.y - width * 0.06, width, width * 0.12}, width * 0.06, band);
    roundedRect(c, {base.x - width * 0.06, base.y - ry * 0.98, width * 0.12, ry * 0.8}, width * 0.05, band);
}

void openBook(BitmapContext& c, Point base, double width, Color cover, Color lines)
{
    // The cover goes first so that the pages leave a rim of it visible. At width 100 the pages end
    // at the base by the spine, but the cover reaches 8 below it, so leave room there.
    const double h = width * 0.62;
    const double x = base.x;
    const double y = base.y;
    polygon(c, {{x - width / 2, y - h + width * 0.08}, {x, y - h + width * 0.16}, {x + width / 2, y - h + width * 0.08},
                   {x + width / 2, y + width * 0.02}, {x, y + width * 0.08}, {x - width / 2, y + width * 0.02}},
        cover);
    polygon(c, {{x - width * 0.46, y - h}, {x - width * 0.02, y - h + width * 0.08}, {x - width * 0.02, y},
                   {x - width * 0.46, y - width * 0.06}},
        Color::white());
    polygon(c, {{x + width * 0.02, y - h + width * 0.08}, {x + width * 0.46, y - h}, {x + width * 0.46, y - width * 0.06},
                   {x + width * 0.02, y}},
        Color::white(0.96));
    for (int i = 0; i < 4; ++i) {
        // At width 100 the outer ends of the lines lie 42, 31, 20 and 9 above the base. Their
        // inner ends are 4 lower, following the slope of the pages towards the spine.
        const double ly = y - h + width * (0.2 + 0.11 * i);
        polyline(c, {{x - width * 0.38, ly}, {x - width * 0.1, ly + width * 0.04}}, width * 0.025, lines);
        polyline(c, {{x + width * 0.1, ly + width * 0.04}, {x + width * 0.38, ly}}, width * 0.025, lines);
    }
}

void shield(BitmapContext& c, Point centre, double height, Color face, Color shade, Color tick)
{
    const double w = height * 0.82;
    const double top = centre.y - height / 2;
    // Builds one half, with `side` -1 for the left and 1 for the right, and leaves it as the
    // current path. The colour is set and the path filled by the lines around each call, so the
    // halves can differ in shade.
    auto outline = [&](double side) {
        c.beginPath();
        c.moveTo({centre.x, top});
        c.addCurveTo({centre.x + side * w * 0.25, top + height * 0.08}, {centre.x + side * w * 0.4, top + height * 0.1},
            {centre.x + side * w / 2, top + height * 0.12});
        c.addCurveTo({centre.x + side * w / 2, top + height * 0.6}, {centre.x + side * w * 0.3, top + height * 0.85},
            {centre.x, top + height});
        c.addLineTo({centre.x, top});
        c.closePath();
    };
    c.setFillColor(face);
    outline(-1);
    c.fillPath();
    c.setFillColor(shade);
    outline(1);
    c.fillPath();
    polyline(c, {{centre.x - w * 0.22, centre.y + height * 0.02}, {centre.x - w * 0.04, centre.y + height * 0.17},
                    {centre.x + w * 0.25, centre.y - height * 0.14}},
        height * 0.09, tick);
}

void person(BitmapContext& c, Point head, double size, Color skin, Color body, Color helmetColour)
{
    // Shoulders: a dome below the head.
    polygon(c, domeOutline({head.x, head.y + size * 0.95}, size * 0.55, size * 0.5), body);
    disc(c, head, size * 0.28, skin);
    // A fully transparent helmet colour means a bare head.
    if (helmetColour.alpha > 0) {
        const BitmapContext::StateGuard guard(c);
        // Keeps only what lies above a line slightly over the head's centre, turning the full
        // helmet disc into a cap and leaving the face uncovered. The disc's radius of 0.31 against
        // the head's 0.28 makes it stand out around the skull.
        c.clipToRect({head.x - size, head.y - size, size * 2, size * 0.95});
        disc(c, {head.x, head.y - size * 0.02}, size * 0.31, helmetColour);
        roundedRect(c, {head.x - size * 0.36, head.y - size * 0.08, size * 0.72, size * 0.07}, size * 0.03, helmetColour);
    }
}

void forklift(BitmapContext& c, Point ground, double length, bool facingLeft, bool loaded)
{
    // Drawn on a 100-unit length, the forks' tips at x = 50 and the counterweight's back at -50.
    const BitmapContext::StateGuard guard(c);
    c.translate(ground.x, ground.y);
    // A negative horizontal factor mirrors the truck about `ground`, so all the shapes below are
    // written once, facing right. Moving the origin first keeps `ground` in the caller's own
    // points.
    c.scale((facingLeft ? -1 : 1) * length / 100, length / 100);
    const Color dark = Color::rgb(52, 56, 64);
    const Color yellow = Color::rgb(246, 186, 30);
    // The overhead guard on its posts, the driver under it.
    polyline(c, {{-34, -44}, {-34, -96}, {8, -96}, {14, -44}}, 3.2, dark);
    person(c, {-14, -72}, 22, Color::rgb(246, 208, 172), Color::rgb(40, 60, 110), Color::rgb(255, 196, 30));
    // The body with its counterweight, and the amber beacon on the guard.
    roundedRect(c, {-50, -48, 66, 36}, 6, yellow);
    roundedRect(c, {-50, -48, 16, 36}, 5, Color::rgb(226, 160, 20));
    disc(c, {-24, -100}, 4, Color::rgb(255, 150, 40));
    // The mast and the forks.
    roundedRect(c, {18, -108, 7, 100}, 1.5, dark);
    roundedRect(c, {25, -12, 25, 4}, 1, dark);
    if (loaded) {
        // The load is stacked by its numbers: the pallet's underside at -12 rests on top of the
        // forks, and the box's at -18 on top of the pallet. Moving one means moving the others.
        roundedRect(c, {25, -18, 25, 6}, 1, Color::rgb(150, 110, 70));
        roundedRect(c, {26, -46, 23, 28}, 1.5, Color::rgb(200, 156, 100));
        roundedRect(c, {35, -46, 5, 28}, 0.5, Color::rgb(226, 196, 150));
    }
    for (const double x : {-32.0, 6.0}) {
        // Radius 11 centred 11 above the ground makes the tyre just touch it.
        disc(c, {x, -11}, 11, Color::rgb(30, 30, 34));
        disc(c, {x, -11}, 4.5, Color::rgb(160, 160, 160));
    }
}

void worker(BitmapContext& c, Point feet, double height, Color vest)
{
    // One hundredth of the height; the figure is measured upwards from the feet in these units.
    // The vest ends at 42 and the legs reach 46, an overlap that leaves no gap at the waist.
    const double u = height / 100;
    const double x = feet.x;
    const double y = feet.y;
    const Color trousers = Color::rgb(40, 50, 70);
    roundedRect(c, {x - 11 * u, y - 46 * u, 9 * u, 46 * u}, 3 * u, trousers);
    roundedRect(c, {x + 2 * u, y - 46 * u, 9 * u, 46 * u}, 3 * u, trousers);
    roundedRect(c, {x - 15 * u, y - 80 * u, 30 * u, 38 * u}, 7 * u, vest);
    c.setFillColor(Color::rgb(230, 236, 240));
    c.fillRect({x - 15 * u, y - 62 * u, 30 * u, 4 * u});
    disc(c, {x, y - 88 * u}, 10 * u, Color::rgb(246, 208, 172));
    const BitmapContext::StateGuard guard(c);
    // Cuts the helmet disc off at the head's centre, 88 units up, so the lower face stays visible.
    // The clip lasts until the function returns, so anything added for the body belongs before it.
    c.clipToRect({x - 20 * u, y - 110 * u, 40 * u, 22 * u});
    disc(c, {x, y - 89 * u}, 11.5 * u, Color::rgb(255, 196, 30));
    roundedRect(c, {x - 14 * u, y - 90 * u, 28 * u, 2.5 * u}, 1 * u, Color::rgb(255, 196, 30));
}

} // namespace demo_pictures
