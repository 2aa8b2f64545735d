/*
 * Lays out the report summary in one pass: the constructor calls build, which turns the report's
 * texts, scores and levels into subviews chained downwards by constraints. The static functions
 * hold the arithmetic; the score is first matched to a level index, and that index then picks the
 * bar's colour. The cell's height is worked out apart from the views, from its own copy of the
 * gaps and font sizes, so a gap or font changed in build has to be changed in
 * getCellHeightWithInfo too. The diagram hangs from the cell's bottom edge and therefore depends
 * on that height.
 */
#include "assessment/older/LumoAssessmentResultCell.h"

#include "assessment/diagrams/LumoAssessmentResultReportDiagramView.h"
#include "assessment/older/LumoAssessmentResultReportLevelView.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/session/LoginResultInfo.h"
#include "ui/views/LumoProgressView.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UILabelResize.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Layer.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr graphics::Color kSummaryBackground = graphics::Color::rgb(251, 251, 251);
constexpr graphics::Color kSummaryDarkText = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kSummaryHairline = graphics::Color::rgb(229, 229, 229);
constexpr graphics::Color kSummaryTrack = graphics::Color::rgb(238, 238, 238);
constexpr graphics::Color kSummaryAverageText = graphics::Color::rgb(165, 108, 19);
constexpr double kSummaryBorderWidth = 0.3;
constexpr double kSummaryBoxRadius = 3;
// The level strip and the bar are this much narrower than the screen when first made.
constexpr double kSummaryStripInset = 83;
// The two %@ are filled in order, nickname first and report name second, so greetingText must pass
// them that way round.
constexpr const char* kSummaryGreeting = "%@同学，经过评估以及与参照常模比较，你的%@，在同学们中如下：";
constexpr const char* kSummaryDimensions = "充分的职业准备度意味着能够满足%ld大方面的职业要求，如下图所示：";
// Texts the summary's height is measured with (never shown).
constexpr const char* kSummaryTemplateTitle = "职业准备度评估报告";
constexpr const char* kSummaryTemplateGreeting = "xxx同学，经过评估以及与参照常模比较，你的职业准备度总评估，在同学们中如下：";
constexpr const char* kSummaryTemplateIndex = "指标：";

double summaryScreenWidth() { return kit::Screen::main().size().width; }

// One-line height of a text in the system font of a size.
double summaryLineHeight(const std::string& text, double pointSize)
{
    return graphics::TextMeasurer::boundingSize(text, graphics::Font::system(pointSize), {0, 0}).height;
}

// Height of a text's bounding rectangle in the 12-point font at the sentence width.
double summaryBoxTextHeight(const std::string& text)
{
    // The 40 points are the box's margins of 10 on each side plus the label's insets of 10 on each
    // side: on a screen 375 wide the box is 355 and the text wraps at 335. Changing either inset
    // means changing this width, or the measured line count no longer fits the label.
    return graphics::TextMeasurer::boundingSize(
        text, graphics::Font::system(12), {summaryScreenWidth() - 40, 0}, graphics::LineBreakMode::WordWrap)
        .height;
}

std::shared_ptr<kit::Label> summaryLabel(const std::string& text, double pointSize, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(pointSize));
    label->setTextColor(color);
    label->setText(text);
    return label;
}

// V is the view class of the box: a plain view for the greeting and an image view for the
// dimension sentence. Both get the same border and corners, and clipping keeps their content
// inside the rounded shape.
template <class V>
std::shared_ptr<V> summaryBox()
{
    auto box = std::make_shared<V>();
    box->setBackgroundColor(graphics::Color::white());
    box->layer().setCornerRadius(kSummaryBoxRadius);
    box->setClipsToBounds(true);
    box->layer().setBorderWidth(kSummaryBorderWidth);
    box->layer().setBorderColor(kSummaryHairline);
    return box;
}

