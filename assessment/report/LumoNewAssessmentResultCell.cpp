/*
 * Builds the report's summary row in one of two layouts, chosen by `comType`. Kind 1 stacks a
 * greeting, a level row, a score bar and a comparison sentence; other kinds show a title with the
 * score and an optional description. Each layout runs down the row with a vertical position that
 * depends on the measured height of the labels above, and finishes by storing `cellHeight_`. The
 * factory sizes the cell only after that. Members belonging to the layout that was not chosen stay
 * null.
 */
#include "assessment/report/LumoNewAssessmentResultCell.h"

#include "assessment/diagrams/LumoNewAssessmentLevelView.h"
#include "assessment/report/LumoNewAssessmentReportTitleBar.h"

#include "app/session/LoginResultInfo.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoProgressView.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UILabelResize.h"

#include "platform/foundation/text/Conversions.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"
#include "platform/kit/Layer.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr double kResultCellBarHeight = 15;

// Cuts positions to whole points; the fraction is dropped, not rounded, so 58.9 becomes 58.
double resultCellWhole(double value) { return std::trunc(value); }

std::shared_ptr<kit::Label> resultCellLabel(const std::string& text, double width, double pointSize,
    graphics::Color color = LumoKitStyle::kTitleTextColor)
{
    auto label = UILabelResize::initResizeLabelWithText(text, width, graphics::Font::system(pointSize), false);
    label->setTextColor(color);
    return label;
}

// Moves a view that already has its measured size; only the origin changes.
void resultCellPlace(kit::View& view, double x, double y)
{
    view.setFrame({{x, y}, view.frame().size});
}

} // namespace

LumoNewAssessmentResultCell::LumoNewAssessmentResultCell()
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(graphics::Color::white());
}

std::shared_ptr<LumoNewAssessmentResultCell> LumoNewAssessmentResultCell::initWithResultInfo(
    const std::shared_ptr<LumoNewAssessmentResultInfo>& resultInfo)
{
    auto cell = std::make_shared<LumoNewAssessmentResultCell>();
    // Stands in for a null record, so the layout methods can take a reference and need no null
    // checks of their own.
    const LumoNewAssessmentResultInfo empty;
    const LumoNewAssessmentResultInfo& info = resultInfo ? *resultInfo : empty;
    if (info.comType == 1)
        cell->layOutLevels(info);
    else
        cell->layOutScore(info);
    // Has to follow the layout call, which is what sets `cellHeight_`.
    cell->setFrame({0, 0, kit::Screen::main().size().width, cell->cellHeight_});
    return cell;
}

double LumoNewAssessmentResultCell::progressOf(double score, double fullMark)
{
    // A zero full mark would make the quotient infinite or undefined: it counts as full for a
    // score of 0 or more.
    if (fullMark == 0)
        return score >= 0 ? 1 : 0;
    // The division is done in single precision and not limited to 0..1: 45 of 60 gives 0.75, 75 of
    // 60 gives 1.25, and a negative score gives a negative value.
    return static_cast<double>(static_cast<float>(score) / static_cast<float>(fullMark));
}

