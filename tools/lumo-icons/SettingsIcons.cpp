// The settings page's row icons (20 x 20, blue outlines: phone, lock, function grid, help, font,
// cache bin, update arrow, introduction book, about "i") and the application icon of the native
// about page (72 x 72, a white open book on a blue rounded square).
#include "tools/lumo-icons/Icons.h"

#include "platform/graphics/Path.h"

namespace {

using graphics::BitmapContext;
using graphics::Color;

// Draws a set of outline icons in one shared blue, plus one larger filled icon, and registers
// their builder through a static object. The prepare step sets stroke and fill colour, line width
// and pen, and the row drawings set none of these themselves. They therefore come out right only
// on a context where prepare has run. Only the large icon changes the fill colour, after using the
// shared blue for its ground.
constexpr graphics::Size kRowIconSize{20, 20};
constexpr graphics::Size kAppIconSize{72, 72};
constexpr Color kSettingsBlue = Color::rgb(21, 139, 224);

IconSet settingsIcons()
{
    IconSet set;
    set.prepare = [](BitmapContext& c) {
        c.setStrokeColor(kSettingsBlue);
        c.setFillColor(kSettingsBlue);
        c.setLineWidth(1.5);
        roundPen(c);
    };
    set.icons.push_back({"more_icon_phone", kRowIconSize, [](BitmapContext& c) {
                             // Outlines sit on quarter points because half of the 1.5 pen is 0.75:
                             // the left edge at 5.25 has its outer side at 4.5, the right one at
                             // 14.75 ends at 15.5.
                             c.stroke(graphics::Path::roundedRect({5.25, 1.25, 9.5, 17.5}, 2));
                             line(c, {{8.5, 15.5}, {11.5, 15.5}});
                         }});
    set.icons.push_back({"more_icon_password", kRowIconSize, [](BitmapContext& c) {
                             c.stroke(graphics::Path::roundedRect({3.25, 8.75, 13.5, 9.5}, 2));
                             // The shackle is a polyline standing in for an arc. Both legs end at
                             // y 8.75, the top edge of the body, so they meet its outline.
                             line(c, {{6.5, 8.75}, {6.5, 5.5}, {7.6, 3.3}, {10, 2.25}, {12.4, 3.3}, {13.5, 5.5},
                                         {13.5, 8.75}});
                             c.fillEllipse({8.75, 11.75, 2.5, 2.5});
                             line(c, {{10, 13.5}, {10, 15.5}});
                         }});
    set.icons.push_back({"more_icon_function", kRowIconSize, [](BitmapContext& c) {
                             // Two offsets on each axis give four squares. With the stroke they
                             // cover 1.5 to 9.5 and 10.5 to 18.5, leaving a gap of 1 and equal
                             // margins of 1.5.
                             for (const double x : {2.25, 11.25})
                                 for (const double y : {2.25, 11.25})
                                     c.stroke(graphics::Path::roundedRect({x, y, 6.5, 6.5}, 1.5));
                         }});
    set.icons.push_back({"more_icon_help", kRowIconSize, [](BitmapContext& c) {
                             c.strokeEllipse({1.25, 1.25, 17.5, 17.5});
                             // The hook and stem are one polyline ending at y 12.2, short of the
                             // separate dot that starts at 14.1.
                             line(c, {{7.2, 7.6}, {7.8, 5.8}, {10, 4.9}, {12.2, 5.8}, {12.8, 7.6}, {12, 9.2},
                                         {10, 10.6}, {10, 12.2}});
                             c.fillEllipse({9.05, 14.1, 1.9, 1.9});
                         }});
    set.icons.push_back({"more_icon_font", kRowIconSize, [](BitmapContext& c) {
                             line(c, {{1.75, 17}, {7, 3}, {12.25, 17}});
                             // The crossbar's ends follow the slanted legs: at y 11.5 these are at
                             // about x 3.8 and 10.2. Moving the bar up or down means changing its
                             // ends too.
                             line(c, {{3.9, 11.5}, {10.1, 11.5}});
                             line(c, {{12.5, 17}, {15.25, 9.5}, {18, 17}});
                             line(c, {{13.6, 14.5}, {16.9, 14.5}});
                         }});
    set.icons.push_back({"more_icon_cache", kRowIconSize, [](BitmapContext& c) {
                             line(c, {{2.5, 5}, {17.5, 5}});
                             line(c, {{7.5, 5}, {7.5, 2.5}, {12.5, 2.5}, {12.5, 5}});
                             line(c, {{4.5, 5}, {5.5, 18}, {14.5, 18}, {15.5, 5}});
                             line(c, {{8.5, 8.5}, {8.5, 14.5}});
                             line(c, {{11.5, 8.5}, {11.5, 14.5}});
                         }});
    set.icons.push_back({"more_icon_update", kRowIconSize, [](BitmapContext& c) {
                             c.strokeEllipse({1.25, 1.25, 17.5, 17.5});
                             line(c, {{10, 14.5}, {10, 5.5}});
                             // The head's middle point repeats the shaft's upper end (10, 5.5), so
                             // move both together.
                             line(c, {{6.5, 9}, {10, 5.5}, {13.5, 9}});
                         }});
    set.icons.push_back({"more_icon_introduction", kRowIconSize, [](BitmapContext& c) {
                             c.stroke(graphics::Path::roundedRect({3.25, 1.75, 13.5, 16.5}, 1.5));
                             line(c, {{6.5, 6.5}, {13.5, 6.5}});
                             line(c, {{6.5, 10}, {13.5, 10}});
                             line(c, {{6.5, 13.5}, {11, 13.5}});
                         }});
    set.icons.push_back({"more_icon_aboutus", kRowIconSize, [](BitmapContext& c) {
                             c.strokeEllipse({1.25, 1.25, 17.5, 17.5});
                             c.fillEllipse({8.9, 4.6, 2.2, 2.2});
                             line(c, {{10, 9}, {10, 15}});
                         }});
    set.icons.push_back({"Icon-72", kAppIconSize, [](BitmapContext& c) {
                             // Uses the blue left by prepare, so it has to come before the switch
                             // to white.
                             c.fill(graphics::Path::roundedRect({0, 0, 72, 72}, 16));
                             c.setFillColor(Color::white());
                             // The two pages mirror each other about x 36. The strip from 34.5 to
                             // 37.5 stays blue as the spine, and the outer edges stand 4 higher
                             // than the inner ones.
                             polygon(c, {{14, 22}, {34.5, 26}, {34.5, 53}, {14, 49}});
                             polygon(c, {{37.5, 26}, {58, 22}, {58, 49}, {37.5, 53}});
                         }});
    return set;
}

const IconSetRegistration settingsIconsRegistered(&settingsIcons);

} // namespace
