// Photos a user posts and the pictures of the picture and web courses, drawn as scenes without
// words (a photo of a workshop has none written over it):
// - "circles/pictures/topic-checklist.png": an equipment check, a clipboard with its ticked list held
//   before the machine it is about;
// - "circles/pictures/topic-drill.png": a fire drill in the yard, a worker putting out a fire tray
//   with an extinguisher while a colleague watches, the building behind them;
// - "circles/pictures/topic-meeting.png": a team's weekly meeting, seen from the back of the room,
//   a chart on the screen;
// - "circles/pictures/topic-vote.png": the vote for the year's safety star, a ballot card going
//   into the box on a table;
// all 320 x 240 points (4:3, as a phone takes them);
// - "pictures/course-picture.png": the picture course, a tall poster of the four steps before work
//   in a workshop (helmet, gloves, machine guard, clear way), 375 points wide as the screen;
// - "course-web/chart.png": the web course's chart of accidents a quarter over two years, falling
//   as the prevention took hold, 300 x 150 points as the page shows it.
// - "pictures/question-fire-passage.png": the exam question's blocked fire passage, a corridor
//   to the emergency exit stacked with boxes, 320 x 160 points.
#include "tools/lumo-demo-pictures/Art.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace demo_pictures {
namespace {

constexpr Size kPhoto{320, 240};
constexpr Color kSkin = Color::rgb(246, 208, 172);
constexpr Color kHelmet = Color::rgb(255, 196, 30);
constexpr Color kVest = Color::rgb(255, 120, 30);

// A worker seen from the front: legs, body in a hi-vis vest, arms and a helmeted head.
void worker(BitmapContext& c, Point feet, double height, Color trousers, Color vest, bool helmet = true)
{
    const double u = height / 10;
    roundedRect(c, {feet.x - 1.6 * u, feet.y - 4.2 * u, 1.4 * u, 4.2 * u}, 0.4 * u, trousers);
    roundedRect(c, {feet.x + 0.2 * u, feet.y - 4.2 * u, 1.4 * u, 4.2 * u}, 0.4 * u, trousers);
    roundedRect(c, {feet.x - 2 * u, feet.y - 7.6 * u, 4 * u, 3.8 * u}, 0.9 * u, vest);
    roundedRect(c, {feet.x - 2 * u, feet.y - 5.6 * u, 4 * u, 0.35 * u}, 0.1 * u, Color::rgb(230, 236, 240));
    roundedRect(c, {feet.x - 2.7 * u, feet.y - 7.3 * u, 0.8 * u, 3.2 * u}, 0.4 * u, vest);
    roundedRect(c, {feet.x + 1.9 * u, feet.y - 7.3 * u, 0.8 * u, 3.2 * u}, 0.4 * u, vest);
    disc(c, {feet.x, feet.y - 8.6 * u}, 1.05 * u, kSkin);
    if (helmet) {
        const BitmapContext::StateGuard guard(c);
        c.clipToRect({feet.x - 2 * u, feet.y - 10.2 * u, 4 * u, 1.55 * u});
        disc(c, {feet.x, feet.y - 8.6 * u}, 1.2 * u, kHelmet);
    }
    if (helmet)
        roundedRect(c, {feet.x - 1.45 * u, feet.y - 8.75 * u, 2.9 * u, 0.3 * u}, 0.15 * u, kHelmet);
}

// Flames of a fire tray: layered tongues of red, orange and yellow.
void flames(BitmapContext& c, Point base, double width, double height)
{
    const std::array<Color, 3> colours{Color::rgb(220, 60, 30), Color::rgb(250, 140, 30), Color::rgb(255, 220, 90)};
    for (std::size_t layer = 0; layer < colours.size(); ++layer) {
        const double shrink = 1 - 0.28 * static_cast<double>(layer);
        const double w = width * shrink;
        const double h = height * shrink;
        std::vector<Point> outline{{base.x - w / 2, base.y}};
        const int tongues = 4;
        for (int i = 0; i < tongues; ++i) {
            const double x0 = base.x - w / 2 + w * i / tongues;
            const double peak = h * (i % 2 == 0 ? 1.0 : 0.72);
            outline.push_back({x0 + w / tongues * 0.5, base.y - peak});
            outline.push_back({x0 + w / tongues, base.y - h * 0.35});
        }
        outline.push_back({base.x + w / 2, base.y});
        polygon(c, outline, colours[layer]);
    }
}

void checklistPhoto(BitmapContext& c)
{
    // The machine behind: a grey-green press with its panel, a gauge and a guard.
    fillGradient(c, {{0, 0}, kPhoto}, {Color::rgb(196, 202, 200), Color::rgb(160, 168, 166)}, {0, 0}, {0, 240});
    roundedRect(c, {150, 20, 160, 200}, 6, Color::rgb(92, 128, 118));
    roundedRect(c, {162, 34, 64, 44}, 3, Color::rgb(60, 70, 72));
    for (int i = 0; i < 3; ++i)
        disc(c, {176 + i * 18.0, 64}, 5, i == 0 ? Color::rgb(60, 200, 90) : Color::rgb(120, 130, 130));
    roundedRect(c, {168, 40, 50, 10}, 2, Color::rgb(120, 200, 220));
    disc(c, {268, 56}, 22, Color::rgb(240, 240, 236));
    disc(c, {268, 56}, 2.5, Color::rgb(60, 60, 60));
    polyline(c, {{268, 56}, {280, 44}}, 2.2, Color::rgb(210, 50, 40));
    for (int i = 0; i < 9; ++i) {
        const double a = std::numbers::pi * (0.8 + 1.4 * i / 8.0);
        polyline(c, {{268 + 17 * std::cos(a), 56 + 17 * std::sin(a)}, {268 + 20 * std::cos(a), 56 + 20 * std::sin(a)}},
            1.2, Color::rgb(90, 90, 90));
    }
    for (int i = 0; i < 6; ++i)
        polyline(c, {{170 + i * 22.0, 110}, {170 + i * 22.0, 200}}, 3, Color::rgb(250, 200, 40));
    polyline(c, {{162, 110}, {300, 110}}, 4, Color::rgb(250, 200, 40));
    c.setFillColor(Color::rgb(120, 124, 120));
    c.fillRect({0, 214, 320, 26});
    // The clipboard held in the hand, its list ticked down to the last two lines.
    const BitmapContext::StateGuard guard(c);
    c.translate(86, 128);
    c.rotate(-0.08);
    roundedRect(c, {-68, -104, 136, 190}, 6, Color::rgb(150, 106, 64));
    roundedRect(c, {-60, -94, 120, 172}, 2, Color::rgb(252, 252, 248));
    roundedRect(c, {-22, -112, 44, 16}, 4, Color::rgb(170, 174, 180));
    for (int row = 0; row < 6; ++row) {
        const double y = -80 + row * 26.0;
        roundedRect(c, {-50, y, 14, 14}, 2, Color::rgb(200, 200, 196));
        roundedRect(c, {-48, y + 2, 10, 10}, 1, Color::rgb(252, 252, 248));
        if (row < 4)
            polyline(c, {{-48, y + 7}, {-44, y + 12}, {-36, y + 1}}, 2.6, Color::rgb(40, 160, 80));
        roundedRect(c, {-28, y + 4, row % 2 == 0 ? 70.0 : 52.0, 5}, 2.5, Color::rgb(170, 176, 184));
    }
    // Thumb and fingers over the board's edge.
    roundedRect(c, {-78, 10, 22, 40}, 10, kSkin);
    roundedRect(c, {-70, 6, 18, 10}, 5, Color::rgb(236, 196, 160));
    roundedRect(c, {-86, 40, 40, 40}, 12, Color::rgb(40, 90, 150));
}

void drillPhoto(BitmapContext& c)
{
    fillGradient(c, {{0, 0}, {320, 150}}, {Color::rgb(132, 188, 238), Color::rgb(200, 226, 246)}, {0, 0}, {0, 150});
    // The office block behind the yard.
    c.setFillColor(Color::rgb(196, 190, 180));
    c.fillRect({196, 28, 112, 130});
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            roundedRect(c, {206 + col * 34.0, 38 + row * 28.0, 24, 18}, 1, Color::rgb(110, 150, 190));
    c.setFillColor(Color::rgb(150, 150, 146));
    c.fillRect({0, 150, 320, 90});
    c.setFillColor(Color::rgb(170, 170, 166));
    for (int i = 0; i < 5; ++i)
        c.fillRect({i * 70.0, 196, 52, 3});
    // The smoke drifting off, the tray and its fire.
    for (int i = 0; i < 6; ++i)
        disc(c, {196 + i * 10.0, 92 - i * 12.0}, 12 + i * 3.0, Color::rgb(120, 120, 124).withAlpha(0.35));
    roundedRect(c, {160, 180, 76, 12}, 2, Color::rgb(70, 70, 74));
    flames(c, {198, 182}, 70, 56);
    // The extinguisher's white cloud reaching the fire's foot.
    for (int i = 0; i < 7; ++i)
        disc(c, {118 + i * 9.0, 168 + i * 1.5}, 4 + i * 1.6, Color::white().withAlpha(0.85));
    // The worker with the extinguisher and a colleague watching with the second one ready.
    worker(c, {92, 214}, 96, Color::rgb(40, 50, 70), kVest);
    roundedRect(c, {104, 150, 12, 26}, 4, Color::rgb(214, 40, 36));
    polyline(c, {{110, 150}, {112, 144}, {118, 164}}, 2.2, Color::rgb(30, 30, 30));
    worker(c, {36, 218}, 88, Color::rgb(40, 50, 70), Color::rgb(40, 110, 190));
    roundedRect(c, {52, 184, 11, 24}, 4, Color::rgb(214, 40, 36));
}

void meetingPhoto(BitmapContext& c)
{
    fillGradient(c, {{0, 0}, kPhoto}, {Color::rgb(238, 232, 222), Color::rgb(214, 204, 190)}, {0, 0}, {0, 240});
    // The screen with the month's chart and a line of points beside it.
    roundedRect(c, {70, 18, 180, 104}, 3, Color::rgb(60, 64, 72));
    roundedRect(c, {76, 24, 168, 92}, 2, Color::white());
    roundedRect(c, {86, 32, 70, 7}, 3.5, Color::rgb(33, 120, 210));
    const std::array<double, 4> bars{30, 44, 38, 56};
    const std::array<Color, 4> colours{Color::rgb(33, 140, 230), Color::rgb(40, 170, 120), Color::rgb(255, 170, 40),
        Color::rgb(220, 70, 60)};
    for (std::size_t i = 0; i < bars.size(); ++i)
        roundedRect(c, {90 + static_cast<double>(i) * 22, 108 - bars[i], 14, bars[i]}, 2, colours[i]);
    polyline(c, {{86, 108}, {180, 108}}, 1, Color::rgb(170, 170, 170));
    for (int i = 0; i < 4; ++i) {
        disc(c, {194, 52 + i * 16.0}, 2.5, Color::rgb(33, 120, 210));
        roundedRect(c, {200, 50 + i * 16.0, i % 2 == 0 ? 36.0 : 28.0, 4}, 2, Color::rgb(180, 186, 194));
    }
    // The long table and the team around it, seen from the back of the room.
    polygon(c, {{40, 170}, {280, 170}, {300, 196}, {20, 196}}, Color::rgb(150, 104, 66));
    for (int i = 0; i < 3; ++i) {
        roundedRect(c, {70 + i * 70.0, 160, 26, 12}, 1, Color::white());
        roundedRect(c, {104 + i * 70.0, 158, 8, 12}, 2, Color::rgb(240, 240, 240));
    }
    const std::array<Color, 5> coats{Color::rgb(50, 70, 110), Color::rgb(180, 50, 70), Color::rgb(40, 120, 110),
        Color::rgb(70, 70, 80), Color::rgb(40, 100, 160)};
    for (int i = 0; i < 5; ++i)
        person(c, {40 + i * 60.0, 188}, 52, Color::rgb(60, 46, 40), coats[static_cast<std::size_t>(i)], Color::clear());
    c.setFillColor(Color::rgb(110, 80, 60));
    c.fillRect({0, 228, 320, 12});
}

void votePhoto(BitmapContext& c)
{
    fillGradient(c, {{0, 0}, kPhoto}, {Color::rgb(226, 236, 246), Color::rgb(196, 214, 232)}, {0, 0}, {0, 240});
    // The red banner on the wall, its gold stars, without words.
    roundedRect(c, {30, 18, 260, 34}, 3, Color::rgb(200, 40, 44));
    for (int i = 0; i < 5; ++i)
        star(c, {70 + i * 45.0, 35}, 9, Color::rgb(255, 214, 90));
    // People waiting their turn behind the table.
    const std::array<Color, 3> coats{Color::rgb(40, 110, 190), Color::rgb(70, 70, 80), Color::rgb(40, 140, 110)};
    for (int i = 0; i < 3; ++i)
        person(c, {40 + i * 60.0 + (i == 2 ? 140 : 0), 96}, 56, kSkin, coats[static_cast<std::size_t>(i)],
            Color::clear());
    c.setFillColor(Color::rgb(160, 40, 44));
    c.fillRect({0, 150, 320, 90});
    c.setFillColor(Color::rgb(140, 30, 36));
    c.fillRect({0, 150, 320, 6});
    // The clear ballot box with cards inside and one going in through the slot.
    roundedRect(c, {112, 110, 96, 86}, 4, Color::rgb(236, 244, 250).withAlpha(0.85));
    roundedRect(c, {112, 104, 96, 10}, 2, Color::rgb(220, 228, 236));
    roundedRect(c, {140, 107, 40, 4}, 2, Color::rgb(60, 70, 80));
    for (int i = 0; i < 5; ++i)
        roundedRect(c, {122 + i * 15.0, 172 - (i % 2) * 6.0, 26, 18}, 2, Color::rgb(255, 250, 236));
    star(c, {160, 140}, 16, Color::rgb(230, 60, 50));
    roundedRect(c, {146, 70, 28, 38}, 2, Color::rgb(255, 250, 236));
    roundedRect(c, {151, 78, 18, 3}, 1.5, Color::rgb(200, 40, 44));
    polyline(c, {{152, 92}, {157, 98}, {168, 86}}, 2.2, Color::rgb(200, 40, 44));
    // The voter's hand and sleeve, reaching in from the right.
    roundedRect(c, {186, 76, 150, 22}, 8, Color::rgb(40, 110, 190));
    roundedRect(c, {168, 74, 26, 24}, 10, kSkin);
    roundedRect(c, {164, 84, 12, 8}, 4, Color::rgb(236, 196, 160));
}

// The picture course: the four checks before work in a workshop, a step a panel.
void coursePoster(BitmapContext& c)
{
    const Size size{375, 750};
    const Color blue = Color::rgb(21, 110, 200);
    fillGradient(c, {{0, 0}, size}, {Color::rgb(236, 244, 252), Color::rgb(214, 230, 246)}, {0, 0}, {0, 750});
    fillGradient(c, {0, 0, 375, 150}, {blue, Color::rgb(33, 150, 230)}, {0, 0}, {375, 150});
    c.drawText("上岗前的四项检查", graphics::Font::boldSystem(28), Color::white(), {0, 44, 375, 40},
        graphics::TextAlignment::Center);
    c.drawText("每班开工前五分钟，逐项确认", graphics::Font::system(16), Color::white().withAlpha(0.88),
        {0, 92, 375, 24}, graphics::TextAlignment::Center);
    struct Step {
        const char* title;
        const char* line;
        Color colour;
    };
    const std::array<Step, 4> steps{{
        {"戴好安全帽", "帽带系紧，帽壳无裂纹", Color::rgb(245, 166, 35)},
        {"穿戴防护用品", "手套、护目镜按岗位佩戴", Color::rgb(40, 160, 110)},
        {"检查设备防护", "防护罩、急停按钮完好", Color::rgb(220, 70, 60)},
        {"清理作业通道", "通道畅通，地面无油污", Color::rgb(33, 120, 210)},
    }};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const double top = 170 + static_cast<double>(i) * 140;
        const Step& step = steps[i];
        roundedRect(c, {20, top, 335, 124}, 10, Color::white());
        disc(c, {76, top + 62}, 40, step.colour.withAlpha(0.15));
        disc(c, {76, top + 62}, 30, step.colour);
        const Point middle{76, top + 62};
        switch (i) {
        case 0:
            helmet(c, {middle.x, middle.y + 10}, 40, Color::white(), step.colour);
            break;
        case 1:
            roundedRect(c, {middle.x - 12, middle.y - 12, 24, 26}, 7, Color::white());
            for (int f = 0; f < 3; ++f)
                roundedRect(c, {middle.x - 11 + f * 8.0, middle.y - 20, 6, 14}, 3, Color::white());
            roundedRect(c, {middle.x - 20, middle.y - 4, 10, 6}, 3, Color::white());
            break;
        case 2:
            shield(c, middle, 36, Color::white(), Color::white().withAlpha(0.8), step.colour);
            break;
        default:
            polygon(c, {{middle.x - 16, middle.y - 4}, {middle.x + 4, middle.y - 4}, {middle.x + 4, middle.y - 14},
                           {middle.x + 18, middle.y}, {middle.x + 4, middle.y + 14}, {middle.x + 4, middle.y + 4},
                           {middle.x - 16, middle.y + 4}},
                Color::white());
            break;
        }
        const std::string number = std::to_string(i + 1);
        disc(c, {334, top + 22}, 11, step.colour.withAlpha(0.18));
        c.drawText(number, graphics::Font::boldSystem(14), step.colour, {323, top + 13, 22, 20},
            graphics::TextAlignment::Center);
        c.drawText(step.title, graphics::Font::boldSystem(21), Color::rgb(40, 44, 52), {130, top + 32, 200, 30},
            graphics::TextAlignment::Left);
        c.drawText(step.line, graphics::Font::system(15), Color::rgb(110, 116, 124), {130, top + 70, 210, 22},
            graphics::TextAlignment::Left);
    }
}

