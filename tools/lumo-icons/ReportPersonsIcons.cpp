// The form's report-to footer: the grey chevron at the right end of its names line (14 x 14).
#include "tools/lumo-icons/Icons.h"

namespace {

using graphics::BitmapContext;
using graphics::Color;

constexpr graphics::Size kReportArrowSize{14, 14};

IconSet reportPersonsIcons()
{
    IconSet set{roundPen, {}};
    set.icons.push_back({"icon_next_", kReportArrowSize, [](BitmapContext& c) {
                             c.setStrokeColor(Color::rgb(187, 187, 187));
                             c.setLineWidth(1.5);
                             line(c, {{5, 2.5}, {9.5, 7}, {5, 11.5}});
                         }});
    return set;
}

const IconSetRegistration reportPersonsIconsRegistered(&reportPersonsIcons);

} // namespace
