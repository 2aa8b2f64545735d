// The class detail: the widget bar's four icons (43 x 43, a white sign on a coloured disc), the
// badge under a count (13 x 13, a red disc) and the arrow of a stage header (13 x 13, a grey
// triangle pointing right; the header turns it down while the stage is open).
// - class_sign: a check mark on a calendar page, green;
// - class_notice: a loudspeaker with two sound waves, orange;
// - class_question: a question mark in a speech bubble, blue;
// - class_introduction: a page of text lines, purple.
#include "tools/lumo-icons/Icons.h"

#include <numbers>

namespace {

using graphics::BitmapContext;
using graphics::Color;

// Only disc() scales with this size. The signs drawn on top use fixed coordinates centred near
// 21.5, half of 43, so a new size means redrawing them too.
constexpr graphics::Size kWidgetSize{43, 43};
constexpr graphics::Size kSmallSize{13, 13};

// Must come first in a widget icon, because it paints the full canvas and would cover anything
// drawn earlier. It leaves both fill and stroke white for the sign that follows, but sets no line
// width, so each caller picks its own.
void disc(BitmapContext& c, Color color)
{
    c.setFillColor(color);
    c.fillEllipse({0, 0, kWidgetSize.width, kWidgetSize.height});
    c.setFillColor(Color::white());
    c.setStrokeColor(Color::white());
}

IconSet trainingClassDetailIcons()
{
    // The pen setup is handed over with the set, which is why no drawing below chooses line caps
    // or joins itself.
    IconSet set{roundPen, {}};
    set.icons.push_back({"class_sign", kWidgetSize, [](BitmapContext& c) {
                             disc(c, Color::rgb(52, 190, 120));
                             c.setLineWidth(2);
                             c.strokeRect({12, 13, 19, 18});
                             line(c, {{12, 18.5}, {31, 18.5}});
                             // The two binding rings run from 10.5 to 15 and so cross the page's
                             // top edge at 13.
                             line(c, {{17, 10.5}, {17, 15}});
                             line(c, {{26, 10.5}, {26, 15}});
                             // The check mark gets a slightly heavier pen than the page and stays
                             // between the header line at 18.5 and the bottom edge at 31.
                             c.setLineWidth(2.2);
                             line(c, {{16.5, 24.5}, {20, 27.5}, {26.5, 21.5}});
                         }});
    set.icons.push_back({"class_notice", kWidgetSize, [](BitmapContext& c) {
                             disc(c, Color::rgb(255, 150, 40));
                             polygon(c, {{11, 18}, {16, 18}, {23, 12}, {23, 31}, {16, 25}, {11, 25}});
                             c.setLineWidth(2);
                             c.beginPath();
                             // Both waves share the centre (24, 21.5), level with the
                             // loudspeaker's axis, and open about 51 degrees to either side of it.
                             // Radii 4.5 and 9 put their outermost points at x = 28.5 and x = 33.
                             // Each arc has its own path, so the two are stroked separately.
                             c.addArc({24, 21.5}, 4.5, -std::numbers::pi / 3.5, std::numbers::pi / 3.5, true);
                             c.strokePath();
                             c.beginPath();
                             c.addArc({24, 21.5}, 9, -std::numbers::pi / 3.5, std::numbers::pi / 3.5, true);
                             c.strokePath();
                         }});
    set.icons.push_back({"class_question", kWidgetSize, [](BitmapContext& c) {
                             disc(c, Color::rgb(33, 150, 235));
                             c.setLineWidth(2);
                             c.beginPath();
                             c.moveTo({13, 11});
                             c.addLineTo({30, 11});
                             c.addCurveTo({31.5, 11}, {32, 11.5}, {32, 13});
                             c.addLineTo({32, 26});
                             c.addCurveTo({32, 27.5}, {31.5, 28}, {30, 28});
                             // The bottom edge is interrupted for the tail: it leaves at x = 20,
                             // drops to the tip at (15, 33) and returns at x = 15, keeping bubble
                             // and tail one outline.
                             c.addLineTo({20, 28});
                             c.addLineTo({15, 33});
                             c.addLineTo({15, 28});
                             c.addLineTo({13, 28});
                             c.addCurveTo({11.5, 28}, {11, 27.5}, {11, 26});
                             c.addLineTo({11, 13});
                             c.addCurveTo({11, 11.5}, {11.5, 11}, {13, 11});
                             c.closePath();
                             c.strokePath();
                             c.beginPath();
                             // The hook sweeps 1.3 pi, or 234 degrees, from (18.3, 17) to about
                             // (23.4, 19.6). The line after it starts close by at (22.6, 20), near
                             // enough for the 2-wide strokes to merge.
                             c.addArc({21.5, 17}, 3.2, std::numbers::pi, std::numbers::pi * 2.3, true);
                             c.strokePath();
                             line(c, {{22.6, 20}, {21.5, 21.5}, {21.5, 22.5}});
                             // Starting at 20.3 with width 2.4 centres the dot on x = 21.5,
                             // directly under the stem.
                             c.fillEllipse({20.3, 24.2, 2.4, 2.4});
                         }});
    set.icons.push_back({"class_introduction", kWidgetSize, [](BitmapContext& c) {
                             disc(c, Color::rgb(140, 100, 230));
                             c.setLineWidth(2);
                             c.beginPath();
                             c.moveTo({13, 10});
                             c.addLineTo({25, 10});
                             c.addLineTo({30, 15});
                             c.addLineTo({30, 33});
                             c.addLineTo({13, 33});
                             c.closePath();
                             c.strokePath();
                             // The outline already cuts the corner diagonally from (25, 10) to
                             // (30, 15); these two segments add the folded flap inside it.
                             line(c, {{25, 10}, {25, 15}, {30, 15}});
                             line(c, {{17, 19.5}, {26, 19.5}});
                             line(c, {{17, 24}, {26, 24}});
                             line(c, {{17, 28.5}, {23, 28.5}});
                         }});
    set.icons.push_back({"cc_prompt", kSmallSize, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(244, 67, 54));
                             // Drawn directly because disc() is tied to the 43-wide canvas.
                             c.fillEllipse({0, 0, kSmallSize.width, kSmallSize.height});
                         }});
    set.icons.push_back({"class_close", kSmallSize, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(120, 144, 170));
                             // The tip at y = 6.5 lies halfway down the 13-high canvas, so the
                             // triangle is symmetric top to bottom.
                             polygon(c, {{4, 2}, {10.5, 6.5}, {4, 11}});
                         }});
    return set;
}

// Constructed during static initialisation, which hands over the builder function's address;
// nothing else here refers to this object.
const IconSetRegistration trainingClassDetailIconsRegistered(&trainingClassDetailIcons);

} // namespace
