#pragma once

// The single-line input of the text and digits fields of a form: a text field inside a
// horizontal scroll view. A value longer than the visible width stays on one line: the field
// grows with its text and the scroll view keeps the end of the text in view.
//
// In digits mode typed edits must leave a signed decimal number with at most two decimals
// (UITextFieldDigital), and a character that an input method commits past that check (any code
// point above U+07FF, a Chinese character for instance) is taken off the end again right away.
//
// The container's border shows the theme colour while editing and grey 0.8 afterwards. Editing
// events go to an optional delegate; the return key does nothing unless the delegate says so.
// Made with initWithFrame. Main thread only.
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/View.h"
#include "platform/kit/text/TextField.h"

#include <memory>
#include <string>

class LumoContainerScrollTextViewDelegate {
public:
    virtual ~LumoContainerScrollTextViewDelegate() = default;
    virtual void didBeginEditingTextField(kit::TextField& /*field*/, int /*tag*/) {}
    virtual void didEndEditingTextField(kit::TextField& /*field*/, int /*tag*/) {}
    // The return key was pressed; the answer is the field's. Not answered: NO.
    virtual bool shouldReturnTextField(kit::TextField& /*field*/, int /*tag*/) { return false; }
};

class LumoContainerScrollTextView : public kit::View, public kit::TextFieldDelegate {
public:
    static constexpr graphics::Color kEndColor = graphics::Color::white(0.8);
    static constexpr double kFieldFontSize = 16;

    // The look of inits; use initWithFrame to get a working control.
    explicit LumoContainerScrollTextView(const kit::Rect& frame = {});
    ~LumoContainerScrollTextView() override;

    // A control of the frame whose field has the tag; `userInteractionEnabled` is YES for every
    // control of the system.
    static std::shared_ptr<LumoContainerScrollTextView> initWithFrame(
        const kit::Rect& frame, int tag, bool userInteractionEnabled);

    // The field's colour, font, alignment and placeholder; the container loses its rounded
    // border.
    void customTextFieldAttributeForTextColor(graphics::Color textColor, const graphics::Font& font,
        kit::TextAlignment textAlignment, const std::string& placeholder);

    const std::string& text() const { return text_; }
    // Puts the text into the field and scrolls to its end.
    void setText(const std::string& text);
    // Enables the field; NO also takes its placeholder away.
    void setShouldBeginEditing(bool shouldBeginEditing);
    bool isDigital() const { return isDigital_; }
    // YES: no autocorrection, the e-mail keyboard (type 7), the placeholder "请输入数字", the
    // number check on typed edits and the watch on input-method characters.
    void setIsDigital(bool isDigital);

    graphics::Color endColor() const { return endColor_; }
    void setEndColor(graphics::Color color) { endColor_ = color; }
    std::shared_ptr<LumoContainerScrollTextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoContainerScrollTextViewDelegate>& delegate) { delegate_ = delegate; }

    const std::shared_ptr<kit::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<kit::TextField>& textField() const { return textField_; }

    // The width of the text in the font on one line of unlimited width.
    static double calculationTextLenghtWithString(const std::string& text, const graphics::Font& font);
    // Content width: the text's width + 8 when it is wider than the control, else the control's
    // width; the field takes that width and the end is scrolled into view.
    void changeWithString(const std::string& text, const graphics::Font& font);

    // The field's delegate.
    bool textFieldShouldBeginEditing(kit::TextField&) override { return true; }
    bool textFieldShouldEndEditing(kit::TextField&) override { return true; }
    void textFieldDidBeginEditing(kit::TextField& field) override;
    void textFieldDidEndEditing(kit::TextField& field) override;
    bool textFieldShouldReturn(kit::TextField& field) override;
    bool textFieldShouldChangeCharacters(kit::TextField& field, graphics::Range range, const std::string& replacement) override;

private:
    // The container's look: clipping, corner radius 5, border 0.3, white; digits mode off.
    void inits();
    void setupForViewStorageWithTag(int tag, bool userInteractionEnabled);
    // Takes a character of more than two UTF-8 bytes off the end of the field's text.
    void removeTrailingWideCharacter();

    std::shared_ptr<kit::ScrollView> scrollView_;
    std::shared_ptr<kit::TextField> textField_;
    std::weak_ptr<LumoContainerScrollTextViewDelegate> delegate_;
    std::string text_;
    graphics::Color endColor_ = kEndColor;
    graphics::Color beginColor_;
    bool isDigital_ = false;
    bool watchingDigits_ = false;
};
