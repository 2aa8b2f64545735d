/*
 * Builds a sign-in input row from a table that holds one look per style. The factories all end in
 * initWithStyle, which constructs the view and then runs build; build reads the look and the
 * edition flag and lays out background, icon, caption and text field. The constructor alone leaves
 * the text field null, so the pass-through methods of the class need a row that came from a
 * factory. hideBackgroundImage and flatStyle restyle a finished row.
 */
#include "foundations/login/LumoInputField.h"

#include "foundations/login/LumoSignInEdition.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"

namespace {

constexpr graphics::Color kTextColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kCursorColor = graphics::Color::rgb(153, 153, 153);
constexpr double kIconLeft = 13;
constexpr kit::Size kIconSize{15, 19};
constexpr double kGap = 12;
constexpr double kKestrumExtraInset = 4;
constexpr double kCaptionWidth = 70;
constexpr double kCaptionGap = 5;
constexpr double kFontSize = 15;

struct StyleLook {
    const char* icon; // nullptr: no icon
    const char* background;
    const char* text; // placeholder, or the caption of styles 6 and 7
    const char* kestrumText; // nullptr: the same in every edition
    bool secure;
    bool caption;
};

const StyleLook& lookOf(int style)
{
    // The Style value is the index, so the entries must keep the order of the enum, and a new
    // style needs its entry at the matching place.
    static const StyleLook looks[] = {
        {"pr_an", "pr_input", "请输入您的手机号码", "请输入手机号", false, false},
        {"register_password", "register_input", "请输入密码", nullptr, true, false},
        {"pr_vc_icon", "pr_vc_input", "短信验证码", "请输入验证码", false, false},
        {"pr_an", "pr_input", "请输入账号", nullptr, false, false},
        {"pr_an", "pr_input", "请输入账号", nullptr, false, false},
        {nullptr, "pr_input", "请输入企业ID", nullptr, false, false},
        {nullptr, "register_input", "新密码:", nullptr, true, true},
        {nullptr, "register_input", "确认密码:", nullptr, true, true},
    };
    // Keeps the index inside the eight entries: -1 or 8 would read outside the array and becomes 4
    // instead.
    if (style < 0 || style > LumoInputField::ConfirmPassword)
        style = LumoInputField::Default;
    return looks[style];
}

} // namespace

LumoInputField::LumoInputField(const kit::Rect& frame)
    : kit::View(frame)
{
}

std::shared_ptr<LumoInputField> LumoInputField::initWithStyle(int style, const kit::Rect& frame)
{
    auto field = std::make_shared<LumoInputField>(frame);
    field->build(style);
    return field;
}

std::shared_ptr<LumoInputField> LumoInputField::initWithFrame(const kit::Rect& frame)
{
    return initWithStyle(Default, frame);
}

std::shared_ptr<LumoInputField> LumoInputField::initWithSize(kit::Size size)
{
    return initWithStyle(Default, {{0, 0}, size});
}

void LumoInputField::build(int style)
{
    // The corrected value is stored, so a row asked for with style 9 reports 4 from style().
    style_ = (style < 0 || style > ConfirmPassword) ? Default : style;
    const StyleLook& look = lookOf(style_);
    const bool kestrum = LumoSignInEdition::isKestrum();
    const double w = bounds().width();
    const double h = bounds().height();

    // Added before the other subviews so that icon, caption and text field lie above it; the tag
    // lets hideBackgroundImage find it again without a member.
    auto background = std::make_shared<kit::ImageView>(kit::Rect{0, 0, w, h});
    background->setImage(LumoBundleImage::named(look.background));
    background->setTag(kBackgroundTag);
    background->setUserInteractionEnabled(true);
    addSubview(background);

    double x = kGap;
    if (look.icon) {
        auto icon = std::make_shared<kit::ImageView>(
            kit::Rect{kIconLeft, h / 2 - kIconSize.height / 2, kIconSize.width, kIconSize.height});
        icon->setImage(LumoBundleImage::named(look.icon));
        addSubview(icon);
        // The text starts at 13 + 15 + 12 = 40 beside an icon, or at 44 in the Kestrum edition;
        // without an icon x stays 12.
        x = kIconLeft + kIconSize.width + kGap + (kestrum ? kKestrumExtraInset : 0);
    }

    const std::string text = LumoLocalizedString::localized(kestrum && look.kestrumText ? look.kestrumText : look.text);
    if (look.caption) {
        auto caption = std::make_shared<kit::Label>(kit::Rect{x, 0, kCaptionWidth, h});
        caption->setText(text);
        caption->setFont(graphics::Font::system(kFontSize));
        caption->setTextColor(kTextColor);
        caption->setTextAlignment(kit::TextAlignment::Right);
        addSubview(caption);
        captionLabel_ = caption;
        // Moves the field past the caption: 12 + 70 + 5 = 87.
        x += kCaptionWidth + kCaptionGap;
    }

    // The field takes what is left up to the right edge: in a row 320 wide that is 280 from x =
    // 40, or 233 from x = 87.
    textField_ = std::make_shared<kit::TextField>(kit::Rect{x, 0, w - x, h});
    textField_->setTextColor(kTextColor);
    textField_->setFont(graphics::Font::system(kFontSize));
    textField_->setKeyboardType(kit::KeyboardType::Default);
    textField_->setClearButtonMode(kit::TextFieldViewMode::WhileEditing);
    if (!look.caption)
        textField_->setPlaceholder(text);
    textField_->setTintColor(kCursorColor);
    textField_->setSecureTextEntry(look.secure);
    addSubview(textField_);
}

void LumoInputField::hideBackgroundImage()
{
    setBackgroundColor(graphics::Color::white());
    if (kit::View* background = viewWithTag(kBackgroundTag))
        background->setHidden(true);
}

void LumoInputField::flatStyle()
{
    hideBackgroundImage();
    const double w = bounds().width();
    // The lines are placed from the bounds of this moment, so the row needs its final size first.
    // At height 44 the lower one covers 43 to 43.5. Each call adds two more views.
    addLineForFrame({0, 0, w, 0.5});
    addLineForFrame({0, bounds().height() - 1, w, 0.5});
}

void LumoInputField::addLineForFrame(const kit::Rect& frame)
{
    auto line = std::make_shared<kit::View>(frame);
    line->setBackgroundColor(kLineColor);
    addSubview(line);
}
