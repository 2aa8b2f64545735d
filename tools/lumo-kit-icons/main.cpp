// Draws the pictures of the kit's section headers and dialogs at 2x into a folder: the grey
// "more" and open/close arrows of section headers, the icon of the confirmation dialog and the
// close cross of panel title bars.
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
using graphics::Size;

// Each picture is a name, a size in points and a drawing function. The main program walks the
// table, gives each entry its own bitmap with round caps and joins already set, lets the function
// draw into it, and saves the result as a PNG. It stops at the first file that fails to write,
// leaving those already written in place.
constexpr double kScale = 2;
constexpr Color kGrey = Color::rgb(153, 153, 153);

struct Icon {
    const char* name;
    Size size;
    std::function<void(BitmapContext&)> draw;
};

// Strokes one open polyline with the colour, width and caps already set on the context. It needs
// at least one point, since the first is read unconditionally.
void line(BitmapContext& c, std::vector<Point> points)
{
    c.beginPath();
    c.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        c.addLineTo(points[i]);
    c.strokePath();
}

std::vector<Icon> icons()
{
    return {
        {"course_more", {12, 12},
            [](BitmapContext& c) {
                c.setStrokeColor(kGrey);
                c.setLineWidth(1.5);
                line(c, {{4, 1.5}, {8.5, 6}, {4, 10.5}});
            }},
        {"jt_open", {11, 6.5},
            [](BitmapContext& c) {
                c.setStrokeColor(kGrey);
                c.setLineWidth(1.2);
                line(c, {{1, 1}, {5.5, 5.5}, {10, 1}});
            }},
        {"jt_hide", {11, 6.5},
            [](BitmapContext& c) {
                c.setStrokeColor(kGrey);
                c.setLineWidth(1.2);
                // The open arrow mirrored top to bottom: each y becomes 6.5 - y, so 1 and 5.5 swap
                // and both arrows fill the same box.
                line(c, {{1, 5.5}, {5.5, 1}, {10, 5.5}});
            }},
        {"deleteTopic", {30, 30},
            [](BitmapContext& c) {
                c.setFillColor(Color::rgb(246, 114, 74));
                c.fillEllipse({1, 1, 28, 28});
                c.setStrokeColor(Color::white());
                c.setLineWidth(3);
                // The round caps add half the width, 1.5, at each end, so the stem spans y 6 to 19
                // and clears the dot starting at 20.3.
                line(c, {{15, 7.5}, {15, 17.5}});
                c.setFillColor(Color::white());
                c.fillEllipse({13.2, 20.3, 3.6, 3.6});
            }},
        {"sign_close", {35, 35},
            [](BitmapContext& c) {
                c.setStrokeColor(kGrey);
                c.setLineWidth(1.6);
                line(c, {{11, 11}, {24, 24}});
                line(c, {{24, 11}, {11, 24}});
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
        // Points times scale give pixels: 12 x 12 becomes 24 x 24. A new context per icon also
        // keeps colours and widths from carrying over.
        BitmapContext context(icon.size, kScale);
        context.setLineCap(graphics::LineCap::Round);
        context.setLineJoin(graphics::LineJoin::Round);
        icon.draw(context);
        // The suffix is fixed text, so it must be changed together with kScale.
        const auto path = folder / (std::string(icon.name) + "@2x.png");
        if (!context.writePng(path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
