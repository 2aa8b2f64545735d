// The task lists: the dot on the task cards' time line (12 x 12, a green ring round a green
// centre) and the required mark of a task's items (18 x 18, a red rounded badge with a white star).
#include "tools/lumo-icons/Icons.h"

#include "platform/graphics/Path.h"

namespace {

using graphics::BitmapContext;
using graphics::Color;

constexpr graphics::Size kTaskDotSize{12, 12};
constexpr graphics::Size kTaskRequiredSize{18, 18};

IconSet taskListIcons()
{
    IconSet set;
    set.prepare = [](BitmapContext& c) { roundPen(c); };
    set.icons.push_back({"task_ta", kTaskDotSize, [](BitmapContext& c) {
                             c.setStrokeColor(Color::rgb(19, 187, 63));
                             c.setLineWidth(1.5);
                             c.stroke(graphics::Path::ellipse({1.25, 1.25, 9.5, 9.5}));
                             c.setFillColor(Color::rgb(19, 187, 63));
                             c.fill(graphics::Path::ellipse({3.5, 3.5, 5, 5}));
                         }});
    set.icons.push_back({"task_bx", kTaskRequiredSize, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(242, 45, 45));
                             c.fill(graphics::Path::roundedRect({1, 1, 16, 16}, 3));
                             starPath(c, {9, 9.6}, 6);
                             c.setFillColor(Color::white());
                             c.fillPath();
                         }});
    return set;
}

const IconSetRegistration taskListIconsRegistered(&taskListIcons);

} // namespace
