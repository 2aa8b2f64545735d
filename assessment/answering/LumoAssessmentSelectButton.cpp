/*
 * Builds the tappable option list of one question and keeps its selection. initWithSize stacks a
 * button per option, each sized by optionHeight, while getCellHeightWithQuestionModel adds up the
 * same heights from the model alone, so a cell's height can be known before its view is made. The
 * two totals agree when the view is as wide as the screen less 20. The selection lives in the
 * buttons themselves: markSelectedIndex changes it silently, clickButton changes it and then
 * notifies the delegate.
 */
#include "assessment/answering/LumoAssessmentSelectButton.h"

#include "foundations/exam/records/ExamQuestionInfo.h"
#include "foundations/exam/records/ExamQuestionOptionInfo.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <limits>

namespace {

constexpr graphics::Color kAnsweringOptionTitleColor = graphics::Color::rgb(102, 102, 102);
constexpr graphics::Color kAnsweringOptionLineColor = graphics::Color::rgb(204, 204, 204);
constexpr double kAnsweringOptionLineHeight = 0.5;

} // namespace

LumoAssessmentSelectButton::LumoAssessmentSelectButton(const kit::Rect& frame) : kit::View(frame)
{
    setBackgroundColor(graphics::Color::white());
}

double LumoAssessmentSelectButton::optionHeight(const std::string& content, double width)
{
    // The unbounded height lets long text wrap fully, so a text measured 36 high gives a button of
    // 36 + 26 = 62.
    const kit::Size text = graphics::TextMeasurer::boundingSize(content, graphics::Font::system(kTextFontSize),
        {width - kTextWidthInset, std::numeric_limits<double>::infinity()});
    return text.height + kOptionPadding;
}

double LumoAssessmentSelectButton::getCellHeightWithQuestionModel(const ExamQuestionInfo& question)
{
    const double width = kit::Screen::main().size().width - 20;
    double height = 0;
    // A null option is measured as empty text, exactly as in initWithSize, so both totals count
    // the same rows.
    for (const auto& option : question.examQuestionOptionInfos)
        height += optionHeight(option ? option->content.str() : std::string(), width);
    return height;
}

// The buttons are made here and not in the constructor because addTarget needs the shared pointer
// to the view, which exists only after construction. A null question gives a view without buttons.
std::shared_ptr<LumoAssessmentSelectButton> LumoAssessmentSelectButton::initWithSize(
    kit::Size size, const std::shared_ptr<ExamQuestionInfo>& question)
{
    auto view = std::make_shared<LumoAssessmentSelectButton>(kit::Rect{0, 0, size.width, size.height});
    if (!question)
        return view;
    double y = 0;
    // Null options use up a tag too, so tag - 1 stays a valid index into examQuestionOptionInfos.
    int tag = 1;
    for (const auto& option : question->examQuestionOptionInfos) {
        const std::string content = option ? option->content.str() : std::string();
        const double height = optionHeight(content, size.width);
        auto button = std::make_shared<kit::Button>(kit::Rect{0, y, size.width, height});
        button->setTitle(content);
        button->titleLabel()->setNumberOfLines(0);
        button->titleLabel()->setLineBreakMode(graphics::LineBreakMode::WordWrap);
        button->titleLabel()->setFont(graphics::Font::system(kTextFontSize));
        button->titleLabel()->setTextAlignment(graphics::TextAlignment::Left);
        button->setTitleColor(kAnsweringOptionTitleColor);
        button->setBackgroundColor(graphics::Color::clear());
        button->setImage(LumoBundleImage::named(kImageName));
        button->setImage(LumoBundleImage::named(kSelectedImageName), kit::ControlStates::Selected);
        button->setImageEdgeInsets({0, kImageInsetLeft, 0, 0});
        button->setTitleEdgeInsets({0, kTitleInsetLeft, 0, 0});
        button->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Left);
        button->setTag(tag++);
        button->addTarget(view, &LumoAssessmentSelectButton::clickButton, kit::ControlEvent::TouchUpInside);

        // The line's y is in the button's coordinates, so it starts right at the lower bound. Its
        // 0.5 is not added to y, which keeps the stack equal to the summed option heights.
        auto line = std::make_shared<kit::View>(kit::Rect{0, height, size.width, kAnsweringOptionLineHeight});
        line->setBackgroundColor(kAnsweringOptionLineColor);
        button->addSubview(line);

        view->addSubview(button);
        view->btnArray_.push_back(std::move(button));
        y += height;
    }
    return view;
}

void LumoAssessmentSelectButton::markSelectedIndex(std::optional<long> index)
{
    // An absent index deselects every button. So does one out of range: -1 turns into a huge
    // unsigned value that equals no i.
    for (std::size_t i = 0; i < btnArray_.size(); ++i)
        btnArray_[i]->setSelected(index && static_cast<std::size_t>(*index) == i);
}

void LumoAssessmentSelectButton::clickButton(kit::Control& sender)
{
    // Clearing all first means that tapping the selected option again leaves it selected; a tap
    // never toggles it off.
    for (const auto& button : btnArray_)
        button->setSelected(false);
    sender.setSelected(true);
    auto* button = dynamic_cast<kit::Button*>(&sender);
    if (!button)
        return;
    // The delegate is told last, so it sees the new selection. It is held weakly: once it is gone,
    // taps still change the selection.
    if (const auto delegate = delegate_.lock())
        delegate->detailCellSelectButtonClick(*button);
}
