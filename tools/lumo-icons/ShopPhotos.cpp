// The demo camera roll's photos, what a shop's staff photographs on a round: the fire
// extinguisher cabinet on the shop wall (IMG_0001), a shelf end display of new products with its
// price tags (IMG_0002), the promotional stack inside the entrance (IMG_0003), the cash desk
// (IMG_0004) and the back store's aisle with a forklift putting a pallet away (IMG_0005). Flat
// colours in perspective, 320 x 240 points as a phone takes them, with no words anywhere: price
// tags and signs are plain shapes.
#include "tools/lumo-icons/Icons.h"

#include "platform/graphics/Path.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using graphics::BitmapContext;
using graphics::Color;
using graphics::Path;
using graphics::Point;
using graphics::Rect;

constexpr graphics::Size kPhoto{320, 240};
constexpr Color kSkin = Color::rgb(240, 200, 166);
constexpr Color kCarton = Color::rgb(196, 152, 100);

Color mix(Color a, Color b, double t)
{
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t, a.blue + (b.blue - a.blue) * t, 1};
}

Color darker(Color colour, double t) { return mix(colour, Color::black(), t); }
Color lighter(Color colour, double t) { return mix(colour, Color::white(), t); }

void fill(BitmapContext& c, const Rect& r, Color colour)
{
    c.setFillColor(colour);
    c.fillRect(r);
}

void rounded(BitmapContext& c, const Rect& r, double radius, Color colour)
{
    c.setFillColor(colour);
    c.fill(Path::roundedRect(r, radius));
}

void shape(BitmapContext& c, const std::vector<Point>& points, Color colour)
{
    c.setFillColor(colour);
    polygon(c, points);
}

void gradient(BitmapContext& c, const Rect& r, Color from, Color to, bool across = false)
{
    const BitmapContext::StateGuard guard(c);
    c.clipToRect(r);
    c.drawLinearGradient({{from, to}, {}}, {r.origin.x, r.origin.y},
        across ? Point{r.origin.x + r.size.width, r.origin.y} : Point{r.origin.x, r.origin.y + r.size.height}, true, true);
}

// A pinhole camera over a shop floor: x to the right, y up from the floor, z away from the lens,
// all in metres; the horizon passes through `vp`.
struct Camera {
    double x;
    double eye;
    double focal;
    Point vp;

    Point at(double X, double Y, double Z) const { return {vp.x + focal * (X - x) / Z, vp.y - focal * (Y - eye) / Z}; }
    // Pixels per metre at a depth.
    double scale(double Z) const { return focal / Z; }
};

// A face at a constant x (a side seen along the depth).
void sideFace(BitmapContext& c, const Camera& k, double X, double y0, double y1, double z0, double z1, Color colour)
{
    shape(c, {k.at(X, y0, z0), k.at(X, y0, z1), k.at(X, y1, z1), k.at(X, y1, z0)}, colour);
}

// A face at a constant height (a floor, a shelf top, a ceiling).
void flatFace(BitmapContext& c, const Camera& k, double x0, double x1, double Y, double z0, double z1, Color colour)
{
    shape(c, {k.at(x0, Y, z0), k.at(x1, Y, z0), k.at(x1, Y, z1), k.at(x0, Y, z1)}, colour);
}