// A multi-line 12-point sentence inside a box, 15 from its top and 10 from its sides.
std::shared_ptr<kit::Label> summarySentenceIn(kit::View& box, const std::string& text)
{
    auto label = summaryLabel(text, 12, kSummaryDarkText);
    // Zero lines means no limit. The label's bottom is left free, so the caller has to give the
    // box the text's height plus 30: 15 above the text and 15 below it.
    label->setNumberOfLines(0);
    box.addSubview(label);
    label->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(box).offset(15);
        make.left().equalTo(box).offset(10);
        make.right().equalTo(box).offset(-10);
    });
    return label;
}

} // namespace

LumoAssessmentResultCell::LumoAssessmentResultCell(kit::TableViewCellStyle style, std::string reuseIdentifier,
    const std::shared_ptr<LumoAssessmentResultInfo>& info)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    // A null report is built as a default-made one, so build never has to test for null. The
    // reference is used only during the call; the views keep what they need.
    const LumoAssessmentResultInfo empty;
    build(info ? *info : empty);
}

std::shared_ptr<LumoAssessmentResultCell> LumoAssessmentResultCell::initWithStyle(kit::TableViewCellStyle style,
    std::string reuseIdentifier, const std::shared_ptr<LumoAssessmentResultInfo>& info)
{
    return std::make_shared<LumoAssessmentResultCell>(style, std::move(reuseIdentifier), info);
}

std::string LumoAssessmentResultCell::greetingText(const std::string& nickname, const std::string& reportName)
{
    return LumoLocalizedString::localizedFormat(kSummaryGreeting, {nickname, reportName});
}

std::string LumoAssessmentResultCell::dimensionText(std::size_t dimensions)
{
    return LumoLocalizedString::localizedFormat(kSummaryDimensions, {std::to_string(dimensions)});
}

// Adds up the gaps of build from top to bottom without making a cell. From three dimensions on,
// 290 more is added. In a cell of this height the diagram then starts about 10 below the dimension
// box: 30 + text + 10 + 290 are counted after the score title, and 55 + text + 30 + 220 + 15 are
// used. Below three dimensions, the closing 30 + text + 10 still leaves room for the average
// marker under the bar.
double LumoAssessmentResultCell::getCellHeightWithInfo(const std::shared_ptr<LumoAssessmentResultInfo>& info)
{
    const std::size_t dimensions = info ? info->suitResultInfo.size() : 0;
    double height = summaryLineHeight(kSummaryTemplateTitle, 17) + 20 + 20 + summaryBoxTextHeight(kSummaryTemplateGreeting)
        + 30 + 30 + summaryLineHeight(kSummaryTemplateIndex, 15) + 30 + summaryLineHeight(kSummaryTemplateIndex, 15)
        + 30 + summaryBoxTextHeight(dimensionText(dimensions)) + 10;
    if (dimensions >= kDiagramMinimumDimensions)
        height += kDiagramExtraHeight;
    return height;
}

// Null levels are skipped but still count in the index, so positions keep matching the colour
// table. With ranges 0-59 and 60-79, a score of 60 gives 1 and a score of 85 gives 2, the list's
// size. Where ranges overlap, the earlier level wins.
std::size_t LumoAssessmentResultCell::levelIndexOf(long long score, const LumoAssessmentResultInfo& info)
{
    const auto& levels = info.resultItemInfo;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i] && levels[i]->minScore <= score && score <= levels[i]->maxScore)
            return i;
    return levels.size();
}

// The index may be the one levelIndexOf gives for an unplaced score. On a five-level scale that is
// 5, one past the table, and it takes the last colour.
graphics::Color LumoAssessmentResultCell::levelColorAt(std::size_t index)
{
    return LumoAssessmentResultReportLevelView::colorAt({kLevelColors.begin(), kLevelColors.end()}, index);
}

// The casts keep the fraction: 45 of 60 gives 0.75, where whole-number division would give 0. The
// result is not limited to 1, so 120 of 100 comes out as 1.2.
double LumoAssessmentResultCell::scoreProgress(long long score, long long totalScore)
{
    const double ratio = static_cast<double>(score) / static_cast<double>(totalScore);
    return std::isfinite(ratio) ? ratio : 0;
}