// Accidents a quarter over two years: the grid, the bars, and the line of the trend falling.
void accidentChart(BitmapContext& c)
{
    const Size size{300, 150};
    c.setFillColor(Color::white());
    c.fillRect({{0, 0}, size});
    const double left = 28;
    const double bottom = 126;
    const double top = 12;
    const double right = 292;
    const graphics::Font small = graphics::Font::system(8);
    const Color grid = Color::rgb(228, 232, 236);
    for (int value = 0; value <= 12; value += 4) {
        const double y = bottom - (bottom - top) * value / 12.0;
        polyline(c, {{left, y}, {right, y}}, 0.6, grid);
        c.drawText(std::to_string(value), small, Color::rgb(140, 140, 140), {0, y - 6, left - 5, 12},
            graphics::TextAlignment::Right);
    }
    const std::array<int, 8> counts{11, 9, 10, 8, 6, 5, 4, 3};
    const std::array<const char*, 8> quarters{"一季度", "二季度", "三季度", "四季度", "一季度", "二季度", "三季度",
        "四季度"};
    const double slot = (right - left) / static_cast<double>(counts.size());
    std::vector<Point> trend;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const double h = (bottom - top) * counts[i] / 12.0;
        const double x = left + slot * static_cast<double>(i);
        roundedRect(c, {x + slot * 0.22, bottom - h, slot * 0.56, h}, 2,
            i < 4 ? Color::rgb(150, 190, 230) : Color::rgb(21, 139, 224));
        trend.push_back({x + slot / 2, bottom - h - 6});
        c.drawText(quarters[i], small, Color::rgb(120, 120, 120), {x, bottom + 4, slot, 12},
            graphics::TextAlignment::Center);
    }
    polyline(c, {{left, bottom}, {right, bottom}}, 1, Color::rgb(160, 160, 160));
    polyline(c, trend, 1.6, Color::rgb(230, 90, 60));
    for (const Point p : trend)
        disc(c, p, 2.2, Color::rgb(230, 90, 60));
    // The two years told apart by a thin divider.
    polyline(c, {{left + slot * 4, top}, {left + slot * 4, bottom}}, 0.6, Color::rgb(200, 200, 200));
}

