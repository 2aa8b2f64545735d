// The training classes: the class cards' cover pictures (115 x 105, the size of the cover) and
// the notices' expand button.
// - class_icon: what a card's cover shows before its picture is asked for, a blue mortarboard on
//   a pale blue page;
// - class_image_placehoder: what the cover shows while its picture loads or when it fails, the
//   same mortarboard in light grey on a pale grey page;
// - btn_down: the grey down chevron of a long notice's expand button (16 x 9); the cell turns it
//   upside down once the notice is open, so it is symmetric about its middle row.
#include "tools/lumo-icons/Icons.h"

namespace {

using graphics::BitmapContext;
using graphics::Color;

constexpr graphics::Size kClassCoverSize{115, 105};
constexpr graphics::Size kClassExpandSize{16, 9};

// A mortarboard centred in the cover: the board, the cap under it and the tassel at the right.
// The board is edged in the page colour so that it stands apart from the cap.
void mortarboard(BitmapContext& c, Color page, Color ink)
{
    c.setFillColor(ink);
    polygon(c, {{40, 52}, {40, 66}, {57.5, 73}, {75, 66}, {75, 52}, {57.5, 59}});
    const std::vector<graphics::Point> board{{57.5, 32}, {89, 45.5}, {57.5, 59}, {26, 45.5}};
    polygon(c, board);
    c.setStrokeColor(page);
    c.setLineWidth(2);
    line(c, {board[0], board[1], board[2], board[3], board[0]});
    c.setStrokeColor(ink);
    c.setLineWidth(1.6);
    line(c, {{81, 49}, {81, 64}});
    c.fillEllipse({78.5, 62.5, 5, 8});
}

IconSet trainingClassIcons()
{
    IconSet set{roundPen, {}};
    set.icons.push_back({"class_icon", kClassCoverSize, [](BitmapContext& c) {
                             const Color page = Color::rgb(232, 242, 252);
                             c.setFillColor(page);
                             c.fillRect({0, 0, kClassCoverSize.width, kClassCoverSize.height});
                             mortarboard(c, page, Color::rgb(21, 139, 224));
                         }});
    set.icons.push_back({"class_image_placehoder", kClassCoverSize, [](BitmapContext& c) {
                             const Color page = Color::rgb(238, 238, 238);
                             c.setFillColor(page);
                             c.fillRect({0, 0, kClassCoverSize.width, kClassCoverSize.height});
                             mortarboard(c, page, Color::rgb(204, 204, 204));
                         }});
    set.icons.push_back({"btn_down", kClassExpandSize, [](BitmapContext& c) {
                             c.setStrokeColor(Color::rgb(153, 153, 153));
                             c.setLineWidth(1.5);
                             line(c, {{2, 2}, {8, 7}, {14, 2}});
                         }});
    return set;
}

const IconSetRegistration trainingClassIconsRegistered(&trainingClassIcons);

} // namespace
