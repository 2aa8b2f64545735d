// The slide course 应急预案编制实务, "slides/1.jpg" to "slides/5.jpg": 4:3 slides of 500 x 375
// points, the size a turned phone shows them at (upright they show at the screen's width). A
// band in the course's colour, a title, and on each slide what a lecturer puts there: the
// contents, a chart, a flow of steps, a checklist. Slides are photographed pages, so JPEG.
#include "tools/lumo-demo-pictures/Art.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace demo_pictures {
namespace {

// Draws five lecture slides, each by its own function on a bitmap context. The four inner slides
// first call page() for the shared frame and then place their content over it, while the title
// slide paints its own full background. slides() pairs each function with a file name and the
// common size, and the Registration at the end makes that list reachable for main(), which opens a
// context per picture, runs the function and picks JPEG from the ".jpg" extension. Positions are
// fixed numbers in points with y growing downwards, so a longer list or text needs its spacing
// worked out again.
constexpr Size kSlide{500, 375};
constexpr Color kBand = Color::rgb(196, 62, 48);
constexpr Color kInk = Color::rgb(44, 48, 56);
constexpr Color kSoft = Color::rgb(112, 118, 128);
constexpr Color kBar = Color::rgb(206, 212, 220);

// The frame every slide shares: white page, a coloured band on the left, the title, the course's
// name and the page number at the foot.
void page(BitmapContext& c, std::string_view title, int number)
{
    // The white fill covers the whole slide, so page() has to run before a slide's own content or
    // it would wipe it out.
    c.setFillColor(Color::white());
    c.fillRect({{0, 0}, kSlide});
    c.setFillColor(kBand);
    c.fillRect({0, 0, 10, 375});
    c.drawText(title, graphics::Font::boldSystem(24), kInk, {36, 28, 430, 34}, graphics::TextAlignment::Left);
    roundedRect(c, {36, 68, 48, 4}, 2, kBand);
    polyline(c, {{36, 345}, {464, 345}}, 0.8, Color::rgb(226, 228, 232));
    c.drawText("应急预案编制实务", graphics::Font::system(11), kSoft, {36, 352, 200, 14}, graphics::TextAlignment::Left);
    // The box ends at x 464, where the rule above ends, so the right-aligned number lines up with
    // it. The number comes from the caller and has to agree with the slide's place in slides().
    c.drawText(std::to_string(number), graphics::Font::system(11), kSoft, {424, 352, 40, 14},
        graphics::TextAlignment::Right);
}

void titleSlide(BitmapContext& c)
{
    fillGradient(c, {{0, 0}, kSlide}, {Color::rgb(176, 46, 36), Color::rgb(214, 84, 52)}, {0, 0}, {500, 375});
    // Both discs run past the slide's edges (440 + 130 is 570 on a width of 500), so only parts of
    // them show as faint arcs over the gradient.
    disc(c, {440, 40}, 130, Color::white().withAlpha(0.07));
    disc(c, {470, 330}, 90, Color::white().withAlpha(0.06));
    // Eight full-width characters at 36 points take about 288 points and end near x 328, just left
    // of the triangle, whose base starts at 348. The text box itself reaches under the triangle,
    // so a longer title would collide with it.
    c.drawText("应急预案编制实务", graphics::Font::boldSystem(36), Color::white(), {40, 120, 420, 48},
        graphics::TextAlignment::Left);
    roundedRect(c, {42, 180, 60, 4}, 2, Color::rgb(255, 214, 120));
    c.drawText("从风险辨识到演练评估", graphics::Font::system(18), Color::white().withAlpha(0.9), {40, 198, 420, 26},
        graphics::TextAlignment::Left);
    c.drawText("鹿鸣学院 · 安全生产系列课程", graphics::Font::system(13), Color::white().withAlpha(0.75),
        {40, 300, 300, 18}, graphics::TextAlignment::Left);
    // A warning triangle as the course's mark.
    polygon(c, {{400, 128}, {452, 218}, {348, 218}}, Color::white().withAlpha(0.92));
    // The stem and the dot below it form the exclamation mark. They are drawn after the triangle
    // because they lie inside it.
    roundedRect(c, {396, 152, 8, 36}, 4, kBand);
    disc(c, {400, 201}, 5, kBand);
}

void contentsSlide(BitmapContext& c)
{
    page(c, "课程目录", 2);
    const std::array<const char*, 4> parts{"应急预案的体系与分级", "风险辨识与应急资源调查", "预案编制的六个步骤",
        "演练、评估与持续改进"};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const double y = 100 + static_cast<double>(i) * 58;
        // The third part is picked out by swapping colours: a band-coloured disc with a white
        // number instead of a pale disc with a band-coloured one. The same test on i has to stand
        // in both calls, or number and disc could end up in one colour.
        disc(c, {58, y + 16}, 17, i == 2 ? kBand : Color::rgb(240, 226, 224));
        // The box is 34 wide from x 41 and 22 high from y + 5, so its middle is (58, y + 16), the
        // centre of the disc.
        c.drawText(std::to_string(i + 1), graphics::Font::boldSystem(17), i == 2 ? Color::white() : kBand,
            {41, y + 5, 34, 22}, graphics::TextAlignment::Center);
        c.drawText(parts[i], graphics::Font::system(19), kInk, {90, y + 2, 330, 26}, graphics::TextAlignment::Left);
        roundedRect(c, {90, y + 32, i % 2 == 0 ? 180.0 : 140.0, 5}, 2.5, kBar);
    }
}

