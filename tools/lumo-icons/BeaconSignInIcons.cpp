// The beacon sign-in list: its rows' pictures and its check box.
// - sign_in: a row's logo (30 x 30), a theme-blue disc with a white beacon sending its waves;
// - sign_line: the thin dotted rule left of a row's button (1 x 68, the row's height);
// - sign_icon_select: the check box "不再提醒本次蓝牙签到" open, a grey rounded square (18 x 18);
// - sign_icon_selected: the same ticked, a theme-blue rounded square with a white tick.
#include "tools/lumo-icons/Icons.h"

#include "platform/graphics/Path.h"

#include <numbers>

namespace {

using graphics::BitmapContext;
using graphics::Color;

constexpr Color kBeaconBlue = Color::rgb(21, 139, 224);
constexpr graphics::Size kLogoSize{30, 30};
constexpr graphics::Size kLineSize{1, 68};
constexpr graphics::Size kBoxSize{18, 18};

void roundedSquare(BitmapContext& c, double inset, double radius)
{
    c.addPath(graphics::Path::roundedRect({inset, inset, kBoxSize.width - 2 * inset, kBoxSize.height - 2 * inset}, radius));
}

IconSet beaconSignInIcons()
{
    IconSet set{roundPen, {}};
    set.icons.push_back({"sign_in", kLogoSize, [](BitmapContext& c) {
                             c.setFillColor(kBeaconBlue);
                             c.fillEllipse({0, 0, kLogoSize.width, kLogoSize.height});
                             // The beacon: a white dot low in the middle, two arcs of waves above it.
                             c.setFillColor(Color::white());
                             c.fillEllipse({12, 17, 6, 6});
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(2);
                             for (const double radius : {6.5, 11.0}) {
                                 c.beginPath();
                                 c.addArc({15, 20}, radius, -std::numbers::pi * 0.8, -std::numbers::pi * 0.2, true);
                                 c.strokePath();
                             }
                         }});
    set.icons.push_back({"sign_line", kLineSize, [](BitmapContext& c) {
                             c.setStrokeColor(Color::rgb(221, 221, 221));
                             c.setLineWidth(1);
                             c.setLineDash(0, {3, 2});
                             c.strokeLine({0.5, 10}, {0.5, kLineSize.height - 10});
                         }});
    set.icons.push_back({"sign_icon_select", kBoxSize, [](BitmapContext& c) {
                             c.setFillColor(Color::white());
                             c.beginPath();
                             roundedSquare(c, 1, 3);
                             c.fillPath();
                             c.setStrokeColor(Color::rgb(170, 170, 170));
                             c.setLineWidth(1.2);
                             c.beginPath();
                             roundedSquare(c, 1, 3);
                             c.strokePath();
                         }});
    set.icons.push_back({"sign_icon_selected", kBoxSize, [](BitmapContext& c) {
                             c.setFillColor(kBeaconBlue);
                             c.beginPath();
                             roundedSquare(c, 1, 3);
                             c.fillPath();
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(2);
                             line(c, {{4.5, 9.5}, {7.5, 12.5}, {13.5, 5.5}});
                         }});
    return set;
}

const IconSetRegistration beaconSignInIconsRegistered(&beaconSignInIcons);

} // namespace
