// The level result page: the success and failure backdrops behind the star row (304 x 110), the
// confetti shown for full marks (275 x 149, clear in the middle where the stars stand), the empty
// and the earned star (52 x 52), and the white icons of the "重闯本关" and "下一关" buttons.
#include "tools/lumo-icons/Icons.h"

#include "platform/graphics/Path.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using graphics::BitmapContext;
using graphics::Color;
using graphics::Point;

constexpr graphics::Size kLevelResultBackdropSize{304, 110};
constexpr graphics::Size kLevelResultConfettiSize{275, 149};
constexpr graphics::Size kLevelResultStarSize{52, 52};
constexpr graphics::Size kLevelResultButtonIconSize{20, 20};

// Soft rays from behind the star row, a rounded plate under the stars and a ribbon with folded
// ends along the bottom.
void levelResultBackdrop(BitmapContext& c, Color ray, Color plate, Color ribbon, Color fold)
{
    const Point centre{152, 56};
    c.setFillColor(ray);
    for (int i = 0; i < 16; ++i) {
        const double a = -std::numbers::pi + i * std::numbers::pi / 8;
        const double b = a + std::numbers::pi / 16;
        c.beginPath();
        c.moveTo(centre);
        c.addLineTo({centre.x + 150 * std::cos(a), centre.y + 150 * std::sin(a)});
        c.addLineTo({centre.x + 150 * std::cos(b), centre.y + 150 * std::sin(b)});
        c.closePath();
        c.fillPath();
    }
    // Fade the rays out towards the edges.
    c.setBlendMode(graphics::BlendMode::DestinationOut);
    for (int ring = 0; ring < 12; ++ring) {
        const double inset = 56 + ring * 6.0;
        c.setFillColor(Color::white().withAlpha(0.12));
        c.beginPath();
        c.addRect({-10, -10, 324, 130});
        c.addPath(graphics::Path::ellipse({centre.x - inset * 1.6, centre.y - inset, inset * 3.2, inset * 2}));
        c.fillPath(true);
    }
    c.setBlendMode(graphics::BlendMode::Normal);

    c.setFillColor(plate);
    c.fill(graphics::Path::roundedRect({52, 22, 200, 66}, 33));

    // Folded ends behind the ribbon.
    c.setFillColor(fold);
    polygon(c, {{46, 82}, {82, 82}, {82, 106}, {46, 106}, {56, 94}});
    polygon(c, {{258, 82}, {222, 82}, {222, 106}, {258, 106}, {248, 94}});
    c.setFillColor(ribbon);
    c.fill(graphics::Path::roundedRect({68, 78, 168, 24}, 4));
    c.setFillColor(Color::white().withAlpha(0.25));
    c.fillRect({72, 80, 160, 2});
}

// A confetti piece: a small rotated strip of the colour.
void levelResultConfettiPiece(BitmapContext& c, Point at, double angle, Color colour, bool round)
{
    const BitmapContext::StateGuard keep(c);
    c.translate(at.x, at.y);
    c.rotate(angle);
    c.setFillColor(colour);
    if (round)
        c.fillEllipse({-3, -3, 6, 6});
    else
        c.fill(graphics::Path::roundedRect({-5, -2, 10, 4}, 1.5));
}

