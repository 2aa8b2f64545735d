// Draws the kit's pictures at 2x into a folder, as "<name>@2x.png" where <name> is the name the
// screens look the picture up by. The pictures come in sets that share their pen:
// - bar: white line icons for the theme-coloured navigation bar, and the red reminder dot;
// - kit: the grey "more" and open/close arrows of section headers, the confirmation dialog's
//   icon and the close cross of panel title bars;
// - list: the empty-list picture, the back-to-top button (normal and pressed), the pull-down
//   spinner's windmill and the fade at the right end of the scroll menu;
// - image: what a remote picture shows while it loads and when it fails (a mountain and sun on
//   grey; the same crossed out for a failed download; a broken frame for an unusable picture).
#include "platform/graphics/BitmapContext.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using graphics::BitmapContext;
using graphics::Color;
using graphics::Point;
using graphics::Rect;
using graphics::Size;

constexpr double kScale = 2;
constexpr Color kGrey = Color::rgb(153, 153, 153);
constexpr Color kLightGrey = Color::rgb(204, 204, 204);
constexpr Color kPaleGrey = Color::rgb(238, 238, 238);

struct Icon {
    const char* name;
    Size size;
    std::function<void(BitmapContext&)> draw;
};

// Pictures drawn with the same pen, set up by `prepare` before each.
struct IconSet {
    std::function<void(BitmapContext&)> prepare;
    std::vector<Icon> icons;
};

void line(BitmapContext& c, std::vector<Point> points)
{
    c.beginPath();
    c.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        c.addLineTo(points[i]);
    c.strokePath();
}

void dots(BitmapContext& c, Point first, Point step, double radius)
{
    for (int i = 0; i < 3; ++i)
        c.fillEllipse({first.x + step.x * i - radius, first.y + step.y * i - radius, radius * 2, radius * 2});
}

void roundPen(BitmapContext& c)
{
    c.setLineCap(graphics::LineCap::Round);
    c.setLineJoin(graphics::LineJoin::Round);
}

IconSet barIcons()
{
    auto prepare = [](BitmapContext& c) {
        c.setStrokeColor(Color::white());
        c.setFillColor(Color::white());
        c.setLineWidth(2);
        roundPen(c);
    };
    return {prepare,
        {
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
                    c.setFillColor(Color::rgb(254, 60, 46));
                    c.fillEllipse({0, 0, 6, 6});
                }},
        }};
}

IconSet kitIcons()
{
    return {roundPen,
        {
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
                    line(c, {{1, 5.5}, {5.5, 1}, {10, 5.5}});
                }},
            {"deleteTopic", {30, 30},
                [](BitmapContext& c) {
                    c.setFillColor(Color::rgb(246, 114, 74));
                    c.fillEllipse({1, 1, 28, 28});
                    c.setStrokeColor(Color::white());
                    c.setLineWidth(3);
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
        }};
}

// The back-to-top button: a round shade with a white arrow up to a bar.
void topButton(BitmapContext& c, double shade)
{
    c.setFillColor(Color::rgb(0, 0, 0, shade));
    c.fillEllipse({0, 0, 50, 50});
    c.setStrokeColor(Color::white());
    c.setLineWidth(2.5);
    line(c, {{16, 15}, {34, 15}});
    line(c, {{25, 36}, {25, 21}});
    line(c, {{18, 28}, {25, 21}, {32, 28}});
}