void chartSlide(BitmapContext& c)
{
    page(c, "近三年突发事件类型分布", 3);
    // Bars on the left, the reading of them on the right.
    const std::array<const char*, 5> kinds{"火灾", "机械伤害", "触电", "高处坠落", "中毒窒息"};
    // The three arrays are read with one index, so an entry added or moved in one must be added or
    // moved in the others. The shares add up to 1.
    const std::array<double, 5> shares{0.34, 0.26, 0.16, 0.14, 0.10};
    const std::array<Color, 5> colours{kBand, Color::rgb(240, 140, 50), Color::rgb(250, 196, 60),
        Color::rgb(70, 150, 210), Color::rgb(120, 160, 120)};
    const double left = 112;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const double y = 98 + static_cast<double>(i) * 46;
        c.drawText(kinds[i], graphics::Font::system(14), kInk, {30, y + 6, 74, 20}, graphics::TextAlignment::Right);
        roundedRect(c, {left, y + 4, 200, 22}, 4, Color::rgb(244, 245, 247));
        // Widths are relative to the first share, which must be the largest: 0.34 fills the
        // 200-point track and 0.26 gives about 153. A larger share further down would run out of
        // its track and under the percentage.
        roundedRect(c, {left, y + 4, 200 * shares[i] / shares[0], 22}, 4, colours[i]);
        // Rounding guards against products such as 0.14 * 100 that need not be exact in floating
        // point; a bare cast would cut a value just below a whole number down by one.
        const std::string percent = std::to_string(static_cast<int>(std::lround(shares[i] * 100))) + "%";
        c.drawText(percent, graphics::Font::boldSystem(13), kSoft, {left + 204, y + 7, 44, 18},
            graphics::TextAlignment::Left);
    }
    roundedRect(c, {366, 96, 112, 220}, 8, Color::rgb(250, 242, 240));
    c.drawText("要点", graphics::Font::boldSystem(15), kBand, {380, 108, 80, 20}, graphics::TextAlignment::Left);
    // One point per kind of event, in the order of the bars.
    const std::array<const char*, 5> points{"动火先办许可", "机械防护到位", "用电持证上岗", "登高系安全带", "进罐先测气体"};
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double y = 150 + static_cast<double>(i) * 32;
        disc(c, {384, y}, 3, kBand);
        // The 16-point box starts 8 above y, which centres it on the bullet. It ends at x 476, two
        // points inside the panel.
        c.drawText(points[i], graphics::Font::system(12), kInk, {392, y - 8, 84, 16}, graphics::TextAlignment::Left);
    }
}