IconSet levelResultIcons()
{
    IconSet set{roundPen, {}};
    set.icons.push_back({"Task_bg_Success_", kLevelResultBackdropSize, [](BitmapContext& c) {
                             levelResultBackdrop(c, Color::rgb(255, 214, 150).withAlpha(0.55),
                                 Color::rgb(255, 240, 214), Color::rgb(236, 113, 57), Color::rgb(196, 82, 36));
                         }});
    set.icons.push_back({"Task_bg_Failure_", kLevelResultBackdropSize, [](BitmapContext& c) {
                             levelResultBackdrop(c, Color::rgb(214, 214, 214).withAlpha(0.5),
                                 Color::rgb(240, 240, 240), Color::rgb(170, 170, 170), Color::rgb(130, 130, 130));
                             // A small cloud in the middle of the plate.
                             c.setFillColor(Color::rgb(200, 200, 200));
                             c.fillEllipse({128, 42, 24, 24});
                             c.fillEllipse({142, 34, 30, 30});
                             c.fillEllipse({160, 44, 20, 20});
                             c.fill(graphics::Path::roundedRect({128, 54, 52, 12}, 6));
                         }});
    set.icons.push_back({"Task_bg_Color_", kLevelResultConfettiSize, [](BitmapContext& c) {
                             const Color colours[] = {Color::rgb(244, 127, 50), Color::rgb(128, 194, 56),
                                 Color::rgb(64, 152, 234), Color::rgb(255, 196, 0), Color::rgb(245, 100, 85),
                                 Color::rgb(57, 180, 196)};
                             // Pieces on an ellipse around the stars, with a fixed jitter.
                             // Kept above the bottom band, where the verdict stands.
                             for (int i = 0; i < 34; ++i) {
                                 const double a = i * 2 * std::numbers::pi / 34;
                                 const double jitter = std::sin(i * 2.7) * 7;
                                 const Point at{137.5 + (120 + jitter) * std::cos(a), 62 + (48 + jitter) * std::sin(a)};
                                 levelResultConfettiPiece(c, at, i * 1.3, colours[i % 6], i % 3 == 0);
                             }
                         }});
    set.icons.push_back({"rush_icon_star04", kLevelResultStarSize, [](BitmapContext& c) {
                             starPath(c, {26, 27.5}, 23);
                             c.setFillColor(Color::rgb(228, 228, 228));
                             c.fillPath();
                             starPath(c, {26, 27.5}, 23);
                             c.setStrokeColor(Color::rgb(200, 200, 200));
                             c.setLineWidth(2);
                             c.strokePath();
                         }});
    set.icons.push_back({"rush_icon_star05", kLevelResultStarSize, [](BitmapContext& c) {
                             starPath(c, {26, 27.5}, 23);
                             c.setFillColor(Color::rgb(255, 196, 0));
                             c.fillPath();
                             starPath(c, {26, 27.5}, 23);
                             c.setStrokeColor(Color::rgb(240, 140, 20));
                             c.setLineWidth(2);
                             c.strokePath();
                             // A highlight on the upper-left arm.
                             c.setFillColor(Color::white().withAlpha(0.45));
                             polygon(c, {{26, 9}, {21.5, 22}, {16, 22.5}, {23, 18}});
                         }});
    set.icons.push_back({"icon_again", kLevelResultButtonIconSize, [](BitmapContext& c) {
                             c.setStrokeColor(Color::white());
                             c.setFillColor(Color::white());
                             c.setLineWidth(2);
                             // Most of a circle, open at the top right, with the arrow head at its end.
                             std::vector<Point> arc;
                             for (int i = 0; i <= 24; ++i) {
                                 const double t = -std::numbers::pi * 0.3 - i * std::numbers::pi * 1.6 / 24;
                                 arc.push_back({10 + 6.5 * std::cos(t), 10 + 6.5 * std::sin(t)});
                             }
                             line(c, arc);
                             const double a = -std::numbers::pi * 0.3;
                             const Point tip{10 + 6.5 * std::cos(a), 10 + 6.5 * std::sin(a)};
                             polygon(c, {{tip.x + 3.5, tip.y - 3.5}, {tip.x + 1.5, tip.y + 3}, {tip.x - 4, tip.y - 1}});
                         }});
    set.icons.push_back({"icon_next", kLevelResultButtonIconSize, [](BitmapContext& c) {
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(2.2);
                             line(c, {{4, 4}, {10, 10}, {4, 16}});
                             line(c, {{10, 4}, {16, 10}, {10, 16}});
                         }});
    return set;
}

const IconSetRegistration levelResultIconsRegistered(&levelResultIcons);

} // namespace
