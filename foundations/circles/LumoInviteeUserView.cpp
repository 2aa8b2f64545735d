/*
 * Lays the mentioned colleagues out as labels side by side in a scrolling strip and reports taps
 * to a weakly held delegate. For a non-empty list the constructor and setInvitees take one route:
 * layLabels fills the strip and sets its height, then placeButton puts the button under it, so
 * that order has to hold. Labels and ids grow together in layLabels, while the list itself stays
 * shared with the owner.
 */
#include "foundations/circles/LumoInviteeUserView.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/session/LumoCreatorInfo.h"
#include "ui/views/UILabelResize.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "platform/kit/overlays/AlertController.h"

#include <cstdio>

namespace {

constexpr graphics::Color kInviteeBorderColor = graphics::Color::rgb(204, 204, 204);
constexpr graphics::Color kInviteeNameColor = graphics::Color::rgb(27, 139, 223);

} // namespace

LumoInviteeUserView::LumoInviteeUserView(kit::Size size, std::shared_ptr<Members> invitees)
    : kit::View(kit::Rect{0, 0, size.width, size.height})
    , invitees_(std::move(invitees))
{
    layer().setBorderWidth(0.5);
    layer().setBorderColor(kInviteeBorderColor);

    // Starts with no height; layLabels gives it one from the labels.
    scrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{0, kStripTop, size.width, 0});
    scrollView_->setBounces(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    addSubview(scrollView_);
    layLabels(labelArray_);
    // The panel owns the strip and its recogniser, so it outlives every tap they report.
    scrollView_->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([this](kit::GestureRecognizer& tap) {
        if (tap.state() == kit::GestureRecognizer::Recognized)
            stripTapped();
    }));

    inviteButton_ = std::make_shared<kit::Button>(kit::Button::Type::Custom);
    inviteButton_->setImage(LumoBundleImage::named(kButtonImageName));
    inviteButton_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { addTapped(); }, this);
    addSubview(inviteButton_);
    placeButton();
}

std::shared_ptr<kit::Label> LumoInviteeUserView::nameLabel(const LumoCreatorInfo& invitee)
{
    char text[512];
    // snprintf cuts the text to 511 bytes and a terminator, so an overlong name is shortened
    // instead of overrunning the buffer.
    std::snprintf(text, sizeof text, "@%s ", invitee.nickName.c_str());
    auto label = UILabelResize::initResizeLabelWithText(text, kLabelMeasureWidth, graphics::Font::system(15), false);
    label->setTextColor(kInviteeNameColor);
    label->setBackgroundColor(graphics::Color::white());
    label->setNumberOfLines(0);
    return label;
}

void LumoInviteeUserView::layLabels(std::vector<std::shared_ptr<kit::Label>>& made)
{
    if (!invitees_ || invitees_->empty())
        return;
    double x = kFirstLabelLeft;
    double height = 0;
    for (const auto& invitee : *invitees_) {
        // A null entry gets neither label nor id, so positions in labelArray_ can differ from
        // those in the list.
        if (!invitee)
            continue;
        auto label = nameLabel(*invitee);
        const kit::Size size = label->frame().size;
        label->setFrame({x, 0, size.width, size.height});
        scrollView_->addSubview(label);
        inviteeIds_.push_back(invitee->userId);
        // With labels 60 and 50 wide, the first stands at 10, the second at 78, and x ends at 136,
        // the content width.
        x += size.width + kLabelSpacing;
        height = size.height;
        inviteeLabel_ = label;
        made.push_back(std::move(label));
    }
    const kit::Rect strip = scrollView_->frame();
    scrollView_->setFrame({strip.x(), strip.y(), strip.width(), height});
    // The end of the last label plus the spacing.
    scrollView_->setContentSize({x, height});
}

void LumoInviteeUserView::placeButton()
{
    // A strip without height ends at 10, which puts the button at 30; labels 20 high move it to
    // 50.
    inviteButton_->setFrame(
        {kButtonLeft, scrollView_->frame().maxY() + kButtonGap, kButtonSize.width, kButtonSize.height});
}

void LumoInviteeUserView::setInvitees(std::shared_ptr<Members> invitees)
{
    invitees_ = std::move(invitees);
    if (!invitees_ || invitees_->empty()) {
        for (const auto& label : labelArray_) {
            label->setText("");
            label->removeFromSuperview();
        }
        labelArray_.clear();
        return;
    }
    // These labels join labelArray too, so a confirmed removal blanks them as well.
    layLabels(labelArray_);
    placeButton();
}

void LumoInviteeUserView::stripTapped()
{
    if (!invitees_ || invitees_->empty())
        return;
    // Held weakly, so an open alert does not keep the panel alive; once the panel is gone,
    // confirming does nothing. shared_from_this needs the panel to be owned by a shared_ptr, as
    // initWithSize provides.
    std::weak_ptr<kit::View> weak = shared_from_this();
    auto alert = kit::AlertController::make(
        LumoLocalizedString::localized("是否删除@成员"), "", kit::AlertController::Style::Alert);
    alert->addAction({LumoLocalizedString::localized("确定"), kit::AlertController::ActionStyle::Default, [weak] {
        if (auto view = std::static_pointer_cast<LumoInviteeUserView>(weak.lock())) {
            for (const auto& label : view->labelArray_)
                label->setText("");
            view->inviteeIds_.clear();
            // The list goes out as it is: this handler leaves its entries in place.
            if (auto d = view->delegate())
                d->LumoInviteeUserView(*view, view->invitees_);
        }
    }});
    alert->addAction({LumoLocalizedString::localized("取消"), kit::AlertController::ActionStyle::Cancel, {}});
    alert->show();
}

void LumoInviteeUserView::addTapped()
{
    // Keeps the panel alive through the callback, in case the delegate drops the last other
    // reference to it.
    auto keep = shared_from_this();
    if (auto d = delegate())
        d->LumoInviteeAddUserView(*this);
}