void stepsSlide(BitmapContext& c)
{
    page(c, "预案编制六步法", 4);
    const std::array<const char*, 6> steps{"成立编制组", "资料收集", "风险评估", "资源调查", "编写预案", "评审发布"};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const double col = static_cast<double>(i % 3);
        const double row = static_cast<double>(i / 3);
        // Steps fill two rows of three from left to right. Step 5 has i = 4, so col 1 and row 1,
        // and its box starts at (184, 222). Columns are 148 apart and boxes 122 wide, which leaves
        // 26 points for the arrow.
        const Rect box{36 + col * 148, 104 + row * 118, 122, 84};
        roundedRect(c, box, 10, row == 0 ? Color::rgb(252, 238, 234) : Color::rgb(234, 242, 252));
        disc(c, {box.x() + 26, box.y() + 26}, 14, row == 0 ? kBand : Color::rgb(50, 120, 200));
        c.drawText(std::to_string(i + 1), graphics::Font::boldSystem(15), Color::white(),
            {box.x() + 12, box.y() + 16, 28, 20}, graphics::TextAlignment::Center);
        c.drawText(steps[i], graphics::Font::boldSystem(15), kInk, {box.x() + 12, box.y() + 48, 104, 20},
            graphics::TextAlignment::Left);
        roundedRect(c, {box.x() + 48, box.y() + 22, 56, 5}, 2.5, kBar);
        // The last box of a row has no neighbour on its right, so it gets no arrow. The others get
        // one 12 points wide, starting 8 after the box and stopping 6 before the next.
        if (i % 3 != 2)
            polygon(c, {{box.maxX() + 8, box.y() + 36}, {box.maxX() + 20, box.y() + 42}, {box.maxX() + 8, box.y() + 48}},
                Color::rgb(190, 196, 204));
    }
}

void drillSlide(BitmapContext& c)
{
    page(c, "演练与评估", 5);
    // A checklist on the left, the cycle of improvement on the right.
    const std::array<const char*, 5> checks{"演练方案已审批", "参演人员已到位", "物资器材已检查", "过程记录与拍照",
        "评估报告与整改"};
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const double y = 100 + static_cast<double>(i) * 44;
        roundedRect(c, {36, y, 20, 20}, 4, i < 3 ? Color::rgb(60, 170, 100) : Color::rgb(220, 224, 230));
        // The first three items count as done: green box, tick and softer text. The limit 3
        // appears in the box colour, here and in the text colour, and has to change in all three.
        if (i < 3)
            polyline(c, {{41, y + 10}, {45, y + 15}, {52, y + 5}}, 2.4, Color::white());
        c.drawText(checks[i], graphics::Font::system(16), i < 3 ? kSoft : kInk, {68, y, 190, 20},
            graphics::TextAlignment::Left);
    }
    const Point middle{372, 206};
    const std::array<Color, 4> colours{kBand, Color::rgb(240, 140, 50), Color::rgb(70, 150, 210),
        Color::rgb(60, 170, 100)};
    const std::array<const char*, 4> stages{"计划", "演练", "评估", "改进"};
    for (std::size_t i = 0; i < stages.size(); ++i) {
        // The angle starts at minus a quarter turn, which is the top, and grows by a quarter turn
        // per stage. With y growing downwards this runs clockwise: stage 0 sits at (372, 132),
        // stage 1 at (446, 206).
        const double a = -std::numbers::pi / 2 + std::numbers::pi / 2 * static_cast<double>(i);
        const Point at{middle.x + 74 * std::cos(a), middle.y + 74 * std::sin(a)};
        // On a ring of radius 74 neighbouring centres are about 105 apart, so discs of radius 32
        // stay clear of each other and of the 24-point disc in the middle.
        disc(c, at, 32, colours[i]);
        c.drawText(stages[i], graphics::Font::boldSystem(15), Color::white(), {at.x - 30, at.y - 10, 60, 20},
            graphics::TextAlignment::Center);
    }
    disc(c, middle, 24, Color::rgb(244, 245, 247));
    polygon(c, {{middle.x - 8, middle.y - 10}, {middle.x + 10, middle.y}, {middle.x - 8, middle.y + 10}},
        Color::rgb(170, 176, 184));
}

std::vector<Picture> slides()
{
    return {
        {"slides/1.jpg", kSlide, titleSlide},
        {"slides/2.jpg", kSlide, contentsSlide},
        {"slides/3.jpg", kSlide, chartSlide},
        {"slides/4.jpg", kSlide, stepsSlide},
        {"slides/5.jpg", kSlide, drillSlide},
    };
}

// Nothing refers to this object by name; constructing it is what counts. It is given the function
// and not the list, so the pictures are put together when main() calls it.
const Registration registered(&slides);

} // namespace
} // namespace demo_pictures
