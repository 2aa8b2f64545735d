// The pictures of the circle lists: the join button of a circle row (a blue disc with a white
// plus, and the same darker while pressed) and the stand-in icon of a circle without one (three
// white figures on a pale blue disc).
#include "tools/lumo-icons/Icons.h"

#include "platform/graphics/Path.h"

#include <numbers>

namespace {

using graphics::BitmapContext;
using graphics::Color;

constexpr Color kCircleListBlue = Color::rgb(21, 139, 224);
constexpr Color kCircleListBluePressed = Color::rgb(14, 104, 170);
constexpr Color kCircleListPale = Color::rgb(214, 232, 249);
constexpr Color kCircleListFigure = Color::rgb(255, 255, 255);
constexpr Color kCircleListFigureBack = Color::rgb(168, 203, 238);

void circleListJoinButton(BitmapContext& c, Color disc)
{
    c.setFillColor(disc);
    c.fillEllipse({1, 1, 28, 28});
    c.setStrokeColor(Color::white());
    c.setLineWidth(2.4);
    line(c, {{15, 8.5}, {15, 21.5}});
    line(c, {{8.5, 15}, {21.5, 15}});
}

// A head and shoulders centred on x, the head's top at `top`, `scale` of the front figure.
void circleListFigure(BitmapContext& c, double x, double top, double scale, Color colour)
{
    const double head = 10 * scale;
    c.setFillColor(colour);
    c.fillEllipse({x - head / 2, top, head, head});
    const double shoulders = 22 * scale;
    const double shoulderTop = top + head + 1.5 * scale;
    c.beginPath();
    c.moveTo({x - shoulders / 2, shoulderTop + 10 * scale});
    c.addArc({x, shoulderTop + 10 * scale}, shoulders / 2, std::numbers::pi, 0, true);
    c.closePath();
    c.fillPath();
}

IconSet circleListIcons()
{
    IconSet set{roundPen, {}};
    set.icons.push_back({"jg_Join", {30, 30}, [](BitmapContext& c) { circleListJoinButton(c, kCircleListBlue); }});
    set.icons.push_back(
        {"jg_Join_pre", {30, 30}, [](BitmapContext& c) { circleListJoinButton(c, kCircleListBluePressed); }});
    set.icons.push_back({"circle_defaultpic", {55, 55}, [](BitmapContext& c) {
                             c.setFillColor(kCircleListPale);
                             c.fillEllipse({0, 0, 55, 55});
                             c.saveGState();
                             c.clip(graphics::Path::ellipse({0, 0, 55, 55}));
                             circleListFigure(c, 17, 17, 0.8, kCircleListFigureBack);
                             circleListFigure(c, 38, 17, 0.8, kCircleListFigureBack);
                             circleListFigure(c, 27.5, 13, 1.05, kCircleListFigure);
                             c.restoreGState();
                         }});
    return set;
}

const IconSetRegistration circleListIconsRegistered(&circleListIcons);

} // namespace
