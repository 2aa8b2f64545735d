// The field workbench: the post button and the report kinds of its menu, the type badge of the
// rows, the search bar's magnifier and screening funnel, the filter panel's close button and
// putdown mark, the clock-in screen's refresh arrow, user-location arrow and round clock-in
// button (normal and pressed).
#include "tools/lumo-icons/Icons.h"

#include "platform/graphics/Path.h"

namespace {

using graphics::BitmapContext;
using graphics::Color;
using graphics::Path;

// Namespace-scope constants, so the lambdas below can use both greys and blues without capturing
// anything.
constexpr Color kWorkBlue = Color::rgb(21, 139, 224);
constexpr Color kWorkGrey = Color::rgb(153, 153, 153);

// A calendar leaf in the colour with `rows` lines of days.
void calendar(BitmapContext& c, Color color, int rows)
{
    // Painted back to front: disc, white leaf, then details in the disc's colour, which look like
    // holes cut through the leaf. `rows` may be 3 at most: the third row ends at y = 40.5, while a
    // fourth would end at 45, below the leaf's edge at 43.
    c.setFillColor(color);
    c.fill(Path::ellipse({2, 2, 56, 56}));
    c.setFillColor(Color::white());
    c.fill(Path::roundedRect({17, 19, 26, 24}, 3));
    c.setFillColor(color);
    c.fillRect({17, 24, 26, 2});
    c.setFillColor(Color::white());
    // The two binding rings start 4 points above the leaf's top edge (y = 19). Only that part
    // shows, as the rest is white on white.
    c.fillRect({22, 15, 3, 7});
    c.fillRect({35, 15, 3, 7});
    c.setFillColor(color);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < 4; ++col)
            c.fillRect({20.5 + col * 5.5, 29.0 + row * 4.5, 3, 2.5});
}

// The normal and pressed buttons share this geometry and differ only in colours. The inner disc is
// inset by 10 points, which leaves a 10-point rim of `outer`.
void signInButton(BitmapContext& c, Color outer, Color inner)
{
    c.setFillColor(outer);
    c.fill(Path::ellipse({0, 0, 130, 130}));
    c.setFillColor(inner);
    c.fill(Path::ellipse({10, 10, 110, 110}));
    // The translucent line lets `inner` tint it. Its 2-point stroke is centred 16 points in, so 5
    // points of `inner` separate it from the rim.
    c.setStrokeColor(Color::white(1, 0.35));
    c.setLineWidth(2);
    c.stroke(Path::ellipse({16, 16, 98, 98}));
}

IconSet workbenchIcons()
{
    IconSet set;
    // main runs this on a fresh context before each picture, so no colour or width carries over
    // and every lambda sets its own.
    set.prepare = [](BitmapContext& c) { roundPen(c); };
    set.icons.push_back({"circle_icon_post1", {53, 53}, [](BitmapContext& c) {
                             c.setFillColor(kWorkBlue);
                             c.fill(Path::ellipse({1.5, 1.5, 50, 50}));
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(3);
                             line(c, {{26.5, 15}, {26.5, 38}});
                             line(c, {{15, 26.5}, {38, 26.5}});
                         }});
    set.icons.push_back({"work_icon_day", {60, 60}, [](BitmapContext& c) { calendar(c, Color::rgb(255, 152, 67), 1); }});
    set.icons.push_back({"work_icon_week", {60, 60}, [](BitmapContext& c) { calendar(c, Color::rgb(76, 189, 120), 2); }});
    set.icons.push_back({"work_icon_month", {60, 60}, [](BitmapContext& c) { calendar(c, kWorkBlue, 3); }});
    // A plain tile; no text is drawn on it.
    set.icons.push_back({"work_bg_label", {35, 20}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(254, 177, 44));
                             c.fill(Path::roundedRect({0, 0, 35, 20}, 4));
                         }});
    set.icons.push_back({"work_icon_search", {28, 16}, [](BitmapContext& c) {
                             c.setStrokeColor(kWorkGrey);
                             c.setLineWidth(1.6);
                             // The ring's centre is (12.75, 6.75) and its radius 4.75, so the
                             // handle starts on its lower right rim, near (16.1, 10.1).
                             c.stroke(Path::ellipse({8, 2, 9.5, 9.5}));
                             line(c, {{15.5, 10}, {20, 14.5}});
                         }});
    set.icons.push_back({"work_icon_screening", {30, 30}, [](BitmapContext& c) {
                             c.setFillColor(Color::white());
                             c.fill(Path::roundedRect({0, 0, 30, 30}, 4));
                             c.setStrokeColor(Color::rgb(102, 102, 102));
                             c.setLineWidth(1.6);
                             // `line` leaves its path open, so the first point is repeated to
                             // close the funnel's outline.
                             line(c, {{7, 8}, {23, 8}, {17, 15.5}, {17, 22.5}, {13, 20.5}, {13, 15.5}, {7, 8}});
                         }});
    set.icons.push_back({"work_icon_close", {30, 30}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(221, 221, 221));
                             c.fill(Path::ellipse({0, 0, 30, 30}));
                             c.setStrokeColor(Color::white());
                             c.setLineWidth(2);
                             line(c, {{10, 10}, {20, 20}});
                             line(c, {{20, 10}, {10, 20}});
                         }});
    set.icons.push_back({"work_icon_putdown", {8, 8}, [](BitmapContext& c) {
                             c.setFillColor(kWorkGrey);
                             polygon(c, {{0.5, 2}, {7.5, 2}, {4, 6.5}});
                         }});
    set.icons.push_back({"work_icon_refresh", {24, 24}, [](BitmapContext& c) {
                             c.setStrokeColor(kWorkBlue);
                             c.setLineWidth(2);
                             // The angles are in radians and span 5.6 of a full turn's 6.28, which
                             // leaves a gap of about 39 degrees at the top.
                             c.stroke(Path::arc({12, 12}, 7.5, -1.2, 4.4, true));
                             c.setFillColor(kWorkBlue);
                             polygon(c, {{19.5, 3.5}, {20.5, 10}, {14, 8.5}});
                         }});
    set.icons.push_back({"work_icon_adress", {24, 24}, [](BitmapContext& c) {
                             c.setFillColor(Color::white());
                             c.fill(Path::ellipse({1, 1, 22, 22}));
                             c.setFillColor(kWorkBlue);
                             // The third point, 4 points above the two tails, cuts the notch into
                             // the arrow's base.
                             polygon(c, {{12, 3.5}, {19, 19.5}, {12, 15.5}, {5, 19.5}});
                         }});
    set.icons.push_back({"work_icon_signin", {130, 130},
        [](BitmapContext& c) { signInButton(c, Color::rgb(120, 190, 240), kWorkBlue); }});
    set.icons.push_back({"work_icon_signined", {130, 130},
        [](BitmapContext& c) { signInButton(c, Color::rgb(90, 160, 210), Color::rgb(16, 110, 180)); }});
    return set;
}

// main does not name `workbenchIcons`; it calls the functions listed in
// `IconSetRegistration::all()`. That list is a function-local static, created on first use, so
// registering works whatever order the files' globals are initialised in.
const IconSetRegistration workbenchIconsRegistered(&workbenchIcons);

} // namespace
