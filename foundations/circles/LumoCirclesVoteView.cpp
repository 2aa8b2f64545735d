/*
 * Shows a vote's picture above its voting period. Construction creates both subviews and pins them
 * with the picture at height 0; setInfo then gives the picture its real height and fills picture
 * and label from the vote. The constraints run from the top down and leave the bottom free, so the
 * owner has to set the view's height.
 */
#include "foundations/circles/LumoCirclesVoteView.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/graphics/Font.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/Screen.h"

LumoCirclesVoteView::LumoCirclesVoteView()
{
    setUp();
    // Needs the subviews from setUp, since the constraints tie them to this view and to each
    // other.
    setLayout(0);
}

double LumoCirclesVoteView::labelFontSizeForScreenHeight(double height)
{
    // Exact matches only: 568 gives 12, while 667 gives 14.
    return height == 568 || height == 480 ? 12 : 14;
}

void LumoCirclesVoteView::setUp()
{
    imageView_ = std::make_shared<kit::ImageView>();
    imageView_->setContentMode(kit::ContentMode::ScaleAspectFill);
    imageView_->setClipsToBounds(true);
    addSubview(imageView_);

    label_ = std::make_shared<kit::Label>();
    label_->setFont(graphics::Font::system(labelFontSizeForScreenHeight(kit::Screen::main().bounds().height())));
    label_->setTextColor(kLabelColor);
    addSubview(label_);
}

void LumoCirclesVoteView::setLayout(double imageHeight)
{
    // Remaking replaces the earlier constraints, so the heights 0 and 95 never compete when
    // setInfo runs again.
    imageView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().left().right().equalTo(*this);
        make.height().equalTo(imageHeight);
    });
    label_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*imageView_, kit::LayoutAttribute::Bottom).offset(kLabelGap);
        make.left().right().equalTo(*this);
    });
    setNeedsLayout();
}

void LumoCirclesVoteView::setInfo(std::shared_ptr<LumoDiscussSubjectInfo> info)
{
    info_ = std::move(info);
    setLayout(kImageHeight);
    // Without a vote the default picture and an empty label overwrite whatever a previous vote
    // left.
    if (!info_) {
        imageView_->setImage(LumoBundleImage::named(kVoteImageName));
        label_->setText({});
        return;
    }
    if (!info_->imgURL.empty())
        UIImageViewUrlString::setImageWithUrlString(
            *imageView_, info_->imgURL, LumoBundleImage::named(kPlaceholderImageName));
    else
        imageView_->setImage(LumoBundleImage::named(kVoteImageName));
    label_->setText(LumoLocalizedString::localizedFormat(
        "投票时间: %@ - %@", {info_->createTimeString.str(), info_->endTimeString.str()}));
}
