// A 2,000-character text with 40 storages (20 inline boxes, 20 links) laid out by the rich-text
// container for a 320-point width, with the rectangles of its storage runs recorded, against the
// framesetter alone on the same attributed text (its height and its frame). The goal: within 2
// times the framesetter baseline.
#include "ui/richtext/LumoDrawStorage.h"
#include "ui/richtext/LumoLinkStorage.h"
#include "ui/richtext/LumoTextContainer.h"

#include "platform/graphics/Framesetter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kWidth = 320;
constexpr int kStorages = 40;
constexpr std::size_t kCharacters = 2000;

std::string sampleText()
{
    const std::string sentence = "学习是一件快乐的事情，每天进步一点点。Learning a little every day adds up. ";
    std::string text;
    while (graphics::AttributedString(text).length() < kCharacters)
        text += sentence;
    graphics::AttributedString cut(text);
    return cut.substringText({0, kCharacters});
}

// Storages spread evenly over the text: draw and link in turn.
std::vector<LumoTextContainer::Storage> makeStorages()
{
    std::vector<LumoTextContainer::Storage> storages;
    const std::size_t step = kCharacters / kStorages;
    for (int i = 0; i < kStorages; ++i) {
        graphics::Range range{i * step + 3, 4};
        if (i % 2 == 0) {
            auto draw = std::make_shared<LumoDrawStorage>();
            draw->setRange(range);
            draw->setSize({24, 18});
            storages.push_back(draw);
        } else {
            storages.push_back(std::make_shared<LumoLinkStorage>(range));
        }
    }
    return storages;
}

std::size_t layOut(LumoTextContainer& container, const std::string& text,
    const std::vector<LumoTextContainer::Storage>& storages)
{
    container.setText(text);
    container.addTextStorageArray(storages);
    container.createTextContainerWithTextWidth(kWidth);
    return container.runRectDictionary().size();
}

void RichTextContainerLayout(benchmark::State& state)
{
    const std::string text = sampleText();
    std::vector<LumoTextContainer::Storage> storages = makeStorages();
    LumoTextContainer container;
    std::size_t runs = 0;
    for (auto _ : state) {
        runs = layOut(container, text, storages);
        benchmark::DoNotOptimize(runs);
    }
    if (runs < static_cast<std::size_t>(kStorages))
        state.SkipWithError("not every storage got a run rectangle");
    state.counters["runs"] = static_cast<double>(runs);
}
BENCHMARK(RichTextContainerLayout)->Unit(benchmark::kMillisecond);

void RichTextFramesetterBaseline(benchmark::State& state)
{
    // The same attributed text as the container lays out, storages applied.
    LumoTextContainer container;
    layOut(container, sampleText(), makeStorages());
    const graphics::AttributedString laidOut = *container.attString();
    for (auto _ : state) {
        graphics::Framesetter framesetter(laidOut);
        graphics::Size size
            = framesetter.suggestFrameSize({}, {kWidth, LumoTextContainer::kUnlimitedHeight});
        graphics::TextFrame frame = framesetter.createFrame({}, {0, 0, kWidth, size.height + 1});
        benchmark::DoNotOptimize(frame.lines().size());
    }
}
BENCHMARK(RichTextFramesetterBaseline)->Unit(benchmark::kMillisecond);

} // namespace
