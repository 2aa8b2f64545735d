// The campaign banners, 375 x 147.5 points (the course page's banner loop and the activity lists
// show them at that shape): a tag, the campaign's title and a line on the left over a gradient, a
// pictogram in a disc of light on the right. The titles are the activities' names in the demo
// data: "pictures/banner-1.png" 安全知识竞赛, "pictures/banner-2.png" 新员工入职训练营,
// "pictures/banner-3.png" 应急演练周, "pictures/banner-first-aid.png" 急救知识问卷.
#include "tools/lumo-demo-pictures/Art.h"

#include "platform/graphics/Path.h"

#include <cmath>
#include <numbers>

namespace demo_pictures {
namespace {

constexpr Size kBanner{375, 147.5};
constexpr Color kGold = Color::rgb(255, 202, 64);

struct Banner {
    const char* file;
    Color from;
    Color to;
    const char* tag;
    const char* title;
    const char* line;
    void (*pictogram)(BitmapContext&, Point centre, Color field);
};

void drawBanner(BitmapContext& c, const Banner& banner)
{
    fillGradient(c, {{0, 0}, kBanner}, {banner.from, banner.to}, {0, 0}, {kBanner.width, kBanner.height});
    disc(c, {305, 74}, 92, Color::white(1, 0.1));
    disc(c, {305, 74}, 62, Color::white(1, 0.12));
    disc(c, {0, 150}, 44, Color::white(1, 0.07));
    sparkle(c, {234, 30}, 6, Color::white(1, 0.85));
    sparkle(c, {250, 124}, 4.5, Color::white(1, 0.7));
    pill(c, banner.tag, graphics::Font::system(12), Color::white(1, 0.22), Color::white(), {24, 20}, 22);
    text(c, banner.title, graphics::Font::boldSystem(28), Color::white(), {23, 50});
    text(c, banner.line, graphics::Font::system(15), Color::white(1, 0.92), {24, 96});
    banner.pictogram(c, {305, 74}, banner.to);
}

// A trophy cup with a star, and a question bubble beside it.
void trophy(BitmapContext& c, Point o, Color field)
{
    (void)field;
    const Color gold = kGold;
    const Color deep = Color::rgb(245, 160, 40);
    polyline(c, {{o.x - 26, o.y - 26}, {o.x - 34, o.y - 24}, {o.x - 32, o.y - 8}, {o.x - 18, o.y + 2}}, 5, deep);
    polyline(c, {{o.x + 26, o.y - 26}, {o.x + 34, o.y - 24}, {o.x + 32, o.y - 8}, {o.x + 18, o.y + 2}}, 5, deep);
    c.setFillColor(gold);
    c.beginPath();
    c.moveTo({o.x - 28, o.y - 32});
    c.addLineTo({o.x + 28, o.y - 32});
    c.addCurveTo({o.x + 28, o.y}, {o.x + 16, o.y + 12}, {o.x, o.y + 12});
    c.addCurveTo({o.x - 16, o.y + 12}, {o.x - 28, o.y}, {o.x - 28, o.y - 32});
    c.closePath();
    c.fillPath();
    roundedRect(c, {o.x - 5, o.y + 10, 10, 14}, 2, deep);
    roundedRect(c, {o.x - 20, o.y + 22, 40, 10}, 4, gold);
    star(c, {o.x, o.y - 12}, 11, Color::white());
    disc(c, {o.x + 40, o.y - 40}, 15, Color::white());
    centredText(c, "?", graphics::Font::boldSystem(20), Color::rgb(236, 84, 60), {o.x + 25, o.y - 53, 30, 0});
}

// A staff badge on a lanyard, with a star.
void badge(BitmapContext& c, Point o, Color field)
{
    polyline(c, {{o.x - 22, o.y - 58}, {o.x - 8, o.y - 34}}, 4, Color::white(0.9));
    polyline(c, {{o.x + 22, o.y - 58}, {o.x + 8, o.y - 34}}, 4, Color::white(0.9));
    roundedRect(c, {o.x - 30, o.y - 36, 60, 82}, 8, Color::white());
    disc(c, {o.x, o.y - 6}, 17, Color::rgb(214, 235, 250));
    person(c, {o.x, o.y - 10}, 22, field, field, Color::clear());
    roundedRect(c, {o.x - 20, o.y + 20, 40, 5}, 2.5, field);
    roundedRect(c, {o.x - 14, o.y + 31, 28, 4}, 2, Color::rgb(200, 220, 240));
    star(c, {o.x + 30, o.y - 36}, 12, kGold);
}

// A rescue siren on a base, with its light.
void siren(BitmapContext& c, Point o, Color field)
{
    (void)field;
    for (int i = 0; i < 5; ++i) {
        const double a = std::numbers::pi * (1.1 + 0.2 * i);
        polyline(c, {{o.x + 44 * std::cos(a), o.y - 4 + 44 * std::sin(a)}, {o.x + 56 * std::cos(a), o.y - 4 + 56 * std::sin(a)}},
            4, kGold);
    }
    std::vector<Point> dome = domeOutline({o.x, o.y - 6}, 26, 26);
    dome.push_back({o.x + 26, o.y + 18});
    dome.push_back({o.x - 26, o.y + 18});
    polygon(c, dome, Color::rgb(240, 72, 64));
    roundedRect(c, {o.x - 14, o.y - 18, 7, 26}, 3.5, Color::white(1, 0.55));
    roundedRect(c, {o.x - 36, o.y + 16, 72, 14}, 4, Color::white());
    roundedRect(c, {o.x - 30, o.y + 28, 60, 8}, 3, Color::white(0.85));
}

// A first-aid kit: a white case with a handle and a green cross.
void firstAidKit(BitmapContext& c, Point o, Color field)
{
    c.setStrokeColor(Color::white());
    c.setLineWidth(6);
    c.stroke(graphics::Path::roundedRect({o.x - 16, o.y - 40, 32, 20}, 6));
    roundedRect(c, {o.x - 42, o.y - 28, 84, 62}, 10, Color::white());
    roundedRect(c, {o.x - 42, o.y - 28, 84, 10}, 5, Color::white(0.9));
    roundedRect(c, {o.x - 6, o.y - 12, 12, 36}, 2, field);
    roundedRect(c, {o.x - 18, o.y, 36, 12}, 2, field);
    disc(c, {o.x + 38, o.y - 34}, 12, Color::rgb(240, 72, 64));
    roundedRect(c, {o.x + 36.5, o.y - 41, 3, 14}, 1, Color::white());
    roundedRect(c, {o.x + 31, o.y - 35.5, 14, 3}, 1, Color::white());
}

// The banner loop marks its current page with a dot of the theme blue over the picture's
// bottom-right corner, so no banner is blue there.
std::vector<Picture> banners()
{
    const Banner list[] = {
        {"pictures/banner-1.png", Color::rgb(236, 84, 60), Color::rgb(246, 142, 66), "报名进行中", "安全知识竞赛",
            "线上答题 · 赢取学习积分", trophy},
        {"pictures/banner-2.png", Color::rgb(46, 150, 78), Color::rgb(108, 192, 92), "火热报名中", "新员工入职训练营",
            "七天系统学习，安全快速上岗", badge},
        {"pictures/banner-3.png", Color::rgb(86, 82, 206), Color::rgb(120, 128, 236), "本周进行", "应急演练周",
            "线上答题 · 演练知识人人过关", siren},
        {"pictures/banner-first-aid.png", Color::rgb(22, 150, 120), Color::rgb(60, 190, 140), "问卷调查", "急救知识问卷",
            "三分钟自测 · 掌握急救要点", firstAidKit},
    };
    std::vector<Picture> pictures;
    for (const Banner& banner : list)
        pictures.push_back({banner.file, kBanner, [banner](BitmapContext& c) { drawBanner(c, banner); }});
    return pictures;
}

const Registration registered(&banners);

} // namespace
} // namespace demo_pictures
