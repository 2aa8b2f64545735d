/*
 * Lays out one question as a row: the text on top, the option buttons below, both inset by
 * kMargin. The row's own frame and the height the list asks for come from the same static
 * calculation, so a change to the vertical layout in build() has to be made there too. Taps travel
 * from the options view through the row to the weakly held delegate.
 */
#include "assessment/answering/LumoAssessmentDetailCell.h"

#include "foundations/exam/records/ExamQuestionInfo.h"

#include "ui/views/UILabelResize.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

#include <limits>

namespace {

constexpr graphics::Color kAnsweringCellBackground = graphics::Color::rgb(238, 238, 238);
constexpr graphics::Color kAnsweringCellTitleColor = graphics::Color::rgb(51, 51, 51);
// The bars, the progress header and the navigation row the free height is measured against.
constexpr double kAnsweringCellBarsHeight = 64;
constexpr double kAnsweringCellHeaderHeight = 49;
constexpr double kAnsweringCellCompareRowHeight = 44;
constexpr double kAnsweringCellShortRowHeight = 64;

} // namespace

LumoAssessmentDetailCell::LumoAssessmentDetailCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
}

std::shared_ptr<LumoAssessmentDetailCell> LumoAssessmentDetailCell::initWithStyle(
    kit::TableViewCellStyle style, const std::string& reuseIdentifier, const std::shared_ptr<ExamQuestionInfo>& question)
{
    // build() needs shared_from_this() to register the row as the options view's delegate, so it
    // can only run once a shared_ptr owns the row, not from the constructor.
    auto cell = std::make_shared<LumoAssessmentDetailCell>(style, reuseIdentifier);
    cell->build(question);
    return cell;
}

void LumoAssessmentDetailCell::build(const std::shared_ptr<ExamQuestionInfo>& question)
{
    questionModel_ = question;
    const double width = kit::Screen::main().size().width;
    setBackgroundColor(kAnsweringCellBackground);
    contentView()->setBackgroundColor(kAnsweringCellBackground);
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);

    const std::string content = question ? question->content.str() : std::string();
    titleLabel_ = UILabelResize::initResizeLabelWithText(
        content, width - 2 * kMargin, graphics::Font::boldSystem(kTitleFontSize), false);
    titleLabel_->setTextColor(kAnsweringCellTitleColor);
    titleLabel_->setNumberOfLines(0);
    // The label keeps its measured size; only its origin moves.
    kit::Rect titleFrame = titleLabel_->frame();
    titleFrame.origin = {kMargin, kGap};
    titleLabel_->setFrame(titleFrame);
    contentView()->addSubview(titleLabel_);

    const double optionsHeight = question ? LumoAssessmentSelectButton::getCellHeightWithQuestionModel(*question) : 0;
    selectView_ = LumoAssessmentSelectButton::initWithSize({width - 2 * kMargin, optionsHeight}, question);
    // A title 40 high runs from 20 to 60, so the options start at 80. Options 176 high then end at
    // 256, and one more gap gives the 276 that the height calculation adds up.
    selectView_->setFrame({kMargin, titleFrame.maxY() + kGap, width - 2 * kMargin, optionsHeight});
    selectView_->setDelegate(std::static_pointer_cast<LumoAssessmentDetailCell>(shared_from_this()));
    contentView()->addSubview(selectView_);

    // Without a question the row is measured as an empty one, so it still gets a usable height.
    const double height = getCellHeightWithQuestionModel(question ? *question : ExamQuestionInfo());
    setFrame({0, 0, width, height});
}

double LumoAssessmentDetailCell::getCellHeightWithQuestionModel(const ExamQuestionInfo& question)
{
    const kit::Size screen = kit::Screen::main().size();
    // The infinite height leaves the width as the only limit, so the text wraps and is measured in
    // full.
    const kit::Size text = graphics::TextMeasurer::boundingSize(question.content.str(),
        graphics::Font::system(kTitleFontSize), {screen.width - 2 * kMargin, std::numeric_limits<double>::infinity()});
    const double sum
        = text.height + kGap + kGap + LumoAssessmentSelectButton::getCellHeightWithQuestionModel(question) + kGap;
    const double free = screen.height - kAnsweringCellBarsHeight - kAnsweringCellHeaderHeight - kAnsweringCellCompareRowHeight;
    // On a screen 667 high the limit is 667 - 64 - 49 - 44 = 510. A sum of 300 is below it and
    // gives 667 - 64 - 49 - 64 = 490, while a sum of 600 is returned as it is and the list
    // scrolls.
    if (sum < free)
        return screen.height - kAnsweringCellBarsHeight - kAnsweringCellHeaderHeight - kAnsweringCellShortRowHeight;
    return sum;
}

void LumoAssessmentDetailCell::detailCellSelectButtonClick(kit::Button& button)
{
    // The delegate is held weakly: if it is gone or was never set, the tap is dropped here.
    if (const auto delegate = delegate_.lock())
        delegate->detailCellSelectButtonClick(button);
}
