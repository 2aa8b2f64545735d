/*
 * Keeps the text of a one-line input and shows it through a child label. Typing, deleting and
 * clearing meet in changeText, which asks the delegate, stores the result and then reports it;
 * setters and input method commits skip the question. Setters that affect the label end in
 * textChanged, which refreshes it from the stored fields. Whether the field is being edited is
 * read from the focus, so the focus callbacks request a layout to update the side views and the
 * text area.
 */
#include "platform/kit/text/TextField.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/process/Slot.h"
#include "platform/graphics/Context.h"
#include "platform/kit/Window.h"
#include "platform/kit/text/TextEditing.h"

namespace kit {
namespace {

constexpr double kClearButtonWidth = 19;

// Constant initialisation makes the slot usable even from static initialisers that run before this
// file's own.
constinit foundation::Slot<void(TextField&)> deleteBackwardHook;

std::string bullets(std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += "\u2022";
    return text;
}

} // namespace

TextField::TextField() : TextField(Rect{}) {}

TextField::TextField(const Rect& frame) : Control(frame), label_(std::make_shared<Label>())
{
    label_->setFont(font_);
    label_->setLineBreakMode(LineBreakMode::Clip);
    addSubview(label_);
    textChanged();
}

void TextField::textChanged()
{
    // Placeholder, bullets and plain text exclude one another in that order. The attributed text
    // is applied last, over the plain settings, and is held back for an empty or secure field so
    // that it cannot replace the placeholder or reveal the characters.
    const bool empty = text_.empty();
    label_->setText(empty ? placeholder_ : secure_ ? bullets(utf16Length(text_)) : text_);
    label_->setTextColor(empty ? placeholderColor_.value_or(Color::white(0.7)) : textColor_);
    label_->setFont(font_);
    label_->setTextAlignment(alignment_);
    if (attributed_ && !empty && !secure_)
        label_->setAttributedText(attributed_);
    setNeedsLayout();
}

void TextField::setText(std::string text)
{
    text_ = std::move(text);
    // Dropped before the refresh, or textChanged would put the old styled text over the new one.
    attributed_.reset();
    textChanged();
}

void TextField::setAttributedText(std::optional<graphics::AttributedString> text)
{
    text_ = text ? text->string() : std::string();
    attributed_ = std::move(text);
    textChanged();
}

void TextField::setPlaceholder(std::string placeholder)
{
    placeholder_ = std::move(placeholder);
    textChanged();
}

void TextField::setPlaceholderColor(std::optional<Color> color)
{
    placeholderColor_ = color;
    textChanged();
}

void TextField::setFont(const graphics::Font& font)
{
    font_ = font;
    textChanged();
}

void TextField::setTextColor(Color color)
{
    textColor_ = color;
    textChanged();
}

void TextField::setTextAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    textChanged();
}

void TextField::setBorderStyle(TextBorderStyle style)
{
    borderStyle_ = style;
    setNeedsDisplay();
    setNeedsLayout();
}

void TextField::setSecureTextEntry(bool secure)
{
    secure_ = secure;
    textChanged();
}

void TextField::setClearButtonMode(TextFieldViewMode mode)
{
    clearButtonMode_ = mode;
    setNeedsLayout();
}

void TextField::setLeftView(std::shared_ptr<View> view, TextFieldViewMode mode)
{
    leftMode_ = mode;
    exchangeSubview(leftView_, std::move(view));
}

void TextField::setRightView(std::shared_ptr<View> view, TextFieldViewMode mode)
{
    rightMode_ = mode;
    exchangeSubview(rightView_, std::move(view));
}

bool TextField::showsView(TextFieldViewMode mode) const
{
    switch (mode) {
    case TextFieldViewMode::Never:
        return false;
    case TextFieldViewMode::WhileEditing:
        return isEditing();
    case TextFieldViewMode::UnlessEditing:
        return !isEditing();
    case TextFieldViewMode::Always:
        return true;
    }
    return false;
}

// --- Editing ----------------------------------------------------------------------------------

