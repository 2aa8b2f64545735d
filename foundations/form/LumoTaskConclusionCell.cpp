/*
 * Lays out one text row and relays its editing events. Both inits, one for a form field and one
 * for feedback remarks, set the lock flag and then call addLayoutForTitle, which reads that flag,
 * stacks the title band, the label and one control chosen by type, and fits the cell's height to
 * the control. The cell registers itself as the control's delegate, so the events come back here
 * and go on to the cell's own delegate together with the cell, which tells the receiver which row
 * they belong to.
 */
#include "foundations/form/LumoTaskConclusionCell.h"

#include "foundations/form/MixTaskContainersJSONModel.h"

#include "ui/controls/NSObjectCreateControls.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "app/helpers/LumoLocalizedString.h"

namespace {

constexpr double kConclusionCellMargin = 15;
constexpr double kConclusionCellTitleY = 10;
constexpr double kConclusionCellFontSize = 14;
// The height of the single-line control when the title label has none (an empty title).
constexpr double kConclusionCellEmptyLineHeight = 16;
constexpr double kConclusionCellTextAreaRadius = 5;
constexpr double kConclusionCellTextAreaBorder = 0.3;
constexpr graphics::Color kConclusionCellBorderColor = graphics::Color::white(0.6);

} // namespace

void LumoTaskConclusionCell::initWithTaskContainersType(
    unsigned long containerType, const std::shared_ptr<MixTaskContainersJSONModel>& container, bool isTimeOut)
{
    LumoBaseMixTaskCell::initWithTaskContainersType(containerType, container);
    isMixTask_ = true;
    isCompleted_ = isTimeOut;
    setContainerType(containerType);
    const auto& field = container ? container->field : nullptr;
    // A missing container or field gives empty strings, so the row is still built, with the
    // empty-title height and no required mark.
    addLayoutForTitle(field ? field->label.str() : std::string(), field ? field->defaultValue.str() : std::string(),
        containerType, isReadOnly());
    required(field && field->getRequired());
}

void LumoTaskConclusionCell::initWithFeedbackRemarks(
    unsigned long containerType, const std::string& remarks, bool isCompleted)
{
    // The typed null picks the feedback overload of the base. No record is passed, because the
    // remarks and the completed flag have already been read from it.
    LumoBaseMixTaskCell::initWithTaskContainersType(containerType, std::shared_ptr<LumoFeedbackTaskJSONModel>());
    isCompleted_ = isCompleted;
    isMixTask_ = false;
    addLayoutForTitle(LumoLocalizedString::localized("总结"), remarks, containerType, isCompleted_);
}

void LumoTaskConclusionCell::createLayoutForTitle(
    const std::string& title, const std::string& content, unsigned long containersType)
{
    addLayoutForTitle(title, content, containersType, isCompleted_);
}

void LumoTaskConclusionCell::createLayoutForTitle(
    const std::string& title, const std::string& content, unsigned long containersType, bool isReadOnly)
{
    addLayoutForTitle(title, content, containersType, isReadOnly);
}

