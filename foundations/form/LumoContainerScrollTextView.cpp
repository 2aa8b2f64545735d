/*
 * Keeps a text field inside a scroll view as wide as its text needs, and passes the field's
 * editing events on to a weakly held delegate. Text arrives through setText or the field's change
 * notification, and both paths end in changeWithString, which measures the text, widens the field
 * and scrolls to its end. Digits mode adds two filters: a check before a typed edit is accepted,
 * and a look at the last character after editing events. The scroll view and the field are made in
 * setupForViewStorageWithTag, so the methods that use them need a control that came from
 * initWithFrame.
 */
#include "foundations/form/LumoContainerScrollTextView.h"

#include "foundations/form/UITextFieldDigital.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Keyboard.h"

namespace {

constexpr double kContainerScrollTextViewCornerRadius = 5;
constexpr double kContainerScrollTextViewBorderWidth = 0.3;
// Room after the end of a text wider than the control.
constexpr double kContainerScrollTextViewTrailing = 8;

// The byte where the last UTF-8 character of the text starts.
std::size_t containerScrollTextViewLastCharacterStart(const std::string& text)
{
    // The text must not be empty: size() - 1 would wrap around to the largest index.
    std::size_t start = text.size() - 1;
    // Continuation bytes have the form 10xxxxxx, so the loop walks back over them to a lead byte
    // or to index 0. For "12中" (bytes 31 32 E4 B8 AD) start goes from 4 to 3 to 2 and stops at E4.
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    return start;
}

} // namespace

LumoContainerScrollTextView::LumoContainerScrollTextView(const kit::Rect& frame) : kit::View(frame) { inits(); }

