/*
 * Builds a friend's row once, in the constructor, from the info passed in: the avatar loaded by
 * address over a bundled placeholder, and the nickname beside it.
 */
#include "personal/friends/MyFridensCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/Screen.h"

MyFridensCell::MyFridensCell(const MyFriendsInfo& info)
{
    const double width = kit::Screen::main().size().width;
    setFrame({0, 0, width, kHeight});
    headImageView_ = std::make_shared<kit::ImageView>(kit::Rect{16, 9, 34, 34});
    UIImageViewUrlString::setImageWithUrlString(*headImageView_, info.headURL, LumoBundleImage::named("avatar"));
    contentView()->addSubview(headImageView_);

    // The name starts at 62 and leaves 16 free on the right: a 375-wide screen gives 375 - 78 =
    // 297, ending at 359.
    nameLabel_ = UILabelResize::initResizeLabelWithText(info.nickname.str(), width - 78, graphics::Font::system(16), false);
    nameLabel_->setTextColor(graphics::Color::rgb(51, 51, 51));
    UIViewFrame::setPosition(*nameLabel_, {62, headImageView_->frame().midY()}, {0, 0.5});
    contentView()->addSubview(nameLabel_);
}
