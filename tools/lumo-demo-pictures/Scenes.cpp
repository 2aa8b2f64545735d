// Flat scenes standing in for photos, 320 x 240 points (4:3, as a phone takes them):
// - "circles/pictures/topic-stretcher.png": the stairwell of a drill's review, a folding
//   stretcher on the wall by the stairs, the exit sign and the first-aid cabinet;
// - "pictures/news-meeting-*.png": the yearly safety meeting's stage, its hall and the signing of
//   the responsibility letters, for the news item of that meeting;
// - "pictures/material-display.png": a shop's display standard drawn as a shelf with numbered
//   points, the picture material 门店陈列标准图解.
#include "tools/lumo-demo-pictures/Art.h"

#include "platform/graphics/Path.h"

#include <string>

namespace demo_pictures {
namespace {

constexpr Size kPhoto{320, 240};
constexpr Color kSkin = Color::rgb(246, 208, 172);

void stairwell(BitmapContext& c)
{
    fillGradient(c, {{0, 0}, kPhoto}, {Color::rgb(228, 230, 226), Color::rgb(200, 204, 200)}, {0, 0}, {0, 240});
    c.setFillColor(Color::rgb(150, 156, 150));
    c.fillRect({0, 200, 320, 40});
    // The flight of stairs rising to the right, with its handrail.
    std::vector<Point> steps{{120, 240}};
    for (int i = 0; i < 8; ++i) {
        steps.push_back({120 + i * 25.0, 220 - i * 22.0});
        steps.push_back({145 + i * 25.0, 220 - i * 22.0});
    }
    steps.push_back({320, 44});
    steps.push_back({320, 240});
    polygon(c, steps, Color::rgb(176, 180, 176));
    polyline(c, {{130, 180}, {320, 12}}, 4, Color::rgb(90, 110, 130));
    for (int i = 0; i < 5; ++i)
        polyline(c, {{150 + i * 40.0, 162 - i * 35.5}, {150 + i * 40.0, 204 - i * 35.5}}, 2.5, Color::rgb(90, 110, 130));
    // The folding stretcher hung on the wall.
    roundedRect(c, {36, 56, 30, 124}, 4, Color::rgb(240, 128, 40));
    roundedRect(c, {40, 62, 22, 112}, 2, Color::rgb(255, 236, 210));
    for (const double y : {80.0, 118.0, 156.0})
        roundedRect(c, {38, y, 26, 4}, 2, Color::rgb(230, 100, 40));
    // The green exit sign over a door and the first-aid cabinet.
    roundedRect(c, {80, 36, 40, 18}, 2, Color::rgb(30, 160, 90));
    polygon(c, {{106, 45}, {96, 39}, {96, 51}}, Color::white());
    roundedRect(c, {88, 43, 10, 4}, 1, Color::white());
    roundedRect(c, {78, 120, 34, 28}, 3, Color::white());
    roundedRect(c, {91, 126, 8, 16}, 1, Color::rgb(30, 160, 90));
    roundedRect(c, {87, 130, 16, 8}, 1, Color::rgb(30, 160, 90));
}

void meetingStage(BitmapContext& c)
{
    fillGradient(c, {{0, 0}, kPhoto}, {Color::rgb(150, 30, 36), Color::rgb(110, 20, 28)}, {0, 0}, {0, 240});
    roundedRect(c, {20, 26, 280, 40}, 3, Color::rgb(200, 40, 44));
    centredText(c, "年度安全生产工作会议", graphics::Font::boldSystem(22), Color::rgb(255, 222, 120), {20, 32, 280, 0});
    // The long table on the stage, its cloth, its people and their name cards.
    c.setFillColor(Color::rgb(70, 16, 22));
    c.fillRect({0, 170, 320, 70});
    for (int i = 0; i < 5; ++i)
        person(c, {64 + i * 48.0, 124}, 34, kSkin, Color::rgb(40, 44, 60), Color::clear());
    roundedRect(c, {24, 150, 272, 36}, 2, Color::rgb(250, 250, 246));
    for (int i = 0; i < 5; ++i)
        roundedRect(c, {52 + i * 48.0, 156, 24, 10}, 1, Color::rgb(200, 40, 44));
    disc(c, {30, 205}, 16, Color::rgb(60, 130, 70));
    disc(c, {290, 205}, 16, Color::rgb(60, 130, 70));
}

void meetingHall(BitmapContext& c)
{
    fillGradient(c, {{0, 0}, kPhoto}, {Color::rgb(236, 230, 220), Color::rgb(210, 200, 186)}, {0, 0}, {0, 240});
    // The screen at the front with a chart, and the rows seen from behind.
    roundedRect(c, {90, 20, 140, 80}, 3, Color::rgb(60, 70, 90));
    roundedRect(c, {96, 26, 128, 68}, 2, Color::white());
    roundedRect(c, {104, 32, 60, 6}, 3, Color::rgb(200, 40, 44));
    const double bars[] = {24, 36, 30, 44};
    for (int i = 0; i < 4; ++i)
        roundedRect(c, {112 + i * 26.0, 88 - bars[i], 14, bars[i]}, 2, Color::rgb(33, 140, 230));
    for (int row = 0; row < 2; ++row) {
        const double y = 148 + row * 52.0;
        const double size = 38 + row * 14.0;
        c.setFillColor(Color::rgb(120, 90, 70));
        c.fillRect({0, y + size * 0.62, 320, 10});
        for (int seat = 0; seat < 6 + row; ++seat) {
            const Color coat = (seat + row) % 3 == 0 ? Color::rgb(40, 60, 110)
                : (seat + row) % 3 == 1                ? Color::rgb(70, 70, 80)
                                                       : Color::rgb(30, 110, 150);
            person(c, {30 + seat * (row == 0 ? 52.0 : 44.0) - row * 8, y}, size, Color::rgb(50, 40, 36), coat, Color::clear());
        }
    }
}

void meetingSigning(BitmapContext& c)
{
    fillGradient(c, {{0, 0}, kPhoto}, {Color::rgb(226, 234, 240), Color::rgb(196, 210, 222)}, {0, 0}, {0, 240});
    roundedRect(c, {30, 24, 260, 30}, 3, Color::rgb(200, 40, 44));
    centredText(c, "安全生产责任书签订", graphics::Font::boldSystem(17), Color::rgb(255, 222, 120), {30, 29, 260, 0});
    person(c, {92, 112}, 56, kSkin, Color::rgb(40, 44, 60), Color::clear());
    person(c, {228, 112}, 56, kSkin, Color::rgb(30, 90, 150), Color::clear());
    c.setFillColor(Color::rgb(140, 96, 60));
    c.fillRect({0, 170, 320, 70});
    // The two letters on the table, one being signed.
    for (const double x : {60.0, 196.0}) {
        roundedRect(c, {x, 150, 64, 44}, 2, Color::white());
        roundedRect(c, {x + 10, 158, 44, 5}, 2, Color::rgb(200, 40, 44));
        for (int line = 0; line < 3; ++line)
            roundedRect(c, {x + 8, 170 + line * 7.0, 48, 2.5}, 1, Color::rgb(190, 196, 206));
    }
    polyline(c, {{112, 186}, {130, 166}}, 3, Color::rgb(30, 30, 40));
    disc(c, {160, 118}, 10, Color::rgb(200, 40, 44));
}

void displayStandard(BitmapContext& c)
{
    c.setFillColor(Color::rgb(248, 246, 240));
    c.fillRect({{0, 0}, kPhoto});
    // A shelf of three boards; the eye-level board holds the leading goods.
    roundedRect(c, {40, 20, 200, 200}, 4, Color::rgb(200, 190, 176));
    const Color goods[] = {Color::rgb(236, 84, 60), Color::rgb(33, 140, 230), Color::rgb(255, 190, 60),
        Color::rgb(40, 170, 120)};
    for (int board = 0; board < 3; ++board) {
        const double y = 30 + board * 64.0;
        roundedRect(c, {46, y + 50, 188, 6}, 2, Color::rgb(140, 120, 100));
        const int count = board == 1 ? 5 : 6;
        const double width = board == 1 ? 30 : 24;
        for (int i = 0; i < count; ++i) {
            const double h = board == 1 ? 44 : 34 + (i % 2) * 6;
            roundedRect(c, {52 + i * (188.0 / count), y + 50 - h, width, h}, 3, goods[(i + board) % 4]);
            roundedRect(c, {56 + i * (188.0 / count), y + 50 - h + 8, width - 8, 5}, 2, Color::white(1, 0.7));
        }
    }
    // Numbered points, each with its lines of explanation.
    const double marks[] = {56, 120, 184};
    for (int i = 0; i < 3; ++i) {
        polyline(c, {{234, marks[i]}, {256, marks[i]}}, 1.5, Color::rgb(120, 120, 120));
        disc(c, {264, marks[i]}, 9, Color::rgb(33, 120, 210));
        centredText(c, std::to_string(i + 1), graphics::Font::boldSystem(12), Color::white(), {255, marks[i] - 8, 18, 0});
        roundedRect(c, {278, marks[i] - 6, 32, 4}, 2, Color::rgb(160, 160, 160));
        roundedRect(c, {278, marks[i] + 2, 22, 4}, 2, Color::rgb(190, 190, 190));
    }
}

std::vector<Picture> scenes()
{
    return {
        {"circles/pictures/topic-stretcher.png", kPhoto, stairwell},
        {"pictures/news-meeting-stage.png", kPhoto, meetingStage},
        {"pictures/news-meeting-hall.png", kPhoto, meetingHall},
        {"pictures/news-meeting-signing.png", kPhoto, meetingSigning},
        {"pictures/material-display.png", kPhoto, displayStandard},
    };
}

const Registration registered(&scenes);

} // namespace
} // namespace demo_pictures
