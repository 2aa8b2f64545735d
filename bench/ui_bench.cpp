// The interface kit's text helpers against the platform doing the same work directly:
// - 1,000 self-sizing labels of list texts against the same 1,000 measurements through the text
//   measurer (goal: within 1.5 times the baseline);
// - the letter sections of 2,000 nicknames against transliterating them and sorting them in
//   the device's collation (goal: within 1.5 times the baseline).
#include "ui/data/LumoPinYinSort.h"
#include "ui/views/UILabelResize.h"

#include "app/session/LumoCreatorInfo.h"

#include "platform/foundation/text/Collator.h"
#include "platform/foundation/text/Transliterator.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Label.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kWidth = 280;

// Deterministic texts of a list screen: titles, names and one- to four-line summaries, Chinese
// and Latin mixed.
std::vector<std::string> listTexts()
{
    const std::array<const char*, 6> pieces{"企业安全生产管理培训课程", "Safety first, every day. ", "第三期",
        "本课程介绍安全生产的基本要求、现场管理方法和常见事故的预防措施，", "2024-05-18 09:30 ",
        "帮助员工在日常工作中养成良好的安全习惯。"};
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < 1000; ++i) {
        std::string text = std::to_string(i) + " ";
        for (std::size_t k = 0; k <= i % 5; ++k)
            text += pieces[(i + k * 7) % pieces.size()];
        texts.push_back(std::move(text));
    }
    return texts;
}

std::vector<std::string> nickNames()
{
    const std::array<const char*, 16> surnames{
        "张", "王", "李", "赵", "刘", "陈", "杨", "黄", "周", "吴", "徐", "孙", "马", "朱", "胡", "郭"};
    const std::array<const char*, 12> givenNames{
        "伟", "芳", "娜", "敏", "静", "丽强", "磊", "军", "洋", "勇", "艳", "杰明"};
    const std::array<const char*, 8> latin{"alice", "Bob", "Chen Li", "david", "Emma", "frank", "Grace", "Henry"};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < 2000; ++i) {
        if (i % 10 == 3)
            names.push_back(std::string(latin[i % latin.size()]) + std::to_string(i));
        else if (i % 50 == 7)
            names.push_back(std::to_string(i) + "号");
        else
            names.push_back(std::string(surnames[i % surnames.size()]) + givenNames[(i / 3) % givenNames.size()]
                + givenNames[(i / 7) % givenNames.size()]);
    }
    return names;
}

void SelfSizingLabels(benchmark::State& state)
{
    const auto texts = listTexts();
    const auto font = graphics::Font::system(15);
    for (auto _ : state)
        for (const auto& text : texts) {
            auto label = UILabelResize::initResizeLabelWithText(text, kWidth, font, false);
            benchmark::DoNotOptimize(label->frame());
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts.size()));
}
BENCHMARK(SelfSizingLabels)->Unit(benchmark::kMillisecond);

// Baseline: the same texts measured by the text measurer alone.
void SelfSizingLabelsMeasurerBaseline(benchmark::State& state)
{
    const auto texts = listTexts();
    const auto font = graphics::Font::system(15);
    for (auto _ : state)
        for (const auto& text : texts)
            benchmark::DoNotOptimize(
                graphics::TextMeasurer::boundingSize(text, font, {kWidth, UILabelResize::kUnboundedHeight}));
    state.SetItemsProcessed(state.iterations() * static_cast<long>(texts.size()));
}
BENCHMARK(SelfSizingLabelsMeasurerBaseline)->Unit(benchmark::kMillisecond);

void PinYinSections(benchmark::State& state)
{
    std::vector<std::shared_ptr<LumoCreatorInfo>> people;
    for (const auto& name : nickNames()) {
        people.push_back(std::make_shared<LumoCreatorInfo>());
        people.back()->nickName = name;
    }
    for (auto _ : state)
        LumoPinYinSort::getInfos(people, [](const auto& sections, const auto& keys) {
            benchmark::DoNotOptimize(sections.size() + keys.size());
        });
    state.SetItemsProcessed(state.iterations() * static_cast<long>(people.size()));
}
BENCHMARK(PinYinSections)->Unit(benchmark::kMillisecond);

// Baseline: every nickname transliterated as the sections read it, and all of them sorted in
// the device's collation, with no sections.
void PinYinTransliterateAndCollateBaseline(benchmark::State& state)
{
    const auto names = nickNames();
    const auto& collator = foundation::Collator::device();
    for (auto _ : state) {
        std::vector<std::string> latin;
        latin.reserve(names.size());
        for (const auto& name : names)
            latin.push_back(foundation::Transliterator::stripDiacritics(foundation::Transliterator::toLatin(name)));
        std::vector<std::string> sorted = names;
        std::stable_sort(sorted.begin(), sorted.end(), [&](const auto& a, const auto& b) { return collator.less(a, b); });
        benchmark::DoNotOptimize(latin.data());
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(names.size()));
}
BENCHMARK(PinYinTransliterateAndCollateBaseline)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