double LumoAssessmentResultCell::averageMarkerOffset(long long avgScore, long long totalScore, double barWidth)
{
    const double ratio = static_cast<double>(avgScore) / static_cast<double>(totalScore);
    // A ratio that is not a number fails every comparison and keeps the first position; an
    // infinite one is above 0.75. Either way nothing but finite lengths comes out.
    if (!(ratio <= 0.75))
        return barWidth * 0.72;
    if (ratio >= 0.1)
        return barWidth * ratio - 30;
    // Of the values that reach this point, only minus infinity is caught: a negative average over
    // a total of 0.
    if (!std::isfinite(ratio))
        return barWidth * 0.72;
    return barWidth * ratio - 10;
}

void LumoAssessmentResultCell::build(const LumoAssessmentResultInfo& info)
{
    setBackgroundColor(kSummaryBackground);
    kit::View& content = *contentView();
    const double screenWidth = summaryScreenWidth();
    // Without a login result the greeting is built with an empty nickname.
    const auto session = LoginResultInfo::sharedLoginResult();
    const std::string greeting = greetingText(session ? session->nickname.str() : std::string(), info.reportName.str());
    const std::string dimensions = dimensionText(info.suitResultInfo.size());
    // Set before the bar is made, because the bar's colour is looked up from this index.
    levelIndex_ = levelIndexOf(info.score, info);

    titleLabel_ = summaryLabel(info.reportName.str(), 17, kSummaryDarkText);
    content.addSubview(titleLabel_);
    titleLabel_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(content).offset(20);
        make.centerX().equalTo(content);
    });

    auto sentenceBox = summaryBox<kit::View>();
    content.addSubview(sentenceBox);
    sentenceBox->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*titleLabel_, kit::LayoutAttribute::Bottom).offset(20);
        make.left().equalTo(content).offset(10);
        make.width().equalTo(screenWidth - 20);
        // Measured from the real greeting, so a long nickname that adds a line makes the box
        // taller and pushes down everything chained below it.
        make.height().equalTo(summaryBoxTextHeight(greeting) + 30);
    });
    sentenceLabel_ = summarySentenceIn(*sentenceBox, greeting);

    auto indexTitle = summaryLabel(LumoLocalizedString::localized("指　标："), 15, kSummaryDarkText);
    content.addSubview(indexTitle);
    indexTitle->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*sentenceBox, kit::LayoutAttribute::Bottom).offset(30);
        make.left().equalTo(content).offset(10);
    });

    // The strip and the bar share this width; a screen 375 wide gives 292. The score label and the
    // average marker are placed from it as well.
    const kit::Size stripSize{screenWidth - kSummaryStripInset, 20};
    levelView_ = LumoAssessmentResultReportLevelView::initWithSize(
        stripSize, {kLevelColors.begin(), kLevelColors.end()}, info.resultItemInfo);
    content.addSubview(levelView_);
    levelView_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*sentenceBox, kit::LayoutAttribute::Bottom).offset(25);
        make.left().equalTo(*indexTitle, kit::LayoutAttribute::Right);
        make.size().equalTo(stripSize);
    });

    auto scoreTitle = summaryLabel(LumoLocalizedString::localized("总    分："), 15, kSummaryDarkText);
    content.addSubview(scoreTitle);
    scoreTitle->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*indexTitle, kit::LayoutAttribute::Bottom).offset(30);
        make.left().equalTo(content).offset(10);
    });

    barWidth_ = stripSize.width;
    // The origin is only a starting value, since the constraints below place the bar. The width is
    // used further down to turn the score and the average into positions.
    progressView_ = std::make_shared<LumoProgressView>(kit::Rect{110, 110, barWidth_, kBarHeight});
    progressView_->setTrackImage(UIImageFillColor::imageWithFillColor(kSummaryTrack));
    progressView_->setProgressImage(UIImageFillColor::imageWithFillColor(levelColorAt(levelIndex_)));
    progressView_->setClipsToBounds(true);
    // Half the bar's height, 7.5, makes its ends round.
    progressView_->layer().setCornerRadius(kBarHeight / 2);
    progressView_->setArceEdge(true);
    progressView_->setProgress(scoreProgress(info.score, info.totalScore));
    content.addSubview(progressView_);
    progressView_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.centerY().equalTo(*scoreTitle);
        make.left().equalTo(*levelView_, kit::LayoutAttribute::Left);
        make.right().equalTo(content).offset(-10);
        make.height().equalTo(kBarHeight);
    });

    scoreLabel_ = UILabelResize::initResizeLabelWithText(
        std::to_string(info.score), 100, graphics::Font::system(14), false);
    scoreLabel_->setTextColor(graphics::Color::white());
    const kit::Size scoreSize = scoreLabel_->frame().size;
    // Reads the progress back from the view, so it has to follow setProgress. The score's right
    // edge stays 7 inside the filled part: at 0.6 of 292 it is 168.2. A low score would put it off
    // the left end, so it never goes below 13.
    const double scoreRight = std::max(barWidth_ * progressView_->progress() - 7, 13.0);
    scoreLabel_->setFrame(
        {scoreRight - scoreSize.width, kBarHeight / 2 - scoreSize.height / 2, scoreSize.width, scoreSize.height});
    // The frame above is in the bar's own coordinates, which is why the label goes into the bar
    // and not into the content.
    progressView_->addSubview(scoreLabel_);

    averageImageView_ = std::make_shared<kit::ImageView>(LumoBundleImage::named("result_average_bg"));
    // Added to the content rather than the bar: the bar clips to its 15 points of height and would
    // cut off a marker hanging below it.
    content.addSubview(averageImageView_);
    const double markerOffset = averageMarkerOffset(info.avgScore, info.totalScore, barWidth_);
    averageImageView_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*progressView_, kit::LayoutAttribute::Bottom).offset(5);
        make.left().equalTo(*progressView_, kit::LayoutAttribute::Left).offset(markerOffset);
        make.size().equalTo(kAverageMarkerSize);
    });
    averageLabel_ = summaryLabel(
        LumoLocalizedString::localizedFormat("全员平均分:%ld", {std::to_string(info.avgScore)}), 11,
        kSummaryAverageText);
    averageLabel_->setTextAlignment(graphics::TextAlignment::Center);
    averageImageView_->addSubview(averageLabel_);
    averageLabel_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.centerX().equalTo(*averageImageView_);
        make.centerY().equalTo(*averageImageView_).offset(5);
    });

    // Returning here leaves dimensionBox_ and diagramView_ null, so users of their getters have to
    // check.
    if (info.suitResultInfo.size() < kDiagramMinimumDimensions)
        return;
    dimensionBox_ = summaryBox<kit::ImageView>();
    content.addSubview(dimensionBox_);
    dimensionBox_->makeConstraints([&](kit::ConstraintMaker& make) {
        // The 55 points clear the average marker, which sits beside this chain and is not part of
        // it: it starts 5 below the bar and is 35 high.
        make.top().equalTo(*scoreTitle, kit::LayoutAttribute::Bottom).offset(55);
        make.left().equalTo(content).offset(10);
        make.width().equalTo(screenWidth - 20);
        make.height().equalTo(summaryBoxTextHeight(dimensions) + 30);
    });
    summarySentenceIn(*dimensionBox_, dimensions);

    const kit::Size diagramSize{screenWidth, kDiagramHeight};
    diagramView_ = LumoAssessmentResultReportDiagramView::initWithSize(diagramSize, info.suitResultInfo);
    content.addSubview(diagramView_);
    diagramView_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.left().equalTo(content);
        // Pinned to the bottom and not to the dimension box, so a cell of another height changes
        // the gap between the two.
        make.bottom().equalTo(content).offset(-15);
        make.size().equalTo(diagramSize);
    });
}