// A face at a constant depth, seen square on.
Rect frontRect(const Camera& k, double x0, double x1, double y0, double y1, double Z)
{
    const Point a = k.at(x0, y1, Z);
    const Point b = k.at(x1, y0, Z);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// A box with the faces the camera sees: its front, the side towards the lens, the top when the
// eye is above it.
void box(BitmapContext& c, const Camera& k, double x0, double x1, double y0, double y1, double z0, double z1, Color front)
{
    if (k.x < x0)
        sideFace(c, k, x0, y0, y1, z0, z1, darker(front, 0.18));
    else if (k.x > x1)
        sideFace(c, k, x1, y0, y1, z0, z1, darker(front, 0.18));
    if (k.eye > y1)
        flatFace(c, k, x0, x1, y1, z0, z1, lighter(front, 0.15));
    else if (k.eye < y0)
        flatFace(c, k, x0, x1, y0, z0, z1, darker(front, 0.3));
    fill(c, frontRect(k, x0, x1, y0, y1, z0), front);
}

// A carton's front: brown board, its flaps' seam and a strip of tape.
void cartonFront(BitmapContext& c, const Rect& r, Color board)
{
    fill(c, r, board);
    fill(c, {r.origin.x, r.origin.y + r.size.height * 0.18, r.size.width, std::max(0.5, r.size.height * 0.04)}, darker(board, 0.15));
    fill(c, {r.origin.x + r.size.width * 0.44, r.origin.y, r.size.width * 0.12, r.size.height * 0.2}, lighter(board, 0.3));
    c.setStrokeColor(darker(board, 0.3));
    c.setLineWidth(0.5);
    c.strokeRect(r);
}

// A row of ceiling lights over the depths, at the ceiling's height, across x0 to x1.
void ceilingLights(BitmapContext& c, const Camera& k, double x0, double x1, double Y, double from, double to, double step)
{
    for (double z = to; z >= from; z -= step)
        flatFace(c, k, x0, x1, Y, z, z + 0.5, Color::rgb(252, 252, 244));
}

// A shop price tag on a shelf edge: a white card with a coloured corner and grey bars for figures.
void priceTag(BitmapContext& c, Point origin, double width, Color corner)
{
    const double h = width * 0.62;
    fill(c, {origin.x, origin.y, width, h}, Color::rgb(250, 250, 246));
    fill(c, {origin.x, origin.y, width * 0.3, h}, corner);
    fill(c, {origin.x + width * 0.4, origin.y + h * 0.2, width * 0.5, h * 0.28}, Color::rgb(70, 70, 74));
    fill(c, {origin.x + width * 0.4, origin.y + h * 0.62, width * 0.34, h * 0.14}, Color::rgb(160, 160, 164));
}

// Products standing on a shelf, seen from the front, filling the width: bottles, boxes, cans or
// jars in facings of one colour each.
enum class Goods { Bottles, Boxes, Cans, Jars };

void product(BitmapContext& c, Goods goods, const Rect& r, Color colour)
{
    const double x = r.origin.x;
    const double y = r.origin.y;
    const double w = r.size.width;
    const double h = r.size.height;
    switch (goods) {
    case Goods::Bottles: {
        const double neck = w * 0.34;
        rounded(c, {x + w * 0.08, y + h * 0.3, w * 0.84, h * 0.7}, w * 0.25, colour);
        fill(c, {x + (w - neck) / 2, y + h * 0.1, neck, h * 0.25}, colour);
        fill(c, {x + (w - neck) / 2 - 0.3, y, neck + 0.6, h * 0.12}, Color::rgb(240, 240, 240));
        fill(c, {x + w * 0.08, y + h * 0.55, w * 0.84, h * 0.22}, Color::rgb(250, 246, 236));
        fill(c, {x + w * 0.2, y + h * 0.35, w * 0.12, h * 0.55}, lighter(colour, 0.35).withAlpha(0.8));
        break;
    }
    case Goods::Boxes:
        fill(c, r, colour);
        fill(c, {x, y + h * 0.62, w, h * 0.16}, lighter(colour, 0.7));
        c.setFillColor(Color::rgb(255, 214, 70));
        c.fillEllipse({x + w * 0.25, y + h * 0.18, w * 0.5, w * 0.5});
        fill(c, {x + w - 1, y, 1, h}, darker(colour, 0.25));
        break;
    case Goods::Cans:
        for (int tier = 0; tier < 2; ++tier) {
            const double ty = y + h * 0.5 * tier;
            rounded(c, {x + w * 0.06, ty + 0.4, w * 0.88, h * 0.5 - 0.8}, 1, colour);
            fill(c, {x + w * 0.06, ty + h * 0.18, w * 0.88, h * 0.1}, Color::rgb(246, 246, 246));
            fill(c, {x + w * 0.06, ty + 0.4, w * 0.88, 1}, Color::rgb(200, 200, 204));
            fill(c, {x + w * 0.2, ty + 1.5, w * 0.1, h * 0.5 - 3}, lighter(colour, 0.4).withAlpha(0.8));
        }
        break;
    case Goods::Jars:
        rounded(c, {x + w * 0.1, y + h * 0.22, w * 0.8, h * 0.78}, w * 0.12, colour);
        fill(c, {x + w * 0.14, y + h * 0.04, w * 0.72, h * 0.2}, Color::rgb(200, 60, 40));
        fill(c, {x + w * 0.1, y + h * 0.45, w * 0.8, h * 0.3}, Color::rgb(250, 244, 226));
        break;
    }
}

void shelfOfGoods(BitmapContext& c, Goods goods, double x0, double x1, double base, double height, double width,
    const std::vector<Color>& colours, int facings)
{
    const int count = static_cast<int>((x1 - x0) / width);
    const double gap = (x1 - x0 - count * width) / count;
    for (int i = 0; i < count; ++i)
        product(c, goods, {x0 + i * (width + gap) + gap / 2, base - height, width, height},
            colours[(i / facings) % colours.size()]);
}

// The products of a side shelf seen down an aisle: facings of a colour as strips along the depth.
void sideGoods(BitmapContext& c, const Camera& k, double X, double y0, double y1, double z0, double z1,
    const std::vector<Color>& colours, double facing)
{
    int i = 0;
    for (double z = z1 - facing; z >= z0; z -= facing, ++i) {
        const Color colour = colours[(i / 3) % colours.size()];
        sideFace(c, k, X, y0, y1, z, z + facing * 0.92, colour);
        sideFace(c, k, X, y0 + (y1 - y0) * 0.55, y0 + (y1 - y0) * 0.75, z, z + facing * 0.92, lighter(colour, 0.6));
    }
}

// A tiled shop floor between x0 and x1 from depth z0 to z1, its joints in perspective.
void tiledFloor(BitmapContext& c, const Camera& k, double x0, double x1, double z0, double z1, Color tile, double size)
{
    flatFace(c, k, x0, x1, 0, z0, z1, tile);
    c.setStrokeColor(darker(tile, 0.08));
    c.setLineWidth(0.6);
    for (double x = std::ceil(x0 / size) * size; x <= x1; x += size)
        line(c, {k.at(x, 0, z0), k.at(x, 0, z1)});
    for (double z = std::ceil(z0 / size) * size; z <= z1; z += size)
        line(c, {k.at(x0, 0, z), k.at(x1, 0, z)});
}

// A soft shadow under a thing standing on the floor.
void floorShadow(BitmapContext& c, const Camera& k, double x0, double x1, double z0, double z1, double alpha)
{
    flatFace(c, k, x0 - 0.05, x1 + 0.08, 0, z0 - 0.05, z1 + 0.05, Color::black().withAlpha(alpha));
}

// A fire extinguisher standing, its foot's middle at `foot`, `height` tall: a red cylinder with
// its label, the valve and handle, the gauge and the black hose along its side.
void extinguisher(BitmapContext& c, Point foot, double height)
{
    const double u = height / 10;
    const Color red = Color::rgb(212, 36, 30);
    rounded(c, {foot.x - 1.8 * u, foot.y - 7.8 * u, 3.6 * u, 7.8 * u}, 1.4 * u, red);
    fill(c, {foot.x - 1.8 * u, foot.y - 5.6 * u, 3.6 * u, 2.4 * u}, Color::rgb(250, 246, 236));
    fill(c, {foot.x - 1.2 * u, foot.y - 4.9 * u, 2.4 * u, 0.35 * u}, Color::rgb(200, 36, 30));
    fill(c, {foot.x - 1.2 * u, foot.y - 4.3 * u, 1.6 * u, 0.3 * u}, Color::rgb(150, 150, 150));
    fill(c, {foot.x - 1.0 * u, foot.y - 7.6 * u, 0.45 * u, 6.8 * u}, lighter(red, 0.35));
    fill(c, {foot.x - 0.5 * u, foot.y - 8.8 * u, 1.0 * u, 1.1 * u}, Color::rgb(60, 60, 64));
    shape(c, {{foot.x - 0.6 * u, foot.y - 9.2 * u}, {foot.x + 2.0 * u, foot.y - 9.9 * u}, {foot.x + 2.1 * u, foot.y - 9.5 * u},
                 {foot.x + 0.5 * u, foot.y - 8.7 * u}},
        Color::rgb(70, 70, 74));
    c.setFillColor(Color::rgb(240, 240, 240));
    c.fillEllipse({foot.x - 1.6 * u, foot.y - 9.6 * u, 1.1 * u, 1.1 * u});
    c.setFillColor(Color::rgb(60, 180, 80));
    c.fillEllipse({foot.x - 1.35 * u, foot.y - 9.35 * u, 0.6 * u, 0.6 * u});
    c.setStrokeColor(Color::rgb(30, 30, 32));
    c.setLineWidth(0.45 * u);
    c.beginPath();
    c.moveTo({foot.x + 0.5 * u, foot.y - 8.4 * u});
    c.addCurveTo({foot.x + 2.6 * u, foot.y - 8.2 * u}, {foot.x + 2.5 * u, foot.y - 5 * u}, {foot.x + 2.2 * u, foot.y - 2.6 * u});
    c.strokePath();
}

// A person seen from the front, cut at the waist by what stands before them: shirt, apron of the
// shop's colour and a head with dark hair.
void shopAssistant(BitmapContext& c, Point waist, double size, Color shirt, Color apron)
{
    const double u = size / 10;
    rounded(c, {waist.x - 2.6 * u, waist.y - 6.2 * u, 5.2 * u, 7 * u}, 1.6 * u, shirt);
    rounded(c, {waist.x - 3.3 * u, waist.y - 5.6 * u, 1.2 * u, 5.4 * u}, 0.6 * u, shirt);
    rounded(c, {waist.x + 2.1 * u, waist.y - 5.6 * u, 1.2 * u, 5.4 * u}, 0.6 * u, shirt);
    rounded(c, {waist.x - 2 * u, waist.y - 4.4 * u, 4 * u, 5.2 * u}, 0.6 * u, apron);
    fill(c, {waist.x - 1.3 * u, waist.y - 6.2 * u, 0.35 * u, 1.9 * u}, apron);
    fill(c, {waist.x + 0.95 * u, waist.y - 6.2 * u, 0.35 * u, 1.9 * u}, apron);
    fill(c, {waist.x - 0.5 * u, waist.y - 6.9 * u, 1 * u, 0.9 * u}, darker(kSkin, 0.08));
    c.setFillColor(kSkin);
    c.fillEllipse({waist.x - 1.4 * u, waist.y - 9.6 * u, 2.8 * u, 3.2 * u});
    c.setFillColor(Color::rgb(44, 34, 30));
    c.fillEllipse({waist.x - 1.5 * u, waist.y - 9.9 * u, 3 * u, 1.9 * u});
}

void fireCabinetPhoto(BitmapContext& c)
{
    // A pale wall with a dado of grey tiles, the floor below.
    gradient(c, {0, 0, 320, 196}, Color::rgb(232, 230, 222), Color::rgb(214, 212, 204));
    fill(c, {0, 150, 320, 46}, Color::rgb(196, 200, 202));
    c.setStrokeColor(Color::rgb(176, 180, 182));
    c.setLineWidth(0.6);
    for (double x = 0; x <= 320; x += 23)
        line(c, {{x, 150}, {x, 196}});
    line(c, {{0, 173}, {320, 173}});
    fill(c, {0, 192, 320, 6}, Color::rgb(110, 112, 114));
    gradient(c, {0, 198, 320, 42}, Color::rgb(206, 200, 188), Color::rgb(186, 180, 168));
    c.setStrokeColor(Color::rgb(172, 166, 154));
    for (int i = -6; i <= 6; ++i)
        line(c, {{160 + i * 30.0, 198}, {160 + i * 62.0, 240}});
    line(c, {{0, 214}, {320, 214}});
    // The keep-clear box on the floor before the cabinet, striped yellow and black.
    {
        const BitmapContext::StateGuard guard(c);
        const std::vector<Point> box{{98, 202}, {222, 202}, {236, 236}, {84, 236}};
        c.beginPath();
        c.moveTo(box[0]);
        for (std::size_t i = 1; i < box.size(); ++i)
            c.addLineTo(box[i]);
        c.closePath();
        c.clip();
        fill(c, {80, 200, 160, 40}, Color::rgb(246, 196, 30));
        c.setFillColor(Color::rgb(40, 40, 40));
        for (double x = 60; x < 260; x += 14)
            polygon(c, {{x, 240}, {x + 7, 240}, {x + 23, 200}, {x + 16, 200}});
        shape(c, {{106, 207}, {214, 207}, {225, 231}, {95, 231}}, Color::rgb(196, 190, 178));
    }
    // The sign plate above the cabinet: a white extinguisher on red, no words.
    rounded(c, {142, 14, 36, 36}, 2, Color::rgb(206, 30, 36));
    c.setFillColor(Color::white());
    c.fill(Path::roundedRect({155, 25, 10, 20}, 3));
    c.fillRect({157, 20, 6, 5});
    polygon(c, {{160, 20}, {170, 18}, {170, 21}});
    // The cabinet's shadow, its red steel case and the door with its window.
    c.setFillColor(Color::black().withAlpha(0.16));
    c.fill(Path::roundedRect({116, 60, 100, 128}, 3));
    rounded(c, {110, 56, 100, 128}, 3, Color::rgb(190, 28, 28));
    rounded(c, {114, 60, 92, 120}, 2, Color::rgb(214, 40, 36));
    fill(c, {114, 60, 92, 2}, Color::rgb(236, 90, 80));
    fill(c, {122, 68, 76, 96}, Color::rgb(70, 30, 30));
    fill(c, {124, 70, 72, 92}, Color::rgb(120, 40, 36));
    extinguisher(c, {143, 160}, 82);
    extinguisher(c, {177, 160}, 82);
    // Glass over the window: a pale tint and two light streaks.
    {
        const BitmapContext::StateGuard guard(c);
        c.clipToRect({124, 70, 72, 92});
        fill(c, {124, 70, 72, 92}, Color::rgb(200, 226, 240).withAlpha(0.18));
        shape(c, {{140, 70}, {160, 70}, {124, 120}, {124, 96}}, Color::white().withAlpha(0.28));
        shape(c, {{178, 70}, {186, 70}, {140, 162}, {132, 162}}, Color::white().withAlpha(0.16));
    }
    // The handle, the lock and the hinges.
    rounded(c, {200, 104, 4, 22}, 2, Color::rgb(220, 220, 224));
    c.setFillColor(Color::rgb(150, 150, 154));
    c.fillEllipse({199.5, 130, 5, 5});
    fill(c, {111, 76, 3, 12}, Color::rgb(150, 20, 20));
    fill(c, {111, 150, 3, 12}, Color::rgb(150, 20, 20));
    // An inspection card hung on the cabinet's side: lines of ticks as grey bars.
    c.setStrokeColor(Color::rgb(90, 90, 90));
    c.setLineWidth(0.6);
    line(c, {{222, 80}, {224, 70}});
    rounded(c, {214, 80, 22, 32}, 1, Color::rgb(250, 250, 244));
    fill(c, {214, 80, 22, 5}, Color::rgb(40, 140, 80));
    for (int i = 0; i < 4; ++i) {
        fill(c, {217, 89.0 + i * 5.5, 11, 1.6}, Color::rgb(150, 150, 150));
        fill(c, {230, 88.5 + i * 5.5, 3, 2.5}, Color::rgb(40, 140, 80));
    }
    // The shop around it: the end of a shelf run at the left, a power socket and a pipe at the right.
    fill(c, {0, 30, 58, 166}, Color::rgb(236, 236, 238));
    fill(c, {54, 30, 6, 166}, Color::rgb(200, 200, 204));
    for (int level = 0; level < 4; ++level) {
        const double base = 70 + level * 40.0;
        const std::vector<Color> colours{Color::rgb(40, 110, 190), Color::rgb(230, 150, 40), Color::rgb(60, 160, 90)};
        shelfOfGoods(c, level % 2 == 0 ? Goods::Boxes : Goods::Bottles, 0, 52, base, 30, 11,
            {colours[level % 3], colours[(level + 1) % 3]}, 2);
        fill(c, {0, base, 54, 5}, Color::rgb(210, 212, 216));
        priceTag(c, {6, base + 0.5}, 7, Color::rgb(240, 200, 40));
        priceTag(c, {32, base + 0.5}, 7, Color::rgb(240, 200, 40));
    }
    rounded(c, {262, 128, 16, 16}, 2, Color::rgb(246, 246, 242));
    c.setFillColor(Color::rgb(170, 170, 170));
    c.fillEllipse({266, 134, 2.5, 4});
    c.fillEllipse({273.5, 134, 2.5, 4});
    fill(c, {296, 0, 8, 150}, Color::rgb(200, 60, 50));
    fill(c, {297.5, 0, 2, 150}, Color::rgb(230, 110, 100));
    fill(c, {294, 40, 12, 4}, Color::rgb(160, 160, 164));
    fill(c, {294, 110, 12, 4}, Color::rgb(160, 160, 164));
}

void endDisplayPhoto(BitmapContext& c)
{
    const Camera k{0.25, 1.5, 300, {160, 118}};
    // Ceiling and the back of the shop far down the aisles.
    gradient(c, {0, 0, 320, 118}, Color::rgb(236, 236, 232), Color::rgb(214, 214, 210));
    gradient(c, {0, 118, 320, 122}, Color::rgb(206, 204, 198), Color::rgb(226, 224, 218));
    ceilingLights(c, k, -2.6, -2.2, 3.2, 3, 26, 2.6);
    ceilingLights(c, k, 2.6, 3.0, 3.2, 3, 26, 2.6);
    tiledFloor(c, k, -8, 8, 2.2, 30, Color::rgb(224, 222, 214), 0.6);
    // The gondolas of the next aisles, their sides of goods running away left and right.
    for (const double side : {-1.0, 1.0}) {
        const double X = side < 0 ? -3.3 : 3.3;
        sideFace(c, k, X, 0, 1.9, 4.5, 30, Color::rgb(200, 202, 206));
        for (int level = 0; level < 5; ++level) {
            const double y = 0.12 + level * 0.36;
            const std::vector<Color> goods = level % 2 == 0
                ? std::vector<Color>{Color::rgb(200, 60, 50), Color::rgb(240, 180, 50), Color::rgb(60, 120, 190)}
                : std::vector<Color>{Color::rgb(80, 160, 90), Color::rgb(230, 120, 60), Color::rgb(120, 80, 160)};
            sideGoods(c, k, X, y + 0.02, y + 0.3, 4.5, 30, goods, 0.3);
            sideFace(c, k, X, y - 0.05, y + 0.01, 4.5, 30, Color::rgb(236, 236, 238));
        }
        const double x0 = side < 0 ? -4.5 : 3.3;
        box(c, k, x0, x0 + 1.2, 0, 1.95, 4.5, 5.4, Color::rgb(236, 236, 236));
    }
    // The end display: a kick plate, the uprights, four shelves of new goods and the header board.
    const double left = -1.15;
    const double right = 1.15;
    const double z = 4.0;
    floorShadow(c, k, left, right, z, z + 0.6, 0.12);
    box(c, k, left, right, 0, 0.14, z, z + 0.6, Color::rgb(120, 124, 130));
    const Rect back = frontRect(k, left, right, 0.14, 1.95, z + 0.05);
    fill(c, back, Color::rgb(238, 238, 234));
    c.setFillColor(Color::rgb(214, 214, 210));
    for (double y = back.origin.y + 4; y < back.origin.y + back.size.height; y += 6)
        for (double x = back.origin.x + 4; x < back.origin.x + back.size.width; x += 6)
            c.fillEllipse({x, y, 1.2, 1.2});
    struct Level {
        Goods goods;
        double height;
        double width;
        std::vector<Color> colours;
        int facings;
    };
    const std::array<Level, 5> levels{{
        {Goods::Boxes, 0.3, 0.16, {Color::rgb(220, 70, 50), Color::rgb(250, 170, 40)}, 3},
        {Goods::Cans, 0.26, 0.09, {Color::rgb(40, 130, 80), Color::rgb(230, 60, 60), Color::rgb(40, 100, 180)}, 4},
        {Goods::Bottles, 0.3, 0.09, {Color::rgb(60, 150, 220), Color::rgb(250, 190, 50)}, 5},
        {Goods::Jars, 0.22, 0.1, {Color::rgb(230, 150, 60), Color::rgb(150, 60, 80)}, 4},
        {Goods::Boxes, 0.28, 0.2, {Color::rgb(90, 60, 150), Color::rgb(40, 160, 150)}, 2},
    }};
    const double s = k.scale(z);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double shelf = 0.14 + 0.36 * static_cast<double>(i);
        const Point from = k.at(left + 0.04, shelf, z + 0.05);
        const Point to = k.at(right - 0.04, shelf, z + 0.05);
        // The shelf's top seen from above, the goods on it, then its edge with the price tags.
        flatFace(c, k, left, right, shelf, z, z + 0.5, Color::rgb(226, 226, 224));
        shelfOfGoods(c, levels[i].goods, from.x, to.x, to.y - 0.3, levels[i].height * s, levels[i].width * s,
            levels[i].colours, levels[i].facings);
        const Rect edge = frontRect(k, left, right, shelf - 0.05, shelf, z);
        fill(c, edge, Color::rgb(246, 246, 246));
        fill(c, {edge.origin.x, edge.origin.y + edge.size.height - 1, edge.size.width, 1}, Color::rgb(190, 190, 194));
        if (i == 0)
            continue;
        const double tag = 0.1 * s;
        const double step = levels[i].width * s * levels[i].facings * 1.04;
        for (double x = from.x + 2; x + tag < to.x; x += step)
            priceTag(c, {x, edge.origin.y + 1}, tag, i % 2 == 0 ? Color::rgb(240, 200, 40) : Color::rgb(220, 50, 50));
    }
    // Uprights at the ends and the header board above: the new line's colours and a round mark.
    box(c, k, left - 0.05, left, 0, 2.4, z, z + 0.6, Color::rgb(180, 182, 188));
    box(c, k, right, right + 0.05, 0, 2.4, z, z + 0.6, Color::rgb(180, 182, 188));
    const Rect header = frontRect(k, left, right, 1.98, 2.4, z);
    fill(c, header, Color::rgb(210, 40, 44));
    fill(c, {header.origin.x, header.origin.y + header.size.height * 0.72, header.size.width, header.size.height * 0.28},
        Color::rgb(250, 196, 40));
    rounded(c, {header.origin.x + header.size.width * 0.26, header.origin.y + header.size.height * 0.18,
                   header.size.width * 0.48, header.size.height * 0.42},
        3, Color::rgb(250, 248, 240));
    c.setFillColor(Color::rgb(250, 196, 40));
    c.fillEllipse({header.origin.x + 8, header.origin.y + 4, header.size.height * 0.62, header.size.height * 0.62});
    c.fillEllipse({header.origin.x + header.size.width - 8 - header.size.height * 0.62, header.origin.y + 4,
        header.size.height * 0.62, header.size.height * 0.62});
    // A shelf wobbler on a stalk at the second shelf, a yellow disc without words.
    const Rect edge = frontRect(k, left, right, 0.45, 0.5, z);
    c.setStrokeColor(Color::rgb(200, 200, 200));
    c.setLineWidth(0.8);
    line(c, {{edge.origin.x + edge.size.width * 0.7, edge.origin.y + 4}, {edge.origin.x + edge.size.width * 0.73, edge.origin.y + 14}});
    c.setFillColor(Color::rgb(250, 210, 40));
    c.fillEllipse({edge.origin.x + edge.size.width * 0.73 - 8, edge.origin.y + 12, 16, 16});
    c.setFillColor(Color::rgb(220, 50, 50));
    c.fillEllipse({edge.origin.x + edge.size.width * 0.73 - 4, edge.origin.y + 16, 8, 8});
}

