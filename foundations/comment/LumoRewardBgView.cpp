/*
 * Builds the reward sheet's header and paints its background. The factory makes the view, which
 * loads the background picture in its constructor, then adds avatar, name and remark from top to
 * bottom, the remark being placed from the name's final frame. Drawing repeats the picture over
 * the whole bounds.
 */
#include "foundations/comment/LumoRewardBgView.h"

#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/Context.h"

LumoRewardBgView::LumoRewardBgView(const kit::Rect& frame) : kit::View(frame)
{
    background_ = LumoBundleImage::named(kBackgroundImageName);
}

std::shared_ptr<LumoRewardBgView> LumoRewardBgView::initWithSize(
    kit::Size size, const std::shared_ptr<LumoDiscussSubjectInfo>& subjectInfo)
{
    auto view = std::make_shared<LumoRewardBgView>(kit::Rect{0, 0, size.width, size.height});
    // A missing topic or author is allowed: the labels get empty text and the avatar an empty URL
    // with the placeholder image.
    const auto author = subjectInfo ? subjectInfo->user : nullptr;

    view->avatarImageView_ = std::make_shared<kit::ImageView>(
        kit::Rect{(size.width - kAvatarSize) / 2, kAvatarTop, kAvatarSize, kAvatarSize});
    view->avatarImageView_->layer().setCornerRadius(kAvatarSize / 2);
    // Half the side as corner radius makes a circle, but the picture is cut to it only with
    // masking on.
    view->avatarImageView_->layer().setMasksToBounds(true);
    UIImageViewUrlString::setImageWithUrlString(*view->avatarImageView_,
        author ? author->avasterURL : foundation::Text(),
        LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
    view->addSubview(view->avatarImageView_);

    view->nameLabel_ = UILabelResize::initResizeLabelWithText(
        author ? author->nickName.str() : std::string(), kNameWidth, graphics::Font::system(kNameFontSize));
    view->nameLabel_->setTextColor(graphics::Color::white());
    view->nameLabel_->setTextAlignment(kit::TextAlignment::Center);
    auto nameFrame = view->nameLabel_->frame();
    // Keeps the measured height but fixes the width, so the text centres in a 150-point column; on
    // a 375-point view it starts at x = 112.5. Set this before the remark, which hangs from its
    // bottom edge.
    view->nameLabel_->setFrame({(size.width - kNameWidth) / 2, kNameTop, kNameWidth, nameFrame.height()});
    view->addSubview(view->nameLabel_);

    view->remarkLabel_ = UILabelResize::initResizeLabelWithText(
        author ? author->remark.str() : std::string(), size.width, graphics::Font::system(kRemarkFontSize));
    view->remarkLabel_->setTextColor(graphics::Color::white());
    view->remarkLabel_->setTextAlignment(kit::TextAlignment::Center);
    view->remarkLabel_->setFrame({0, view->nameLabel_->frame().maxY() + kRemarkGap, size.width,
        view->remarkLabel_->frame().height()});
    view->addSubview(view->remarkLabel_);
    return view;
}

void LumoRewardBgView::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::View::drawRect(context, rect);
    if (!background_)
        return;
    const auto tile = background_.size();
    // A zero step would keep the loops below from ever ending.
    if (tile.width <= 0 || tile.height <= 0)
        return;
    const auto area = bounds();
    // Tiles start at the top left and the last ones may overhang: a 375-point width with 100-point
    // tiles takes four columns, ending at 400. The requested rect is ignored.
    for (double y = 0; y < area.height(); y += tile.height)
        for (double x = 0; x < area.width(); x += tile.width)
            context.drawImage(background_, {x, y, tile.width, tile.height});
}
