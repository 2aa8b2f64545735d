/*
 * Draws into bitmap contexts and checks the result by reading single pixels, rows of ink or whole
 * images. Drawing calls take points while pixelAt takes pixels, so at scale 2 a point is doubled
 * before it is looked up. The state set on a context (colours, transform, clip, alpha) affects the
 * calls that follow, which makes their order matter. The text tests compare the top-down view with
 * a flipped, y-up one, and the last test draws a mixed picture and reads it back from a PNG file.
 */
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Framesetter.h"
#include "platform/graphics/Path.h"
#include "platform/graphics/TextLayout.h"
#include "tests/support/AppTest.h"

#include <gmock/gmock.h>

#include <cmath>

using namespace graphics;

namespace {

const Color theme = Color::rgb(21, 139, 224);

// Compares channel by channel, alpha included. Channels run from 0 to 1, so the default tolerance
// of 0.02 is about 5 steps of 255, enough for rounding and blending.
bool near(Color a, Color b, double tolerance = 0.02)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance
        && std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

// Rows of a region (in pixels) that hold any ink.
std::vector<int> inkedRows(const BitmapContext& context, int x0, int x1, int y0, int y1)
{
    std::vector<int> rows;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // The 0.3 threshold passes over faint antialiased edges. One such pixel settles the
            // row, and the break keeps it from being listed twice.
            if (context.pixelAt(x, y).alpha > 0.3) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

TEST(DrawingTest, FillsClipsAndGraphicsState)
{
    BitmapContext context({100, 50}, 2);
    EXPECT_EQ(context.pixelWidth(), 200);
    EXPECT_EQ(context.pixelHeight(), 100);
    EXPECT_EQ(context.pixelAt(0, 0), Color::clear());
    context.setFillColor(theme);
    context.fillRect({0, 0, 100, 50});
    context.clearRect({10, 10, 5, 5});
    EXPECT_TRUE(near(context.pixelAt(2, 2), theme));
    // The cleared square spans points 10 to 15, which is pixels 20 to 30, so pixel 24 is inside
    // it.
    EXPECT_EQ(context.pixelAt(24, 24), Color::clear());
    {
        // The guard puts the state back at the closing brace; the fill colour and transform
        // checked after the block depend on it.
        Context::StateGuard guard(context);
        // Clipping comes before the translation, so the clip starts at x 50 of the untranslated
        // view. Set afterwards, it would start at 60.
        context.clipToRect({50, 0, 50, 50});
        context.translate(10, 0);
        context.setFillColor(Color::white());
        context.fillRect({20, 20, 40, 10}); // lands on x 30 ... 70, clipped at 50
        EXPECT_EQ(context.ctm(), AffineTransform::scale(2, 2).translated(10, 0));
    }
    // Point 45 is inside the moved rectangle but left of the clip, so it keeps the theme colour;
    // point 55 is inside both and turns white.
    EXPECT_TRUE(near(context.pixelAt(2 * 45, 2 * 25), theme));
    EXPECT_TRUE(near(context.pixelAt(2 * 55, 2 * 25), Color::white()));
    EXPECT_EQ(context.fillColor(), theme);
    EXPECT_EQ(context.ctm(), AffineTransform::scale(2, 2));
    // Alpha multiplies everything drawn.
    context.setAlpha(0.5);
    context.setFillColor(Color::black());
    context.fillRect({90, 0, 10, 10});
    // Half black over (21, 139, 224) halves each channel: about (10, 70, 112), still opaque.
    EXPECT_TRUE(near(context.pixelAt(2 * 95, 2 * 5), Color::rgb(10, 70, 112)));
}

TEST(DrawingTest, ArcsRunClockwiseFromTwelveOClock)
{
    BitmapContext context({60, 60});
    context.setStrokeColor(Color::black());
    context.setLineWidth(4);
    // Three quarters of a ring from -π/2, clockwise: through three, six and nine o'clock.
    context.stroke(Path::arc({30, 30}, 20, -M_PI / 2, 0.75 * 2 * M_PI - M_PI / 2, true));
    EXPECT_GT(context.pixelAt(50, 30).alpha, 0.9); // three o'clock
    EXPECT_GT(context.pixelAt(30, 50).alpha, 0.9); // six o'clock
    // This pixel lies about 19 from the centre, within the width of the ring, so it is empty
    // because the arc stops before it.
    EXPECT_EQ(context.pixelAt(16, 16).alpha, 0); // half past ten: not reached
    Path ring = Path::arc({30, 30}, 20, 0, M_PI / 2, false);
    // The arc goes from three o'clock over twelve and nine to six. Closed by its chord it holds
    // (25, 25); the short quarter would hold only a sliver at the lower right.
    EXPECT_TRUE(ring.contains({25, 25})); // counter-clockwise the long way round
    Path rounded = Path::roundedRect({10, 10, 40, 20}, 5);
    EXPECT_EQ(rounded.bounds(), (Rect{10, 10, 40, 20}));
    // The corner's centre is (15, 15); this point is about 6.4 away from it, beyond the radius of
    // 5.
    EXPECT_FALSE(rounded.contains({10.5, 10.5}));
    EXPECT_TRUE(rounded.contains({30, 20}));
    EXPECT_EQ(rounded.transformed(AffineTransform::translation(5, 5)).bounds(), (Rect{15, 15, 40, 20}));
}

TEST(DrawingTest, GradientsAndTransparencyLayers)
{
    BitmapContext context({20, 100});
    Color orange = Color::rgb(246, 114, 74);
    // The last stop sits at 0.8, which is y 80. Halfway there, at y 40, alpha is 0.5, and beyond y
    // 80 the final colour carries on.
    context.drawLinearGradient({{orange.withAlpha(0), orange}, {0, 0.8}}, {0, 0}, {0, 100});
    EXPECT_LT(context.pixelAt(10, 0).alpha, 0.02);
    EXPECT_NEAR(context.pixelAt(10, 40).alpha, 0.5, 0.02);
    EXPECT_GT(context.pixelAt(10, 85).alpha, 0.98);

    BitmapContext layered({40, 20});
    layered.setFillColor(Color::black());
    // Both rectangles go into the layer at full strength and the 0.5 applies when it ends. Drawn
    // one by one at half strength, the shared x 10 to 30 would reach 0.75.
    layered.beginTransparencyLayer(0.5);
    layered.fillRect({0, 0, 30, 20});
    layered.fillRect({10, 0, 30, 20});
    layered.endTransparencyLayer();
    // The overlap is no darker: the layer is laid down once at half strength.
    EXPECT_NEAR(layered.pixelAt(5, 10).alpha, 0.5, 0.01);
    EXPECT_NEAR(layered.pixelAt(20, 10).alpha, 0.5, 0.01);
}

TEST(DrawingTest, ImagesStretchAndKeepTheirCaps)
{
    BitmapContext context({40, 20}, 2);
    context.drawImage(Image::filled(theme), {0, 0, 40, 20});
    EXPECT_TRUE(near(context.pixelAt(0, 0), theme));
    // The last pixel of the 80 x 40 canvas: a stretched single pixel must not fade out towards the
    // edges.
    EXPECT_TRUE(near(context.pixelAt(79, 39), theme));

    // A 10 x 10 point image with 4-point caps: a red border around white.
    BitmapContext source({10, 10});
    source.setFillColor(Color::rgb(255, 0, 0));
    source.fillRect({0, 0, 10, 10});
    source.setFillColor(Color::white());
    source.fillRect({4, 4, 2, 2});
    // Caps of 4 leave the middle 2 x 2 white points to stretch. In the 40 x 20 target white fills
    // x 4 to 36 and y 4 to 16, so x 37 falls in the right cap.
    Image capped = source.makeImage().resizable({4, 4, 4, 4});
    BitmapContext target({40, 20});
    target.drawImage(capped, {0, 0, 40, 20});
    EXPECT_TRUE(near(target.pixelAt(2, 2), Color::rgb(255, 0, 0)));
    EXPECT_TRUE(near(target.pixelAt(20, 10), Color::white()));
    EXPECT_TRUE(near(target.pixelAt(37, 10), Color::rgb(255, 0, 0)));
    // Composition of a theme icon: the colour stretched over the canvas, the icon over it.
    BitmapContext canvas({10, 10}, 2);
    canvas.drawImage(Image::filled(theme), {0, 0, 10, 10});
    // A fully transparent image on top must leave the pixels beneath exactly as they were.
    canvas.drawImage(Image::filled(Color::white().withAlpha(0)), {0, 0, 10, 10});
    EXPECT_TRUE(canvas.makeImage().samePixels(Image::filled(theme, {10, 10}, 2)));
}

TEST(DrawingTest, TextDrawsInTheViewAndInFlippedFrames)
{
    Font font = Font::system(20);
    BitmapContext context({200, 100});
    context.drawText(TextLayout("文字", font), {0, 0});
    std::vector<int> rows = inkedRows(context, 0, 60, 0, 100);
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(rows.front(), 0);
    EXPECT_LE(rows.back(), static_cast<int>(font.lineHeight()));
    // Two full-width characters at size 20 take 40 points, so nothing may be inked from x 45 on.
    EXPECT_EQ(inkedRows(context, 45, 200, 0, 100), std::vector<int>{});

    // The layout engine's way: flip, then draw the frame at its y-up origins. The text ends up
    // at the top of the view, upright (its ink lies mostly above the baseline).
    BitmapContext flipped({200, 100});
    // Translate first, then flip: a point at height y lands at 100 - y. In the other order
    // everything would fall above the canvas.
    flipped.translate(0, 100);
    flipped.scale(1, -1);
    TextFrame frame = Framesetter(AttributedString("文字", {.font = font})).createFrame({}, {0, 0, 200, 100});
    flipped.drawTextFrame(frame);
    std::vector<int> flippedRows = inkedRows(flipped, 0, 60, 0, 100);
    ASSERT_FALSE(flippedRows.empty());
    EXPECT_LE(flippedRows.back(), static_cast<int>(font.lineHeight()));
    EXPECT_TRUE(flipped.makeImage().samePixels(context.makeImage()));

    // Background and underline attributes paint behind and under their run.
    BitmapContext decorated({200, 40});
    AttributedString link("看链接", {.font = font, .foregroundColor = Color::white()});
    // The range covers the second and third characters, so the background starts at x 20, after
    // the first.
    link.addAttributes({.backgroundColor = Color::rgb(204, 211, 236)}, {1, 2});
    decorated.drawText(TextLayout(link), {0, 0});
    EXPECT_EQ(decorated.pixelAt(1, 1).alpha, 0);
    EXPECT_TRUE(near(decorated.pixelAt(21, 1), Color::rgb(204, 211, 236)));
}

TEST(DrawingTest, LinesAdvanceTheTextPosition)
{
    BitmapContext context({200, 40});
    context.translate(0, 40);
    context.scale(1, -1);
    TextLine line = TextLine::create(AttributedString("一二", {.font = Font::system(10)}));
    context.setTextPosition({5, 10});
    context.drawTextLine(line);
    // Two characters of 10 points each move x from 5 to 25; y stays on the baseline.
    EXPECT_EQ(context.textPosition(), (Point{25, 10}));
}

// Adds nothing of its own; AppTest supplies the home() directory the picture is written to.
class SnapshotTest : public testsupport::AppTest { };

TEST_F(SnapshotTest, DrawnPictureSavedAsPng)
{
    BitmapContext context({320, 200}, 2);
    context.setFillColor(Color::white());
    context.fillRect({0, 0, 320, 200});
    context.setFillColor(theme);
    context.fill(Path::roundedRect({10, 10, 100, 40}, 8));
    context.setStrokeColor(Color::rgb(204, 204, 204));
    context.setLineWidth(2);
    context.stroke(Path::arc({160, 30}, 20, -M_PI / 2, 0.75 * 2 * M_PI - M_PI / 2, true));
    context.setStrokeColor(Color::rgb(229, 229, 229));
    context.setLineWidth(0.3);
    context.strokeLine({0, 59.7}, {320, 59.7});
    AttributedString text(
        "学习是一件快乐的事情，Learning is fun!", {.font = Font::system(15), .foregroundColor = Color::white(0.2)});
    text.addAttributes({.font = Font::boldSystem(15), .foregroundColor = Color::rgb(242, 45, 45)}, {0, 2});
    // Unit 11 is the "L" after ten Chinese characters and a full-width comma, and 8 units cover
    // "Learning".
    text.addAttributes({.underlineStyle = underline::single, .underlineColor = Color::rgb(86, 185, 255)}, {11, 8});
    context.drawText(TextLayout(text, {.width = 300}), {10, 70});
    context.drawText("居中", Font::italicSystem(16), Color::black(), {0, 120, 320, 30}, TextAlignment::Center);
    context.drawImage(Image::filled(Color::black(), {20, 20}).tinted(theme), {290, 10, 20, 20});

    std::filesystem::path file = home() / "picture.png";
    ASSERT_TRUE(context.writePng(file));
    Image saved = Image::fromFile(file);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.pixelWidth(), 640);
    EXPECT_TRUE(saved.samePixels(context.makeImage()));
    // Pixel (40, 40) is point (20, 20), inside the rounded rectangle and clear of its corners.
    EXPECT_TRUE(near(saved.pixelAt(40, 40), theme));
    EXPECT_EQ(Image::decode(context.pngData()).pixelHeight(), 400);
}

} // namespace
