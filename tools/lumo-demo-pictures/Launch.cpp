// The full-screen campaign pages, 375 x 667 points: the two pages the first launch pages through
// ("pictures/recommend-1.png": the safety month's study drive; "pictures/recommend-2.png": a new
// course, 应急预案编制实务) and the launch advert ("activity/advert.png", 安全学习月). Each has the
// organisation's mark, a tag, a title in two lines, a line on what to do, an illustration and a
// button.
#include "tools/lumo-demo-pictures/Art.h"

#include "platform/graphics/Path.h"

namespace demo_pictures {
namespace {

constexpr Size kPage{375, 667};
constexpr Color kGold = Color::rgb(255, 202, 64);

struct PageText {
    const char* tag;
    Color tagField;
    Color tagInk;
    const char* title[2];
    const char* line;
};

// The mark, the tag, the title, a gold rule and the line, on the page's upper half.
void pageText(BitmapContext& c, const PageText& page)
{
    organisationMark(c, {32, 46}, 24, Color::rgb(21, 139, 224));
    text(c, "鹿鸣学院", graphics::Font::system(16), Color::white(), {64, 48});
    pill(c, page.tag, graphics::Font::boldSystem(14), page.tagField, page.tagInk, {32, 106}, 28);
    text(c, page.title[0], graphics::Font::boldSystem(38), Color::white(), {30, 148});
    text(c, page.title[1], graphics::Font::boldSystem(38), Color::white(), {30, 198});
    roundedRect(c, {32, 258, 32, 4}, 2, kGold);
    text(c, page.line, graphics::Font::system(16), Color::white(0.98, 0.92), {32, 276});
}

// Soft discs of light over the page, and a darker hill the illustration stands on.
void pageLight(BitmapContext& c, Color hill)
{
    disc(c, {340, 80}, 110, Color::white(1, 0.08));
    disc(c, {-10, 420}, 90, Color::white(1, 0.06));
    c.setFillColor(hill);
    c.beginPath();
    c.moveTo({0, 600});
    c.addCurveTo({110, 548}, {265, 548}, {375, 600});
    c.addLineTo({375, 667});
    c.addLineTo({0, 667});
    c.closePath();
    c.fillPath();
}

void button(BitmapContext& c, const char* label, Color field, Color ink)
{
    roundedRect(c, {112, 566, 151, 44}, 22, field);
    centredText(c, label, graphics::Font::boldSystem(18), ink, {112, 576, 151, 24});
}

// A wall calendar page with a tick in place of a day.
void calendar(BitmapContext& c, const Rect& r)
{
    roundedRect(c, r, 6, Color::white());
    {
        const BitmapContext::StateGuard guard(c);
        c.clip(graphics::Path::roundedRect(r, 6));
        c.setFillColor(Color::rgb(240, 90, 80));
        c.fillRect({r.origin.x, r.origin.y, r.size.width, r.size.height * 0.26});
    }
    for (const double dx : {0.28, 0.72})
        roundedRect(c, {r.origin.x + r.size.width * dx - 2, r.origin.y - 5, 4, 11}, 2, Color::white(0.85));
    const double cx = r.origin.x + r.size.width / 2;
    const double cy = r.origin.y + r.size.height * 0.62;
    polyline(c, {{cx - 11, cy}, {cx - 3, cy + 8}, {cx + 12, cy - 9}}, 5, Color::rgb(240, 90, 80));
}

// An alarm clock with a quarter of its face lit.
void clockFace(BitmapContext& c, Point centre, double radius)
{
    disc(c, centre, radius, Color::rgb(255, 122, 89));
    disc(c, centre, radius * 0.78, Color::white());
    c.setFillColor(Color::rgb(255, 214, 200));
    c.beginPath();
    c.moveTo(centre);
    c.addArc(centre, radius * 0.78, -1.5708, 0, false);
    c.closePath();
    c.fillPath();
    polyline(c, {{centre.x, centre.y - radius * 0.5}, centre, {centre.x + radius * 0.35, centre.y + radius * 0.2}},
        radius * 0.1, Color::rgb(20, 60, 130));
}

// A checklist on a card: ticked rows and one open row.
void checklistCard(BitmapContext& c, const Rect& r)
{
    roundedRect(c, {r.origin.x + 4, r.origin.y + 6, r.size.width, r.size.height}, 12, Color::rgb(0, 40, 90, 0.18));
    roundedRect(c, r, 12, Color::white());
    roundedRect(c, {r.origin.x + 16, r.origin.y + 16, r.size.width * 0.48, 8}, 4, Color::rgb(33, 140, 230));
    for (int row = 0; row < 4; ++row) {
        const double y = r.origin.y + 40 + row * 22;
        const bool done = row < 3;
        roundedRect(c, {r.origin.x + 16, y, 13, 13}, 3, done ? Color::rgb(33, 140, 230) : Color::rgb(200, 215, 230));
        if (done)
            polyline(c, {{r.origin.x + 19, y + 6.5}, {r.origin.x + 22, y + 9.5}, {r.origin.x + 26.5, y + 3.5}}, 1.8,
                Color::white());
        roundedRect(c, {r.origin.x + 38, y + 4, r.size.width * (row == 3 ? 0.35 : 0.55), 5}, 2.5,
            Color::rgb(195, 215, 235));
    }
}

void recommendSafetyMonth(BitmapContext& c)
{
    fillGradient(c, {{0, 0}, kPage}, {Color::rgb(36, 146, 234), Color::rgb(22, 104, 200), Color::rgb(16, 78, 170)}, {0, 0},
        {0, kPage.height});
    pageLight(c, Color::rgb(12, 60, 140, 0.35));
    pageText(c, {"本月主题活动", kGold, Color::rgb(20, 60, 130), {"安全生产月", "全员学习"}, "完成必修课程，即可参与抽奖"});
    disc(c, {187, 450}, 100, Color::white(1, 0.07));
    disc(c, {187, 450}, 76, Color::white(1, 0.09));
    c.setFillColor(Color::rgb(10, 50, 120, 0.25));
    c.fillEllipse({40, 500, 295, 56});
    shield(c, {187, 448}, 132, Color::white(), Color::rgb(220, 236, 250), Color::rgb(33, 140, 230));
    helmet(c, {88, 512}, 80, kGold, Color::rgb(245, 160, 40));
    openBook(c, {292, 524}, 70, Color::rgb(22, 70, 150), Color::rgb(160, 200, 235));
    calendar(c, {262, 346, 56, 52});
    sparkle(c, {86, 376}, 11, kGold);
    sparkle(c, {113, 346}, 6, Color::white(1, 0.8));
    sparkle(c, {340, 444}, 7, Color::white(1, 0.8));
    disc(c, {60, 430}, 4, Color::white(1, 0.5));
    button(c, "立即参与", kGold, Color::rgb(20, 60, 130));
}

void recommendNewCourse(BitmapContext& c)
{
    fillGradient(c, {{0, 0}, kPage}, {Color::rgb(34, 140, 228), Color::rgb(24, 160, 200), Color::rgb(20, 140, 170)}, {0, 0},
        {0, kPage.height});
    pageLight(c, Color::rgb(10, 90, 120, 0.35));
    pageText(c, {"新课上线", Color::rgb(255, 122, 89), Color::white(), {"应急预案", "编制实务"}, "跟着案例学，30分钟掌握要点"});
    double x = 32;
    for (const char* chip : {"案例教学", "视频 + 图文", "随时随地学"})
        x += 10 + pill(c, chip, graphics::Font::system(13), Color::white(1, 0.18), Color::white(), {x, 304}, 26);
    disc(c, {187, 452}, 100, Color::white(1, 0.07));
    disc(c, {187, 452}, 76, Color::white(1, 0.09));
    c.setFillColor(Color::rgb(10, 70, 100, 0.25));
    c.fillEllipse({40, 500, 295, 56});
    checklistCard(c, {140, 382, 96, 126});
    shield(c, {98, 396}, 46, kGold, Color::rgb(245, 170, 50), Color::white());
    openBook(c, {95, 530}, 66, Color::rgb(22, 70, 150), Color::rgb(160, 200, 235));
    clockFace(c, {270, 495}, 30);
    sparkle(c, {296, 372}, 11, kGold);
    sparkle(c, {320, 345}, 6, Color::white(1, 0.8));
    sparkle(c, {55, 460}, 7, Color::white(1, 0.8));
    button(c, "马上学习", Color::white(), Color::rgb(21, 120, 210));
}

// A paper lantern hung from the top edge.
void lantern(BitmapContext& c, Point centre, double radius)
{
    c.setStrokeColor(Color::rgb(255, 214, 120));
    c.setLineWidth(1.5);
    c.strokeLine({centre.x, 0}, {centre.x, centre.y - radius});
    c.setFillColor(Color::rgb(236, 52, 52));
    c.fillEllipse({centre.x - radius, centre.y - radius * 0.8, radius * 2, radius * 1.6});
    c.setFillColor(Color::rgb(255, 206, 84));
    c.fillRect({centre.x - radius * 0.45, centre.y - radius * 0.95, radius * 0.9, radius * 0.2});
    c.fillRect({centre.x - radius * 0.45, centre.y + radius * 0.75, radius * 0.9, radius * 0.2});
    for (const double dx : {-0.3, 0.0, 0.3})
        polyline(c, {{centre.x + dx * radius, centre.y + radius * 0.95}, {centre.x + dx * radius, centre.y + radius * 1.5}},
            1.2, Color::rgb(255, 206, 84));
}

// The launch advert: a warm evening with lanterns, the month's drive and what it gives. The sky
// is darkest at the top, where the skip ring's light grey text stands; the mark keeps below the
// detail button, which sits at 85 % of the height.
void advert(BitmapContext& c)
{
    fillGradient(c, {{0, 0}, kPage}, {Color::rgb(96, 24, 96), Color::rgb(200, 44, 90), Color::rgb(246, 118, 66)}, {0, 0},
        {0, kPage.height});
    lantern(c, {70, 150}, 26);
    lantern(c, {305, 120}, 22);
    lantern(c, {250, 200}, 16);
    disc(c, {40, 420}, 60, Color::white(1, 0.16));
    disc(c, {330, 470}, 80, Color::white(1, 0.16));
    disc(c, {70, 610}, 44, Color::white(1, 0.12));
    centredText(c, "安全学习月", graphics::Font::boldSystem(46), Color::white(), {0, 262, 375, 0});
    centredText(c, "答题闯关 · 赢积分好礼", graphics::Font::system(22), Color::rgb(255, 236, 200), {0, 336, 375, 0});
    roundedRect(c, {107, 392, 161, 34}, 17, Color::white(1, 0.92));
    centredText(c, "本月火热进行中", graphics::Font::boldSystem(15), Color::rgb(214, 48, 92), {107, 400, 161, 0});
    organisationMark(c, {146, 626}, 22, Color::rgb(214, 48, 92));
    text(c, "鹿鸣学院", graphics::Font::system(15), Color::white(), {175, 627});
}

std::vector<Picture> launchPictures()
{
    return {
        {"pictures/recommend-1.png", kPage, recommendSafetyMonth},
        {"pictures/recommend-2.png", kPage, recommendNewCourse},
        {"activity/advert.png", kPage, advert},
    };
}

const Registration registered(&launchPictures);

} // namespace
} // namespace demo_pictures
