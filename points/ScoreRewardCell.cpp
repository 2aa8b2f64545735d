/*
 * Builds a reward row in one pass: the two labels are sized from their texts, the row height
 * follows from the label heights, and the picture is then centred on that height. A change to the
 * order breaks the layout, because each step reads sizes set by the one before.
 */
#include "points/ScoreRewardCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/Screen.h"

#include <algorithm>

std::string ScoreRewardCell::rewardText(const ScoreRewardInfo& reward)
{
    // Without this test a reward that has no description would end in a dangling ", ".
    if (reward.rewardDesc.empty())
        return reward.rewardRequire.str();
    return reward.rewardRequire.str() + ", " + reward.rewardDesc.str();
}

ScoreRewardCell::ScoreRewardCell(const ScoreRewardInfo& reward)
{
    const double width = kit::Screen::main().size().width;

    titleLabel_ = UILabelResize::initResizeLabelWithText(
        reward.rewardTitle.str(), (width - kMargin) / 2, graphics::Font::system(16), false);
    titleLabel_->setTextColor(graphics::Color::rgb(51, 51, 51));
    titleLabel_->setNumberOfLines(1);
    const double titleHeight = UIViewFrame::height(*titleLabel_);
    UIViewFrame::setOrigin(*titleLabel_, {kMargin, kMargin});

    // Three margins are taken off: left of the text, between text and picture, and right of the
    // picture. On a screen 320 wide this leaves 320 - 100 - 36 = 184.
    requireLabel_ = UILabelResize::initResizeLabelWithText(
        rewardText(reward), width - kImageSize.width - 3 * kMargin, graphics::Font::system(15), false);
    requireLabel_->setTextColor(graphics::Color::rgb(102, 102, 102));
    UIViewFrame::setOrigin(*requireLabel_, {kMargin, titleHeight + 2 * kMargin});

    // The minimum of 94 is the picture's 70 plus 12 above and below. Labels of 20 and 18 give 20 +
    // 24 + 18 + 12 = 74, so the row becomes 94.
    const double height =
        std::max(titleHeight + kMargin + kMargin + UIViewFrame::height(*requireLabel_) + kMargin, kMinimumHeight);
    setFrame({0, 0, width, height});

    imageView_ = std::make_shared<kit::ImageView>(kit::Rect{{0, 0}, kImageSize});
    UIViewFrame::setPosition(*imageView_, {width - kMargin - kImageSize.width, height / 2}, {0, 0.5});
    UIImageViewUrlString::setImageWithUrlString(
        *imageView_, reward.rewardImageUrl, LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));

    contentView()->addSubview(titleLabel_);
    contentView()->addSubview(requireLabel_);
    contentView()->addSubview(imageView_);
}