bool TextField::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    Window* w = window();
    // A field outside a window cannot take the focus, whereas giving it up there succeeds
    // trivially.
    return w && isEnabled() && w->makeFirstResponder(this);
}

bool TextField::resignFirstResponder()
{
    Window* w = window();
    return !w || w->resignFirstResponderOf(*this);
}

bool TextField::focusShouldBegin()
{
    // The delegate may release the last owner of the field during the call; keep holds it until
    // the return. This needs a field owned by a shared_ptr, as shared_from_this throws otherwise.
    auto keep = shared_from_this();
    auto d = delegate();
    return !d || d->textFieldShouldBeginEditing(*this);
}

bool TextField::focusShouldEnd()
{
    auto keep = shared_from_this();
    auto d = delegate();
    return !d || d->textFieldShouldEndEditing(*this);
}

void TextField::focusBegan()
{
    auto keep = shared_from_this();
    // Clearing comes before the delegate hears of the start, so it already sees the empty text;
    // setText sends no EditingChanged for it.
    if (clearsOnBeginEditing_ && !text_.empty())
        setText({});
    setNeedsLayout();
    if (auto d = delegate())
        d->textFieldDidBeginEditing(*this);
    sendActions(ControlEvent::EditingDidBegin);
    foundation::NotificationCenter::defaultCenter().post(TextDidBeginEditingNotification, keep);
}

void TextField::focusEnded()
{
    auto keep = shared_from_this();
    setNeedsLayout();
    if (auto d = delegate())
        d->textFieldDidEndEditing(*this);
    sendActions(ControlEvent::EditingDidEnd);
    foundation::NotificationCenter::defaultCenter().post(TextDidEndEditingNotification, keep);
}

void TextField::changeText(const graphics::Range& range, const std::string& replacement, std::string result)
{
    auto keep = shared_from_this();
    // A refusal leaves the text untouched and sends nothing. After consent the text is stored
    // first, so that action handlers and observers read the new value.
    if (auto d = delegate(); d && !d->textFieldShouldChangeCharacters(*this, range, replacement))
        return;
    setText(std::move(result));
    sendActions(ControlEvent::EditingChanged);
    foundation::NotificationCenter::defaultCenter().post(TextDidChangeNotification, keep);
}

void TextField::insertText(const std::string& text)
{
    if (text.empty())
        return;
    // Only a lone newline counts as the return key; a longer text containing one is appended as it
    // is.
    if (text == "\n") {
        pressReturn();
        return;
    }
    auto edit = appendEdit(text_, text);
    changeText(edit.range, edit.replacement, std::move(edit.result));
}

void TextField::commitMarkedText(const std::string& text)
{
    if (text.empty())
        return;
    auto keep = shared_from_this();
    setText(text_ + text);
    sendActions(ControlEvent::EditingChanged);
    foundation::NotificationCenter::defaultCenter().post(TextDidChangeNotification, keep);
}

void TextField::setDeleteBackwardHook(std::function<void(TextField&)> hook) { deleteBackwardHook.set(std::move(hook)); }

void TextField::deleteBackward()
{
    // The hold inside changeText ends when that returns, but the hook still needs the field, so
    // this one spans both calls.
    auto keep = weak_from_this().lock();
    auto edit = deleteBackwardEdit(text_);
    if (!edit.range.isEmpty())
        changeText(edit.range, edit.replacement, std::move(edit.result));
    deleteBackwardHook(*this);
}

void TextField::pressReturn()
{
    auto keep = shared_from_this();
    if (auto d = delegate(); d && !d->textFieldShouldReturn(*this))
        return;
    sendActions(ControlEvent::EditingDidEndOnExit);
}

void TextField::clearText()
{
    if (auto d = delegate(); d && !d->textFieldShouldClear(*this))
        return;
    // The delegate is asked a second time here, through shouldChangeCharacters: clearing "abc"
    // proposes the range {0, 3} with an empty replacement.
    changeText({0, utf16Length(text_)}, {}, {});
}

