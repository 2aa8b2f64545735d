#pragma once

// A text-entry bar for a written answer: a multi-line field with a hint and a submit button. A
// host adds it to its view, forwards its keyboard notifications (resetInputViewWithKeyboardHeight
// with the keyboard's height when it shows, 0 when it hides) and is its delegate. While a
// keyboard shows, the bar stands above it and one dimming view (tag kMaskViewTag) lies directly
// below the bar in its superview; the dimming view goes when the keyboard is reported gone.
//
// Scenes: kEditing (above the keyboard; a new bar, a tap into the field and a keyboard that
// appears enter it, unless the host set kKeepHeight), kFinished (collapsed to 0 high; entered by
// endEditing and submitting), and any other value, such as kKeepHeight, keeps the bar 170 high.
// Submitting hands the field's text, even an empty one, to the delegate. Main thread only.
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/text/TextView.h"

#include <functional>
#include <memory>
#include <string>

class LumoExamInputView;

class LumoExamInputViewDelegate {
public:
    virtual ~LumoExamInputViewDelegate() = default;
    virtual void examInputView(LumoExamInputView& inputView, const std::string& content) = 0;
};

class LumoExamInputView : public kit::View, public kit::TextViewDelegate {
public:
    static constexpr double kBarHeight = 170;
    static constexpr int kMaskViewTag = 12846;
    static constexpr unsigned long kEditing = 1;
    static constexpr unsigned long kFinished = 2;
    static constexpr unsigned long kKeepHeight = 3;

    // The bar, the screen's width and 170 high, with its parts (the size is not used).
    static std::shared_ptr<LumoExamInputView> initWithSize(kit::Size size);

    const std::shared_ptr<kit::View>& inputView() const { return inputView_; }
    const std::shared_ptr<kit::TextView>& textView() const { return textView_; }
    const std::shared_ptr<kit::Label>& placeholderLabel() const { return placeholderLabel_; }
    const std::shared_ptr<kit::Button>& sendButton() const { return sendButton_; }

    const std::string& placeholderString() const { return placeholderString_; }
    // Stores the hint; it shows while the field is empty.
    void setPlaceholderString(const std::string& placeholder);
    const std::string& buttonTitle() const { return buttonTitle_; }
    void setButtonTitle(const std::string& title);
    unsigned long scene() const { return scene_; }
    void setScene(unsigned long scene) { scene_ = scene; }
    std::shared_ptr<LumoExamInputViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LumoExamInputViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Follows the keyboard: k > 0 shown (editing unless kKeepHeight), 0 hidden. Animates over
    // `duration`; then calls `complete` and, when editing, focuses the field.
    void resetInputViewWithKeyboardHeight(
        double keyboardHeight, double duration, std::function<void()> complete = {});
    // Finishes editing (kFinished) and dismisses the keyboard.
    using kit::View::endEditing;
    void endEditing();
    // The submit button's action: finishes editing and hands the text to the delegate.
    void clickSendButton();

    bool textViewShouldBeginEditing(kit::TextView& textView) override;
    void textViewDidChange(kit::TextView& textView) override;

    void createMaskView();
    void removeMaskView();
    void resetTextViewPlaceholder();

    explicit LumoExamInputView(const kit::Rect& frame);

private:
    void build();

    std::shared_ptr<kit::View> inputView_;
    std::shared_ptr<kit::TextView> textView_;
    std::shared_ptr<kit::Label> placeholderLabel_;
    std::shared_ptr<kit::Button> sendButton_;
    std::string placeholderString_;
    std::string buttonTitle_;
    unsigned long scene_ = kEditing;
    std::weak_ptr<LumoExamInputViewDelegate> delegate_;
};