void LumoNewAssessmentResultCell::layOutLevels(const LumoNewAssessmentResultInfo& info)
{
    const double width = kit::Screen::main().size().width;
    // Top of the level row. It stays 20 without a greeting; a greeting 18 high moves it to 58,
    // which is 20 above the text, the text itself and 20 below.
    double y1 = 20;
    if (!info.levelDesc.empty()) {
        const std::string username = LoginResultInfo::sharedLoginResult()->username.str();
        greetingLabel_ = resultCellLabel(username + "同学, " + info.levelDesc.str(), width - 10, 15);
        const kit::Size size = greetingLabel_->frame().size;
        greetingLabel_->setFrame({(width - size.width) / 2, 20, size.width, size.height});
        contentView()->addSubview(greetingLabel_);
        y1 = resultCellWhole(size.height + 40);
    }

    auto levelTitle = resultCellLabel("指   标：", width, 15);
    resultCellPlace(*levelTitle, 10, y1);
    contentView()->addSubview(levelTitle);
    const double levelLeft = levelTitle->frame().maxX();
    // The title starts at x 10 and the view begins where it ends, so taking off the title's width
    // and 20 leaves a margin of 10 on the right. On a screen 375 wide with a title 60 wide, the
    // view runs from 70 to 365.
    levelView_ = LumoNewAssessmentLevelView::initWithSize(
        {width - levelTitle->frame().width() - 20, 20}, info.levelItems);
    levelView_->setFrame({{levelLeft, y1}, levelView_->frame().size});
    contentView()->addSubview(levelView_);

    const double y2 = resultCellWhole(y1 + 40);
    auto scoreTitle = resultCellLabel("总   分：", width, 15);
    resultCellPlace(*scoreTitle, 10, y2);
    contentView()->addSubview(scoreTitle);

    const double barWidth = width - scoreTitle->frame().width() - 20;
    const double barLeft = scoreTitle->frame().maxX();
    // Same horizontal sum as the level view, but the bar is centred on the title's middle instead
    // of sharing its top.
    progressView_ = std::make_shared<LumoProgressView>(kit::Rect{
        barLeft, scoreTitle->frame().midY() - kResultCellBarHeight / 2, barWidth, kResultCellBarHeight});
    progressView_->setTrackImage(UIImageFillColor::imageWithFillColor(graphics::Color::rgb(238, 238, 238)));
    progressView_->setProgressImage(UIImageFillColor::imageWithFillColor(graphics::Color::rgb(8, 199, 130)));
    progressView_->layer().setCornerRadius(kResultCellBarHeight / 2);
    progressView_->setClipsToBounds(true);
    progressView_->setArceEdge(true);
    // The full mark is derived from the level items, while the score is parsed from the same text
    // that the label below displays.
    progressView_->setProgress(progressOf(foundation::doubleValueOf(info.score.str()),
        LumoNewAssessmentLevelItemInfo::fullMarkOf(info.levelItems)));
    contentView()->addSubview(progressView_);

    scoreLabel_ = resultCellLabel(info.score.str(), 100, 14, graphics::Color::white());
    const kit::Size scoreSize = scoreLabel_->frame().size;
    // White inside the filled part with its right edge 7 points before the fill's end, as the
    // older report places its score; a fill too short to hold it puts it on the pale track just
    // after the fill, in dark grey. (With its left edge there, white text would stand on the
    // pale track.)
    const double fillEnd = barWidth * progressView_->progress();
    // The fill's end uses the progress read back from the bar, not the raw quotient, because the
    // bar clamps it. With a bar of 295 at 0.5 and a label 20 wide, the fill ends at 147.5 and the
    // label starts at 120.5.
    double scoreLeft = fillEnd - 7 - scoreSize.width;
    if (scoreLeft < 0) {
        // At progress 0.05 the same bar fills 14.75, the first position would be -12.25, and the
        // label goes to 21.75 instead. The minimum stops a wide label from running past the bar's
        // right end.
        scoreLeft = std::min(fillEnd + 7, barWidth - scoreSize.width);
        scoreLabel_->setTextColor(LumoKitStyle::kTitleTextColor);
    }
    // The coordinates are relative to the bar, since the label is its subview; that is why
    // `barLeft` does not appear.
    scoreLabel_->setFrame({scoreLeft, (kResultCellBarHeight - scoreSize.height) / 2, scoreSize.width, scoreSize.height});
    progressView_->addSubview(scoreLabel_);

    const double y3 = resultCellWhole(y2 + kResultCellBarHeight + 10);
    averageLabel_ = resultCellLabel(
        "你的得分结果为" + info.score.str() + ", 全体平均值为" + info.avgScore.str(), width, 13);
    resultCellPlace(*averageLabel_, barLeft, y3);
    contentView()->addSubview(averageLabel_);
    cellHeight_ = resultCellWhole(y3 + averageLabel_->frame().height()) + 20;
}

void LumoNewAssessmentResultCell::layOutScore(const LumoNewAssessmentResultInfo& info)
{
    const double width = kit::Screen::main().size().width;
    titleLabel_ = LumoNewAssessmentReportTitleBar::addTo(
        *contentView(), "你的测评结果为:  " + info.score.str(), width - 7.5);
    // Running bottom of the content. A title 18 high gives 38; without a description the row is
    // then 58 high. A description 36 high starts at 58 and ends at 94, which makes the row 114
    // high.
    double c = titleLabel_->frame().height() + 20;
    if (!info.levelDesc.empty()) {
        levelDescLabel_ = resultCellLabel(info.levelDesc.str(), width - 20, 15);
        const double top = resultCellWhole(c + 20);
        resultCellPlace(*levelDescLabel_, 10, top);
        contentView()->addSubview(levelDescLabel_);
        c = top + levelDescLabel_->frame().height();
    }
    cellHeight_ = resultCellWhole(c) + 20;
}
