/*
 * Builds a choice question as a stack of frames worked out from top to bottom: the stem, the
 * header sized from it, the badge, the option group, and last the container that takes the total
 * height. The factory stores the mode and then runs the layout, which gets from
 * createRadioButtonView an option group already configured and marked for that mode. The analysis
 * block stands apart: it uses no instance state and is not added to the container here.
 */
#include "foundations/exam/questions/LumoVoteQuestionView.h"

#include "foundations/exam/questions/LumoRadioCustomButton.h"

#include "ui/views/LumoLineView.h"
#include "ui/views/UILabelResize.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kVoteBadgeWidth = 40;
constexpr double kVoteBadgeHeight = 15;
// Between the badge's bottom and the options.
constexpr double kVoteOptionsGap = 22;

double voteScreenWidth() { return kit::Screen::main().bounds().width(); }

std::shared_ptr<kit::Label> voteLabel(const kit::Rect& frame, const std::string& text, const graphics::Font& font,
    graphics::Color color)
{
    auto label = std::make_shared<kit::Label>(frame);
    UILabelResize::setText(*label, text, font, color, kit::TextAlignment::Left);
    return label;
}

} // namespace

std::shared_ptr<LumoVoteQuestionView> LumoVoteQuestionView::initWithQuestionInfo(
    const std::shared_ptr<ExamQuestionInfo>& questionInfo, const std::vector<long>& myAnswer, int questionViewType)
{
    auto self = std::make_shared<LumoVoteQuestionView>();
    // The mode must be stored before the layout runs, because createRadioButtonView reads it for
    // the touch setting and the marks. A null question becomes a default record, so the layout can
    // dereference it without checks.
    self->questionViewType_ = questionViewType;
    self->layout(questionInfo ? questionInfo : std::make_shared<ExamQuestionInfo>(), myAnswer);
    return self;
}

// Containers start with zero height and get their final frames once their content is measured. The
// header is added before the stem so that its grey background lies behind the text.
void LumoVoteQuestionView::layout(const std::shared_ptr<ExamQuestionInfo>& questionInfo, const std::vector<long>& myAnswer)
{
    const double width = voteScreenWidth();
    view_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
    view_->setBackgroundColor(graphics::Color::white());

    headerView_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
    headerView_->setBackgroundColor(graphics::Color::rgb(246, 246, 246));
    view_->addSubview(headerView_);

    auto stem = UILabelResize::initResizeLabelWithText(questionInfo->content.str(), width - 32, graphics::Font::system(16));
    stem->setFrame({{16, 16}, stem->frame().size});
    stem->setTextColor(graphics::Color::rgb(18, 18, 18));
    view_->addSubview(stem);
    // Leaves 16 points above and below the stem: a stem 40 high gives a header of 72, with the
    // separator at 71.5 and the badge starting at 72.
    const double headerHeight = stem->frame().height() + 32;
    headerView_->setFrame({0, 0, width, headerHeight});
    auto line = LumoLineView::initWithSize({width, 0.5});
    line->setFrame({0, headerHeight - 0.5, width, 0.5});
    headerView_->addSubview(line);

    typeLabel_ = std::make_shared<kit::Label>(
        kit::Rect{width - kVoteBadgeWidth, headerHeight, kVoteBadgeWidth, kVoteBadgeHeight});
    typeLabel_->setText(questionInfo->typeName.str());
    typeLabel_->setFont(graphics::Font::system(9));
    typeLabel_->setTextColor(graphics::Color::white());
    typeLabel_->setTextAlignment(kit::TextAlignment::Center);
    typeLabel_->setBackgroundColor(questionInfo->type % 2 == 1 ? graphics::Color::rgb(114, 197, 46)
                                                               : graphics::Color::rgb(130, 186, 241));
    view_->addSubview(typeLabel_);

    radioButtonView_ = createRadioButtonView(questionInfo, myAnswer);
    const auto options = radioButtonView_->view();
    // With a header of 72 the options start at 72 + 15 + 22 = 109. Only the origin changes; the
    // group's view keeps the size it already has.
    const double y = headerHeight + kVoteBadgeHeight + kVoteOptionsGap;
    options->setFrame({{0, y}, options->frame().size});
    view_->addSubview(options);

    const double groupHeight = options->frame().height();
    // Cut to whole points, and the container takes the same cut value, so viewHeight() and the
    // frame agree: 109 + 120.5 + 10 gives 239.
    viewHeight_ = static_cast<int>(y + groupHeight + 10);
    view_->setFrame({0, 0, width, static_cast<double>(viewHeight_)});
}

