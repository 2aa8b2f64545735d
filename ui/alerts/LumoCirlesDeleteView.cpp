/*
 * Builds a modal confirmation dialog as one view that covers the screen, with a dark layer at the
 * back and a centred panel on top. Both initWithSize forms end in deleteWithSize, which stores the
 * texts and blocks first and then makes the buttons, the title and the description from them.
 * Button taps meet in pressAlertButton, which runs the matching block. show and dismiss share the
 * counter shows_, so that a dismiss still finishing cannot take away a dialog that was shown again
 * in the meantime.
 */
#include "ui/alerts/LumoCirlesDeleteView.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "app/common/LumoShellHooks.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"

namespace {

using graphics::Color;

constexpr double kCornerRadius = 5;
constexpr Color kGrey204 = Color::rgb(204, 204, 204);
constexpr Color kGrey51 = Color::rgb(51, 51, 51);

// The layer shadow every dialog button carries.
void setShadowLayer(kit::View& view)
{
    view.layer().setShadowOffset({1, 1});
    view.layer().setShadowRadius(0.6);
    view.layer().setShadowOpacity(0.3);
}

} // namespace

// No cancel title is passed on as nullopt, which is what makes makeAlertButton leave out the
// cancel button; the failure block stays empty.
std::shared_ptr<LumoCirlesDeleteView> LumoCirlesDeleteView::initWithSize(
    kit::Size size, std::string title, std::string description, std::string okButtonTitle, Block successBlock)
{
    return deleteWithSize(size, std::move(title), std::move(description), std::move(okButtonTitle), std::nullopt,
        std::move(successBlock), {});
}

std::shared_ptr<LumoCirlesDeleteView> LumoCirlesDeleteView::initWithSize(kit::Size size, std::string title,
    std::string description, std::string okButtonTitle, std::optional<std::string> cancelButtonTitle,
    Block successBlock, Block failureBlock)
{
    return deleteWithSize(size, std::move(title), std::move(description), std::move(okButtonTitle),
        std::move(cancelButtonTitle), std::move(successBlock), std::move(failureBlock));
}

// The setters run while no button or label exists, so here they only store; the make methods read
// the stored values at the end. The dialog is not in a window until show.
std::shared_ptr<LumoCirlesDeleteView> LumoCirlesDeleteView::deleteWithSize(kit::Size size, std::string title,
    std::string description, std::string okButtonTitle, std::optional<std::string> cancelButtonTitle,
    Block successBlock, Block failureBlock)
{
    auto dialog = std::make_shared<LumoCirlesDeleteView>();
    auto& d = *dialog;
    d.panelSize_ = size;
    d.setOkButtonTitleStr(std::move(okButtonTitle));
    d.setCancelButtonTitleString(std::move(cancelButtonTitle));
    d.setDescrptionString(std::move(description));
    d.titleText_ = std::move(title);
    d.successBlock_ = std::move(successBlock);
    d.failureBlock_ = std::move(failureBlock);

    const kit::Rect screen = kit::Screen::main().bounds();
    d.setFrame(screen);
    d.setOpaque(true);

    // Starts fully transparent, for show to darken, and is added before the panel so that it lies
    // beneath it.
    d.darkLayer_ = std::make_shared<kit::View>(screen);
    d.darkLayer_->setBackgroundColor(Color::black());
    d.darkLayer_->setAlpha(0);
    d.addSubview(d.darkLayer_);

    d.alertView_ = std::make_shared<kit::View>(kit::Rect{kit::Point{0, 0}, size});
    d.alertView_->setCenter({screen.midX(), screen.midY()});
    d.alertView_->setClipsToBounds(true);
    d.alertView_->layer().setCornerRadius(kCornerRadius);
    d.alertView_->setBackgroundColor(Color::white());
    d.addSubview(d.alertView_);

    // The order matters: makeDescriptionLabel measures titleLabel_, so the title has to be made
    // before it.
    d.makeAlertButton(d.cancelButtonTitleString_.has_value());
    d.makeAlertTitleLabel();
    d.makeDescriptionLabel();
    return dialog;
}