LumoContainerScrollTextView::~LumoContainerScrollTextView()
{
    // The text observer was registered with this object as its owner, so the same pointer takes it
    // out again.
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

std::shared_ptr<LumoContainerScrollTextView> LumoContainerScrollTextView::initWithFrame(
    const kit::Rect& frame, int tag, bool userInteractionEnabled)
{
    auto control = std::make_shared<LumoContainerScrollTextView>(frame);
    // Setup is a second step because it calls shared_from_this(), which works only once a shared
    // pointer owns the control; inside the constructor it would throw.
    control->setupForViewStorageWithTag(tag, userInteractionEnabled);
    return control;
}

void LumoContainerScrollTextView::inits()
{
    setClipsToBounds(true);
    layer().setCornerRadius(kContainerScrollTextViewCornerRadius);
    layer().setBorderWidth(kContainerScrollTextViewBorderWidth);
    setBackgroundColor(graphics::Color::white());
    // Both colours are only stored here; the layer's border takes them when editing begins or
    // ends.
    endColor_ = kEndColor;
    beginColor_ = LumoKitStyle::themeColor();
    isDigital_ = false;
}

void LumoContainerScrollTextView::setupForViewStorageWithTag(int tag, bool userInteractionEnabled)
{
    setUserInteractionEnabled(userInteractionEnabled);
    // The scroll view takes its size from the bounds once. changeWithString later widens the field
    // alone and counts on the scroll view being as wide as the control.
    scrollView_ = std::make_shared<kit::ScrollView>(bounds());
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setBounces(false);
    scrollView_->setClipsToBounds(true);
    scrollView_->setBackgroundColor(graphics::Color::clear());
    addSubview(scrollView_);

    textField_ = std::make_shared<kit::TextField>(scrollView_->bounds());
    textField_->setTag(tag);
    auto self = std::static_pointer_cast<LumoContainerScrollTextView>(shared_from_this());
    textField_->setDelegate(self);
    textField_->setTextColor(LumoKitStyle::themeColor());
    textField_->setFont(graphics::Font::system(kFieldFontSize));
    textField_->setTextAlignment(kit::TextAlignment::Center);
    textField_->setBorderStyle(kit::TextBorderStyle::None);
    textField_->setBackgroundColor(graphics::Color::clear());
    scrollView_->addSubview(textField_);

    // The handler holds the control weakly: a strong capture would let the notification centre
    // keep the control alive, and the destructor that removes the observer would not run.
    std::weak_ptr<LumoContainerScrollTextView> weak = self;
    foundation::NotificationCenter::defaultCenter().addObserver(
        kit::TextField::TextDidChangeNotification,
        [weak](const foundation::Notification&) {
            if (auto control = weak.lock())
                control->changeWithString(control->textField_->text(), control->textField_->font());
        },
        textField_, this);
}

void LumoContainerScrollTextView::customTextFieldAttributeForTextColor(graphics::Color textColor,
    const graphics::Font& font, kit::TextAlignment textAlignment, const std::string& placeholder)
{
    textField_->setTextColor(textColor);
    // Set the font before the text: setText measures with the field's current font, and a font
    // changed here does not start a new measurement.
    textField_->setFont(font);
    textField_->setTextAlignment(textAlignment);
    textField_->setPlaceholder(placeholder);
    layer().setCornerRadius(0);
    layer().setBorderWidth(0);
}

void LumoContainerScrollTextView::setText(const std::string& text)
{
    text_ = text;
    textField_->setText(text);
    changeWithString(text, textField_->font());
}

void LumoContainerScrollTextView::setShouldBeginEditing(bool shouldBeginEditing)
{
    textField_->setEnabled(shouldBeginEditing);
    // Enabling the field again does not bring the placeholder back; the caller has to set it anew.
    if (!shouldBeginEditing)
        textField_->setPlaceholder({});
}

void LumoContainerScrollTextView::setIsDigital(bool isDigital)
{
    isDigital_ = isDigital;
    // Leaving digits mode only clears the flag. The keyboard, autocorrection and placeholder stay
    // as they are, and the action added below stays registered but does nothing while the flag is
    // false.
    if (!isDigital)
        return;
    textField_->setAutocorrects(false);
    textField_->setKeyboardType(kit::KeyboardType::EmailAddress);
    textField_->setPlaceholder(LumoLocalizedString::localized("请输入数字"));
    // Input methods commit without the edit check: whatever they leave at the end is looked at
    // now and after every editing event of the user.
    removeTrailingWideCharacter();
    // The action is added once per control, so switching digits mode off and on does not stack up
    // further handlers.
    if (watchingDigits_)
        return;
    watchingDigits_ = true;
    std::weak_ptr<LumoContainerScrollTextView> weak
        = std::static_pointer_cast<LumoContainerScrollTextView>(shared_from_this());
    textField_->addAction(
        kit::ControlEvent::AllEditingEvents,
        [weak](kit::Control&) {
            if (auto control = weak.lock(); control && control->isDigital_)
                control->removeTrailingWideCharacter();
        },
        this);
}

void LumoContainerScrollTextView::removeTrailingWideCharacter()
{
    const std::string& text = textField_->text();
    // An empty field has no last character, and the helper needs at least one byte.
    if (text.empty())
        return;
    // For "12中" the size is 5 and the start 2, so 3 bytes remain and the text becomes "12". In
    // "1é" the last character has 2 bytes and stays.
    const std::size_t start = containerScrollTextViewLastCharacterStart(text);
    // Three or more bytes: a code point above U+07FF (four for a surrogate pair's character).
    if (text.size() - start > 2)
        textField_->setText(text.substr(0, start));
}

double LumoContainerScrollTextView::calculationTextLenghtWithString(const std::string& text, const graphics::Font& font)
{
    // The label serves only to measure the text and is not added to a view.
    auto label = UILabelResize::initResizeLabelWithText(text, UILabelResize::kUnboundedHeight, font, false);
    return UIViewFrame::width(*label);
}

void LumoContainerScrollTextView::changeWithString(const std::string& text, const graphics::Font& font)
{
    const double textWidth = calculationTextLenghtWithString(text, font);
    const double frameWidth = UIViewFrame::width(*this);
    // In a control 200 wide, a text of 250 gives a content width of 258, while a text of 120, or
    // of exactly 200, gives 200.
    const double contentWidth = textWidth > frameWidth ? textWidth + kContainerScrollTextViewTrailing : frameWidth;
    // The content height of 0 leaves nothing to scroll vertically.
    scrollView_->setContentSize({contentWidth, 0});
    UIViewFrame::setWidth(*textField_, contentWidth);
    // The offset is what does not fit: 258 - 200 = 58 shows the end of the long text, and a text
    // that fits gives 0.
    scrollView_->setContentOffset({contentWidth - bounds().width(), 0});
}

void LumoContainerScrollTextView::textFieldDidBeginEditing(kit::TextField& field)
{
    layer().setBorderColor(beginColor_);
    if (auto d = delegate())
        d->didBeginEditingTextField(field, field.tag());
}

void LumoContainerScrollTextView::textFieldDidEndEditing(kit::TextField& field)
{
    layer().setBorderColor(endColor_);
    if (auto d = delegate())
        d->didEndEditingTextField(field, field.tag());
}

bool LumoContainerScrollTextView::textFieldShouldReturn(kit::TextField& field)
{
    auto d = delegate();
    return d && d->shouldReturnTextField(field, field.tag());
}

bool LumoContainerScrollTextView::textFieldShouldChangeCharacters(
    kit::TextField& field, graphics::Range range, const std::string& replacement)
{
    if (!isDigital_)
        return true;
    // The check gets the text as it stands before the edit, with the range to be replaced; a false
    // answer makes the field refuse the edit.
    return UITextFieldDigital::checkOnTextFieldOldContent(field.text(), range, replacement);
}
