// The materials library: the counts of a material row, the row's edit button and the two
// choices of the post-type pop-up of the materials tab.
// - grassroots_browse, grassroots_agree, grassroots_reward: the grey marks (14 x 14) before a
//   row's views, praises and rewards: an eye, a raised thumb and a coin;
// - myspace_edit_btn: the own row's edit button (30 x 30), three grey dots in a row;
// - myspace_picture, myspace_voice: the pop-up's "picture" and "voice" choices (60 x 60), a
//   white picture frame on a green disc and a white microphone on an orange disc.
#include "tools/lumo-icons/Icons.h"

#include "platform/graphics/Path.h"

#include <numbers>

namespace {

using graphics::BitmapContext;
using graphics::Color;
using graphics::Point;

constexpr Color kCountGrey = Color::rgb(139, 139, 139);
constexpr graphics::Size kCountSize{14, 14};
constexpr graphics::Size kChoiceSize{60, 60};

// An eye: the lids as two arcs meeting at the corners, the iris a filled dot.
void eye(BitmapContext& c)
{
    c.setStrokeColor(kCountGrey);
    c.setLineWidth(1.2);
    graphics::Path lids;
    lids.moveTo({1.2, 7});
    lids.quadTo({7, 0.8}, {12.8, 7});
    lids.quadTo({7, 13.2}, {1.2, 7});
    lids.close();
    c.stroke(lids);
    c.setFillColor(kCountGrey);
    c.fillEllipse({4.8, 4.8, 4.4, 4.4});
}

// A raised thumb: the cuff at the left, the hand with its thumb pointing up.
void thumb(BitmapContext& c)
{
    c.setFillColor(kCountGrey);
    c.fill(graphics::Path::roundedRect({1, 6, 3, 7}, 0.8));
    graphics::Path hand;
    hand.moveTo({5, 6.2});
    hand.lineTo({7.6, 1.6});
    hand.quadTo({9.6, 1.4}, {9.2, 3.6});
    hand.lineTo({8.6, 5.4});
    hand.lineTo({12, 5.4});
    hand.quadTo({13.4, 5.6}, {13, 7});
    hand.lineTo({11.8, 12});
    hand.quadTo({11.4, 13}, {10.4, 13});
    hand.lineTo({5, 13});
    hand.close();
    c.fill(hand);
}

// A coin: a ring with a small diamond in the middle.
void coin(BitmapContext& c)
{
    c.setStrokeColor(kCountGrey);
    c.setLineWidth(1.3);
    c.strokeEllipse({1.4, 1.4, 11.2, 11.2});
    c.setFillColor(kCountGrey);
    polygon(c, {{7, 3.8}, {10.2, 7}, {7, 10.2}, {3.8, 7}});
}

// A picture frame with a mountain and the sun, white on a green disc.
void pictureChoice(BitmapContext& c)
{
    c.setFillColor(Color::rgb(76, 190, 110));
    c.fillEllipse({0, 0, 60, 60});
    c.setStrokeColor(Color::white());
    c.setLineWidth(2.4);
    c.stroke(graphics::Path::roundedRect({16, 19, 28, 22}, 3));
    c.setFillColor(Color::white());
    c.fillEllipse({33.5, 23, 6, 6});
    polygon(c, {{18.5, 38.5}, {26, 28}, {31, 34}, {34, 31}, {41.5, 38.5}});
}

// A microphone on its stand, white on an orange disc.
void voiceChoice(BitmapContext& c)
{
    c.setFillColor(Color::rgb(245, 150, 40));
    c.fillEllipse({0, 0, 60, 60});
    c.setFillColor(Color::white());
    c.fill(graphics::Path::roundedRect({24.5, 13, 11, 20}, 5.5));
    c.setStrokeColor(Color::white());
    c.setLineWidth(2.4);
    c.stroke(graphics::Path::arc({30, 28}, 10, 0, std::numbers::pi, true));
    line(c, {{30, 38}, {30, 45}});
    line(c, {{24, 46}, {36, 46}});
}

IconSet materialsLibraryIcons()
{
    return {roundPen,
        {
            {"grassroots_browse", kCountSize, eye},
            {"grassroots_agree", kCountSize, thumb},
            {"grassroots_reward", kCountSize, coin},
            {"myspace_edit_btn", {30, 30},
                [](BitmapContext& c) {
                    c.setFillColor(Color::rgb(153, 153, 153));
                    dots(c, {9, 15}, {6, 0}, 1.8);
                }},
            {"myspace_picture", kChoiceSize, pictureChoice},
            {"myspace_voice", kChoiceSize, voiceChoice},
        }};
}

const IconSetRegistration materialsLibraryIconsRegistered(&materialsLibraryIcons);

} // namespace
