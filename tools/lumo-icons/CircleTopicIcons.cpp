// The circles' topic pictures: the pinned mark of a topic card (an orange ribbon reading "置顶"
// at the card's top right), the grey speech bubble of a card's comment count, the filter menu's
// tick (empty, and a blue tick once chosen) and the grey arrow of the my-topics segment, pointing
// down (menu closed) and up (menu open).
#include "Icons.h"

#include "platform/graphics/Font.h"

namespace {

using graphics::BitmapContext;
using graphics::Color;

constexpr Color kCircleTopicGrey = Color::rgb(153, 153, 153);
constexpr Color kCircleTopicBlue = Color::rgb(27, 139, 223);
constexpr Color kCircleTopicOrange = Color::rgb(255, 140, 40);

void circleTopicPinned(BitmapContext& c)
{
    // A ribbon hanging from the top edge, its lower left corner cut.
    c.setFillColor(kCircleTopicOrange);
    polygon(c, {{14, 0}, {60, 0}, {60, 20}, {20, 20}, {14, 14}});
    c.drawText("置顶", graphics::Font::system(11), Color::white(), {22, 3, 36, 16}, graphics::TextAlignment::Center);
}

void circleTopicComments(BitmapContext& c)
{
    c.setStrokeColor(kCircleTopicGrey);
    c.setLineWidth(1.2);
    line(c, {{2, 2}, {13, 2}, {13, 10}, {7, 10}, {4, 13}, {4, 10}, {2, 10}, {2, 2}});
    c.setFillColor(kCircleTopicGrey);
    dots(c, {5, 6}, {2.5, 0}, 0.7);
}

void circleTopicTick(BitmapContext& c)
{
    c.setStrokeColor(kCircleTopicBlue);
    c.setLineWidth(2);
    line(c, {{2, 8}, {6, 12}, {14, 3}});
}

void circleTopicArrow(BitmapContext& c, bool up)
{
    c.setFillColor(kCircleTopicGrey);
    if (up)
        polygon(c, {{1, 6}, {5, 1}, {9, 6}});
    else
        polygon(c, {{1, 1}, {9, 1}, {5, 6}});
}

IconSet circleTopicIcons()
{
    return IconSet{roundPen,
        {
            {"circle_top", {60, 20}, circleTopicPinned},
            {"comments", {15, 15}, circleTopicComments},
            {"topics_mine", {16, 16}, [](BitmapContext&) {}},
            {"topics_mine_pre", {16, 16}, circleTopicTick},
            {"topics_mine_arrow_down", {10, 7}, [](BitmapContext& c) { circleTopicArrow(c, false); }},
            {"topics_mine_arrow_up", {10, 7}, [](BitmapContext& c) { circleTopicArrow(c, true); }},
        }};
}

IconSetRegistration circleTopicIconsRegistered(&circleTopicIcons);

} // namespace
