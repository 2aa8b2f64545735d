/*
 * Keeps the text in a wrapping label inside a scroll view, and refits label, content size and
 * placeholder after a change of text, font, inset or layout. Typed input enters through insertText
 * and deleteBackward, which work out an edit and hand it to changeText, where the delegate may
 * refuse it before it is stored. Touches and becomeFirstResponder ask the window for the focus;
 * the focus callbacks pass questions and events to the delegate and post the matching
 * notifications.
 */
#include "platform/kit/text/TextView.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Window.h"
#include "platform/kit/text/TextEditing.h"

namespace kit {

TextView::TextView() : TextView(Rect{}) {}

// The label gets its frame only from updateContentSize, which a setter or the first layout runs.
TextView::TextView(const Rect& frame) : ScrollView(frame), label_(std::make_shared<Label>())
{
    label_->setNumberOfLines(0);
    label_->setLineBreakMode(LineBreakMode::WordWrap);
    label_->setFont(graphics::Font::system(12));
    setBackgroundColor(Color::white());
    setAlwaysBounceVertical(true);
    addSubview(label_);
}

void TextView::setPlaceholder(std::string placeholder)
{
    placeholder_ = std::move(placeholder);
    // The placeholder label is made once, at the first non-empty placeholder, and picks up the
    // font and colour set before it existed. Later calls, an empty one included, only change its
    // text.
    if (!placeholderLabel_ && !placeholder_.empty()) {
        placeholderLabel_ = std::make_shared<Label>();
        placeholderLabel_->setNumberOfLines(0);
        placeholderLabel_->setLineBreakMode(LineBreakMode::WordWrap);
        placeholderLabel_->setFont(label_->font());
        placeholderLabel_->setTextColor(placeholderColor_);
        placeholderLabel_->setUserInteractionEnabled(false);
        addSubview(placeholderLabel_);
    }
    if (placeholderLabel_)
        placeholderLabel_->setText(placeholder_);
    updatePlaceholder();
}

void TextView::setPlaceholderColor(Color color)
{
    placeholderColor_ = color;
    if (placeholderLabel_)
        placeholderLabel_->setTextColor(color);
}

// The width is read from the frame of label_, so updateContentSize has to set that frame before it
// calls here. A call from setPlaceholder uses the width of the last fit.
void TextView::updatePlaceholder()
{
    if (!placeholderLabel_)
        return;
    placeholderLabel_->setHidden(!label_->text().empty() || placeholderLabel_->text().empty());
    if (placeholderLabel_->isHidden())
        return;
    const double width = label_->frame().width();
    const Size size = placeholderLabel_->sizeThatFits({width, 0});
    placeholderLabel_->setFrame({inset_.left, inset_.top, width, std::max(size.height, label_->font().lineHeight())});
}

void TextView::setDelegate(const std::shared_ptr<TextViewDelegate>& delegate)
{
    // Held weakly, so this pointer does not keep the delegate alive.
    textDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

// Tells neither the delegate nor the notification center; only edits that come through changeText
// do.
void TextView::setText(std::string text)
{
    label_->setText(std::move(text));
    updateContentSize();
}

void TextView::setAttributedText(std::optional<graphics::AttributedString> text)
{
    label_->setAttributedText(std::move(text));
    updateContentSize();
}

void TextView::setFont(const graphics::Font& font)
{
    label_->setFont(font);
    if (placeholderLabel_)
        placeholderLabel_->setFont(font);
    updateContentSize();
}

void TextView::setTextContainerInset(const EdgeInsets& inset)
{
    inset_ = inset;
    updateContentSize();
}

void TextView::updateContentSize()
{
    // With left and right insets of 5, a bounds width of 100 leaves 90 for the text, and one of 6
    // leaves 0 instead of -4.
    const double width = std::max(0.0, bounds().width() - inset_.left - inset_.right);
    const Size text = label_->sizeThatFits({width, 0});
    // An empty text still takes one line: a line height of 15 with top and bottom insets of 8
    // makes the content 31 high.
    const double height = std::max(text.height, label_->font().lineHeight());
    label_->setFrame({inset_.left, inset_.top, width, height});
    setContentSize({bounds().width(), height + inset_.top + inset_.bottom});
    updatePlaceholder();
}

// The bounds may have a new width by now, so the text is wrapped again at every layout.
void TextView::layoutSubviews()
{
    ScrollView::layoutSubviews();
    updateContentSize();
}

// The same fit as updateContentSize, but for the offered width and without moving anything. The
// offered height is ignored and the offered width comes back unchanged.
Size TextView::sizeThatFits(Size size) const
{
    const double width = std::max(0.0, size.width - inset_.left - inset_.right);
    const Size text = label_->sizeThatFits({width, 0});
    return {size.width, std::max(text.height, label_->font().lineHeight()) + inset_.top + inset_.bottom};
}

bool TextView::becomeFirstResponder()
{
    if (isFirstResponder())
        return true;
    Window* w = window();
    return w && editable_ && w->makeFirstResponder(this);
}

bool TextView::resignFirstResponder()
{
    // A view outside a window has no focus to give up, so the answer is true.
    Window* w = window();
    return !w || w->resignFirstResponderOf(*this);
}

bool TextView::focusShouldBegin()
{
    // The delegate may drop the last reference to the view during the call; `keep` holds it until
    // the method returns. The view must therefore be owned by a shared_ptr.
    auto keep = shared_from_this();
    auto d = textDelegate();
    return !d || d->textViewShouldBeginEditing(*this);
}

bool TextView::focusShouldEnd()
{
    auto keep = shared_from_this();
    auto d = textDelegate();
    return !d || d->textViewShouldEndEditing(*this);
}

void TextView::focusBegan()
{
    // `keep` also serves as the object of the notification, which goes out after the delegate has
    // been told.
    auto keep = shared_from_this();
    if (auto d = textDelegate())
        d->textViewDidBeginEditing(*this);
    foundation::NotificationCenter::defaultCenter().post(TextDidBeginEditingNotification, keep);
}

void TextView::focusEnded()
{
    auto keep = shared_from_this();
    if (auto d = textDelegate())
        d->textViewDidEndEditing(*this);
    foundation::NotificationCenter::defaultCenter().post(TextDidEndEditingNotification, keep);
}

// `result` is the whole text after the edit, while `range` and `replacement` describe the edit to
// the delegate. A refusal leaves the text as it was and sends no change report.
void TextView::changeText(const graphics::Range& range, const std::string& replacement, std::string result)
{
    auto keep = shared_from_this();
    if (auto d = textDelegate(); d && !d->textViewShouldChangeText(*this, range, replacement))
        return;
    setText(std::move(result));
    // Fetched again, since the delegate asked above may have been replaced or released meanwhile.
    if (auto d = textDelegate())
        d->textViewDidChange(*this);
    foundation::NotificationCenter::defaultCenter().post(TextDidChangeNotification, keep);
}

void TextView::insertText(const std::string& text)
{
    if (text.empty() || !editable_)
        return;
    auto edit = appendEdit(this->text(), text);
    changeText(edit.range, edit.replacement, std::move(edit.result));
}

void TextView::deleteBackward()
{
    auto edit = deleteBackwardEdit(text());
    // With an empty range there is nothing to delete, so the delegate is not asked.
    if (edit.range.isEmpty() || !editable_)
        return;
    changeText(edit.range, edit.replacement, std::move(edit.result));
}

void TextView::touchesEnded(const Touches& touches)
{
    // A finger lifted outside the bounds does not take the focus.
    if (bounds().contains(touches.front()->locationIn(this)))
        becomeFirstResponder();
}

std::string TextView::stateDescription() const
{
    std::string state = ScrollView::stateDescription();
    if (isEditing())
        state += " editing";
    if (isShowingPlaceholder())
        state += " placeholder";
    return state;
}

} // namespace kit