void entranceStackPhoto(BitmapContext& c)
{
    const Camera k{-0.3, 1.55, 260, {160, 112}};
    // The shop front far ahead: the glass wall with its doors and the daylit street behind.
    gradient(c, {0, 0, 320, 112}, Color::rgb(232, 232, 228), Color::rgb(216, 216, 212));
    gradient(c, {0, 112, 320, 128}, Color::rgb(212, 208, 200), Color::rgb(232, 228, 220));
    const double front = 11;
    const Rect glass = frontRect(k, -4.5, 4.5, 0, 2.8, front);
    gradient(c, glass, Color::rgb(200, 226, 244), Color::rgb(236, 244, 248));
    fill(c, {glass.origin.x, glass.origin.y + glass.size.height * 0.55, glass.size.width, glass.size.height * 0.45},
        Color::rgb(190, 190, 186));
    for (int i = 0; i < 6; ++i) {
        const double x = glass.origin.x + 8 + i * 44.0;
        c.setFillColor(Color::rgb(120, 170, 110));
        c.fillEllipse({x, glass.origin.y + glass.size.height * 0.18, 22, 24});
        fill(c, {x + 10, glass.origin.y + glass.size.height * 0.5, 2, 12}, Color::rgb(110, 90, 70));
    }
    c.setStrokeColor(Color::rgb(110, 114, 120));
    c.setLineWidth(2);
    for (int i = 0; i <= 6; ++i) {
        const double x = glass.origin.x + glass.size.width * i / 6;
        line(c, {{x, glass.origin.y}, {x, glass.origin.y + glass.size.height}});
    }
    c.setLineWidth(1.2);
    line(c, {{glass.origin.x + glass.size.width / 2, glass.origin.y}, {glass.origin.x + glass.size.width / 2, glass.origin.y + glass.size.height}});
    fill(c, frontRect(k, -4.5, 4.5, 2.8, 3.3, front), Color::rgb(200, 200, 196));
    fill(c, frontRect(k, -1.2, 1.2, 2.3, 2.5, front), Color::rgb(90, 94, 100));
    ceilingLights(c, k, -2.0, -1.6, 3.3, 2.5, 10, 2.2);
    ceilingLights(c, k, 1.6, 2.0, 3.3, 2.5, 10, 2.2);
    tiledFloor(c, k, -6, 6, 1.6, front, Color::rgb(230, 226, 218), 0.6);
    flatFace(c, k, -1.3, 1.3, 0.005, front - 1.6, front, Color::rgb(90, 92, 96));
    // Daylight on the floor inside the doors.
    flatFace(c, k, -1.6, 1.6, 0.004, front - 4, front - 1.6, Color::white().withAlpha(0.25));
    // Along the left wall: the checkouts' end and a stack of red baskets by the door.
    sideFace(c, k, -4.5, 0, 3.3, 2, front, Color::rgb(222, 222, 218));
    box(c, k, -4.3, -3.1, 0, 0.95, 6.5, 8.6, Color::rgb(150, 154, 160));
    box(c, k, -4.3, -3.2, 0.95, 1.0, 6.5, 8.6, Color::rgb(60, 60, 64));
    for (int i = 0; i < 7; ++i)
        box(c, k, -2.6, -2.0, 0.05 + i * 0.08, 0.28 + i * 0.08, 5.0, 5.4, i % 2 == 0 ? Color::rgb(210, 40, 40) : Color::rgb(196, 32, 34));
    // The promotional stack at the right of the entrance: a skirt round its pallet, cartons in
    // courses, a row of packs on top and a board on a stand.
    const double x0 = 0.7;
    const double x1 = 2.3;
    const double z0 = 4.6;
    const double z1 = 6.0;
    floorShadow(c, k, x0, x1, z0, z1, 0.16);
    box(c, k, x0, x1, 0, 0.22, z0, z1, Color::rgb(206, 34, 40));
    {
        const Rect skirt = frontRect(k, x0, x1, 0, 0.22, z0);
        fill(c, {skirt.origin.x, skirt.origin.y + skirt.size.height * 0.4, skirt.size.width, skirt.size.height * 0.2},
            Color::rgb(250, 200, 40));
        sideFace(c, k, x0, 0.09, 0.13, z0, z1, Color::rgb(220, 176, 30));
    }
    const int columns = 4;
    const int courses = 3;
    const double cw = (x1 - x0) / columns;
    const double ch = 0.28;
    for (int row = 0; row < courses; ++row) {
        const double y0 = 0.22 + row * ch;
        sideFace(c, k, x0, y0, y0 + ch, z0, z1, darker(kCarton, 0.2));
        for (double z = z0; z < z1; z += (z1 - z0) / 3) {
            c.setStrokeColor(darker(kCarton, 0.38));
            c.setLineWidth(0.5);
            line(c, {k.at(x0, y0, z), k.at(x0, y0 + ch, z)});
        }
        for (int col = 0; col < columns; ++col) {
            const Color board = (row + col) % 2 == 0 ? kCarton : lighter(kCarton, 0.08);
            const Rect face = frontRect(k, x0 + col * cw, x0 + (col + 1) * cw, y0, y0 + ch, z0);
            cartonFront(c, face, board);
            // The product's picture printed on each carton.
            c.setFillColor(Color::rgb(210, 50, 44));
            c.fillEllipse({face.origin.x + face.size.width * 0.3, face.origin.y + face.size.height * 0.4,
                face.size.width * 0.4, face.size.height * 0.42});
        }
    }
    const double top = 0.22 + courses * ch;
    flatFace(c, k, x0, x1, top, z0, z1, lighter(kCarton, 0.18));
    // The packs on top, upright in rows towards the back.
    for (int row = 3; row >= 0; --row) {
        const double z = z0 + 0.1 + row * 0.32;
        for (int i = 0; i < 6; ++i) {
            const double px = x0 + 0.06 + i * 0.26;
            box(c, k, px, px + 0.2, top, top + 0.3, z, z + 0.12, i % 2 == 0 ? Color::rgb(40, 120, 200) : Color::rgb(250, 250, 246));
            const Rect face = frontRect(k, px, px + 0.2, top, top + 0.3, z);
            fill(c, {face.origin.x, face.origin.y + face.size.height * 0.5, face.size.width, face.size.height * 0.22},
                i % 2 == 0 ? Color::rgb(250, 200, 40) : Color::rgb(40, 120, 200));
        }
    }
    // The stand's pole and its board: a red burst and a white field, no words.
    box(c, k, x1 - 0.12, x1 - 0.08, top + 0.3, 2.15, z1 - 0.2, z1 - 0.16, Color::rgb(170, 170, 174));
    const Rect board = frontRect(k, x0 + 0.3, x1 + 0.1, 1.72, 2.32, z1 - 0.22);
    rounded(c, board, 3, Color::rgb(250, 200, 40));
    rounded(c, {board.origin.x + 4, board.origin.y + 4, board.size.width * 0.56, board.size.height - 8}, 2, Color::rgb(250, 250, 244));
    c.setFillColor(Color::rgb(220, 40, 40));
    starPath(c, {board.origin.x + board.size.width * 0.8, board.origin.y + board.size.height * 0.5}, board.size.height * 0.42);
    c.fillPath();
    for (int i = 0; i < 3; ++i)
        fill(c, {board.origin.x + 8, board.origin.y + 9 + i * 8.0, board.size.width * (i == 0 ? 0.44 : 0.32), 3.5},
            i == 0 ? Color::rgb(220, 40, 40) : Color::rgb(150, 150, 150));
    // Price tags on the stack's front course.
    for (int col = 0; col < columns; col += 2) {
        const Rect face = frontRect(k, x0 + col * cw, x0 + (col + 1) * cw, 0.22 + (courses - 1) * ch, top, z0);
        priceTag(c, {face.origin.x + face.size.width * 0.55, face.origin.y + face.size.height * 0.08}, 14, Color::rgb(220, 40, 40));
    }
}

