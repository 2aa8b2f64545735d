/*
 * Builds a table cell with a title, a line chart of courses per day and a closing band. The
 * constructor does all the work from top to bottom, with the chart taking the height left between
 * title and band. daysFrom turns the JSON list into chart entries beforehand.
 */
#include "personal/study/RecentStudyCell.h"

#include "personal/study/StudyStatisticsCell.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/data/LumoSandglass.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Screen.h"

#include <algorithm>

namespace {

constexpr double kRecentMargin = 16;
constexpr double kRecentTitleTop = 16;
constexpr double kRecentChartGap = 10;
constexpr double kRecentBandHeight = 8;

} // namespace

// Skipped entries leave no gap, so a day's index in the result can be lower than its index in the
// list.
std::vector<LumoStudyLineChartView::Entry> RecentStudyCell::daysFrom(const foundation::Json& infos)
{
    std::vector<LumoStudyLineChartView::Entry> days;
    for (const foundation::Json& entry : foundation::JsonReader(infos).arrayValue()) {
        const foundation::JsonReader info(entry);
        if (!info.isDictionary())
            continue;
        const auto date = info["date"];
        // Without a date the day has no title rather than the first of January 1970.
        std::string title = date.isNothing() ? std::string() : LumoSandglass::dataWithTimestamp(date.value(), kDateFormat);
        days.push_back({std::move(title), info["courseNum"].integerValue()});
    }
    return days;
}

RecentStudyCell::RecentStudyCell(const foundation::Json& infos)
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const double width = kit::Screen::main().size().width;
    setFrame({0, 0, width, kHeight});
    kit::View& content = *contentView();

    titleLabel_ = UILabelResize::initResizeLabelWithText(LumoLocalizedString::localized("最近课程学习情况"),
        width - 2 * kRecentMargin, graphics::Font::system(15), false);
    titleLabel_->setTextColor(StudyStatisticsCell::kTextColor);
    UIViewFrame::setOrigin(*titleLabel_, {kRecentMargin, kRecentTitleTop});
    content.addSubview(titleLabel_);

    // With a title 18 high the chart starts at 16 + 18 + 10 = 44. The band starts at 280 - 8 =
    // 272, and the chart gets 272 - 10 - 44 = 218.
    const double chartTop = UIViewFrame::bottom(*titleLabel_) + kRecentChartGap;
    const double bandTop = kHeight - kRecentBandHeight;
    chartView_ = std::make_shared<LumoStudyLineChartView>(
        kit::Rect{0, chartTop, width, std::max(0.0, bandTop - kRecentChartGap - chartTop)}, daysFrom(infos));
    content.addSubview(chartView_);

    bandView_ = LumoLineView::initWithSize({width, kRecentBandHeight}, StudyStatisticsCell::kBandColor);
    UIViewFrame::setOrigin(*bandView_, {0, bandTop});
    content.addSubview(bandView_);
}
