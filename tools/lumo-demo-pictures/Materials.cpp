// Pictures of the materials library, the forklift topic, a column and an assessment. None carries
// words: the client prints the title beside or over them, and the rows, tiles and cards cut them
// to their own shapes, so what matters stays in the middle.
// - 320 x 240 points (4:3): "pictures/material-forklift.png" (a loaded forklift in the
//   warehouse's marked lane, the video material 叉车安全操作规范视频), "material-fire-checklist.png"
//   (an extinguisher beside a ticked clipboard, 消防器材月度检查清单), "material-price-tags.png" (a
//   shelf's edge with its price tags lined up under the goods, 货架价签陈列示例) and
//   "material-checkout.png" (a checkout counter cluttered, then tidied, 收银台整理前后对比);
// - the forklift topic 叉车倒车盲区怎么防？, 320 x 240 points, in "circles/pictures/":
//   "topic-forklift-reversing.png" (a forklift backing towards a worker it cannot see),
//   "topic-forklift-blind-zone.png" (the same seen from above, the blind zone behind it in red),
//   "topic-forklift-mirror.png" (a convex mirror at the aisle's corner) and
//   "topic-forklift-spotter.png" (a spotter waving a reversing forklift back);
// - 320 x 160 points (2:1, a column tile's shape): "pictures/theme-lean-site.png" (a tidy shop
//   floor: a tool shadow board, labelled bins and marked zones, the column 精益现场改善) and
//   "pictures/assessment-leadership.png" (a leader with a flag on the top step and the team
//   climbing behind, the assessment 领导风格测评).
#include "tools/lumo-demo-pictures/Art.h"