// A cardboard box seen from the front, its top face above and a strip of tape down the middle.
void box(BitmapContext& c, const Rect& front, double depth)
{
    const Color side = Color::rgb(196, 146, 92);
    polygon(c, {{front.x(), front.y()}, {front.x() + depth, front.y() - depth * 0.6},
                   {front.x() + front.width() + depth, front.y() - depth * 0.6}, {front.x() + front.width(), front.y()}},
        Color::rgb(222, 178, 122));
    polygon(c, {{front.x() + front.width(), front.y()}, {front.x() + front.width() + depth, front.y() - depth * 0.6},
                   {front.x() + front.width() + depth, front.y() + front.height() - depth * 0.6},
                   {front.x() + front.width(), front.y() + front.height()}},
        Color::rgb(170, 122, 74));
    c.setFillColor(side);
    c.fillRect(front);
    c.setFillColor(Color::rgb(232, 214, 170));
    c.fillRect({front.x() + front.width() / 2 - 3, front.y(), 6, front.height() * 0.45});
}

// The passage to the emergency exit seen down its length: the lit exit at the end, the yellow
// edge lines, and boxes stacked across the floor where nothing may stand.
void firePassagePhoto(BitmapContext& c)
{
    const Rect end{118, 38, 84, 72};
    // Ceiling, walls and floor meeting at the far wall.
    polygon(c, {{0, 0}, {320, 0}, {end.x() + end.width(), end.y()}, {end.x(), end.y()}}, Color::rgb(226, 228, 230));
    polygon(c, {{0, 0}, {end.x(), end.y()}, {end.x(), end.y() + end.height()}, {0, 160}}, Color::rgb(206, 212, 216));
    polygon(c, {{320, 0}, {end.x() + end.width(), end.y()}, {end.x() + end.width(), end.y() + end.height()}, {320, 160}},
        Color::rgb(192, 198, 204));
    polygon(c, {{0, 160}, {end.x(), end.y() + end.height()}, {end.x() + end.width(), end.y() + end.height()}, {320, 160}},
        Color::rgb(150, 156, 160));
    for (int i = 0; i < 3; ++i) {
        const double t = 0.25 + 0.25 * i;
        const double half = 40 * (1 - t) + 14 * t;
        const double y = 10 * (1 - t) + (end.y() - 4) * t;
        roundedRect(c, {160 - half, y, 2 * half, 4 * (1 - t) + 2}, 1, Color::rgb(250, 250, 240));
    }
    // The yellow lines along both edges of the passage.
    polyline(c, {{end.x() + 6, end.y() + end.height()}, {26, 160}}, 3, Color::rgb(250, 200, 40));
    polyline(c, {{end.x() + end.width() - 6, end.y() + end.height()}, {294, 160}}, 3, Color::rgb(250, 200, 40));
    // The far wall with the exit door and the green sign over it: a figure running out.
    c.setFillColor(Color::rgb(220, 224, 226));
    c.fillRect(end);
    roundedRect(c, {end.x() + 22, end.y() + 26, 40, 46}, 1, Color::rgb(120, 150, 170));
    polyline(c, {{160, end.y() + 26}, {160, end.y() + 72}}, 1.2, Color::rgb(80, 100, 116));
    roundedRect(c, {end.x() + 26, end.y() + 30, 14, 16}, 1, Color::rgb(200, 226, 240));
    roundedRect(c, {end.x() + 44, end.y() + 30, 14, 16}, 1, Color::rgb(200, 226, 240));
    roundedRect(c, {end.x() + 24, end.y() + 8, 36, 14}, 2, Color::rgb(20, 150, 80));
    disc(c, {end.x() + 36, end.y() + 11.5}, 1.8, Color::white());
    polyline(c, {{end.x() + 35, end.y() + 13.5}, {end.x() + 33.5, end.y() + 17}, {end.x() + 31, end.y() + 19.5}}, 1.3,
        Color::white());
    polyline(c, {{end.x() + 33.5, end.y() + 17}, {end.x() + 36, end.y() + 19.5}}, 1.3, Color::white());
    polyline(c, {{end.x() + 31.5, end.y() + 15}, {end.x() + 37, end.y() + 14.5}}, 1.1, Color::white());
    polygon(c, {{end.x() + 42, end.y() + 13}, {end.x() + 50, end.y() + 13}, {end.x() + 50, end.y() + 11}, {end.x() + 55, end.y() + 15},
                   {end.x() + 50, end.y() + 19}, {end.x() + 50, end.y() + 17}, {end.x() + 42, end.y() + 17}},
        Color::white());
    // The extinguisher on the left wall, half behind the stack.
    roundedRect(c, {54, 92, 14, 34}, 5, Color::rgb(214, 40, 36));
    roundedRect(c, {58, 86, 6, 7}, 2, Color::rgb(40, 40, 40));
    // The boxes across the passage, a trolley's worth left in the way.
    box(c, {168, 92, 40, 26}, 8);
    box(c, {212, 104, 44, 28}, 9);
    box(c, {78, 112, 62, 42}, 12);
    box(c, {96, 80, 46, 32}, 10);
    box(c, {150, 118, 74, 38}, 14);
}

std::vector<Picture> photos()
{
    return {
        {"circles/pictures/topic-checklist.png", kPhoto, checklistPhoto},
        {"circles/pictures/topic-drill.png", kPhoto, drillPhoto},
        {"circles/pictures/topic-meeting.png", kPhoto, meetingPhoto},
        {"circles/pictures/topic-vote.png", kPhoto, votePhoto},
        {"pictures/course-picture.png", {375, 750}, coursePoster},
        {"course-web/chart.png", {300, 150}, accidentChart},
        {"pictures/question-fire-passage.png", {320, 160}, firePassagePhoto},
    };
}

const Registration registered(&photos);

} // namespace
} // namespace demo_pictures
