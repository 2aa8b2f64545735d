// The activities' pictures:
// - icon_error: the pop-up's close mark (25 x 25), a dark translucent disc with a white cross;
// - activity-widget: the course page's activity shortcut (48 x 48), an orange disc with a white
//   pennant, 30 points across in the middle (copied into the demo's activity folder as widget-activity.png).
// The demo's launch advert is drawn at build time by tools/lumo-demo-pictures.
#include "tools/lumo-icons/Icons.h"

namespace {

using graphics::BitmapContext;
using graphics::Color;

constexpr graphics::Size kCloseSize{25, 25};
constexpr graphics::Size kWidgetSize{48, 48};
constexpr Color kWidgetOrange = Color::rgb(255, 138, 61);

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
    return set;
}

const IconSetRegistration registered(&activityIcons);

} // namespace
