#pragma once

// A scrolling multi-line text input. Editing works as in TextField (the focus, the keyboard,
// the delegate gates on beginning, changing and ending, the text-did-change notification); the
// return key types a line break. Its content size follows the height of the text wrapped at its
// width less the text container insets. A placeholder text, in its own colour, shows where the
// text would start while the text is empty.
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Range.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/Label.h"
#include "platform/kit/ScrollView.h"

#include <memory>
#include <optional>
#include <string>

namespace kit {

class TextView;

class TextViewDelegate : public ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView&) { return true; }
    virtual void textViewDidBeginEditing(TextView&) {}
    virtual bool textViewShouldEndEditing(TextView&) { return true; }
    virtual void textViewDidEndEditing(TextView&) {}
    // `range` counts UTF-16 code units.
    virtual bool textViewShouldChangeText(TextView&, graphics::Range /*range*/, const std::string& /*text*/) { return true; }
    virtual void textViewDidChange(TextView&) {}
};

class TextView : public ScrollView, public TextInputTraits {
public:
    static constexpr const char* TextDidBeginEditingNotification = "TextViewTextDidBeginEditingNotification";
    static constexpr const char* TextDidChangeNotification = "TextViewTextDidChangeNotification";
    static constexpr const char* TextDidEndEditingNotification = "TextViewTextDidEndEditingNotification";

    TextView();
    explicit TextView(const Rect& frame);

    std::shared_ptr<TextViewDelegate> textDelegate() const { return textDelegate_.lock(); }
    // Also the scroll delegate.
    void setDelegate(const std::shared_ptr<TextViewDelegate>& delegate);

    const std::string& text() const { return label_->text(); }
    void setText(std::string text);
    const std::optional<graphics::AttributedString>& attributedText() const { return label_->attributedText(); }
    void setAttributedText(std::optional<graphics::AttributedString> text);
    const graphics::Font& font() const { return label_->font(); }
    void setFont(const graphics::Font& font);
    Color textColor() const { return label_->textColor(); }
    void setTextColor(Color color) { label_->setTextColor(color); }
    // Shown while the text is empty; empty by default. Its colour defaults to 70% white.
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder);
    Color placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(Color color);
    bool isShowingPlaceholder() const { return placeholderLabel_ && !placeholderLabel_->isHidden(); }
    TextAlignment textAlignment() const { return label_->textAlignment(); }
    void setTextAlignment(TextAlignment alignment) { label_->setTextAlignment(alignment); }
    EdgeInsets textContainerInset() const { return inset_; }
    void setTextContainerInset(const EdgeInsets& inset);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const override { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    const std::shared_ptr<View>& inputAccessoryView() const { return accessory_; }
    void setInputAccessoryView(std::shared_ptr<View> view) { accessory_ = std::move(view); }
    // Editing is holding the window's focus.
    bool isEditing() const { return isFirstResponder(); }

    void insertText(const std::string& text);
    virtual void deleteBackward();

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool usesKeyboard() const override { return true; }

    void touchesEnded(const Touches& touches) override;
    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    std::string displayedText() const override { return text(); }
    std::string stateDescription() const override;

protected:
    bool focusShouldBegin() override;
    bool focusShouldEnd() override;
    void focusBegan() override;
    void focusEnded() override;

private:
    void changeText(const graphics::Range& range, const std::string& replacement, std::string result);
    void updateContentSize();
    void updatePlaceholder();

    std::weak_ptr<TextViewDelegate> textDelegate_;
    std::shared_ptr<Label> label_;
    // Made with the first placeholder.
    std::shared_ptr<Label> placeholderLabel_;
    std::string placeholder_;
    Color placeholderColor_ = Color::white(0.7);
    std::shared_ptr<View> accessory_;
    EdgeInsets inset_{8, 5, 8, 5};
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    bool editable_ = true;
};

} // namespace kit
