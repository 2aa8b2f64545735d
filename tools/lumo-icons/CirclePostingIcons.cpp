// The posting pictures of the circles: the mention tool of the topic editor (an at-sign, grey and
// blue once chosen), the tick over a chosen circle in the circle strip, and the vote editor's
// round add and remove marks of its option rows.
#include "Icons.h"

#include "platform/graphics/Font.h"

namespace {

using graphics::BitmapContext;
using graphics::Color;

constexpr Color kCirclePostingGrey = Color::rgb(120, 120, 120);
constexpr Color kCirclePostingBlue = Color::rgb(21, 139, 224);
constexpr Color kCirclePostingRed = Color::rgb(235, 85, 89);

void circlePostingAt(BitmapContext& c, Color colour)
{
    c.drawText("@", graphics::Font::boldSystem(18), colour, {0, -1, 20, 22}, graphics::TextAlignment::Center);
}

void circlePostingTick(BitmapContext& c)
{
    c.setStrokeColor(Color::white());
    c.setLineWidth(3);
    line(c, {{11, 21}, {18, 28}, {30, 14}});
}

void circlePostingRound(BitmapContext& c, Color colour, bool plus)
{
    c.setFillColor(colour);
    c.fillEllipse({1, 1, 18, 18});
    c.setStrokeColor(Color::white());
    c.setLineWidth(2);
    line(c, {{6, 10}, {14, 10}});
    if (plus)
        line(c, {{10, 6}, {10, 14}});
}

IconSet circlePostingIcons()
{
    return IconSet{roundPen,
        {
            {"ate", {20, 20}, [](BitmapContext& c) { circlePostingAt(c, kCirclePostingGrey); }},
            {"ate_pressed", {20, 20}, [](BitmapContext& c) { circlePostingAt(c, kCirclePostingBlue); }},
            {"circle_icon_tick", {41, 41}, circlePostingTick},
            {"circle_icon_vote_add", {20, 20}, [](BitmapContext& c) { circlePostingRound(c, kCirclePostingBlue, true); }},
            {"circle_icon_vote_sub", {20, 20}, [](BitmapContext& c) { circlePostingRound(c, kCirclePostingRed, false); }},
        }};
}

IconSetRegistration circlePostingIconsRegistered(&circlePostingIcons);

} // namespace
