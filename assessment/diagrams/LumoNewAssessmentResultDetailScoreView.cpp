/*
 * Lays out a score and a level, each behind its caption, as a single line of four labels.
 * scoreTextsOf first picks the two texts from the model, then the constructor builds the labels
 * from left to right, since each x depends on the measured right edge of the label before it.
 */
#include "assessment/diagrams/LumoNewAssessmentResultDetailScoreView.h"

#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

namespace {

constexpr double kScoreLineFontSize = 13;
constexpr double kScoreLineValueGap = 5;
constexpr double kScoreLineLevelGap = 30;
constexpr graphics::Color kScoreLineCaptionColor = graphics::Color::rgb(153, 153, 153);
constexpr graphics::Color kScoreLineValueColor = graphics::Color::rgb(27, 139, 223);

std::shared_ptr<kit::Label> scoreLineLabel(const std::string& text, double width, graphics::Color color, double x)
{
    auto label = UILabelResize::initResizeLabelWithText(text, width, graphics::Font::system(kScoreLineFontSize), false);
    label->setTextColor(color);
    UIViewFrame::setOrigin(*label, {x, 0});
    return label;
}

} // namespace

LumoNewAssessmentResultDetailScoreView::ScoreTexts LumoNewAssessmentResultDetailScoreView::scoreTextsOf(
    const LumoNewAssessmentModelResultInfo& modelInfo, unsigned long dimensionType)
{
    // Type 1 shows the model's own score and level. For other types the model's score is used as a
    // key: it is compared with each dimension's comMark, and the matching dimension supplies both
    // texts. A score of "B" thus shows the score and level of the dimension marked "B".
    if (dimensionType == 1)
        return {modelInfo.score.str(), modelInfo.levelName.str()};
    ScoreTexts texts;
    // The loop does not stop at a match, so the last of several equal marks wins. Without a match
    // both texts stay empty.
    for (const auto& dimension : modelInfo.comResultInfos) {
        if (dimension && dimension->comMark.str() == modelInfo.score.str())
            texts = {dimension->score.str(), dimension->levelName.str()};
    }
    return texts;
}

LumoNewAssessmentResultDetailScoreView::LumoNewAssessmentResultDetailScoreView(
    const LumoNewAssessmentModelResultInfo& modelInfo, unsigned long dimensionType)
{
    const double screenWidth = kit::Screen::main().size().width;
    const double width = screenWidth / 2;
    setBackgroundColor(graphics::Color::white());
    const ScoreTexts texts = scoreTextsOf(modelInfo, dimensionType);

    scoreCaptionLabel_ = scoreLineLabel("得分:", width / 2, kScoreLineCaptionColor, 0);
    // If the caption ends at 34, the score starts at 39; a score 20 wide then ends at 59 and puts
    // the level caption at 89.
    scoreLabel_ = scoreLineLabel(texts.score, screenWidth, kScoreLineValueColor,
        UIViewFrame::right(*scoreCaptionLabel_) + kScoreLineValueGap);
    levelCaptionLabel_ = scoreLineLabel("等级:", width - UIViewFrame::width(*scoreLabel_), kScoreLineCaptionColor,
        UIViewFrame::right(*scoreLabel_) + kScoreLineLevelGap);
    levelLabel_ = scoreLineLabel(texts.level, screenWidth, kScoreLineValueColor,
        UIViewFrame::right(*levelCaptionLabel_) + kScoreLineValueGap);
    for (const auto& label : {scoreCaptionLabel_, scoreLabel_, levelCaptionLabel_, levelLabel_})
        addSubview(label);
    // The height comes from a caption with fixed text, so it does not hang on the score or level
    // being non-empty. The width stays half the screen however far the labels reach.
    setFrame({0, 0, width, UIViewFrame::height(*levelCaptionLabel_)});
}

std::shared_ptr<LumoNewAssessmentResultDetailScoreView> LumoNewAssessmentResultDetailScoreView::initWithModelInfo(
    const LumoNewAssessmentModelResultInfo& modelInfo, unsigned long dimensionType)
{
    return std::make_shared<LumoNewAssessmentResultDetailScoreView>(modelInfo, dimensionType);
}