std::shared_ptr<RadioButtonView> LumoVoteQuestionView::createRadioButtonView(
    const std::shared_ptr<ExamQuestionInfo>& questionInfo, const std::vector<long>& myAnswer) const
{
    LumoRadioCustomButton::registerClass();
    auto group = std::make_shared<RadioButtonView>();
    group->setRadioStyle(static_cast<int>(questionInfo->type));
    group->setRadioSpacing(20);
    group->setRadioLeft(12);
    group->setRadioWidth(static_cast<int>(voteScreenWidth()));
    group->setRadioTop(60);
    group->setFontSize(14);
    group->setTextColor(graphics::Color::rgb(64, 64, 64));
    group->setCanTouch(questionViewType_ == kAnswering);
    group->setQuestionInfo(questionInfo);

    const auto& options = questionInfo->examQuestionOptionInfos;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const auto& option = options[i];
        const long index = static_cast<long>(i);
        // Null options are added too, so positions in the group stay equal to the indexes used by
        // the question and by myAnswer; they are only left unmarked.
        group->addRadioButtonWithInfo(option);
        if (!option)
            continue;
        if (questionViewType_ == kStoredSelection && !option->result.empty()) {
            group->setRadioSelected(true, index);
        } else if (questionViewType_ == kAnalysis) {
            // With option 1 correct and myAnswer {0}, option 0 is selected and marked 0, option 1
            // is marked 1 without being selected, and the others stay plain. Positions in myAnswer
            // beyond the option list match nothing.
            if (std::find(myAnswer.begin(), myAnswer.end(), index) != myAnswer.end()) {
                group->setRadioSelected(true, index);
                group->setRightOrWrong(option->isCorrect ? 1 : 0, index);
            } else if (option->isCorrect) {
                group->setRightOrWrong(1, index);
            }
        }
    }
    if (questionViewType_ == kResultDisplay)
        group->setProgress(0.5);
    // Called for its effect, after the options and marks are in place; layout relies on the
    // resulting frame size for the container's height.
    group->view();
    return group;
}

std::shared_ptr<kit::View> LumoVoteQuestionView::createAnalyseView(const std::string& analyse, const std::string& answer)
{
    const double width = voteScreenWidth();
    auto block = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
    block->setBackgroundColor(graphics::Color::clear());
    const graphics::Font heading = graphics::Font::boldSystem(16);
    const graphics::Color headingColor = graphics::Color::rgb(33, 33, 33);

    block->addSubview(voteLabel({16, 21, 80, 16}, LumoLocalizedString::localized("参考答案："), heading, headingColor));
    block->addSubview(voteLabel({80 + 16, 21, 200, 16}, answer, heading, graphics::Color::rgb(255, 126, 0)));
    block->addSubview(voteLabel({16, 50, 200, 16}, LumoLocalizedString::localized("题目解析："), heading, headingColor));

    auto explanation = UILabelResize::initResizeLabelWithText(
        analyse, std::trunc(width - 32), graphics::Font::system(12), false);
    explanation->setFrame({{16, 79}, explanation->frame().size});
    explanation->setTextColor(graphics::Color::rgb(86, 86, 86));
    explanation->setBackgroundColor(graphics::Color::clear());
    block->addSubview(explanation);

    // The explanation starts at 79, so one that is 40 high ends at 119 and the block becomes 134
    // high.
    block->setFrame({0, 0, width, explanation->frame().maxY() + 15});
    return block;
}
