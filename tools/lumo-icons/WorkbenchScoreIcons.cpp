// The grades of the workbench's scoring panel, each a face 60 x 60: grey outline when not
// chosen, filled in its colour when chosen.
// - work_icon_fail / work_icon_failed: 3 points, a frowning face (red when chosen);
// - work_icon_common / work_icon_commoned: 6 points, a straight face (orange when chosen);
// - work_icon_good / work_icon_gooded: 10 points, a smiling face (green when chosen).
#include "tools/lumo-icons/Icons.h"

#include <numbers>

namespace {

using graphics::BitmapContext;
using graphics::Color;

constexpr graphics::Size kFaceSize{60, 60};
constexpr Color kOutline = Color::rgb(187, 187, 187);

enum class Mouth { Frown, Straight, Smile };

void face(BitmapContext& c, Mouth mouth, bool chosen, Color colour)
{
    const Color ink = chosen ? Color::white() : kOutline;
    if (chosen) {
        c.setFillColor(colour);
        c.fillEllipse({2, 2, 56, 56});
    } else {
        c.setStrokeColor(kOutline);
        c.setLineWidth(2.5);
        c.strokeEllipse({3, 3, 54, 54});
    }
    c.setFillColor(ink);
    c.fillEllipse({19, 20, 6, 7});
    c.fillEllipse({35, 20, 6, 7});
    c.setStrokeColor(ink);
    c.setLineWidth(3);
    c.beginPath();
    switch (mouth) {
    case Mouth::Frown:
        c.addArc({30, 48}, 10, -std::numbers::pi * 0.8, -std::numbers::pi * 0.2, true);
        break;
    case Mouth::Straight:
        c.moveTo({20, 40});
        c.addLineTo({40, 40});
        break;
    case Mouth::Smile:
        c.addArc({30, 32}, 11, std::numbers::pi * 0.2, std::numbers::pi * 0.8, true);
        break;
    }
    c.strokePath();
}

IconSet workbenchScoreIcons()
{
    IconSet set{roundPen, {}};
    const Color red = Color::rgb(240, 90, 80);
    const Color orange = Color::rgb(254, 177, 44);
    const Color green = Color::rgb(76, 190, 120);
    set.icons.push_back({"work_icon_fail", kFaceSize, [](BitmapContext& c) { face(c, Mouth::Frown, false, {}); }});
    set.icons.push_back({"work_icon_failed", kFaceSize, [red](BitmapContext& c) { face(c, Mouth::Frown, true, red); }});
    set.icons.push_back({"work_icon_common", kFaceSize, [](BitmapContext& c) { face(c, Mouth::Straight, false, {}); }});
    set.icons.push_back(
        {"work_icon_commoned", kFaceSize, [orange](BitmapContext& c) { face(c, Mouth::Straight, true, orange); }});
    set.icons.push_back({"work_icon_good", kFaceSize, [](BitmapContext& c) { face(c, Mouth::Smile, false, {}); }});
    set.icons.push_back({"work_icon_gooded", kFaceSize, [green](BitmapContext& c) { face(c, Mouth::Smile, true, green); }});
    return set;
}

const IconSetRegistration workbenchScoreIconsRegistered(&workbenchScoreIcons);

} // namespace