void cashDeskPhoto(BitmapContext& c)
{
    const Camera k{-0.5, 1.6, 250, {150, 100}};
    // The back wall behind the desks with the shop's colour band and a wall shelf of small goods.
    gradient(c, {0, 0, 320, 100}, Color::rgb(236, 234, 228), Color::rgb(222, 220, 214));
    gradient(c, {0, 100, 320, 140}, Color::rgb(210, 206, 198), Color::rgb(230, 226, 218));
    const double wall = 8;
    fill(c, frontRect(k, -5, 5, 0, 3.2, wall), Color::rgb(228, 226, 220));
    fill(c, frontRect(k, -5, 5, 2.3, 2.6, wall), Color::rgb(40, 120, 190));
    for (int level = 0; level < 3; ++level) {
        const Rect face = frontRect(k, 0.4, 3.6, 1.0 + level * 0.35, 1.3 + level * 0.35, wall);
        fill(c, face, Color::rgb(206, 206, 204));
        shelfOfGoods(c, level == 1 ? Goods::Jars : Goods::Boxes, face.origin.x + 1, face.origin.x + face.size.width,
            face.origin.y + face.size.height, face.size.height * 0.85, 6,
            {Color::rgb(200, 50, 50), Color::rgb(240, 180, 40), Color::rgb(60, 140, 90), Color::rgb(60, 100, 180)}, 3);
        fill(c, {face.origin.x, face.origin.y + face.size.height, face.size.width, 1.6}, Color::rgb(240, 240, 240));
    }
    ceilingLights(c, k, -1.6, -1.2, 3.2, 2.2, 7.5, 1.8);
    ceilingLights(c, k, 1.2, 1.6, 3.2, 2.2, 7.5, 1.8);
    tiledFloor(c, k, -6, 6, 1.6, wall, Color::rgb(226, 222, 212), 0.6);
    // The lane light on its pole over the desk: a lit box with a plain disc.
    box(c, k, 1.22, 1.26, 0.9, 2.2, 5.2, 5.24, Color::rgb(160, 160, 164));
    {
        const Rect light = frontRect(k, 1.0, 1.5, 2.2, 2.5, 5.2);
        rounded(c, light, 2, Color::rgb(40, 120, 190));
        c.setFillColor(Color::rgb(250, 250, 250));
        c.fillEllipse({light.origin.x + light.size.width / 2 - light.size.height * 0.3, light.origin.y + light.size.height * 0.2,
            light.size.height * 0.6, light.size.height * 0.6});
    }
    // The cashier behind the desk, cut at its height.
    {
        const Point waist = k.at(1.35, 0.95, 5.6);
        shopAssistant(c, waist, 0.9 * k.scale(5.6), Color::rgb(250, 250, 248), Color::rgb(40, 120, 190));
    }
    // The desk: its body, the worktop, the belt with its slats, the scanner and the till.
    const double x0 = 0.1;
    const double x1 = 0.95;
    floorShadow(c, k, x0, x1, 2.4, 6.2, 0.12);
    box(c, k, x0, x1, 0, 0.88, 2.4, 6.2, Color::rgb(236, 236, 232));
    sideFace(c, k, x0, 0.05, 0.12, 2.4, 6.2, Color::rgb(60, 62, 66));
    sideFace(c, k, x0, 0.55, 0.6, 2.4, 6.2, Color::rgb(40, 120, 190));
    flatFace(c, k, x0, x1, 0.88, 2.4, 6.2, Color::rgb(200, 200, 196));
    flatFace(c, k, x0 + 0.08, x1 - 0.08, 0.885, 2.4, 4.8, Color::rgb(44, 44, 48));
    c.setStrokeColor(Color::rgb(70, 70, 74));
    c.setLineWidth(0.6);
    for (double z = 2.5; z < 4.8; z += 0.12)
        line(c, {k.at(x0 + 0.08, 0.885, z), k.at(x1 - 0.08, 0.885, z)});
    box(c, k, x0 + 0.05, x1 - 0.05, 0.88, 0.98, 4.8, 4.84, Color::rgb(120, 124, 130));
    flatFace(c, k, x0 + 0.2, x1 - 0.2, 0.886, 5.0, 5.4, Color::rgb(60, 80, 60));
    // Goods on the belt waiting to be scanned.
    box(c, k, 0.3, 0.6, 0.885, 1.1, 3.0, 3.25, Color::rgb(210, 60, 50));
    box(c, k, 0.25, 0.42, 0.885, 1.15, 3.7, 3.8, Color::rgb(60, 150, 220));
    box(c, k, 0.55, 0.78, 0.885, 1.0, 3.6, 3.78, Color::rgb(240, 190, 50));
    // The till's screen on its stand, turned to the cashier, and the card reader for customers.
    box(c, k, 0.8, 0.84, 0.88, 1.15, 5.5, 5.54, Color::rgb(80, 80, 84));
    box(c, k, 0.55, 1.0, 1.15, 1.45, 5.45, 5.5, Color::rgb(50, 52, 56));
    box(c, k, 0.25, 0.4, 0.88, 1.05, 5.3, 5.38, Color::rgb(40, 40, 44));
    fill(c, frontRect(k, 0.27, 0.38, 0.97, 1.03, 5.3), Color::rgb(120, 200, 230));
    // The next lane's desk at the left, seen from its side.
    box(c, k, -2.8, -1.9, 0, 0.88, 3.4, 7.0, Color::rgb(236, 236, 232));
    flatFace(c, k, -2.8, -1.9, 0.88, 3.4, 7.0, Color::rgb(200, 200, 196));
    sideFace(c, k, -1.9, 0.55, 0.6, 3.4, 7.0, Color::rgb(40, 120, 190));
    // The impulse rack at the lane's mouth: small packs on wire shelves, close to the lens.
    box(c, k, -1.35, -0.8, 0, 1.35, 2.2, 2.5, Color::rgb(180, 182, 186));
    for (int level = 0; level < 4; ++level) {
        const Rect face = frontRect(k, -1.33, -0.82, 0.3 + level * 0.27, 0.52 + level * 0.27, 2.2);
        shelfOfGoods(c, Goods::Boxes, face.origin.x, face.origin.x + face.size.width, face.origin.y + face.size.height,
            face.size.height * 0.9, 10, {Color::rgb(230, 60, 90), Color::rgb(250, 190, 40), Color::rgb(60, 170, 120), Color::rgb(120, 80, 180)},
            1);
        fill(c, {face.origin.x, face.origin.y + face.size.height, face.size.width, 2.5}, Color::rgb(210, 210, 214));
        priceTag(c, {face.origin.x + 3, face.origin.y + face.size.height + 0.5}, 10, Color::rgb(240, 200, 40));
    }
}

