// The topic detail's pictures: the grey chevron at the end of the circle line and of the praise
// strip, the red thumbs-up before "已赞", and the vote badges reading "单选" and "多选" at the
// right end of the author row.
#include "Icons.h"

#include "platform/graphics/Font.h"

namespace {

using graphics::BitmapContext;
using graphics::Color;

constexpr Color kTopicDetailGrey = Color::rgb(180, 180, 180);
constexpr Color kTopicDetailRed = Color::rgb(251, 71, 71);
constexpr Color kTopicDetailBlue = Color::rgb(21, 139, 224);
constexpr Color kTopicDetailOrange = Color::rgb(255, 140, 40);

void topicDetailChevron(BitmapContext& c)
{
    c.setStrokeColor(kTopicDetailGrey);
    c.setLineWidth(1.6);
    line(c, {{4, 2.5}, {8.5, 7.5}, {4, 12.5}});
}

void topicDetailThumb(BitmapContext& c)
{
    // A thumb raised over a cuff, filled.
    c.setFillColor(kTopicDetailRed);
    polygon(c, {{1, 7}, {4, 7}, {4, 15}, {1, 15}});
    polygon(c, {{5, 7}, {8, 1.5}, {9.5, 1.5}, {10, 3}, {9, 6.5}, {14.5, 6.5}, {15, 8}, {13, 15}, {5, 15}});
}

void topicDetailBadge(BitmapContext& c, const char* text, Color color)
{
    c.setFillColor(color);
    polygon(c, {{6, 0}, {45, 0}, {45, 20}, {0, 20}});
    c.drawText(text, graphics::Font::system(11), Color::white(), {6, 3, 39, 15}, graphics::TextAlignment::Center);
}

IconSet topicDetailIcons()
{
    return IconSet{roundPen,
        {
            {"circle_icon_more", {12, 15}, topicDetailChevron},
            {"circle_icon_praised", {16, 16}, topicDetailThumb},
            {"circle_icon_radio", {45, 20}, [](BitmapContext& c) { topicDetailBadge(c, "单选", kTopicDetailBlue); }},
            {"circle_icon_multiple", {45, 20}, [](BitmapContext& c) { topicDetailBadge(c, "多选", kTopicDetailOrange); }},
        }};
}

IconSetRegistration topicDetailIconsRegistered(&topicDetailIcons);

} // namespace