// Needs a dialog already owned by a shared_ptr, because shared_from_this supplies the buttons'
// target; it therefore cannot run from the constructor.
void LumoCirlesDeleteView::makeAlertButton(bool withCancel)
{
    const double w = panelSize_.width;
    const double h = panelSize_.height;
    const auto self = std::static_pointer_cast<LumoCirlesDeleteView>(shared_from_this());
    auto makeButton = [&] {
        auto button = std::make_shared<kit::Button>(kit::Rect{0, 0, w / 2 - 15, kButtonHeight});
        button->titleLabel()->setFont(graphics::Font::system(14));
        button->setClipsToBounds(true);
        button->layer().setCornerRadius(kCornerRadius);
        setShadowLayer(*button);
        button->addTarget(self, &LumoCirlesDeleteView::pressAlertButton, kit::ControlEvent::TouchUpInside);
        alertView_->addSubview(button);
        return button;
    };

    okButton_ = makeButton();
    okButton_->setTitle(okButtonTitleStr_);
    okButton_->setBackgroundColor(LumoKitStyle::themeColor());
    if (withCancel) {
        // With a panel 300 wide each button is 135 wide and the centres are at 78 and 222, so OK
        // spans 10.5 to 145.5 and cancel 154.5 to 289.5. The 9-point gap and the 10.5-point
        // margins are the same for any width. Centres at h - 30 with height 40 leave 10 points
        // below the buttons.
        okButton_->setCenter({w / 4 + 3, h - 30});
        cancelButton_ = makeButton();
        cancelButton_->setTitle(cancelButtonTitleString_);
        cancelButton_->setCenter({3 * w / 4 - 3, h - 30});
        cancelButton_->layer().setBorderWidth(1);
        cancelButton_->layer().setBorderColor(kGrey204);
        cancelButton_->setTitleColor(kGrey51);
        cancelButton_->setBackgroundColor(Color::white());
    } else {
        okButton_->setCenter({w / 2, h - 30});
    }
}

void LumoCirlesDeleteView::makeAlertTitleLabel()
{
    // The icon ends at x = 45 and y = 40, so the title starts 5 points to its right and the
    // separator at 45 runs below it.
    auto icon = std::make_shared<kit::ImageView>(kit::Rect{15, 10, 30, 30});
    icon->setImage(LumoBundleImage::named("deleteTopic"));
    alertView_->addSubview(icon);

    titleLabel_ = UILabelResize::initResizeLabelWithText(titleText_, 120, graphics::Font::system(20), true);
    titleLabel_->setTextColor(Color::black());
    UIViewFrame::setOrigin(*titleLabel_, {50, 13});
    alertView_->addSubview(titleLabel_);

    auto separator = std::make_shared<kit::View>(kit::Rect{0, 45, panelSize_.width, 0.5});
    separator->setBackgroundColor(kGrey204);
    alertView_->addSubview(separator);
}

// The title's height cancels out: the label starts at 13 + title height + 10 and ends at h - 52,
// which is 2 points above the buttons' top at h - 50. For h = 200 and a title 24 high it is 101
// high, from 47 to 148. The panel must be higher than 75 points plus the title, or no height is
// left.
void LumoCirlesDeleteView::makeDescriptionLabel()
{
    const double w = panelSize_.width;
    const double h = panelSize_.height;
    const double height = h - 15 - UIViewFrame::height(*titleLabel_) - kButtonHeight - 20;
    descriptionLabel_ = std::make_shared<kit::Label>(kit::Rect{0, 0, w - 30, height});
    descriptionLabel_->setText(descrptionString_);
    descriptionLabel_->setTextColor(kGrey51);
    descriptionLabel_->setFont(graphics::Font::system(17));
    descriptionLabel_->setNumberOfLines(0);
    descriptionLabel_->setLineBreakMode(graphics::LineBreakMode::WordWrap);
    descriptionLabel_->setTextAlignment(graphics::TextAlignment::Center);
    UIViewFrame::setPosition(*descriptionLabel_, {w / 2, UIViewFrame::bottom(*titleLabel_) + 10}, {0.5, 0});
    alertView_->addSubview(descriptionLabel_);
}

