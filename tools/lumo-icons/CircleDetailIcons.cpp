// The pictures of a circle's detail header: the join button (a blue pill reading "+ 加入", darker
// while pressed), the quit button (a grey outlined pill reading "退出", greyed while pressed) and
// the orange horn before the circle's notice.
#include "tools/lumo-icons/Icons.h"

#include "platform/graphics/Path.h"

namespace {

using graphics::BitmapContext;
using graphics::Color;

constexpr Color kCircleDetailBlue = Color::rgb(21, 139, 224);
constexpr Color kCircleDetailBluePressed = Color::rgb(14, 104, 170);
constexpr Color kCircleDetailGrey = Color::rgb(153, 153, 153);
constexpr Color kCircleDetailGreyPressed = Color::rgb(232, 232, 232);
constexpr Color kCircleDetailOrange = Color::rgb(255, 165, 0);

void circleDetailJoin(BitmapContext& c, Color fill)
{
    c.setFillColor(fill);
    c.addPath(graphics::Path::roundedRect({0, 0, 54, 18}, 9));
    c.fillPath();
    c.drawText("+ 加入", graphics::Font::system(11), Color::white(), {0, 2, 54, 16}, graphics::TextAlignment::Center);
}

void circleDetailQuit(BitmapContext& c, Color fill)
{
    c.setFillColor(fill);
    c.addPath(graphics::Path::roundedRect({0.5, 0.5, 53, 17}, 8.5));
    c.fillPath();
    c.setStrokeColor(kCircleDetailGrey);
    c.setLineWidth(1);
    c.addPath(graphics::Path::roundedRect({0.5, 0.5, 53, 17}, 8.5));
    c.strokePath();
    c.drawText("退出", graphics::Font::system(11), kCircleDetailGrey, {0, 2, 54, 16}, graphics::TextAlignment::Center);
}

// A megaphone opening to the right with two sound arcs.
void circleDetailHorn(BitmapContext& c)
{
    c.setFillColor(kCircleDetailOrange);
    polygon(c, {{1, 5}, {4, 5}, {9, 1.5}, {9, 12.5}, {4, 9}, {1, 9}});
    c.fillRect({3, 9, 2, 3.5});
    c.setStrokeColor(kCircleDetailOrange);
    c.setLineWidth(1.2);
    c.beginPath();
    c.addArc({9, 7}, 2.6, -0.9, 0.9, false);
    c.strokePath();
    c.beginPath();
    c.addArc({9, 7}, 4.4, -0.9, 0.9, false);
    c.strokePath();
}

IconSet circleDetailIcons()
{
    IconSet set{roundPen, {}};
    set.icons.push_back({"join_btn", {54, 18}, [](BitmapContext& c) { circleDetailJoin(c, kCircleDetailBlue); }});
    set.icons.push_back({"join_btn_btn", {54, 18}, [](BitmapContext& c) { circleDetailJoin(c, kCircleDetailBluePressed); }});
    set.icons.push_back({"signout_btn", {54, 18}, [](BitmapContext& c) { circleDetailQuit(c, Color::white()); }});
    set.icons.push_back(
        {"signout_btn_pre", {54, 18}, [](BitmapContext& c) { circleDetailQuit(c, kCircleDetailGreyPressed); }});
    set.icons.push_back({"circle_icon_horn", {14, 14}, circleDetailHorn});
    return set;
}

const IconSetRegistration circleDetailIconsRegistered(&circleDetailIcons);

} // namespace
