// The personal centre's lists: the study statistics' marks (a clock for the study time, 22 x 22;
// a speech bubble, a thumb, a star, a medal and a reply bubble for the counts, 18 x 18, all in
// the statistics' blue) and the fold buttons of the user's comments (66 x 22: "展开" with a
// chevron down, "收起" with a chevron up, in the comments' accent blue).
#include "tools/lumo-icons/Icons.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/Path.h"

namespace {

using graphics::BitmapContext;
using graphics::Color;

// Draws a set of small vector icons and registers their builder through a static object, so
// nothing here calls it directly. Each entry pairs a name and size with a function that draws on
// the context it receives. The shared pen setup gives no colour, so each drawing sets its own,
// directly or through a helper.
constexpr graphics::Size kTimeSize{22, 22};
constexpr graphics::Size kCountSize{18, 18};
constexpr graphics::Size kFoldSize{66, 22};
constexpr Color kStatisticsBlue = Color::rgb(43, 152, 237);
// Equal to the statistics' blue but used only by the fold buttons, so either can change alone.
constexpr Color kAccent = Color::rgb(43, 152, 237);

// Leaves its stroke colour set, which the reply icon relies on. The tail starts and ends at y
// 12.5, the outline's bottom edge (2.5 + 10), so the strokes join.
void bubble(BitmapContext& c)
{
    c.setStrokeColor(kStatisticsBlue);
    c.setLineWidth(1.5);
    c.stroke(graphics::Path::roundedRect({2, 2.5, 14, 10}, 3));
    line(c, {{5.5, 12.5}, {4.5, 16}, {9, 12.5}});
}

void foldButton(BitmapContext& c, const char* text, bool up)
{
    c.setStrokeColor(kAccent);
    c.setLineWidth(1);
    // The half-point inset keeps the 1-point stroke inside the image: the path runs from 0.5 to
    // 65.5, its ink from 0 to 66. The radius is half of 21, so the ends are half circles.
    c.stroke(graphics::Path::roundedRect({0.5, 0.5, 65, 21}, 10.5));
    c.drawText(text, graphics::Font::system(12), kAccent, {12, 3.5, 30, 16});
    c.setLineWidth(1.5);
    // y grows downwards, so the smaller middle y points up. The text box ends at x 42, clear of
    // the chevron's start at 44.
    if (up)
        line(c, {{44, 13}, {48, 9}, {52, 13}});
    else
        line(c, {{44, 9}, {48, 13}, {52, 9}});
}

IconSet personalListsIcons()
{
    IconSet set;
    set.prepare = [](BitmapContext& c) { roundPen(c); };
    set.icons.push_back({"statistics_time", kTimeSize, [](BitmapContext& c) {
                             c.setStrokeColor(kStatisticsBlue);
                             c.setLineWidth(1.8);
                             c.stroke(graphics::Path::ellipse({2, 2, 18, 18}));
                             line(c, {{11, 6}, {11, 11}, {14.5, 13.5}});
                         }});
    set.icons.push_back({"statistics_comment", kCountSize, [](BitmapContext& c) {
                             bubble(c);
                             dots(c, {6, 7.5}, {3, 0}, 0.9);
                             // The dots are still an unpainted path here, so the colour only has
                             // to be set before fillPath.
                             c.setFillColor(kStatisticsBlue);
                             c.fillPath();
                         }});
    set.icons.push_back({"statistics_agree", kCountSize, [](BitmapContext& c) {
                             c.setFillColor(kStatisticsBlue);
                             c.fill(graphics::Path::roundedRect({2, 8, 3.5, 8}, 1));
                             polygon(c, {{7, 8}, {10, 2.5}, {11.8, 3.2}, {11, 7.5}, {15.5, 7.5}, {16, 9}, {14.5, 15.5},
                                            {7, 15.5}});
                         }});
    set.icons.push_back({"statistics_stars", kCountSize, [](BitmapContext& c) {
                             starPath(c, {9, 9.6}, 7.5);
                             c.setFillColor(kStatisticsBlue);
                             c.fillPath();
                         }});
    set.icons.push_back({"statistics_score", kCountSize, [](BitmapContext& c) {
                             c.setFillColor(kStatisticsBlue);
                             // The ribbon goes first: it ends at y 7 and the disc, starting at
                             // 6.5, covers that edge. The white star must follow the disc.
                             polygon(c, {{5, 1.5}, {8, 1.5}, {9, 5}, {10, 1.5}, {13, 1.5}, {11, 7}, {7, 7}});
                             c.fill(graphics::Path::ellipse({4, 6.5, 10, 10}));
                             starPath(c, {9, 11.8}, 3);
                             c.setFillColor(Color::white());
                             c.fillPath();
                         }});
    set.icons.push_back({"statistics_reply", kCountSize, [](BitmapContext& c) {
                             bubble(c);
                             c.setLineWidth(1.3);
                             line(c, {{11.5, 5}, {6.5, 7.5}, {11.5, 10}});
                         }});
    set.icons.push_back({"unfold", kFoldSize, [](BitmapContext& c) { foldButton(c, "展开", false); }});
    set.icons.push_back({"PackUp", kFoldSize, [](BitmapContext& c) { foldButton(c, "收起", true); }});
    return set;
}

const IconSetRegistration personalListsIconsRegistered(&personalListsIcons);

} // namespace