// Meant to run once per cell: a further call adds another label and control without removing the
// earlier ones.
void LumoTaskConclusionCell::addLayoutForTitle(
    const std::string& title, const std::string& content, unsigned long containersType, bool isReadOnly)
{
    const double width = screenWidth() - 2 * kConclusionCellMargin;
    auto band = addTitleBackground();
    titleLabel_ = UILabelResize::initResizeLabelWithText(title, width, graphics::Font::system(kConclusionCellFontSize), false);
    UIViewFrame::setPosition(*titleLabel_, {kConclusionCellMargin, kConclusionCellTitleY}, {0, 0});
    contentView()->addSubview(titleLabel_);
    // The band reaches 10 below the label. For an empty title 16 stands in for the label's height,
    // giving 10 + 16 + 10 = 36; a label 40 high gives 60.
    const double bandHeight = title.empty()
        ? UIViewFrame::y(*titleLabel_) + kConclusionCellEmptyLineHeight + kConclusionCellTitleY
        : UIViewFrame::bottom(*titleLabel_) + kConclusionCellTitleY;
    UIViewFrame::setSize(*band, {screenWidth(), bandHeight});
    const double top = UIViewFrame::bottom(*band) + kConclusionCellMargin;

    std::shared_ptr<kit::View> control;
    if (containersType == kTypeText || containersType == kTypeDigits) {
        const double labelHeight = UIViewFrame::height(*titleLabel_);
        textField_ = LumoContainerScrollTextView::initWithFrame(
            {kConclusionCellMargin, top, width, labelHeight == 0 ? kConclusionCellEmptyLineHeight : labelHeight}, 0, true);
        textField_->customTextFieldAttributeForTextColor(kContentColor, graphics::Font::system(kConclusionCellFontSize),
            kit::TextAlignment::Left, LumoLocalizedString::localized("请输入文字"));
        textField_->setText(content);
        // shared_from_this() needs a cell already owned by a shared pointer, so the layout can't
        // run from a constructor.
        textField_->setDelegate(std::static_pointer_cast<LumoTaskConclusionCell>(shared_from_this()));
        if (containersType == kTypeDigits)
            textField_->setIsDigital(true);
        textField_->setShouldBeginEditing(!isCompleted_ && !this->isReadOnly());
        control = textField_;
    } else if (containersType == kTypeTextArea) {
        textView_ = NSObjectCreateControls::createTextViewWithBorderWidth(0, kConclusionCellBorderColor,
            kit::TextAlignment::Left, graphics::Font::system(kConclusionCellFontSize), kit::ReturnKeyType::Default,
            kContentColor, graphics::Color::white(), kit::KeyboardType::Default);
        textView_->setText(content);
        textView_->setDelegate(std::static_pointer_cast<LumoTaskConclusionCell>(shared_from_this()));
        const bool editable = !isCompleted_ && !isReadOnly;
        textView_->setEditable(editable);
        textView_->setFrame({kConclusionCellMargin, top, width, kTextAreaHeight});
        if (editable) {
            textView_->layer().setCornerRadius(kConclusionCellTextAreaRadius);
            textView_->layer().setBorderWidth(kConclusionCellTextAreaBorder);
            textView_->setPlaceholder(LumoLocalizedString::localized("请输入文字"));
        } else {
            // A locked area doesn't scroll, so its height must fit the whole text. The frame set
            // above supplies the width that the measuring depends on; only its height of 100 is
            // replaced.
            UIViewFrame::setHeight(*textView_, getContentHeightForTextView(*textView_));
            textView_->setScrollEnabled(false);
        }
        control = textView_;
    } else {
        // Any other type ends with the title band alone, and the cell's height is not set here.
        return;
    }
    contentView()->addSubview(control);
    // With a band 36 high at the top of the cell, an editable text area starts at 51, ends at 151
    // and makes the cell 166 high.
    UIViewFrame::setSize(*this, {UIViewFrame::width(*this), UIViewFrame::bottom(*control) + kConclusionCellMargin});
}

double LumoTaskConclusionCell::getContentHeightForTextView(kit::TextView& textView)
{
    // A view 290 wide measures its text at 270; a text 50 high at that width gives 70.
    return UILabelResize::measuredSize(textView.text(), UIViewFrame::width(textView) - 20, textView.font()).height + 20;
}

void LumoTaskConclusionCell::didBeginEditingTextField(kit::TextField& /*field*/, int /*tag*/)
{
    if (auto d = delegate())
        d->shouldBeginEditingTextFieldForObject(*this);
}

void LumoTaskConclusionCell::didEndEditingTextField(kit::TextField& field, int /*tag*/)
{
    if (auto d = delegate())
        d->didEndEditingTextField(field.text(), *this);
}

bool LumoTaskConclusionCell::shouldReturnTextField(kit::TextField& /*field*/, int /*tag*/)
{
    auto d = delegate();
    if (!d || !d->answersSelectReturnTextFieldForObject())
        return false;
    d->selectReturnTextFieldForObject(*this);
    return true;
}

bool LumoTaskConclusionCell::textViewShouldBeginEditing(kit::TextView& /*textView*/)
{
    // The delegate is only informed and can't veto: the answer is true in either case, and locking
    // rests on the editable flag set in the layout.
    if (auto d = delegate())
        d->shouldBeginEditingTextViewForObject(*this);
    return true;
}

void LumoTaskConclusionCell::textViewDidEndEditing(kit::TextView& textView)
{
    if (auto d = delegate())
        d->didEndEditingTextView(textView.text(), *this);
}