void TextField::touchesEnded(const Touches& touches)
{
    // Taken before the base class handles the touch, so that nothing it sets off can alter the
    // answer; isEnabled is read afterwards and does reflect such changes.
    const bool inside = bounds().contains(touches.front()->locationIn(this));
    Control::touchesEnded(touches);
    if (!inside || !isEnabled())
        return;
    const Point p = touches.front()->locationIn(this);
    // The clear area is the same 27 points that textRectForBounds reserves: in a field 200 wide it
    // begins at x 173.
    if (isEditing() && showsView(clearButtonMode_) && !text_.empty() && p.x >= bounds().maxX() - kClearButtonWidth - 8) {
        clearText();
        return;
    }
    becomeFirstResponder();
}

// --- Layout and drawing -----------------------------------------------------------------------

Rect TextField::textRectForBounds(const Rect& bounds) const
{
    // Narrows the bounds step by step, stopping at zero width. A bordered field 200 wide with a
    // left view of 26 and a clear button goes from 186 at x 7 to 160 at x 33, then to 133. A right
    // view on show takes the place of the clear button's space.
    Rect r = bounds;
    if (borderStyle_ != TextBorderStyle::None)
        r = r.insetBy(7, 0);
    if (leftView_ && showsView(leftMode_)) {
        const double w = leftView_->frame().width();
        r = {r.x() + w, r.y(), std::max(0.0, r.width() - w), r.height()};
    }
    double trailing = 0;
    if (rightView_ && showsView(rightMode_))
        trailing = rightView_->frame().width();
    else if (showsView(clearButtonMode_) && !text_.empty())
        trailing = kClearButtonWidth + 8;
    return {r.x(), r.y(), std::max(0.0, r.width() - trailing), r.height()};
}

void TextField::layoutSubviews()
{
    Control::layoutSubviews();
    const Rect b = bounds();
    if (leftView_) {
        // Visibility is settled here, which is why changes of focus or mode must request a layout.
        leftView_->setHidden(!showsView(leftMode_));
        const Size s = leftView_->frame().size;
        leftView_->setFrame({0, (b.height() - s.height) / 2, s.width, s.height});
    }
    if (rightView_) {
        rightView_->setHidden(!showsView(rightMode_));
        const Size s = rightView_->frame().size;
        rightView_->setFrame({b.width() - s.width, (b.height() - s.height) / 2, s.width, s.height});
    }
    // The call is virtual, so a subclass can move the text by overriding textRectForBounds.
    label_->setFrame(textRectForBounds(b));
}

void TextField::drawRect(graphics::Context& context, const Rect& rect)
{
    if (borderStyle_ == TextBorderStyle::None)
        return;
    context.setStrokeColor(Color::white(0.8));
    context.setLineWidth(borderStyle_ == TextBorderStyle::RoundedRect ? 0.5 : 1);
    context.strokeRect(rect.insetBy(0.5, 0.5));
}

Size TextField::sizeThatFits(Size size) const
{
    const Size text = label_->sizeThatFits({});
    // The 14 matches the 7 points textRectForBounds takes from each side. A bordered field with
    // text 60 by 20 and a line height of 20 asks for 74 by 32, or more if the offered width is
    // larger.
    const double padding = borderStyle_ == TextBorderStyle::None ? 0 : 14;
    return {std::max(size.width, text.width + padding), std::max(text.height, font_.lineHeight()) + (padding > 0 ? 12 : 0)};
}

std::string TextField::displayedText() const
{
    // Makes the same choice as textChanged, so a secure field reports bullets here too.
    return text_.empty() ? placeholder_ : secure_ ? bullets(utf16Length(text_)) : text_;
}

std::string TextField::stateDescription() const
{
    std::string state = Control::stateDescription();
    if (isEditing())
        state += state.empty() ? "editing" : " editing";
    // Both words can apply: a focused empty field with a placeholder adds "editing placeholder".
    if (text_.empty() && !placeholder_.empty())
        state += state.empty() ? "placeholder" : " placeholder";
    return state;
}

} // namespace kit
