// The personal centre tab: the row pictures of the personal page (16 x 16, a line glyph each in
// a colour of its own: people, a star, a speech bubble, a download tray, a points coin, a bell, a
// question mark, an information mark, a padlock and a gear of dots), the all-groups picture of
// the person-group switch (45 x 45, three people on grey) and the feedback page's picture
// button (22 x 22, a framed landscape).
#include "tools/lumo-icons/Icons.h"

#include "platform/graphics/Path.h"

#include <cmath>
#include <numbers>

namespace {

using graphics::BitmapContext;
using graphics::Color;
using graphics::Point;

// In points: drawn at kIconScale 2, a row picture comes out 32 x 32 pixels.
constexpr graphics::Size kRowIconSize{16, 16};

// Sets both colours because the glyphs mix strokes and fills. The line width is left alone, so it
// stays whatever prepare or the picture itself set.
void centrePen(BitmapContext& c, Color colour)
{
    c.setStrokeColor(colour);
    c.setFillColor(colour);
}

// A head and shoulders with the head's centre at (x, y) and radius r.
void centrePerson(BitmapContext& c, double x, double y, double r)
{
    // The head is an outline too, so people drawn over each other show through.
    c.strokeEllipse({x - r, y - r, 2 * r, 2 * r});
    c.beginPath();
    // Angles grow clockwise on screen, so pi to 0 passes over the top and gives the shoulders'
    // upper half, left open below. The arc's top lies at y + 1.3r, a gap of 0.3r under the head:
    // for y = 5 and r = 2.4 the head ends at 7.4 and the shoulders start at 8.12.
    c.addArc({x, y + 3.2 * r}, 1.9 * r, std::numbers::pi, 0, true);
    c.strokePath();
}

// Each picture chooses its own colour through centrePen, as prepare sets only the width, caps and
// joins.
IconSet personalCentreIcons()
{
    IconSet set;
    set.prepare = [](BitmapContext& c) {
        // Default width for the set. Prepare runs before each picture, so one that changes the
        // width doesn't affect the next.
        c.setLineWidth(1.3);
        roundPen(c);
    };
    set.icons.push_back({"pc_group", kRowIconSize, [](BitmapContext& c) {
                             centrePen(c, Color::rgb(255, 152, 0));
                             centrePerson(c, 6, 5, 2.4);
                             centrePerson(c, 11.5, 6.5, 1.8);
                         }});
    set.icons.push_back({"pc_collection", kRowIconSize, [](BitmapContext& c) {
                             centrePen(c, Color::rgb(255, 193, 7));
                             // starPath only builds the path; the stroke after it makes the star
                             // visible.
                             starPath(c, {8, 8.6}, 7);
                             c.strokePath();
                         }});
    set.icons.push_back({"pc_comment", kRowIconSize, [](BitmapContext& c) {
                             centrePen(c, Color::rgb(33, 150, 243));
                             c.stroke(graphics::Path::roundedRect({1.5, 2, 13, 9.5}, 2.5));
                             // The tail starts and ends at y = 11.5, the bubble's lower edge (2 +
                             // 9.5), so it joins the outline.
                             line(c, {{4.5, 11.5}, {4, 14.5}, {8, 11.5}});
                             // Centres fall at x = 5, 8 and 11, symmetric about the bubble's
                             // middle.
                             dots(c, {5, 6.8}, {3, 0}, 0.8);
                         }});
    set.icons.push_back({"pc_download", kRowIconSize, [](BitmapContext& c) {
                             centrePen(c, Color::rgb(0, 172, 193));
                             line(c, {{8, 1.5}, {8, 10}});
                             line(c, {{4.5, 6.5}, {8, 10}, {11.5, 6.5}});
                             line(c, {{1.5, 10.5}, {1.5, 14.5}, {14.5, 14.5}, {14.5, 10.5}});
                         }});
    set.icons.push_back({"jifen", kRowIconSize, [](BitmapContext& c) {
                             centrePen(c, Color::rgb(255, 112, 67));
                             c.strokeEllipse({1.5, 1.5, 13, 13});
                             line(c, {{5.5, 5}, {8, 8}, {10.5, 5}});
                             line(c, {{8, 8}, {8, 12}});
                             line(c, {{5.5, 9}, {10.5, 9}});
                         }});
    set.icons.push_back({"pc_tn", kRowIconSize, [](BitmapContext& c) {
                             centrePen(c, Color::rgb(244, 67, 54));
                             c.beginPath();
                             c.moveTo({3, 12});
                             c.addLineTo({3, 7.5});
                             // The arc begins at (3, 7.5), where the left side ends, and finishes
                             // at (13, 7.5), where the right side starts, so the dome joins
                             // without a step.
                             c.addArc({8, 7.5}, 5, std::numbers::pi, 0, true);
                             c.addLineTo({13, 12});
                             c.closePath();
                             c.strokePath();
                             line(c, {{1.5, 12}, {14.5, 12}});
                             c.fillEllipse({6.5, 13, 3, 2.5});
                         }});
    set.icons.push_back({"pc_help", kRowIconSize, [](BitmapContext& c) {
                             centrePen(c, Color::rgb(76, 175, 80));
                             c.strokeEllipse({1, 1, 14, 14});
                             c.beginPath();
                             // Runs 1.4 pi, or 252 degrees, from the left over the top and down
                             // the right side, ending near (8.7, 8.5). The next line leads from
                             // there back to the centre line as the stem.
                             c.addArc({8, 6.3}, 2.3, std::numbers::pi, std::numbers::pi * 2.4, true);
                             c.addLineTo({8, 10});
                             c.strokePath();
                             c.fillEllipse({7.2, 11.4, 1.6, 1.6});
                         }});
    set.icons.push_back({"pc_if", kRowIconSize, [](BitmapContext& c) {
                             centrePen(c, Color::rgb(103, 58, 183));
                             c.strokeEllipse({1, 1, 14, 14});
                             c.fillEllipse({7.1, 3.8, 1.8, 1.8});
                             line(c, {{8, 7.5}, {8, 12}});
                         }});
    set.icons.push_back({"pc_password", kRowIconSize, [](BitmapContext& c) {
                             centrePen(c, Color::rgb(96, 125, 139));
                             c.stroke(graphics::Path::roundedRect({2.5, 7, 11, 7.5}, 1.5));
                             c.beginPath();
                             c.addArc({8, 5.5}, 3, std::numbers::pi, 0, true);
                             c.addLineTo({11, 7});
                             // Starts a second subpath for the left leg; the right leg is already
                             // joined to the arc. Both legs end at y = 7, the body's top edge, and
                             // one strokePath draws them together.
                             c.moveTo({5, 7});
                             c.addLineTo({5, 5.5});
                             c.strokePath();
                             line(c, {{8, 9.8}, {8, 11.8}});
                         }});
    set.icons.push_back({"pc_more", kRowIconSize, [](BitmapContext& c) {
                             centrePen(c, Color::rgb(120, 144, 156));
                             c.strokeEllipse({5, 5, 6, 6});
                             for (int spoke = 0; spoke < 8; ++spoke) {
                                 const double angle = spoke * std::numbers::pi / 4;
                                 // Spokes run from radius 4.6 to 6.6. With width 1.3 the ring
                                 // reaches 3.65 and a spoke's round cap begins at 3.95, so a thin
                                 // gap keeps them apart.
                                 line(c, {{8 + 4.6 * std::cos(angle), 8 + 4.6 * std::sin(angle)},
                                             {8 + 6.6 * std::cos(angle), 8 + 6.6 * std::sin(angle)}});
                             }
                         }});
    set.icons.push_back({"group_all", {45, 45}, [](BitmapContext& c) {
                             c.setFillColor(Color::rgb(238, 238, 238));
                             c.fillEllipse({0, 0, 45, 45});
                             // Overrides the 1.3 from prepare for this larger picture.
                             c.setLineWidth(2);
                             centrePen(c, Color::rgb(21, 139, 224));
                             centrePerson(c, 22.5, 15, 4.5);
                             centrePen(c, Color::rgb(120, 178, 230));
                             // The side people are drawn last, so their shoulders lie over the
                             // middle one's. Their heads sit lower but are smaller, which keeps
                             // the shoulder ends nearly level: 19 + 3.2 x 3.4 = 29.88 against 15 +
                             // 3.2 x 4.5 = 29.4.
                             centrePerson(c, 12, 19, 3.4);
                             centrePerson(c, 33, 19, 3.4);
                         }});
    set.icons.push_back({"input_picture", {22, 22}, [](BitmapContext& c) {
                             centrePen(c, Color::rgb(136, 136, 136));
                             c.stroke(graphics::Path::roundedRect({1.5, 3.5, 19, 15}, 2));
                             c.fillEllipse({5, 6.5, 3.5, 3.5});
                             // The hills' base at y = 17 stays clear of the frame's stroke, whose
                             // inner edge is at 18.5 - 0.65 = 17.85.
                             polygon(c, {{3, 17}, {9, 11}, {12, 14}, {15, 10}, {19.5, 17}});
                         }});
    return set;
}

// Static initialisation stores only the function pointer; the pictures are built when it is
// called. The order between source files isn't fixed, so this set must not rely on another being
// registered first.
const IconSetRegistration personalCentreIconsRegistered(&personalCentreIcons);

} // namespace
