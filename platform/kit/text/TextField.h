#pragma once

// A one-line text input. A tap or becomeFirstResponder starts editing (if the delegate agrees):
// it takes the focus, raises the keyboard and sends editing-did-begin. Typed text goes to the end
// of the text after the delegate's shouldChangeCharacters agrees, then editing-changed and the
// text-did-change notification follow. The return key asks shouldReturn and sends
// editing-did-end-on-exit; resigning the focus ends editing. Text that an input method commits
// (its marked text confirmed) goes in without asking shouldChangeCharacters, as on the phone,
// and is then reported like typed text.
//
// deleteBackward is the delete key, overridable: it runs even on an empty field (where it
// changes nothing). After every delete key of every text field the class-wide delete hook runs
// with the field, also on an empty field and when the delegate refused the change.
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Range.h"
#include "platform/kit/Control.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/Label.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kit {

class TextField;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
    virtual void textFieldDidBeginEditing(TextField&) {}
    virtual bool textFieldShouldEndEditing(TextField&) { return true; }
    virtual void textFieldDidEndEditing(TextField&) {}
    // `range` counts UTF-16 code units.
    virtual bool textFieldShouldChangeCharacters(TextField&, graphics::Range /*range*/, const std::string& /*replacement*/)
    {
        return true;
    }
    virtual bool textFieldShouldClear(TextField&) { return true; }
    virtual bool textFieldShouldReturn(TextField&) { return true; }
};

enum class TextBorderStyle { None = 0, Line = 1, Bezel = 2, RoundedRect = 3 };
enum class TextFieldViewMode { Never = 0, WhileEditing = 1, UnlessEditing = 2, Always = 3 };

class TextField : public Control, public TextInputTraits {
public:
    static constexpr const char* TextDidBeginEditingNotification = "TextFieldTextDidBeginEditingNotification";
    static constexpr const char* TextDidChangeNotification = "TextFieldTextDidChangeNotification";
    static constexpr const char* TextDidEndEditingNotification = "TextFieldTextDidEndEditingNotification";

    TextField();
    explicit TextField(const Rect& frame);

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TextFieldDelegate>& delegate) { delegate_ = delegate; }

    const std::string& text() const { return text_; }
    // Sets the text as code does: no delegate question, no events.
    void setText(std::string text);
    // A text with its own fonts and colours (attributes it leaves unset take the field's); its
    // characters become text(). Setting or editing the plain text drops it.
    const std::optional<graphics::AttributedString>& attributedText() const { return attributed_; }
    void setAttributedText(std::optional<graphics::AttributedString> text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder);
    std::optional<Color> placeholderColor() const { return placeholderColor_; }
    void setPlaceholderColor(std::optional<Color> color);
    const graphics::Font& font() const { return font_; }
    void setFont(const graphics::Font& font);
    Color textColor() const { return textColor_; }
    void setTextColor(Color color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style);
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const override { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    bool autocorrects() const { return autocorrects_; }
    void setAutocorrects(bool on) { autocorrects_ = on; }
    bool autocapitalizes() const { return autocapitalizes_; }
    void setAutocapitalizes(bool on) { autocapitalizes_ = on; }
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool clears) { clearsOnBeginEditing_ = clears; }
    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode mode);
    const std::shared_ptr<View>& leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> view, TextFieldViewMode mode = TextFieldViewMode::Always);
    const std::shared_ptr<View>& rightView() const { return rightView_; }
    void setRightView(std::shared_ptr<View> view, TextFieldViewMode mode = TextFieldViewMode::Always);
    // Shown above the keyboard while editing.
    const std::shared_ptr<View>& inputAccessoryView() const { return accessory_; }
    void setInputAccessoryView(std::shared_ptr<View> view) { accessory_ = std::move(view); }

    // Editing is holding the window's focus.
    bool isEditing() const { return isFirstResponder(); }

    // Installs the class-wide hook run after each delete key (an empty function removes it).
    // Any thread; the hook runs on the main thread.
    static void setDeleteBackwardHook(std::function<void(TextField&)> hook);

    // Typing and keys (the test driver's entry points).
    void insertText(const std::string& text);
    // An input method's commit: appended without the delegate's shouldChangeCharacters, then
    // editing-changed and the text-did-change notification.
    void commitMarkedText(const std::string& text);
    virtual void deleteBackward();
    void pressReturn();
    // What the clear button does.
    void clearText();

    bool canBecomeFirstResponder() const override { return isEnabled(); }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool usesKeyboard() const override { return true; }

    void touchesEnded(const Touches& touches) override;
    void layoutSubviews() override;
    void drawRect(graphics::Context& context, const Rect& rect) override;
    Size sizeThatFits(Size size) const override;
    std::string displayedText() const override;
    std::string stateDescription() const override;

    // The rectangle the text is drawn in.
    virtual Rect textRectForBounds(const Rect& bounds) const;

protected:
    bool focusShouldBegin() override;
    bool focusShouldEnd() override;
    void focusBegan() override;
    void focusEnded() override;

private:
    bool showsView(TextFieldViewMode mode) const;
    void changeText(const graphics::Range& range, const std::string& replacement, std::string result);
    void textChanged();

    std::weak_ptr<TextFieldDelegate> delegate_;
    std::string text_;
    std::optional<graphics::AttributedString> attributed_;
    std::string placeholder_;
    std::optional<Color> placeholderColor_;
    graphics::Font font_ = graphics::Font::system(17);
    Color textColor_ = Color::black();
    TextAlignment alignment_ = TextAlignment::Left;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    TextFieldViewMode leftMode_ = TextFieldViewMode::Never;
    TextFieldViewMode rightMode_ = TextFieldViewMode::Never;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    std::shared_ptr<View> leftView_;
    std::shared_ptr<View> rightView_;
    std::shared_ptr<View> accessory_;
    std::shared_ptr<Label> label_;
    bool secure_ = false;
    bool autocorrects_ = true;
    bool autocapitalizes_ = true;
    bool clearsOnBeginEditing_ = false;
};

} // namespace kit
