/*
 * Builds a ranking row once, for one record at one row, with frames computed from the screen
 * width. The factory stores the record and then calls build, which creates the parts and connects
 * the avatar's tap to tapGesture; that passes the record to the delegate. Each row has either a
 * medal or a number label, and the pointer to the other stays null.
 */
#include "points/RankCell.h"

#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TapGestureRecognizer.h"

#include <algorithm>

namespace {

constexpr double rankNumberFontSize = 16;
constexpr double rankTextFontSize = 15;

// Sets no frame: each caller places the label itself, mostly after measuring its text.
std::shared_ptr<kit::Label> rankPlainLabel(const std::string& text, double fontSize, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setText(text);
    label->setFont(graphics::Font::system(fontSize));
    label->setTextColor(color);
    return label;
}

} // namespace

RankCell::RankCell()
    : kit::TableViewCell(kit::TableViewCellStyle::Default, "RankCell")
{
}

// build runs here and not in the constructor because it calls shared_from_this, which needs a cell
// already owned by a shared_ptr.
std::shared_ptr<RankCell> RankCell::initWithRankinfo(std::shared_ptr<RankInfo> info, const kit::IndexPath& indexPath)
{
    auto cell = std::make_shared<RankCell>();
    // A null record becomes an empty one, so build and tapGesture can count on rankinfo_.
    cell->rankinfo_ = info ? std::move(info) : std::make_shared<RankInfo>();
    cell->build(indexPath);
    return cell;
}

void RankCell::build(const kit::IndexPath& indexPath)
{
    const double width = kit::Screen::main().size().width;
    setFrame({0, 0, width, kRowHeight});
    contentView()->setFrame({0, 0, width, kRowHeight});
    const double middle = kRowHeight / 2;
    const RankInfo& info = *rankinfo_;

    // The medal follows the row, the number the record.
    if (indexPath.row >= 0 && indexPath.row < 3) {
        // The range test above also keeps this index within the three image names.
        medalImageView_ = std::make_shared<kit::ImageView>(LumoBundleImage::named(kMedalImageNames[indexPath.row]));
        medalImageView_->setFrame({kMedalLeft, middle - kMedalSide / 2, kMedalSide, kMedalSide});
        contentView()->addSubview(medalImageView_);
    } else {
        const auto font = graphics::Font::italicSystem(rankNumberFontSize);
        rankLabel_ = rankPlainLabel(info.rankNo.stringValue(), rankNumberFontSize, LumoKitStyle::themeColor());
        // The helper sets the upright font. The italic one replaces it, so that the label is drawn
        // in the font it is measured with below.
        rankLabel_->setFont(font);
        const kit::Size size = UILabelResize::measuredSize(rankLabel_->text(), UILabelResize::kUnboundedHeight, font);
        // The cap applies before the 10 extra points: a number 27 wide gets 37, one 120 wide gets
        // 100.
        rankLabel_->setFrame(
            {kNumberLeft, middle - size.height / 2, std::min(size.width, kNumberMaxWidth) + 10, size.height});
        contentView()->addSubview(rankLabel_);
    }

    // On a screen 375 wide the group runs from 126.5 to 249.5, and its top is at 32 - 20 = 12.
    groupView_ = std::make_shared<kit::View>(
        kit::Rect {width / 2 - kGroupLeftFromMiddle, middle - kAvatarSide / 2, kGroupWidth, kAvatarSide});
    contentView()->addSubview(groupView_);
    avatarImageView_ = std::make_shared<kit::ImageView>(kit::Rect {0, 0, kAvatarSide, kAvatarSide});
    // A radius of half the side makes the square a circle, and the clipping further down cuts the
    // picture to it.
    avatarImageView_->layer().setCornerRadius(kAvatarSide / 2);
    avatarImageView_->layer().setBorderWidth(0.1);
    avatarImageView_->layer().setBorderColor(kAvatarBorderColor);
    avatarImageView_->setClipsToBounds(true);
    avatarImageView_->setUserInteractionEnabled(true);
    UIImageViewUrlString::setImageWithUrlString(
        *avatarImageView_, info.avatarURL, LumoCommonMethod::returnSexHead(info.sex));
    // The cell owns the avatar, which holds the recogniser and its closure. A strong pointer here
    // would close that ring and keep the cell alive for good.
    std::weak_ptr<RankCell> weak = std::static_pointer_cast<RankCell>(shared_from_this());
    avatarImageView_->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weak](kit::GestureRecognizer&) {
        if (auto cell = weak.lock())
            cell->tapGesture();
    }));
    groupView_->addSubview(avatarImageView_);
    nameLabel_ = rankPlainLabel(info.realName.str(), rankTextFontSize, kNameColor);
    nameLabel_->setNumberOfLines(1);
    nameLabel_->setLineBreakMode(graphics::LineBreakMode::TruncateTail);
    // Places are relative to the group: the left edge is 40 + 8 = 48 and the top (40 - 18) / 2 =
    // 11.
    nameLabel_->setFrame({kAvatarSide + kNameGap, (kAvatarSide - kNameHeight) / 2, kNameWidth, kNameHeight});
    groupView_->addSubview(nameLabel_);

    const auto scoreFont = graphics::Font::system(rankTextFontSize);
    scoreLabel_ = rankPlainLabel(
        LumoLocalizedString::localizedFormat("%@积分", {info.totalScore.str()}), rankTextFontSize, kScoreColor);
    const kit::Size scoreSize
        = UILabelResize::measuredSize(scoreLabel_->text(), UILabelResize::kUnboundedHeight, scoreFont);
    // Text wider than 150 gets a label of just that width.
    const double scoreWidth = std::min(scoreSize.width, kScoreMaxWidth);
    const double rightMargin = width > 320 ? 25 : 20;
    // Aligned by its right edge: a text 60 wide starts at 375 - 25 - 60 = 290 on a screen 375
    // wide, and at 320 - 20 - 60 = 240 on one 320 wide.
    scoreLabel_->setFrame(
        {width - rightMargin - scoreWidth, middle - scoreSize.height / 2, scoreWidth, scoreSize.height});
    contentView()->addSubview(scoreLabel_);
}

void RankCell::tapGesture()
{
    // The delegate is held weakly; if none is set or it has gone, the tap does nothing. The locked
    // pointer keeps it alive during the call.
    if (auto delegate = delegate_.lock())
        delegate->didClickRankCellWithRankInfo(rankinfo_);
}
