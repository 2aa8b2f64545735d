// Pictures that sit under a title the screen prints itself, so they carry no words:
// - the themes' and columns' covers, 320 x 160 points (a theme tile shows its picture at 2:1):
//   "pictures/theme-<name>.png", a gradient with the topic's pictograms on a disc of light;
// - the points rewards' pictures, 100 x 70 points (a reward row's picture): a medal on a pale page;
// - the person groups' logos, 45 points square (shown round): a pictogram on the group's colour.
#include "tools/lumo-demo-pictures/Art.h"

#include "platform/graphics/Path.h"

#include <cmath>
#include <numbers>

namespace demo_pictures {
namespace {

constexpr Size kThemeCover{320, 160};
constexpr Size kReward{100, 70};
constexpr Size kGroupLogo{45, 45};
constexpr Color kGold = Color::rgb(255, 202, 64);
constexpr Color kGoldDeep = Color::rgb(245, 160, 40);

// A clipboard with ticked rows.
void clipboard(BitmapContext& c, Point o, double h, Color ink)
{
    const double w = h * 0.74;
    roundedRect(c, {o.x - w / 2, o.y - h / 2, w, h}, h * 0.06, Color::white());
    roundedRect(c, {o.x - w * 0.22, o.y - h / 2 - h * 0.04, w * 0.44, h * 0.11}, h * 0.03, Color::rgb(120, 130, 150));
    for (int row = 0; row < 3; ++row) {
        const double y = o.y - h * 0.22 + row * h * 0.22;
        polyline(c, {{o.x - w * 0.32, y}, {o.x - w * 0.24, y + h * 0.06}, {o.x - w * 0.1, y - h * 0.06}}, h * 0.04, ink);
        roundedRect(c, {o.x - w * 0.02, y - h * 0.02, w * 0.32, h * 0.05}, h * 0.025, Color::rgb(200, 210, 225));
    }
}

// Bars rising to the right with an arrow over them.
void risingBars(BitmapContext& c, Point o, double h, Color bar)
{
    const double heights[] = {0.35, 0.55, 0.75, 1.0};
    for (int i = 0; i < 4; ++i) {
        const double bh = h * heights[i];
        roundedRect(c, {o.x - h * 0.62 + i * h * 0.34, o.y + h / 2 - bh, h * 0.24, bh}, h * 0.04, bar);
    }
    polyline(c, {{o.x - h * 0.6, o.y + h * 0.02}, {o.x - h * 0.2, o.y - h * 0.22}, {o.x + h * 0.05, o.y - h * 0.08},
                    {o.x + h * 0.55, o.y - h * 0.55}},
        h * 0.06, kGold);
    polygon(c, {{o.x + h * 0.62, o.y - h * 0.62}, {o.x + h * 0.58, o.y - h * 0.36}, {o.x + h * 0.36, o.y - h * 0.58}}, kGold);
}

// A cog wheel.
void cog(BitmapContext& c, Point o, double r, Color color, Color hole)
{
    std::vector<Point> teeth;
    for (int i = 0; i < 32; ++i) {
        const double a = std::numbers::pi * 2 * i / 32;
        const double rr = (i / 2) % 2 == 0 ? r : r * 0.8;
        teeth.push_back({o.x + rr * std::cos(a), o.y + rr * std::sin(a)});
    }
    polygon(c, teeth, color);
    disc(c, o, r * 0.36, hole);
}

// Two speech bubbles.
void bubbles(BitmapContext& c, Point o, double s, Color dots)
{
    roundedRect(c, {o.x - s * 0.1, o.y - s * 0.05, s * 0.9, s * 0.56}, s * 0.18, Color::white(1, 0.75));
    polygon(c, {{o.x + s * 0.55, o.y + s * 0.45}, {o.x + s * 0.72, o.y + s * 0.7}, {o.x + s * 0.38, o.y + s * 0.5}},
        Color::white(1, 0.75));
    roundedRect(c, {o.x - s * 0.8, o.y - s * 0.55, s * 0.95, s * 0.62}, s * 0.2, Color::white());
    polygon(c, {{o.x - s * 0.62, o.y}, {o.x - s * 0.72, o.y + s * 0.26}, {o.x - s * 0.4, o.y + s * 0.04}}, Color::white());
    for (int i = 0; i < 3; ++i)
        disc(c, {o.x - s * 0.52 + i * s * 0.2, o.y - s * 0.24}, s * 0.06, dots);
}

struct ThemeCover {
    const char* file;
    Color from;
    Color to;
    void (*draw)(BitmapContext&, Color field);
};

void drawThemeCover(BitmapContext& c, const ThemeCover& cover)
{
    fillGradient(c, {{0, 0}, kThemeCover}, {cover.from, cover.to}, {0, 0}, {kThemeCover.width, kThemeCover.height});
    disc(c, {270, 20}, 80, Color::white(1, 0.08));
    disc(c, {30, 150}, 60, Color::white(1, 0.07));
    disc(c, {160, 80}, 62, Color::white(1, 0.14));
    c.setFillColor(Color::black().withAlpha(0.08));
    c.fillEllipse({70, 120, 180, 26});
    sparkle(c, {56, 40}, 7, Color::white(1, 0.8));
    sparkle(c, {268, 112}, 5, Color::white(1, 0.7));
    cover.draw(c, cover.from);
}

std::vector<Picture> themeCovers()
{
    const ThemeCover list[] = {
        // 班组长安全管理: a helmet beside the team's checklist.
        {"pictures/theme-team-safety.png", Color::rgb(240, 128, 40), Color::rgb(250, 176, 70),
            [](BitmapContext& c, Color field) {
                clipboard(c, {182, 76}, 84, field);
                helmet(c, {128, 126}, 76, kGold, kGoldDeep);
            }},
        // 安全生产月专题: the month's shield and a ticked calendar.
        {"pictures/theme-safety-month.png", Color::rgb(28, 120, 220), Color::rgb(70, 170, 240),
            [](BitmapContext& c, Color field) {
                shield(c, {150, 80}, 96, Color::white(), Color::rgb(220, 236, 250), field);
                roundedRect(c, {200, 70, 46, 42}, 6, Color::white());
                roundedRect(c, {200, 70, 46, 12}, 6, Color::rgb(240, 90, 80));
                c.setFillColor(Color::rgb(240, 90, 80));
                c.fillRect({200, 76, 46, 6});
                polyline(c, {{213, 96}, {220, 103}, {233, 90}}, 4, Color::rgb(240, 90, 80));
            }},
        // 新员工入职必修: a staff badge and an open book.
        {"pictures/theme-new-staff.png", Color::rgb(22, 150, 210), Color::rgb(90, 200, 240),
            [](BitmapContext& c, Color field) {
                polyline(c, {{146, 18}, {156, 38}}, 3, Color::white(0.9));
                polyline(c, {{174, 18}, {164, 38}}, 3, Color::white(0.9));
                roundedRect(c, {136, 36, 48, 66}, 7, Color::white());
                disc(c, {160, 60}, 14, Color::rgb(214, 235, 250));
                person(c, {160, 57}, 18, field, field, Color::clear());
                roundedRect(c, {146, 82, 28, 4}, 2, field);
                openBook(c, {214, 128}, 60, Color::rgb(22, 70, 150), Color::rgb(160, 200, 235));
                star(c, {184, 36}, 9, kGold);
            }},
        // 精益生产入门: cogs and rising output.
        {"pictures/theme-lean.png", Color::rgb(20, 150, 140), Color::rgb(70, 200, 160),
            [](BitmapContext& c, Color field) {
                cog(c, {118, 92}, 30, Color::white(), field);
                cog(c, {150, 58}, 19, Color::white(1, 0.8), field);
                risingBars(c, {210, 88}, 58, Color::white());
            }},
        // 班前会怎么开: a talk before the shift, helmets on.
        {"pictures/theme-briefing.png", Color::rgb(100, 90, 210), Color::rgb(150, 130, 240),
            [](BitmapContext& c, Color field) {
                bubbles(c, {170, 54}, 44, field);
                person(c, {122, 100}, 30, Color::rgb(250, 214, 180), Color::rgb(60, 80, 150), kGold);
                person(c, {160, 106}, 30, Color::rgb(250, 214, 180), Color::rgb(240, 120, 60), kGold);
                person(c, {198, 100}, 30, Color::rgb(250, 214, 180), Color::rgb(30, 150, 140), kGold);
            }},
    };
    std::vector<Picture> pictures;
    for (const ThemeCover& cover : list)
        pictures.push_back({cover.file, kThemeCover, [cover](BitmapContext& c) { drawThemeCover(c, cover); }});
    return pictures;
}

// A medal on a ribbon, with a mark in its middle, on a pale page.
void medal(BitmapContext& c, Color page, Color ribbon, void (*mark)(BitmapContext&, Point))
{
    c.setFillColor(page);
    c.fillRect({{0, 0}, kReward});
    disc(c, {82, 10}, 26, Color::white(1, 0.6));
    sparkle(c, {20, 18}, 5, kGold);
    sparkle(c, {80, 54}, 4, Color::white());
    polygon(c, {{38, 4}, {48, 4}, {54, 30}, {44, 30}}, ribbon);
    polygon(c, {{62, 4}, {52, 4}, {46, 30}, {56, 30}}, ribbon.withAlpha(0.8));
    disc(c, {50, 44}, 20, kGoldDeep);
    disc(c, {50, 44}, 16, kGold);
    mark(c, {50, 44});
}

std::vector<Picture> rewards()
{
    return {
        // 学习之星: a star medal.
        {"pictures/reward-star.png", kReward,
            [](BitmapContext& c) {
                medal(c, Color::rgb(255, 243, 224), Color::rgb(236, 84, 60),
                    [](BitmapContext& pen, Point o) { star(pen, o, 10, Color::white()); });
            }},
        // 学霸: a medal with a scholar's cap.
        {"pictures/reward-scholar.png", kReward,
            [](BitmapContext& c) {
                medal(c, Color::rgb(228, 240, 252), Color::rgb(33, 120, 210), [](BitmapContext& pen, Point o) {
                    polygon(pen, {{o.x, o.y - 8}, {o.x + 12, o.y - 3}, {o.x, o.y + 2}, {o.x - 12, o.y - 3}}, Color::white());
                    roundedRect(pen, {o.x - 7, o.y - 1, 14, 7}, 2, Color::white());
                    polyline(pen, {{o.x + 10, o.y - 3}, {o.x + 10, o.y + 6}}, 1.2, Color::white());
                });
            }},
    };
}

// A group's logo: a pictogram on its colour, kept inside the circle the list cuts it to.
Picture groupLogo(const char* file, Color field, void (*mark)(BitmapContext&))
{
    return {file, kGroupLogo, [field, mark](BitmapContext& c) {
                fillGradient(c, {{0, 0}, kGroupLogo}, {field, field.withAlpha(0.75)}, {0, 0}, {0, 45});
                mark(c);
            }};
}

std::vector<Picture> groupLogos()
{
    return {
        // 新任店长: a shop front with an awning.
        groupLogo("pictures/group-store.png", Color::rgb(240, 128, 40),
            [](BitmapContext& c) {
                roundedRect(c, {12, 20, 21, 14}, 1.5, Color::white());
                for (int i = 0; i < 4; ++i)
                    polygon(c, {{10.5 + i * 6, 13}, {16.5 + i * 6, 13}, {16.5 + i * 6, 19}, {10.5 + i * 6, 19}},
                        i % 2 == 0 ? Color::white() : Color::rgb(255, 220, 180));
                roundedRect(c, {19.5, 25, 6, 9}, 1, Color::rgb(240, 128, 40));
            }),
        // 产品经理: a light bulb.
        groupLogo("pictures/group-product.png", Color::rgb(33, 140, 230),
            [](BitmapContext& c) {
                disc(c, {22.5, 19}, 8.5, Color::white());
                roundedRect(c, {18.5, 24, 8, 6}, 1.5, Color::white());
                roundedRect(c, {19.5, 31, 6, 2.5}, 1.2, Color::white(1, 0.8));
                polyline(c, {{20, 19}, {22.5, 22}, {25, 19}}, 1.2, Color::rgb(33, 140, 230));
            }),
        // 安全员: a safety helmet.
        groupLogo("pictures/group-safety.png", Color::rgb(30, 160, 110),
            [](BitmapContext& c) { helmet(c, {22.5, 31}, 32, Color::white(), Color::rgb(220, 240, 230)); }),
    };
}

const Registration themeCoversRegistered(&themeCovers);
const Registration rewardsRegistered(&rewards);
const Registration groupLogosRegistered(&groupLogos);

} // namespace
} // namespace demo_pictures