namespace demo_pictures {
namespace {

constexpr Size kPhoto{320, 240};
constexpr Size kWide{320, 160};
constexpr Color kVest = Color::rgb(255, 120, 30);
constexpr Color kLane = Color::rgb(250, 200, 40);
constexpr Color kDanger = Color::rgb(230, 60, 50);

// The warehouse behind the scenes: a wall with high windows, racks of boxes and a grey floor
// from `floor` down.
void warehouse(BitmapContext& c, double floor)
{
    fillGradient(c, {{0, 0}, kPhoto}, {Color::rgb(214, 218, 220), Color::rgb(196, 200, 204)}, {0, 0}, {0, floor});
    for (int i = 0; i < 4; ++i)
        roundedRect(c, {14 + i * 80.0, 8, 52, 14}, 2, Color::rgb(218, 236, 248));
    const Color boxes[] = {Color::rgb(196, 150, 96), Color::rgb(176, 128, 80), Color::rgb(214, 170, 110)};
    for (int bay = 0; bay < 4; ++bay) {
        const double x = 2 + bay * 80.0;
        for (int level = 0; level < 3; ++level) {
            const double y = 30 + level * (floor - 34) / 3;
            c.setFillColor(Color::rgb(40, 90, 170));
            c.fillRect({x, y + (floor - 34) / 3 - 4, 76, 4});
            for (int b = 0; b < 3; ++b)
                if ((bay + level + b) % 4 != 0)
                    roundedRect(c, {x + 5 + b * 24.0, y + 6, 20, (floor - 34) / 3 - 10}, 1, boxes[(bay + level + b) % 3]);
        }
        c.setFillColor(Color::rgb(236, 110, 30));
        c.fillRect({x, 26, 4, floor - 26});
        c.fillRect({x + 74, 26, 4, floor - 26});
    }
    c.setFillColor(Color::rgb(150, 152, 150));
    c.fillRect({0, floor, kPhoto.width, kPhoto.height - floor});
}

void materialForklift(BitmapContext& c)
{
    warehouse(c, 150);
    // The lane's yellow edges and a walkway's stripes to the side.
    c.setFillColor(kLane);
    c.fillRect({0, 170, 320, 5});
    c.fillRect({0, 226, 320, 5});
    for (int i = 0; i < 8; ++i)
        polygon(c, {{i * 44.0, 150}, {i * 44.0 + 20, 150}, {i * 44.0 + 14, 166}, {i * 44.0 - 6, 166}},
            Color::rgb(236, 236, 230));
    c.setFillColor(Color::black().withAlpha(0.18));
    c.fillEllipse({84, 206, 160, 16});
    forklift(c, {150, 214}, 150, false, true);
}

void fireChecklist(BitmapContext& c)
{
    fillGradient(c, {{0, 0}, kPhoto}, {Color::rgb(246, 240, 232), Color::rgb(232, 222, 210)}, {0, 0}, {0, 240});
    c.setFillColor(Color::rgb(200, 186, 170));
    c.fillRect({0, 196, 320, 44});
    // The extinguisher on its stand, its gauge and hose.
    c.setFillColor(Color::black().withAlpha(0.15));
    c.fillEllipse({84, 192, 70, 12});
    roundedRect(c, {94, 82, 50, 114}, 14, Color::rgb(210, 40, 36));
    roundedRect(c, {110, 64, 18, 22}, 3, Color::rgb(60, 60, 66));
    polyline(c, {{104, 62}, {136, 56}}, 5, Color::rgb(60, 60, 66));
    polyline(c, {{128, 72}, {158, 80}, {166, 110}, {160, 146}}, 5, Color::rgb(40, 40, 44));
    disc(c, {119, 108}, 11, Color::white());
    disc(c, {119, 108}, 8.5, Color::rgb(90, 190, 90));
    polyline(c, {{119, 108}, {124, 102}}, 2, Color::rgb(40, 40, 44));
    roundedRect(c, {94, 130, 50, 26}, 2, Color::rgb(255, 236, 220));
    // The monthly checklist on its clipboard, every row ticked.
    roundedRect(c, {176, 58, 92, 128}, 6, Color::rgb(160, 110, 60));
    roundedRect(c, {182, 66, 80, 114}, 3, Color::white());
    roundedRect(c, {204, 52, 36, 14}, 4, Color::rgb(120, 130, 150));
    for (int row = 0; row < 5; ++row) {
        const double y = 82 + row * 19.0;
        roundedRect(c, {188, y - 6, 12, 12}, 2, Color::rgb(226, 236, 226));
        polyline(c, {{190, y}, {194, y + 4}, {200, y - 5}}, 2.4, Color::rgb(40, 160, 80));
        roundedRect(c, {206, y - 2, row % 2 == 0 ? 48.0 : 38.0, 4}, 2, Color::rgb(196, 204, 214));
    }
}

void priceTags(BitmapContext& c)
{
    c.setFillColor(Color::rgb(244, 242, 236));
    c.fillRect({{0, 0}, kPhoto});
    const Color goods[] = {Color::rgb(236, 84, 60), Color::rgb(33, 140, 230), Color::rgb(255, 190, 60),
        Color::rgb(40, 170, 120), Color::rgb(150, 90, 200)};
    // Two shelves seen close, each with its goods in facings and a tag under every facing.
    for (int board = 0; board < 2; ++board) {
        const double y = 20 + board * 110.0;
        for (int i = 0; i < 5; ++i) {
            const double x = 14 + i * 60.0;
            const Color item = goods[(i + board * 2) % 5];
            for (int k = 0; k < 2; ++k) {
                roundedRect(c, {x + k * 24.0, y + 12, 22, 58}, 4, item);
                roundedRect(c, {x + k * 24.0 + 4, y + 24, 14, 12}, 2, Color::white(1, 0.75));
            }
        }
        roundedRect(c, {0, y + 70, 320, 8}, 1, Color::rgb(160, 150, 140));
        c.setFillColor(Color::rgb(90, 96, 104));
        c.fillRect({0, y + 78, 320, 18});
        for (int i = 0; i < 5; ++i) {
            const double x = 20 + i * 60.0;
            roundedRect(c, {x, y + 80, 36, 14}, 1.5, board == 0 && i == 2 ? Color::rgb(255, 214, 60) : Color::white());
            roundedRect(c, {x + 4, y + 83, 16, 3}, 1, Color::rgb(120, 120, 120));
            roundedRect(c, {x + 4, y + 88, 24, 3}, 1, kDanger);
        }
    }
}

// A checkout counter's top with the till, seen from the front; tidy or not.
void counter(BitmapContext& c, double left, bool tidy)
{
    c.setFillColor(Color::rgb(120, 88, 64));
    c.fillRect({left + 8, 150, 144, 70});
    roundedRect(c, {left + 4, 140, 152, 12}, 2, Color::rgb(220, 210, 196));
    roundedRect(c, {left + 92, 92, 46, 36}, 3, Color::rgb(60, 64, 72));
    roundedRect(c, {left + 96, 96, 38, 22}, 2, Color::rgb(150, 210, 240));
    roundedRect(c, {left + 104, 128, 22, 12}, 1, Color::rgb(60, 64, 72));
    if (tidy) {
        for (int i = 0; i < 3; ++i)
            roundedRect(c, {left + 16 + i * 22.0, 112, 18, 28}, 2, i == 1 ? Color::rgb(33, 140, 230) : Color::rgb(240, 128, 40));
        roundedRect(c, {left + 16, 104, 62, 6}, 2, Color::rgb(40, 170, 120));
    } else {
        polygon(c, {{left + 14, 140}, {left + 30, 116}, {left + 48, 126}, {left + 36, 140}}, Color::rgb(240, 128, 40));
        polygon(c, {{left + 42, 140}, {left + 70, 122}, {left + 80, 134}, {left + 60, 140}}, Color::rgb(33, 140, 230));
        roundedRect(c, {left + 60, 108, 24, 10}, 2, Color::rgb(250, 250, 246));
        polyline(c, {{left + 20, 100}, {left + 52, 110}, {left + 40, 96}}, 2, Color::rgb(200, 200, 196));
        disc(c, {left + 86, 136}, 5, Color::rgb(255, 200, 60));
        disc(c, {left + 140, 136}, 4, Color::rgb(236, 84, 60));
    }
}

void checkout(BitmapContext& c)
{
    c.setFillColor(Color::rgb(232, 226, 218));
    c.fillRect({0, 0, 160, 240});
    c.setFillColor(Color::rgb(226, 238, 230));
    c.fillRect({160, 0, 160, 240});
    counter(c, 0, false);
    counter(c, 160, true);
    c.setFillColor(Color::white());
    c.fillRect({158, 0, 4, 240});
    // A cross over the cluttered counter, a tick over the tidied one, an arrow from one to the other.
    disc(c, {70, 48}, 14, kDanger);
    polyline(c, {{64, 42}, {76, 54}}, 3, Color::white());
    polyline(c, {{76, 42}, {64, 54}}, 3, Color::white());
    polyline(c, {{118, 48}, {190, 48}}, 4, Color::rgb(33, 140, 230));
    polygon(c, {{202, 48}, {188, 39}, {188, 57}}, Color::rgb(33, 140, 230));
    disc(c, {230, 48}, 14, Color::rgb(40, 170, 120));
    polyline(c, {{223, 48}, {228, 53}, {237, 43}}, 3, Color::white());
}

void reversing(BitmapContext& c)
{
    warehouse(c, 140);
    c.setFillColor(kLane);
    c.fillRect({0, 214, 320, 5});
    // The zone behind the forklift that its driver cannot see, with the worker walking into it.
    polygon(c, {{150, 214}, {40, 214}, {60, 160}, {150, 176}}, kDanger.withAlpha(0.28));
    c.setFillColor(Color::black().withAlpha(0.18));
    c.fillEllipse({130, 204, 150, 14});
    forklift(c, {210, 212}, 140, false, true);
    worker(c, {92, 214}, 84, kVest);
    // The arrow of its reversing, pointing back.
    polyline(c, {{250, 56}, {198, 56}}, 7, kDanger);
    polygon(c, {{182, 56}, {202, 42}, {202, 70}}, kDanger);
}

// The forklift from above: its body, the guard's roof and its forks pointing up.
void forkliftFromAbove(BitmapContext& c, Point centre)
{
    const double x = centre.x;
    const double y = centre.y;
    roundedRect(c, {x - 28, y - 30, 56, 80}, 8, Color::rgb(246, 186, 30));
    roundedRect(c, {x - 28, y + 34, 56, 16}, 6, Color::rgb(226, 160, 20));
    roundedRect(c, {x - 22, y - 18, 44, 40}, 4, Color::rgb(60, 64, 72));
    roundedRect(c, {x - 18, y - 14, 36, 32}, 3, Color::rgb(90, 96, 104));
    roundedRect(c, {x - 26, y - 40, 52, 10}, 2, Color::rgb(52, 56, 64));
    roundedRect(c, {x - 18, y - 82, 8, 44}, 1.5, Color::rgb(52, 56, 64));
    roundedRect(c, {x + 10, y - 82, 8, 44}, 1.5, Color::rgb(52, 56, 64));
}

void blindZone(BitmapContext& c)
{
    c.setFillColor(Color::rgb(160, 162, 160));
    c.fillRect({{0, 0}, kPhoto});
    c.setFillColor(kLane);
    c.fillRect({70, 0, 5, 240});
    c.fillRect({245, 0, 5, 240});
    // What the driver sees ahead and to the sides, and the blind zone behind in red.
    polygon(c, {{160, 120}, {80, 0}, {240, 0}}, Color::rgb(120, 220, 140).withAlpha(0.35));
    polygon(c, {{160, 140}, {96, 240}, {224, 240}}, kDanger.withAlpha(0.45));
    forkliftFromAbove(c, {160, 110});
    // A worker seen from above, crossing the blind zone.
    disc(c, {190, 206}, 12, kVest);
    disc(c, {190, 206}, 7, Color::rgb(255, 196, 30));
    polyline(c, {{206, 206}, {230, 206}}, 3, Color::white());
    polygon(c, {{236, 206}, {228, 200}, {228, 212}}, Color::white());
}

void mirror(BitmapContext& c)
{
    warehouse(c, 150);
    // The aisle's corner: the end of a rack close by at the left, the crossing lanes.
    c.setFillColor(Color::rgb(236, 110, 30));
    c.fillRect({20, 20, 10, 190});
    c.setFillColor(kLane);
    c.fillRect({0, 196, 320, 5});
    c.fillRect({200, 150, 5, 90});
    // The convex mirror on its pole, showing the forklift coming round the corner.
    roundedRect(c, {156, 110, 8, 110}, 2, Color::rgb(90, 96, 104));
    disc(c, {160, 78}, 46, Color::rgb(255, 140, 30));
    disc(c, {160, 78}, 40, Color::rgb(200, 222, 236));
    {
        const BitmapContext::StateGuard guard(c);
        c.setFillColor(Color::rgb(170, 190, 206));
        c.fillEllipse({128, 82, 64, 30});
        forklift(c, {166, 104}, 44, true, false);
    }
    disc(c, {146, 60}, 8, Color::white(1, 0.6));
    worker(c, {262, 224}, 70, kVest);
}

void spotter(BitmapContext& c)
{
    warehouse(c, 140);
    c.setFillColor(kLane);
    c.fillRect({0, 218, 320, 5});
    c.setFillColor(Color::black().withAlpha(0.18));
    c.fillEllipse({150, 206, 140, 14});
    forklift(c, {220, 214}, 130, false, false);
    // The spotter at a safe distance, one arm up and a flag in the other hand.
    worker(c, {86, 222}, 96, kVest);
    polyline(c, {{100, 152}, {116, 120}}, 7, kVest);
    disc(c, {117, 117}, 5, Color::rgb(246, 208, 172));
    polyline(c, {{72, 154}, {58, 170}}, 7, kVest);
    polyline(c, {{58, 170}, {48, 130}}, 2.5, Color::rgb(60, 60, 66));
    polygon(c, {{48, 130}, {28, 136}, {46, 146}}, kDanger);
    // The arrow of the forklift backing towards the spotter's sign.
    polyline(c, {{258, 66}, {214, 66}}, 7, Color::rgb(40, 170, 90));
    polygon(c, {{198, 66}, {216, 54}, {216, 78}}, Color::rgb(40, 170, 90));
}

void leanSite(BitmapContext& c)
{
    fillGradient(c, {{0, 0}, kWide}, {Color::rgb(20, 150, 140), Color::rgb(70, 200, 160)}, {0, 0}, {320, 160});
    disc(c, {290, 10}, 70, Color::white(1, 0.08));
    disc(c, {20, 150}, 60, Color::white(1, 0.07));
    // The floor with its marked zones.
    polygon(c, {{40, 150}, {280, 150}, {300, 128}, {20, 128}}, Color::rgb(220, 226, 222));
    polyline(c, {{70, 146}, {80, 132}, {150, 132}, {146, 146}, {70, 146}}, 2, kLane);
    polyline(c, {{176, 146}, {174, 132}, {244, 132}, {254, 146}, {176, 146}}, 2, kLane);
    // The shadow board: every tool has its outline and is in it.
    roundedRect(c, {94, 28, 82, 92}, 4, Color::white());
    roundedRect(c, {100, 34, 70, 80}, 2, Color::rgb(230, 240, 236));
    polyline(c, {{112, 46}, {112, 86}}, 4, Color::rgb(60, 64, 72));
    roundedRect(c, {106, 40, 12, 10}, 2, Color::rgb(60, 64, 72));
    polyline(c, {{134, 44}, {134, 92}}, 5, Color::rgb(240, 128, 40));
    roundedRect(c, {130, 92, 8, 16}, 2, Color::rgb(60, 64, 72));
    c.setStrokeColor(Color::rgb(20, 150, 140));
    c.setLineWidth(2);
    c.strokeEllipse({148, 44, 16, 16});
    polyline(c, {{156, 60}, {156, 100}}, 3, Color::rgb(60, 64, 72));
    // The bins in a row, each in its place, and a rising tick of improvement.
    const Color bins[] = {Color::rgb(33, 140, 230), Color::rgb(255, 190, 60), Color::rgb(236, 84, 60)};
    for (int i = 0; i < 3; ++i) {
        roundedRect(c, {190 + i * 22.0, 96, 18, 32}, 2, bins[i]);
        roundedRect(c, {193 + i * 22.0, 102, 12, 5}, 1, Color::white(1, 0.8));
    }
    polyline(c, {{192, 82}, {212, 70}, {226, 78}, {254, 50}}, 4, Color::rgb(255, 222, 80));
    polygon(c, {{260, 44}, {256, 62}, {244, 50}}, Color::rgb(255, 222, 80));
    sparkle(c, {70, 44}, 7, Color::white(1, 0.8));
}

void leadership(BitmapContext& c)
{
    fillGradient(c, {{0, 0}, kWide}, {Color::rgb(86, 80, 200), Color::rgb(140, 120, 236)}, {0, 0}, {320, 160});
    disc(c, {160, 70}, 64, Color::white(1, 0.12));
    disc(c, {290, 20}, 60, Color::white(1, 0.08));
    // Three steps rising to the middle, the leader on the top one with the flag.
    roundedRect(c, {96, 112, 44, 40}, 3, Color::white(1, 0.55));
    roundedRect(c, {180, 112, 44, 40}, 3, Color::white(1, 0.55));
    roundedRect(c, {138, 92, 44, 60}, 3, Color::white());
    polyline(c, {{178, 30}, {178, 66}}, 2.5, Color::white());
    polygon(c, {{178, 30}, {200, 37}, {178, 44}}, Color::rgb(255, 202, 64));
    const Color skin = Color::rgb(250, 214, 180);
    person(c, {160, 58}, 30, skin, Color::rgb(240, 120, 60), Color::clear());
    person(c, {118, 80}, 28, skin, Color::rgb(30, 150, 140), Color::clear());
    person(c, {202, 80}, 28, skin, Color::rgb(33, 118, 196), Color::clear());
    star(c, {112, 34}, 8, Color::rgb(255, 202, 64));
    sparkle(c, {226, 40}, 6, Color::white(1, 0.8));
}

std::vector<Picture> materials()
{
    return {
        {"pictures/material-forklift.png", kPhoto, materialForklift},
        {"pictures/material-fire-checklist.png", kPhoto, fireChecklist},
        {"pictures/material-price-tags.png", kPhoto, priceTags},
        {"pictures/material-checkout.png", kPhoto, checkout},
        {"circles/pictures/topic-forklift-reversing.png", kPhoto, reversing},
        {"circles/pictures/topic-forklift-blind-zone.png", kPhoto, blindZone},
        {"circles/pictures/topic-forklift-mirror.png", kPhoto, mirror},
        {"circles/pictures/topic-forklift-spotter.png", kPhoto, spotter},
        {"pictures/theme-lean-site.png", kWide, leanSite},
        {"pictures/assessment-leadership.png", kWide, leadership},
    };
}

const Registration registered(&materials);

} // namespace
} // namespace demo_pictures
