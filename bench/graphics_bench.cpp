// Text measurement and layout against the frame budget of list screens: the texts of a typical
// list cell, a 2,000-character attributed text, and a plain Pango measurement as the baseline.
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Framesetter.h"
#include "platform/graphics/TextLayout.h"
#include "platform/graphics/TextMeasurer.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <string>

using namespace graphics;

namespace {

// Times four kinds of text work: measuring, laying out through TextLayout, laying out through
// Framesetter, and drawing layouts already made. The three strings here are shared by the
// measuring benchmarks, the Pango baseline and the drawing benchmark, so their results concern the
// same cell. The two long-text benchmarks each call longText once before their loop and then lay
// out the same content by different routes.
const std::string title = "企业安全生产管理培训课程（第三期）";
const std::string summary = "本课程介绍安全生产的基本要求、现场管理方法和常见事故的预防措施，"
                            "帮助员工在日常工作中养成良好的安全习惯。Safety first, every day.";
const std::string date = "2024-05-18 09:30";
// Leaves 16 on each side of a 375 wide cell. The Pango baseline passes 343 as a literal, so it has
// to change along with this.
constexpr double cellWidth = 343;

// Groups the results so that one DoNotOptimize call keeps all three measurements from being
// dropped.
struct CellSizes {
    Size title, summary, date;
};

CellSizes measureCell()
{
    // The title may take one line and the summary two. The date is never wrapped: its width is
    // measured as a single line and its height is taken from the font.
    return {TextMeasurer::boundingSize(title, Font::boldSystem(16), {cellWidth, 0}, LineBreakMode::TruncateTail, 1),
        TextMeasurer::boundingSize(summary, Font::system(14), {cellWidth, 0}, LineBreakMode::TruncateTail, 2),
        {TextMeasurer::lineWidth(date, Font::system(12)), Font::system(12).lineHeight()}};
}

void ListCellTexts(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(measureCell());
}
BENCHMARK(ListCellTexts);

// Baseline: the same three texts measured by a bare Pango layout (no attributed string, no
// truncation, no line data kept).
void ListCellTextsPangoBaseline(benchmark::State& state)
{
    // The font map and context outlive the loop, so fonts loaded by the first measurements are
    // reused later; the layout and the font description are made afresh on each call.
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(map);
    auto measure = [&](const std::string& text, double size, bool bold, int width) {
        PangoLayout* layout = pango_layout_new(context);
        PangoFontDescription* d = pango_font_description_from_string("WenQuanYi Micro Hei");
        // An absolute size is in device units rather than points, so no resolution scaling
        // applies. Pango counts in 1/1024 units: 16 becomes 16384.
        pango_font_description_set_absolute_size(d, size * PANGO_SCALE);
        if (bold)
            pango_font_description_set_weight(d, PANGO_WEIGHT_BOLD);
        pango_layout_set_font_description(layout, d);
        pango_layout_set_width(layout, width * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
        PangoRectangle logical;
        // Pango lays text out lazily; asking for the extents is what makes the work happen.
        pango_layout_get_extents(layout, nullptr, &logical);
        pango_font_description_free(d);
        g_object_unref(layout);
        return logical.height;
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(measure(title, 16, true, 343));
        benchmark::DoNotOptimize(measure(summary, 14, false, 343));
        benchmark::DoNotOptimize(measure(date, 12, false, -1));
    }
    g_object_unref(context);
    g_object_unref(map);
}
BENCHMARK(ListCellTextsPangoBaseline);

// 2,000 characters of mixed Chinese and Latin text with bold titles, coloured links carrying
// a custom key, underlines and an inline picture every 200 characters.
AttributedString longText()
{
    const std::string piece = "学习是一件快乐的事情，我们每天都要认真学习新的知识。Learning never stops. ";
    AttributedString s;
    while (s.length() < 2000)
        s.append(piece, {.font = Font::system(15), .foregroundColor = Color::rgb(51, 51, 51)});
    // Whole pieces overshoot the target, so the tail is cut to exactly 2,000 before the fixed
    // ranges below are applied.
    s.deleteCharacters({2000, s.length() - 2000});
    auto link = std::make_shared<int>(0);
    // Twenty rounds, at 0 to 1900: the last bold range starts at 1900 and the last link ends at
    // 1926, inside the text. All links share one object as their value.
    for (std::size_t at = 0; at + 40 < 2000; at += 100) {
        s.addAttributes({.font = Font::boldSystem(15)}, {at, 8});
        s.addAttributes({.foregroundColor = Color::rgb(0, 91, 255), .underlineStyle = underline::single}, {at + 20, 6});
        s.addAttribute("LumoTextRunAttributedName", link, {at + 20, 6});
    }
    double L = Font::system(15).lineHeight();
    for (std::size_t at = 150; at < 2000; at += 200) {
        s.replaceCharacters({at, 1}, "\uFFFC");
        // The first two numbers add up to L: a line height of 20 gives 16 and 4, with 20 as the
        // third.
        s.addAttributes({.runDelegate = RunDelegate::fixed(L / 1.25, L / 1.25 * 0.25, L)}, {at, 1});
    }
    return s;
}

void LayoutLongAttributedText(benchmark::State& state)
{
    AttributedString s = longText();
    for (auto _ : state)
        benchmark::DoNotOptimize(TextLayout(s, {.width = cellWidth}).size());
    // Items are characters, so the report shows characters laid out per second.
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(LayoutLongAttributedText)->Unit(benchmark::kMicrosecond);

void FramesetterLongAttributedText(benchmark::State& state)
{
    AttributedString s = longText();
    for (auto _ : state) {
        Framesetter framesetter(s);
        // The huge height sets no practical limit, so the suggested size covers the whole text;
        // its height then bounds the frame.
        Size size = framesetter.suggestFrameSize({}, {cellWidth, 3.4028234663852886e38});
        benchmark::DoNotOptimize(framesetter.createFrame({}, {0, 0, cellWidth, size.height}).lines().size());
    }
}
BENCHMARK(FramesetterLongAttributedText)->Unit(benchmark::kMicrosecond);

void DrawListCell(benchmark::State& state)
{
    BitmapContext context({375, 90}, 2);
    // The layouts are made before the loop, so only the fill and the drawing are timed.
    TextLayout titleLayout(
        title, Font::boldSystem(16), {.width = cellWidth, .maxLines = 1, .lineBreakMode = LineBreakMode::TruncateTail});
    TextLayout summaryLayout(summary, Font::system(14),
        {.width = cellWidth, .maxLines = 2, .lineBreakMode = LineBreakMode::TruncateTail}, Color::rgb(153, 153, 153));
    TextLayout dateLayout(date, Font::system(12));
    for (auto _ : state) {
        context.setFillColor(Color::white());
        // Covers the full cell, so each iteration draws on a clean background instead of over the
        // previous texts.
        context.fillRect({0, 0, 375, 90});
        context.drawText(titleLayout, {16, 10});
        context.drawText(summaryLayout, {16, 32});
        context.drawText(dateLayout, {16, 70});
    }
}
BENCHMARK(DrawListCell)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