IconSet listIcons()
{
    return {roundPen,
        {
            // An empty sheet over its shadow, for a list without rows (70 x 102).
            {"tableview_no_content", {70, 102},
                [](BitmapContext& c) {
                    c.setFillColor(kPaleGrey);
                    c.fillEllipse({8, 86, 54, 10});
                    c.setFillColor(Color::white());
                    c.setStrokeColor(kLightGrey);
                    c.setLineWidth(1.5);
                    const std::vector<Point> sheet{{14, 14}, {44, 14}, {56, 26}, {56, 78}, {14, 78}};
                    c.beginPath();
                    c.moveTo(sheet.front());
                    for (std::size_t i = 1; i < sheet.size(); ++i)
                        c.addLineTo(sheet[i]);
                    c.closePath();
                    c.fillPath();
                    line(c, {sheet[0], sheet[1], sheet[2], sheet[3], sheet[4], sheet[0]});
                    line(c, {{44, 14}, {44, 26}, {56, 26}});
                    for (double y : {38.0, 48.0, 58.0})
                        line(c, {{22, y}, {y == 58 ? 38.0 : 48.0, y}});
                }},
            {"btn_top", {50, 50}, [](BitmapContext& c) { topButton(c, 0.4); }},
            {"btn_top_", {50, 50}, [](BitmapContext& c) { topButton(c, 0.6); }},
            // Four blades around the centre, turning clockwise.
            {"windmill", {20, 20},
                [](BitmapContext& c) {
                    c.translate(10, 10);
                    for (int blade = 0; blade < 4; ++blade) {
                        c.setFillColor(blade % 2 == 0 ? kGrey : kLightGrey);
                        c.beginPath();
                        c.moveTo({0, 0});
                        c.addLineTo({0, -9});
                        c.addCurveTo({4, -9}, {7, -6}, {7, -3});
                        c.closePath();
                        c.fillPath();
                        c.rotate(std::numbers::pi / 2);
                    }
                    c.setFillColor(Color::white());
                    c.fillEllipse({-1.5, -1.5, 3, 3});
                }},
            // The right end of the scroll menu: the items fade into white, and a small arrow
            // says that more follow.
            {"form_tab", {15, 38},
                [](BitmapContext& c) {
                    const graphics::Gradient fade{{Color::white().withAlpha(0), Color::white()}, {0, 1}};
                    c.clipToRect({0, 0, 15, 37.5});
                    c.drawLinearGradient(fade, {0, 0}, {9, 0}, false, true);
                    c.setStrokeColor(kGrey);
                    c.setLineWidth(1.2);
                    line(c, {{8, 15}, {11, 19}, {8, 23}});
                }},
        }};
}

// A landscape in a frame: the shared base of the remote-picture stand-ins (120 x 90).
void landscape(BitmapContext& c, Color ink)
{
    c.setFillColor(kPaleGrey);
    c.fillRect({0, 0, 120, 90});
    c.setFillColor(ink);
    c.fillEllipse({74, 20, 16, 16});
    c.beginPath();
    c.moveTo({22, 68});
    c.addLineTo({48, 36});
    c.addLineTo({64, 54});
    c.addLineTo({74, 44});
    c.addLineTo({98, 68});
    c.closePath();
    c.fillPath();
}

IconSet imageIcons()
{
    return {roundPen,
        {
            {"image_placeholder", {120, 90}, [](BitmapContext& c) { landscape(c, kLightGrey); }},
            {"pic_load_failed", {120, 90},
                [](BitmapContext& c) {
                    landscape(c, kLightGrey);
                    c.setStrokeColor(kGrey);
                    c.setLineWidth(3);
                    line(c, {{46, 31}, {74, 59}});
                    line(c, {{74, 31}, {46, 59}});
                }},
            {"pic_compress_error", {120, 90},
                [](BitmapContext& c) {
                    landscape(c, kLightGrey);
                    c.setStrokeColor(kGrey);
                    c.setLineWidth(2);
                    line(c, {{30, 22}, {56, 22}, {50, 45}, {64, 45}, {58, 68}, {30, 68}, {30, 22}});
                    line(c, {{66, 22}, {90, 22}, {90, 68}, {70, 68}, {76, 45}, {62, 45}, {66, 22}});
                }},
        }};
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
    for (const IconSet& set : {barIcons(), kitIcons(), listIcons(), imageIcons()}) {
        for (const Icon& icon : set.icons) {
            BitmapContext context(icon.size, kScale);
            set.prepare(context);
            icon.draw(context);
            const auto path = folder / (std::string(icon.name) + "@2x.png");
            if (!context.writePng(path)) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    return 0;
}
