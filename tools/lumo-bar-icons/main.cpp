// Draws the navigation-bar button pictures at 2x into a folder: white line icons for the
// theme-coloured bar, and the red reminder dot of image items.
#include "platform/graphics/BitmapContext.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using graphics::BitmapContext;
using graphics::Color;
using graphics::Point;
using graphics::Rect;
using graphics::Size;

// Pixels per point. The "@2x" ending that main puts on each file name is written out separately,
// so the two have to change together.
constexpr double kScale = 2;
// In points, half of it on either side of the path. This is why the ring in a 20-point icon is
// inset by 1: its outer edge then just touches the picture's border.
constexpr double kLine = 2;

struct Icon {
    const char* name;
    Size size;
    std::function<void(BitmapContext&)> draw;
};

// Strokes an open path with the settings main put on the context. The list needs at least one
// point, as the first is read unchecked.
void line(BitmapContext& c, std::vector<Point> points)
{
    c.beginPath();
    c.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        c.addLineTo(points[i]);
    c.strokePath();
}

// Steps from the first centre, so the dots run down or across depending on `step`. For editMore
// the centres fall at y = 3.5, 10 and 16.5, and with radius 1.8 they cover 1.7 to 18.3 of the 20
// points.
void dots(BitmapContext& c, Point first, Point step, double radius)
{
    for (int i = 0; i < 3; ++i)
        c.fillEllipse({first.x + step.x * i - radius, first.y + step.y * i - radius, radius * 2, radius * 2});
}

std::vector<Icon> icons()
{
    return {
        {"form_back", {12, 20}, [](BitmapContext& c) { line(c, {{10, 2}, {2, 10}, {10, 18}}); }},
        {"form_close", {18, 18},
            [](BitmapContext& c) {
                line(c, {{3, 3}, {15, 15}});
                line(c, {{15, 3}, {3, 15}});
            }},
        {"icon_close", {20, 20},
            [](BitmapContext& c) {
                c.strokeEllipse({1, 1, 18, 18});
                line(c, {{7, 7}, {13, 13}});
                line(c, {{13, 7}, {7, 13}});
            }},
        {"course_search", {20, 20},
            [](BitmapContext& c) {
                c.strokeEllipse({2, 2, 12, 12});
                // The lens has its centre at (8, 8) and radius 6, so its rim crosses the diagonal
                // near 12.24. Starting at 12.5 keeps the handle joined to the ring's stroke
                // without showing inside the lens.
                line(c, {{12.5, 12.5}, {18, 18}});
            }},
        {"details_bk", {22, 22},
            [](BitmapContext& c) {
                c.strokeEllipse({1, 1, 20, 20});
                line(c, {{12.5, 6}, {7.5, 11}, {12.5, 16}});
            }},
        {"group_open", {20, 20},
            [](BitmapContext& c) {
                line(c, {{10, 2}, {10, 18}});
                line(c, {{2, 10}, {18, 10}});
            }},
        {"editMore", {20, 20}, [](BitmapContext& c) { dots(c, {10, 3.5}, {0, 6.5}, 1.8); }},
        {"work_icon_more", {22, 22}, [](BitmapContext& c) { dots(c, {4, 11}, {7, 0}, 2); }},
        {"ranking_sorting", {20, 20},
            [](BitmapContext& c) {
                line(c, {{2, 4}, {18, 4}});
                line(c, {{2, 10}, {14, 10}});
                line(c, {{2, 16}, {10, 16}});
            }},
        {"btn_scan_bg", {20, 20},
            [](BitmapContext& c) {
                line(c, {{2, 7}, {2, 2}, {7, 2}});
                line(c, {{13, 2}, {18, 2}, {18, 7}});
                line(c, {{18, 13}, {18, 18}, {13, 18}});
                line(c, {{7, 18}, {2, 18}, {2, 13}});
                line(c, {{5, 10}, {15, 10}});
            }},
        {"Alumni-Circle_Remind_", {6, 6},
            [](BitmapContext& c) {
                // Replaces the white fill set by main, and cannot tint another icon because each
                // one gets its own context.
                c.setFillColor(Color::rgb(254, 60, 46));
                c.fillEllipse({0, 0, 6, 6});
            }},
    };
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (const Icon& icon : icons()) {
        BitmapContext context(icon.size, kScale);
        // Everything is set before draw runs, since the icon functions rely on it and choose only
        // shapes.
        context.setStrokeColor(Color::white());
        context.setFillColor(Color::white());
        context.setLineWidth(kLine);
        context.setLineCap(graphics::LineCap::Round);
        context.setLineJoin(graphics::LineJoin::Round);
        icon.draw(context);
        const auto path = folder / (std::string(icon.name) + "@2x.png");
        // The first failure ends the run with status 1, leaving the pictures already written in
        // the folder. Wrong usage gives 2 instead.
        if (!context.writePng(path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
