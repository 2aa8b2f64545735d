/*
 * Builds one histogram bar entirely in the constructor, from top to bottom, each step using the
 * measured result of the one before. The title's height decides where the track starts, the track
 * holds the fill, and the frame ends at the track's lower edge. No method changes the score
 * afterwards, so a different score needs a new view.
 */
#include "assessment/diagrams/LumoNewAssessmentHistogramProgressView.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kProgressTitleTop = 18;
constexpr double kProgressTitleInset = 7.5;
constexpr double kProgressTitleGap = 5;
constexpr double kProgressTrackBorder = 0.5;
constexpr double kProgressTitleFontSize = 12;

} // namespace

LumoNewAssessmentHistogramProgressView::LumoNewAssessmentHistogramProgressView(
    double score, double maxScore, const std::string& title, long direction)
{
    const double width = kit::Screen::main().size().width / 2 - 11;
    const graphics::Color theme = LumoKitStyle::themeColor();

    titleLabel_ = UILabelResize::initResizeLabelWithText(
        title, width, graphics::Font::system(kProgressTitleFontSize), false);
    const double titleWidth = UIViewFrame::width(*titleLabel_);
    const double titleHeight = UIViewFrame::height(*titleLabel_);
    // Any direction other than 1 is laid out like 0. With a width of 176.5 and a title 60 wide,
    // the title then starts at 176.5 - 60 - 7.5 = 109.
    const double titleX = direction == 1 ? kProgressTitleInset : width - titleWidth - kProgressTitleInset;
    UIViewFrame::setOrigin(*titleLabel_, {titleX, kProgressTitleTop});
    addSubview(titleLabel_);

    // The fraction is dropped: a title 14.5 high gives 37.5, so the track starts at 37 and the
    // view becomes 62 high.
    const double trackTop = std::trunc(titleHeight + kProgressTitleGap + kProgressTitleTop);
    trackView_ = std::make_shared<kit::View>(kit::Rect{0, trackTop, width, kTrackHeight});
    trackView_->setClipsToBounds(true);
    trackView_->layer().setBorderWidth(kProgressTrackBorder);
    trackView_->layer().setBorderColor(theme);
    addSubview(trackView_);

    const double fillWidth = static_cast<float>(fillRatio(score, maxScore) * width);
    // The fill's x is relative to the track. Half of a 176.5 track is 88.25, starting at 88.25 for
    // direction 0 and at 0 for direction 1.
    const double fillX = direction == 1 ? 0 : width - fillWidth;
    fillView_ = std::make_shared<kit::View>(kit::Rect{fillX, 0, fillWidth, kTrackHeight});
    fillView_->setBackgroundColor(theme);
    trackView_->addSubview(fillView_);

    setFrame({0, 0, width, std::trunc(trackTop + kTrackHeight)});
}

std::shared_ptr<LumoNewAssessmentHistogramProgressView> LumoNewAssessmentHistogramProgressView::initWithScore(
    double score, double maxScore, const std::string& title, long direction)
{
    return std::make_shared<LumoNewAssessmentHistogramProgressView>(score, maxScore, title, direction);
}

double LumoNewAssessmentHistogramProgressView::fillRatio(double score, double maxScore)
{
    if (maxScore == 0)
        return score >= 0 ? 1.0 : 0.0;
    const double ratio = score / maxScore;
    // NaN needs its own test: it is not <= 0, and std::min(NaN, 1.0) would return NaN as the
    // fill's share.
    if (std::isnan(ratio) || ratio <= 0)
        return 0;
    return std::min(ratio, 1.0);
}