void LumoCirlesDeleteView::setOkButtonTitleStr(std::string title)
{
    okButtonTitleStr_ = std::move(title);
    if (okButton_)
        okButton_->setTitle(okButtonTitleStr_);
}

void LumoCirlesDeleteView::setDescrptionString(std::string description)
{
    descrptionString_ = std::move(description);
    if (descriptionLabel_)
        descriptionLabel_->setText(descrptionString_);
}

// Only changes the text of a button that exists: a title given to the one-button form later adds
// no button, and nullopt does not remove one.
void LumoCirlesDeleteView::setCancelButtonTitleString(std::optional<std::string> title)
{
    cancelButtonTitleString_ = std::move(title);
    if (cancelButton_)
        cancelButton_->setTitle(cancelButtonTitleString_);
}

// The panel is centred again on the window's bounds, as it was first placed by the screen's.
// Without a window the counter and the dark layer still change, but the dialog is attached
// nowhere. The block captures locals by reference, so it must run before show returns.
void LumoCirlesDeleteView::show()
{
    const auto window = LumoShellHooks::applicationWindow();
    ++shows_;
    const auto self = shared_from_this();
    kit::View::animate(0, 0, kit::AnimationOption::CurveEaseOut, [&] {
        darkLayer_->setAlpha(kDarkLayerShownAlpha);
        if (!window)
            return;
        const kit::Rect bounds = window->bounds();
        alertView_->setCenter({bounds.midX(), bounds.midY()});
        window->addSubview(self);
    });
}

// The completion takes the count by value: if show made it 1 and another show makes it 2 before
// the completion runs, 1 and 2 differ and the dialog stays with its blocks. The weak reference
// keeps a pending completion from prolonging the dialog's life.
void LumoCirlesDeleteView::dismiss()
{
    std::weak_ptr<kit::View> weak = shared_from_this();
    kit::View::animate(
        0, 0, kit::AnimationOption::CurveEaseOut, [&] { darkLayer_->setAlpha(0); },
        [weak, shows = shows_](bool) {
            // This strong reference lasts to the end of the block, so the dialog survives leaving
            // its parent even if that was its last other owner.
            const auto self = std::static_pointer_cast<LumoCirlesDeleteView>(weak.lock());
            // A show that came after this dismiss keeps the dialog.
            if (!self || self->shows_ != shows)
                return;
            self->removeFromSuperview();
            // Blocks often hold the dialog to dismiss it: letting them go breaks that cycle.
            self->successBlock_ = nullptr;
            self->failureBlock_ = nullptr;
        });
}

// Meant for the two-button form: without a cancel button the OK button still goes and nothing
// replaces it.
void LumoCirlesDeleteView::removeOkButtonShowCancelButton()
{
    if (okButton_)
        okButton_->removeFromSuperview();
    if (!cancelButton_)
        return;
    const double w = panelSize_.width;
    const double h = panelSize_.height;
    UIViewFrame::setSize(*cancelButton_, {w - 30, kButtonHeight});
    // Anchored by the middle of its bottom edge at h - 10, so the wide button keeps the bottom
    // line the small one had.
    UIViewFrame::setPosition(*cancelButton_, {w / 2, h - 10}, {0.5, 1});
    cancelButton_->setBackgroundColor(LumoKitStyle::themeColor());
    cancelButton_->setTitleColor(Color::white());
    cancelButtonTitleString_ = LumoLocalizedString::localized("确定");
    cancelButton_->setTitle(cancelButtonTitleString_);
}

// The sender is recognised by its address, not its title, so changing the titles does not affect
// which block runs. An empty block is skipped.
void LumoCirlesDeleteView::pressAlertButton(kit::Control& sender)
{
    // Copies: a block may dismiss the dialog, which lets go of the blocks.
    if (&sender == okButton_.get()) {
        if (const auto block = successBlock_)
            block();
    } else if (&sender == cancelButton_.get()) {
        if (const auto block = failureBlock_)
            block();
    }
}
