#pragma once

// One full-width input row of the sign-in forms: a background picture (tag 1991), an optional
// icon, an optional caption and a text field, in eight fixed styles (mobile, password, code,
// account, default, enterprise ID, new and confirmed password). The style decides the pictures,
// the placeholder or caption text and whether the typed characters are hidden; the Kestrum
// edition changes two placeholders and moves the text 4 points to the right of an icon.
//
// The row owns its text field; text() and setText() and the delegate pass straight through.
#include "platform/kit/Control.h"
#include "platform/kit/View.h"
#include "platform/kit/text/TextField.h"

#include <memory>
#include <string>

class LumoInputField : public kit::View {
public:
    enum Style : int {
        Mobile = 0,
        Password = 1,
        VerificationCode = 2,
        Account = 3,
        Default = 4,
        EnterpriseId = 5,
        NewPassword = 6,
        ConfirmPassword = 7,
    };
    static constexpr int kBackgroundTag = 1991;
    static constexpr graphics::Color kLineColor = graphics::Color::rgb(204, 204, 204);

    // The row of the style for the frame; styles outside 0-7 behave as style 4.
    static std::shared_ptr<LumoInputField> initWithStyle(int style, const kit::Rect& frame);
    static std::shared_ptr<LumoInputField> initWithFrame(const kit::Rect& frame);
    static std::shared_ptr<LumoInputField> initWithSize(kit::Size size);

    int style() const { return style_; }
    const std::shared_ptr<kit::TextField>& textField() const { return textField_; }
    // Never filled: the icon is an anonymous picture.
    const std::shared_ptr<kit::View>& iconImageView() const { return iconImageView_; }
    // The caption of styles 6 and 7; null for the others.
    const std::shared_ptr<kit::View>& captionLabel() const { return captionLabel_; }

    std::string text() const { return textField_->text(); }
    void setText(std::string text) { textField_->setText(std::move(text)); }
    std::shared_ptr<kit::TextFieldDelegate> delegate() const { return textField_->delegate(); }
    void setDelegate(const std::shared_ptr<kit::TextFieldDelegate>& delegate) { textField_->setDelegate(delegate); }
    void addAction(kit::ControlEvents events, kit::Control::Action action, const void* owner = nullptr)
    {
        textField_->addAction(events, std::move(action), owner);
    }
    void setTextAlignment(kit::TextAlignment alignment) { textField_->setTextAlignment(alignment); }

    // White row, background picture hidden.
    void hideBackgroundImage();
    // hideBackgroundImage and two 0.5-point hairlines, at the top and one point above the bottom.
    void flatStyle();
    // A hairline view of the line colour with that frame.
    void addLineForFrame(const kit::Rect& frame);

    explicit LumoInputField(const kit::Rect& frame);

private:
    void build(int style);

    int style_ = Default;
    std::shared_ptr<kit::TextField> textField_;
    std::shared_ptr<kit::View> iconImageView_;
    std::shared_ptr<kit::View> captionLabel_;
};
