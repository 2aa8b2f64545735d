// The activities' pictures:
// - icon_error: the pop-up's close mark (25 x 25), a dark translucent disc with a white cross;
// - activity-widget: the course page's activity shortcut (48 x 48), an orange disc with a white
//   pennant, 30 points across in the middle (copied into the demo's activity folder as widget-activity.png);
// - activity-advert: the demo's launch advert (375 x 667), a warm evening gradient with the
//   campaign's title, its dates and paper lanterns (copied as advert.png).
#include "tools/lumo-icons/Icons.h"

#include "platform/graphics/Path.h"

namespace {

using graphics::BitmapContext;
using graphics::Color;

constexpr graphics::Size kCloseSize{25, 25};
constexpr graphics::Size kWidgetSize{48, 48};
constexpr graphics::Size kAdvertSize{375, 667};
constexpr Color kWidgetOrange = Color::rgb(255, 138, 61);

void lantern(BitmapContext& c, graphics::Point centre, double radius)
{
    c.setStrokeColor(Color::rgb(255, 214, 120));
    c.setLineWidth(1.5);
    c.strokeLine({centre.x, 0}, {centre.x, centre.y - radius});
    c.setFillColor(Color::rgb(236, 52, 52));
    c.fillEllipse({centre.x - radius, centre.y - radius * 0.8, radius * 2, radius * 1.6});
    c.setFillColor(Color::rgb(255, 206, 84));
    c.fillRect({centre.x - radius * 0.45, centre.y - radius * 0.95, radius * 0.9, radius * 0.2});
    c.fillRect({centre.x - radius * 0.45, centre.y + radius * 0.75, radius * 0.9, radius * 0.2});
    c.setStrokeColor(Color::rgb(255, 206, 84));
    c.setLineWidth(1.2);
    for (const double dx : {-0.3, 0.0, 0.3})
        c.strokeLine({centre.x + dx * radius, centre.y + radius * 0.95}, {centre.x + dx * radius, centre.y + radius * 1.5});
}

IconSet activityIcons()
{
    IconSet set{roundPen, {}};
    set.icons.push_back({"icon_error", kCloseSize, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(0, 0, 0, 0.45));
                             c.fillEllipse({0.5, 0.5, 24, 24});
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(2);
                             c.strokeLine({8, 8}, {17, 17});
                             c.strokeLine({17, 8}, {8, 17});
                         }});
    set.icons.push_back({"activity-widget", kWidgetSize, [](BitmapContext& c) {
                             // A 30-point disc in the middle, as the demo's other shortcut pictures have it.
                             c.setFillColor(kWidgetOrange);
                             c.fillEllipse({9, 9, 30, 30});
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(1.6);
                             c.strokeLine({19.6, 16.5}, {19.6, 31.5});
                             c.setFillColor(Color::white());
                             polygon(c, {{20.2, 16.5}, {29.6, 19.9}, {20.2, 23.4}});
                         }});
    set.icons.push_back({"activity-advert", kAdvertSize, [](BitmapContext& c) {
                             c.drawLinearGradient(
                                 {{Color::rgb(255, 153, 71), Color::rgb(214, 48, 92), Color::rgb(120, 30, 110)}, {0, 0.6, 1}},
                                 {0, 0}, {0, kAdvertSize.height});
                             lantern(c, {70, 150}, 26);
                             lantern(c, {305, 120}, 22);
                             lantern(c, {250, 200}, 16);
                             c.setFillColor(Color::rgb(255, 255, 255, 0.18));
                             for (const auto& [x, y, r] : {std::tuple{40.0, 420.0, 60.0}, {330.0, 470.0, 80.0}, {190.0, 600.0, 40.0}})
                                 c.fillEllipse({x - r, y - r, 2 * r, 2 * r});
                             c.drawText("安全学习月", graphics::Font::boldSystem(46), Color::white(), {0, 260, 375, 70},
                                 graphics::TextAlignment::Center);
                             c.drawText("答题闯关 · 赢积分好礼", graphics::Font::system(22), Color::rgb(255, 236, 200),
                                 {0, 336, 375, 34}, graphics::TextAlignment::Center);
                             c.setFillColor(Color::rgb(255, 255, 255, 0.92));
                             c.addPath(graphics::Path::roundedRect({97, 392, 181, 34}, 17));
                             c.fillPath();
                             c.drawText("12月1日 - 12月31日", graphics::Font::system(15), Color::rgb(214, 48, 92),
                                 {97, 400, 181, 22}, graphics::TextAlignment::Center);
                         }});
    return set;
}

const IconSetRegistration registered(&activityIcons);

} // namespace
