// The course page's shortcut pictures, "pictures/widget-<name>.png", the workbench's,
// "pictures/work-<name>.png", and the competency search's, "pictures/skill-<name>.png", 48 points
// square: a white pictogram on a 30-point disc of the
// shortcut's colour in the middle, as the activity shortcut has it (tools/lumo-icons). The grids
// print each shortcut's title beside or under its picture.
#include "tools/lumo-demo-pictures/Art.h"


namespace demo_pictures {
namespace {

// Builds small square pictograms, each a coloured disc with a mark on top. widgets() lists them
// through widget(), which binds a file name, the disc's colour and a mark function into one
// Picture. Drawing happens later, when main() opens a context of that size and calls the stored
// function: disc first, then mark. Marks are built from white shapes, and details meant to look
// cut out are painted over them in the disc's own colour, so the order of calls inside a mark
// matters.
constexpr Size kWidget{48, 48};
constexpr Point kMiddle{24, 24};

// The mark is a plain function pointer, so the lambdas passed in cannot capture anything; that is
// why the field colour reaches them as an argument. Marks with no cut-out leave that parameter
// unnamed.
Picture widget(const char* file, Color field, void (*mark)(BitmapContext&, Color field))
{
    // Both values are captured by copy because the closure is run after widget() has returned.
    return {file, kWidget, [field, mark](BitmapContext& c) {
                // Radius 15 around (24, 24) covers 9 to 39 on both axes. A mark has to stay inside
                // that circle, since white beyond it would fall outside the disc.
                disc(c, kMiddle, 15, field);
                mark(c, field);
            }};
}

std::vector<Picture> widgets()
{
    return {
        // 课程排行: a podium.
        widget("pictures/widget-ranking.png", Color::rgb(245, 130, 50),
            [](BitmapContext& c, Color) {
                // All three steps end at y 33 (25 + 8, 19 + 14, 22 + 11), and each overlaps its
                // neighbour by half a point so that no seam shows between them.
                roundedRect(c, {15.5, 25, 6, 8}, 1, Color::white());
                roundedRect(c, {21, 19, 6, 14}, 1, Color::white());
                roundedRect(c, {26.5, 22, 6, 11}, 1, Color::white());
            }),
        // 课程分类: four tiles.
        widget("pictures/widget-style.png", Color::rgb(52, 152, 219),
            [](BitmapContext& c, Color) {
                // Tiles of 7 points at 16.5 and 24.5 leave a gap of 1 and span 16.5 to 31.5,
                // centred on 24.
                for (const double x : {16.5, 24.5})
                    for (const double y : {16.5, 24.5})
                        roundedRect(c, {x, y, 7, 7}, 1.5, Color::white());
            }),
        // 能力搜索: a magnifier.
        widget("pictures/widget-tag.png", Color::rgb(46, 204, 113),
            [](BitmapContext& c, Color field) {
                disc(c, {22.5, 22.5}, 6.5, Color::white());
                // Painting the inner disc in the field colour turns the white one into a ring 2.5
                // points thick.
                disc(c, {22.5, 22.5}, 4, field);
                // The handle starts about 6.4 points from the lens's centre, just inside its
                // radius of 6.5, so it joins the rim without a gap.
                polyline(c, {{27, 27}, {31, 31}}, 2.6, Color::white());
            }),
        // 栏目: a page of columns.
        widget("pictures/widget-column.png", Color::rgb(155, 89, 182),
            [](BitmapContext& c, Color field) {
                roundedRect(c, {16, 16, 16, 16}, 2, Color::white());
                roundedRect(c, {18.5, 19, 11, 3}, 1, field);
                roundedRect(c, {18.5, 24, 5, 6}, 1, field);
                roundedRect(c, {25, 24, 4.5, 1.6}, 0.8, field);
                roundedRect(c, {25, 27.5, 4.5, 1.6}, 0.8, field);
            }),
        // 主题: a stack of layers.
        widget("pictures/widget-theme.png", Color::rgb(231, 76, 60),
            [](BitmapContext& c, Color) {
                // The layers go from the lowest to the top one, so that each covers the back
                // corner of the layer beneath it.
                polygon(c, {{24, 26}, {32, 29}, {24, 32.5}, {16, 29}}, Color::white(1, 0.6));
                polygon(c, {{24, 21}, {32, 24.5}, {24, 28}, {16, 24.5}}, Color::white(1, 0.8));
                polygon(c, {{24, 15.5}, {32, 19}, {24, 22.5}, {16, 19}}, Color::white());
            }),
        // 测评: a ticked sheet.
        widget("pictures/widget-assessment.png", Color::rgb(26, 188, 156),
            [](BitmapContext& c, Color field) {
                roundedRect(c, {17.5, 15.5, 13, 17}, 2, Color::white());
                polyline(c, {{20.5, 24}, {23, 26.5}, {27.5, 21}}, 2, field);
            }),
        // 名师堂: a teacher in a scholar's cap.
        widget("pictures/widget-teacher.png", Color::rgb(241, 196, 15),
            [](BitmapContext& c, Color) {
                polygon(c, {{24, 14.5}, {31, 17.5}, {24, 20.5}, {17, 17.5}}, Color::white());
                // The head's top edge, at 18.9, lies above the cap's lower corner at 20.5, so the
                // two white shapes merge.
                disc(c, {24, 22.5}, 3.6, Color::white());
                polygon(c, domeOutline({24, 33}, 7, 6), Color::white());
            }),
        // 公开课: a screen with a play mark.
        widget("pictures/widget-open-class.png", Color::rgb(52, 73, 94),
            [](BitmapContext& c, Color field) {
                roundedRect(c, {15, 17, 18, 12.5}, 2, Color::white());
                // The triangle is placed by its centre of gravity, at x about 23.8, and not by the
                // middle of its width, at 24.75; this way it looks centred on the screen.
                polygon(c, {{22, 19.8}, {27.5, 23.2}, {22, 26.6}}, field);
                roundedRect(c, {20, 31, 8, 1.8}, 0.9, Color::white());
            }),

        // The workbench. 打卡签到: a map pin.
        widget("pictures/work-clock-in.png", Color::rgb(46, 204, 113),
            [](BitmapContext& c, Color field) {
                // The triangle's base corners are 5.8 points from the axis at y 23, where the disc
                // drawn next is about 6.5 wide on each side. The corners vanish inside the disc
                // and leave a smooth pin.
                polygon(c, {{18.2, 23}, {24, 33}, {29.8, 23}}, Color::white());
                disc(c, {24, 21}, 6.8, Color::white());
                disc(c, {24, 21}, 2.6, field);
            }),
        // 工作报告: a written sheet with a folded corner.
        widget("pictures/work-report.png", Color::rgb(155, 89, 182),
            [](BitmapContext& c, Color field) {
                polygon(c, {{17, 15}, {27.5, 15}, {31, 18.5}, {31, 33}, {17, 33}}, Color::white());
                // The flap lies within the sheet's outline, against the slanted corner, so it must
                // come after the sheet and in another tone to be seen.
                polygon(c, {{27.5, 15}, {27.5, 18.5}, {31, 18.5}}, Color::white(0.85));
                for (const double y : {21.5, 25.0, 28.5})
                    roundedRect(c, {19.5, y, y < 28 ? 9.0 : 6.0, 1.6}, 0.8, field);
            }),
        // 门店陈列: a shelf of goods.
        widget("pictures/work-display.png", Color::rgb(52, 152, 219),
            [](BitmapContext& c, Color) {
                roundedRect(c, {15.5, 31, 17, 2}, 1, Color::white());
                roundedRect(c, {15.5, 23.5, 17, 1.8}, 0.9, Color::white());
                roundedRect(c, {15.5, 15, 1.8, 18}, 0.9, Color::white());
                roundedRect(c, {30.7, 15, 1.8, 18}, 0.9, Color::white());
                // Goods stand on the boards: top and height add up to 23.5 for the upper pair and
                // to 31 for the lower pair, the top edges of the two boards. A changed height
                // needs its top moved along.
                roundedRect(c, {18.5, 18, 4, 5.5}, 0.8, Color::white());
                roundedRect(c, {23.5, 19.5, 4, 4}, 0.8, Color::white());
                roundedRect(c, {18.5, 26.5, 5, 4.5}, 0.8, Color::white());
                roundedRect(c, {24.5, 27, 4, 4}, 0.8, Color::white());
            }),
        // 门店巡店: a shop front under a striped awning.
        widget("pictures/work-patrol.png", Color::rgb(231, 76, 60),
            [](BitmapContext& c, Color field) {
                roundedRect(c, {17, 22, 14, 11}, 1, Color::white());
                polygon(c, {{15, 20.5}, {17.5, 15}, {30.5, 15}, {33, 20.5}}, Color::white());
                // The discs are 4.5 apart with a diameter of 4.4, so they sit side by side as
                // scallops along the awning's lower edge.
                for (const double x : {19.5, 24.0, 28.5})
                    disc(c, {x, 21}, 2.2, Color::white());
                // The door ends at y 33 with the shop front, so it opens at the foot instead of
                // floating as a window.
                roundedRect(c, {22, 26, 4, 7}, 0.8, field);
            }),
        // 销售报数: rising bars under an arrow.
        widget("pictures/work-sales.png", Color::rgb(245, 130, 50),
            [](BitmapContext& c, Color) {
                // The bars share the foot line y 33 (27 + 6, 24 + 9, 20 + 13); only top and height
                // differ.
                roundedRect(c, {16, 27, 4, 6}, 1, Color::white());
                roundedRect(c, {22, 24, 4, 9}, 1, Color::white());
                roundedRect(c, {28, 20, 4, 13}, 1, Color::white());
                polyline(c, {{16.5, 22.5}, {21, 18.5}, {24.5, 20}, {30, 15.5}}, 1.8, Color::white());
                // The arrowhead is drawn over the end of the line at (30, 15.5) and hides the
                // stroke's blunt end.
                polygon(c, {{31.8, 14}, {31.3, 18.2}, {27.6, 15.2}}, Color::white());
            }),
        // 例会板: a board on an easel.
        widget("pictures/work-meeting.png", Color::rgb(241, 196, 15),
            [](BitmapContext& c, Color field) {
                // The legs start at y 27, one point above the board's lower edge, and are drawn
                // first, so the board covers their upper ends.
                polyline(c, {{20, 27}, {17.5, 33.5}}, 1.8, Color::white());
                polyline(c, {{28, 27}, {30.5, 33.5}}, 1.8, Color::white());
                roundedRect(c, {15, 15.5, 18, 12.5}, 1.5, Color::white());
                polyline(c, {{18, 24.5}, {21.5, 21}, {24.5, 23}, {29.5, 18.5}}, 1.6, field);
            }),
        // 学习任务: a clipboard with a tick.
        widget("pictures/work-tasks.png", Color::rgb(26, 188, 156),
            [](BitmapContext& c, Color field) {
                roundedRect(c, {17, 16.5, 14, 16.5}, 2, Color::white());
                // The clip overlaps the sheet's top edge in the same white and merges with it; the
                // slot in the field colour is what sets it apart.
                roundedRect(c, {20.5, 14.5, 7, 4}, 1.2, Color::white());
                roundedRect(c, {21.7, 15.7, 4.6, 1.6}, 0.8, field);
                polyline(c, {{20.5, 25}, {23, 27.5}, {27.5, 22}}, 2, field);
            }),
        // 培训班: a teacher before a board.
        widget("pictures/work-class.png", Color::rgb(52, 73, 94),
            [](BitmapContext& c, Color field) {
                roundedRect(c, {14.5, 15, 19, 12}, 1.5, Color::white());
                roundedRect(c, {17, 18, 8, 1.6}, 0.8, field);
                roundedRect(c, {17, 21.5, 5.5, 1.6}, 0.8, field);
                disc(c, {28.5, 25}, 2.8, Color::white());
                // The head lies partly on the white board, where a white disc alone would
                // disappear. The core in the field colour leaves a ring that can be read against
                // the board.
                disc(c, {28.5, 25}, 1.6, field);
                polygon(c, domeOutline({28.5, 33.5}, 4.5, 4.2), Color::white());
            }),

        // The competency search. 消防安全: a fire extinguisher.
        widget("pictures/skill-fire.png", Color::rgb(231, 76, 60),
            [](BitmapContext& c, Color field) {
                roundedRect(c, {19.5, 19, 9, 14}, 3, Color::white());
                // The band has the body's exact left edge and width and no rounding, so it cuts
                // the cylinder cleanly from side to side.
                roundedRect(c, {19.5, 24, 9, 2.4}, 0, field);
                // The neck reaches down to 19.5, half a point into the body, so the two join.
                roundedRect(c, {22.3, 15.5, 3.4, 4}, 0.8, Color::white());
                polyline(c, {{21, 15.8}, {29, 14.5}, {31, 19}}, 1.6, Color::white());
            }),
        // 应急演练: a warning sign.
        widget("pictures/skill-drill.png", Color::rgb(91, 95, 199),
            [](BitmapContext& c, Color field) {
                polygon(c, {{24, 14.5}, {33, 31.5}, {15, 31.5}}, Color::white());
                // The stem ends at 26.5 and the dot begins at 27.6, which keeps them apart as an
                // exclamation mark.
                roundedRect(c, {23, 20.5, 2, 6}, 1, field);
                disc(c, {24, 28.8}, 1.2, field);
            }),
        // 现场处置: a first-aid cross.
        widget("pictures/skill-first-aid.png", Color::rgb(46, 164, 90),
            [](BitmapContext& c, Color) {
                // Two bars of 17 by 5 points, both centred on (24, 24), make the arms equally
                // long.
                roundedRect(c, {21.5, 15.5, 5, 17}, 1, Color::white());
                roundedRect(c, {15.5, 21.5, 17, 5}, 1, Color::white());
            }),
        // 有效倾听: two speech bubbles.
        widget("pictures/skill-talk.png", Color::rgb(241, 196, 15),
            [](BitmapContext& c, Color field) {
                roundedRect(c, {14.5, 16, 13, 9}, 2.5, Color::white());
                polygon(c, {{17.5, 24.5}, {17, 28}, {21, 24.5}}, Color::white());
                // The second bubble overlaps the first between x 21.5 and 27.5, and its different
                // white keeps the two apart there.
                roundedRect(c, {21.5, 22, 12, 8.5}, 2.5, Color::white(1, 0.8));
                polygon(c, {{30.5, 30}, {31, 33}, {27.5, 30}}, Color::white(1, 0.8));
                // The dots are spaced 3.2 around (21, 20.5), the middle of the first bubble. They
                // come last so that neither bubble covers them.
                for (const double x : {17.8, 21.0, 24.2})
                    disc(c, {x, 20.5}, 1, field);
            }),
    };
}

// Only the function's address is handed over here; the list and its closures are made when main()
// calls it.
const Registration registered(&widgets);

} // namespace
} // namespace demo_pictures