void warehousePhoto(BitmapContext& c)
{
    const Camera k{0, 1.6, 200, {160, 112}};
    // The high roof with its lamps, the far wall with a roller door and the concrete floor.
    gradient(c, {0, 0, 320, 112}, Color::rgb(150, 156, 162), Color::rgb(196, 200, 202));
    gradient(c, {0, 112, 320, 128}, Color::rgb(178, 180, 178), Color::rgb(150, 152, 150));
    const double far = 40;
    fill(c, frontRect(k, -3.2, 3.2, 0, 8, far), Color::rgb(212, 214, 210));
    fill(c, frontRect(k, -1.6, 1.6, 0, 3.4, far), Color::rgb(176, 180, 184));
    for (int i = 0; i < 8; ++i) {
        const Rect slat = frontRect(k, -1.6, 1.6, i * 0.42, i * 0.42 + 0.06, far);
        fill(c, slat, Color::rgb(150, 154, 158));
    }
    for (double z = far - 3; z > 3; z -= 5) {
        const Point p = k.at(0, 7.5, z);
        const double r = 0.5 * k.scale(z);
        c.setFillColor(Color::rgb(255, 252, 230));
        c.fillEllipse({p.x - r, p.y - r * 0.3, 2 * r, r * 0.6});
        c.setFillColor(Color::rgb(255, 252, 230).withAlpha(0.25));
        c.fillEllipse({k.at(0, 0, z).x - r * 1.6, k.at(0, 0, z).y - r * 0.2, 3.2 * r, r * 0.4});
    }
    // Yellow walkway lines along the aisle.
    flatFace(c, k, -1.55, -1.45, 0.002, 2, far, Color::rgb(240, 196, 40));
    flatFace(c, k, 1.45, 1.55, 0.002, 2, far, Color::rgb(240, 196, 40));
    // The racks on both sides: blue uprights, orange beams and a pallet in each bay and level.
    const std::array<Color, 4> loads{kCarton, Color::rgb(178, 134, 86), Color::rgb(220, 226, 230), Color::rgb(210, 168, 112)};
    const double bay = 2.8;
    for (const double side : {-1.0, 1.0}) {
        const double face = 1.8 * side;
        sideFace(c, k, face * 1.6, 0, 6.4, 2, far, Color::rgb(120, 124, 128));
        sideFace(c, k, face, 0, 6.4, 2, far, Color::rgb(96, 98, 102));
        int n = 0;
        for (double z = far - bay; z >= 0.6; z -= bay, ++n) {
            for (int level = 0; level < 4; ++level) {
                const double y = level * 1.6;
                if ((n * 3 + level * 5 + (side > 0 ? 2 : 0)) % 7 == 0)
                    continue;
                const double height = 1.0 + 0.2 * ((n + level) % 3);
                const Color load = loads[static_cast<std::size_t>(n + level + (side > 0 ? 1 : 0)) % loads.size()];
                // The pallet's wood, then the load: cartons with their seams, or wrapped stock.
                sideFace(c, k, face, y + 0.12, y + 0.26, z + 0.15, z + bay - 0.15, Color::rgb(150, 112, 70));
                for (double p = z + 0.3; p < z + bay - 0.3; p += 0.5)
                    sideFace(c, k, face, y + 0.12, y + 0.2, p, p + 0.2, Color::rgb(70, 60, 50));
                sideFace(c, k, face, y + 0.26, y + 0.26 + height, z + 0.2, z + bay - 0.2, load);
                c.setStrokeColor(darker(load, 0.25));
                c.setLineWidth(0.5);
                for (double p = z + 0.2 + 0.6; p < z + bay - 0.3; p += 0.6)
                    line(c, {k.at(face, y + 0.26, p), k.at(face, y + 0.26 + height, p)});
                line(c, {k.at(face, y + 0.26 + height / 2, z + 0.2), k.at(face, y + 0.26 + height / 2, z + bay - 0.2)});
            }
            for (int level = 1; level < 5; ++level)
                sideFace(c, k, face, level * 1.6 - 0.16, level * 1.6, z, z + bay, Color::rgb(240, 110, 30));
            sideFace(c, k, face, 0, 6.6, z, z + 0.1, Color::rgb(30, 80, 160));
        }
    }
    // The forklift across the aisle, its forks turned into the left rack, a pallet on them.
    const double z = 6.5;
    const double s = k.scale(z) / 100 * 2.6;
    const Point ground = k.at(0.15, 0, z);
    flatFace(c, k, -1.3, 1.5, 0.003, z - 0.5, z + 0.5, Color::black().withAlpha(0.18));
    {
        const BitmapContext::StateGuard guard(c);
        c.translate(ground.x, ground.y);
        c.scale(-s, s);
        const Color dark = Color::rgb(52, 56, 64);
        const Color yellow = Color::rgb(246, 186, 30);
        c.setStrokeColor(dark);
        c.setLineWidth(3.2);
        line(c, {{-34, -44}, {-34, -96}, {8, -96}, {14, -44}});
        // The driver in a hi-vis vest and helmet.
        rounded(c, {-22, -72, 16, 26}, 5, Color::rgb(255, 120, 30));
        fill(c, {-22, -62, 16, 3}, Color::rgb(230, 236, 240));
        c.setFillColor(kSkin);
        c.fillEllipse({-20, -86, 12, 13});
        c.setFillColor(Color::rgb(255, 196, 30));
        c.fillEllipse({-21, -89, 14, 9});
        rounded(c, {-50, -48, 66, 36}, 6, yellow);
        rounded(c, {-50, -48, 16, 36}, 5, Color::rgb(226, 160, 20));
        fill(c, {-30, -44, 40, 3}, lighter(yellow, 0.4));
        c.setFillColor(Color::rgb(255, 150, 40));
        c.fillEllipse({-28, -104, 8, 8});
        rounded(c, {18, -108, 7, 100}, 1.5, dark);
        rounded(c, {25, -30, 4, 24}, 1, dark);
        rounded(c, {25, -12, 30, 4}, 1, dark);
        rounded(c, {27, -18, 28, 6}, 1, Color::rgb(150, 110, 70));
        rounded(c, {27, -52, 28, 34}, 1.5, Color::rgb(204, 160, 104));
        fill(c, {27, -36, 28, 1.2}, Color::rgb(160, 120, 76));
        fill(c, {39, -52, 4, 16}, Color::rgb(226, 196, 150));
        for (const double x : {-32.0, 6.0}) {
            c.setFillColor(Color::rgb(30, 30, 34));
            c.fillEllipse({x - 11, -22, 22, 22});
            c.setFillColor(Color::rgb(160, 160, 160));
            c.fillEllipse({x - 4.5, -15.5, 9, 9});
        }
    }
}

} // namespace

std::vector<Icon> shopPhotos()
{
    return {
        {"camera/IMG_0001", kPhoto, fireCabinetPhoto},
        {"camera/IMG_0002", kPhoto, endDisplayPhoto},
        {"camera/IMG_0003", kPhoto, entranceStackPhoto},
        {"camera/IMG_0004", kPhoto, cashDeskPhoto},
        {"camera/IMG_0005", kPhoto, warehousePhoto},
    };
}
