// The level game's question card: the card's plain white background, stretched with 20-point
// caps, and the question-type tabs that sit in the card's top-right corner (43 x 17), one colour
// per type with the type's short name in white. Question and subjective questions share one tab.
#include "tools/lumo-icons/Icons.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/Path.h"

namespace {

using graphics::BitmapContext;
using graphics::Color;

constexpr graphics::Size kLevelTabSize{43, 17};
constexpr double kLevelCardRadius = 6;

// A tab with its inner (bottom-left) corner rounded off; the card's own rounding clips its
// outer corner.
void levelTab(BitmapContext& c, Color colour, const char* name)
{
    const double w = kLevelTabSize.width;
    const double h = kLevelTabSize.height;
    c.setFillColor(colour);
    c.fill(graphics::Path::roundedRect({0, -8, w + 8, h + 8}, 8));
    c.setFillColor(Color::white().withAlpha(0.18));
    c.fillRect({4, 0, w - 4 - kLevelCardRadius, 1});
    c.drawText(
        name, graphics::Font::boldSystem(10), Color::white(), {3, 2.5, w - 4, 13}, graphics::TextAlignment::Center);
}

IconSet levelPlayIcons()
{
    IconSet set{roundPen, {}};
    set.icons.push_back({"Task_bg_Topic_", {44, 44}, [](BitmapContext& c) {
                             c.setFillColor(Color::white());
                             c.fill(graphics::Path::roundedRect({0, 0, 44, 44}, kLevelCardRadius));
                         }});
    const struct {
        const char* picture;
        Color colour;
        const char* name;
    } tabs[] = {
        {"rush_title01", Color::rgb(115, 190, 61), "单选题"},
        {"rush_title02", Color::rgb(64, 152, 234), "多选题"},
        {"rush_title03", Color::rgb(245, 100, 85), "判断题"},
        {"rush_title04", Color::rgb(57, 180, 196), "问答题"},
        {"rush_title05", Color::rgb(245, 151, 76), "填空题"},
    };
    for (const auto& tab : tabs)
        set.icons.push_back({tab.picture, kLevelTabSize,
            [colour = tab.colour, name = tab.name](BitmapContext& c) { levelTab(c, colour, name); }});
    return set;
}

const IconSetRegistration levelPlayIconsRegistered(&levelPlayIcons);

} // namespace
