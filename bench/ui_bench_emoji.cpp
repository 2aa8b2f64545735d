// An emoji label of 300 characters holding 30 emoticon codes: the text set (codes replaced and
// the height measured), its size asked for and the label drawn, against a plain label given
// the same text, sized to it and drawn. The ratio of the two is the cost of the codes.
#include "ui/richtext/LumoEmojiLabel.h"
#include "ui/views/UILabelResize.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Label.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr double kWidth = 300;
constexpr const char* kCodes[] = {"[微笑]", "[大笑]", "[难过]", "[生气]", "[惊讶]", "[眨眼]", "[爱心]", "[赞]"};

// 30 pieces of six characters and a code: 300 characters when every code has four.
std::string commentText()
{
    std::string text;
    for (int i = 0; i < 30; ++i) {
        text += i % 2 ? "今天学到很多" : "good!!";
        text += kCodes[i % 7]; // the four-character codes
    }
    return text;
}

void EmojiLabelSetMeasuredAndDrawn(benchmark::State& state)
{
    const std::string text = commentText();
    LumoEmojiLabel::emojiDictionary();
    auto label = std::make_shared<LumoEmojiLabel>(kit::Rect{0, 0, kWidth, 10});
    label->setEmojiText(text);
    graphics::BitmapContext context({kWidth, label->frame().height()}, 2);
    for (auto _ : state) {
        label->setEmojiText(text);
        benchmark::DoNotOptimize(label->sizeThatFits({kWidth, 0}));
        label->drawRect(context, label->bounds());
    }
    state.counters["codes"] = 30;
}
BENCHMARK(EmojiLabelSetMeasuredAndDrawn)->Unit(benchmark::kMicrosecond);

void PlainLabelBaseline(benchmark::State& state)
{
    const std::string text = commentText();
    auto label = std::make_shared<kit::Label>();
    UILabelResize::initResizeLabelWithText(*label, text, kWidth, graphics::Font::system(14));
    graphics::BitmapContext context({kWidth, label->frame().height()}, 2);
    for (auto _ : state) {
        UILabelResize::initResizeLabelWithText(*label, text, kWidth, graphics::Font::system(14));
        benchmark::DoNotOptimize(label->sizeThatFits({kWidth, 0}));
        label->drawRect(context, label->bounds());
    }
}
BENCHMARK(PlainLabelBaseline)->Unit(benchmark::kMicrosecond);

} // namespace
