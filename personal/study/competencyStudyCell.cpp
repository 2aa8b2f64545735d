/*
 * Lays out the competency chart card and turns the server's list into the pairs of values that the
 * chart draws. The constructor works from the title outwards: its measured height fixes the middle
 * line of the legend and the top of the chart, while the band is fixed from the card's bottom. The
 * chart gets the space left between them. modulesFrom is static and touches no view, so the list
 * can be converted without a cell.
 */
#include "personal/study/competencyStudyCell.h"

#include "personal/study/StudyStatisticsCell.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr double kCompetencyMargin = 16;
constexpr double kCompetencyTitleTop = 16;
constexpr double kCompetencyChartGap = 10;
constexpr double kCompetencyBandHeight = 8;
constexpr double kCompetencyLegendSwatch = 10;
constexpr double kCompetencyLegendGap = 4;
constexpr double kCompetencyLegendSpacing = 12;
constexpr graphics::Color kCompetencyLegendColor = graphics::Color::rgb(102, 102, 102);

std::shared_ptr<kit::Label> legendLabel(const std::string& text, double width)
{
    auto label = UILabelResize::initResizeLabelWithText(text, width, graphics::Font::system(12), false);
    label->setTextColor(kCompetencyLegendColor);
    return label;
}

} // namespace

// Keeps the order of the list, which becomes the order of the bars. Each pair is the name, the
// total and then the studied part; swapping the two numbers would still compile but exchange the
// bars.
std::vector<LumoStudyBarChartView::Pair> competencyStudyCell::modulesFrom(const foundation::Json& infos)
{
    std::vector<LumoStudyBarChartView::Pair> modules;
    for (const foundation::Json& entry : foundation::JsonReader(infos).arrayValue()) {
        const foundation::JsonReader info(entry);
        if (!info.isDictionary())
            continue;
        modules.push_back({info["competencyName"].stringValue(), info["competencyCourseNum"].integerValue(),
            info["studiedCourseNum"].integerValue()});
    }
    return modules;
}

competencyStudyCell::competencyStudyCell(const foundation::Json& infos)
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const double width = kit::Screen::main().size().width;
    setFrame({0, 0, width, kHeight});
    kit::View& content = *contentView();

    titleLabel_ = UILabelResize::initResizeLabelWithText(LumoLocalizedString::localized("能力模块已学情况"),
        width / 2, graphics::Font::system(15), false);
    titleLabel_->setTextColor(StudyStatisticsCell::kTextColor);
    UIViewFrame::setOrigin(*titleLabel_, {kCompetencyMargin, kCompetencyTitleTop});
    content.addSubview(titleLabel_);

    // The legend stands at the right end of the title's line: a swatch and its text per series.
    const double legendWidth = width / 2 - kCompetencyMargin;
    totalLegendLabel_ = legendLabel(LumoLocalizedString::localized("总课程"), legendWidth / 2);
    studiedLegendLabel_ = legendLabel(LumoLocalizedString::localized("已学课程"), legendWidth / 2);
    // The legend is centred on the title, not aligned to its top. A title 18 high gives 16 + 9 =
    // 25.
    const double middle = kCompetencyTitleTop + UIViewFrame::height(*titleLabel_) / 2;
    double right = width - kCompetencyMargin;
    // Listed from right to left, since the loop places the last entry of the legend first. The
    // colours come from the chart view, so the swatches match its bars.
    const std::pair<std::shared_ptr<kit::Label>, graphics::Color> legend[] = {
        {studiedLegendLabel_, LumoStudyBarChartView::kPartColor},
        {totalLegendLabel_, LumoStudyBarChartView::kTotalColor},
    };
    // Each turn moves right to the free edge left of what it placed. On a width of 375 it starts
    // at 359; a label 48 wide begins at 311, its swatch at 311 - 4 - 10 = 297, and the next label
    // ends at 297 - 12 = 285.
    for (const auto& [label, color] : legend) {
        // The anchor {1, 0.5} pins the label's right edge, so longer translations grow to the left
        // and keep the margin.
        UIViewFrame::setPosition(*label, {right, middle}, {1, 0.5});
        content.addSubview(label);
        const double swatchLeft = UIViewFrame::x(*label) - kCompetencyLegendGap - kCompetencyLegendSwatch;
        auto swatch = std::make_shared<kit::View>(kit::Rect{
            swatchLeft, middle - kCompetencyLegendSwatch / 2, kCompetencyLegendSwatch, kCompetencyLegendSwatch});
        swatch->setBackgroundColor(color);
        content.addSubview(swatch);
        right = swatchLeft - kCompetencyLegendSpacing;
    }

    const double chartTop = UIViewFrame::bottom(*titleLabel_) + kCompetencyChartGap;
    const double bandTop = kHeight - kCompetencyBandHeight;
    // With a title 18 high the chart starts at 16 + 18 + 10 = 44, the band at 371.2 - 8 = 363.2,
    // and the chart is 363.2 - 10 - 44 = 309.2 high. The max keeps the height from going negative
    // if the title is very tall.
    chartView_ = std::make_shared<LumoStudyBarChartView>(
        kit::Rect{0, chartTop, width, std::max(0.0, bandTop - kCompetencyChartGap - chartTop)}, modulesFrom(infos));
    content.addSubview(chartView_);

    bandView_ = LumoLineView::initWithSize({width, kCompetencyBandHeight}, StudyStatisticsCell::kBandColor);
    // Placed from kHeight and not from the chart's bottom, so the card ends exactly at the height
    // that cellHeight() reports.
    UIViewFrame::setOrigin(*bandView_, {0, bandTop});
    content.addSubview(bandView_);
}
