/*
 * Creates the card's views once and then refills the same views for every question shown. The
 * constructor builds and constrains them; setCirclesTopicInfo stores a question, writes its values
 * and remakes the constraints. Since filling writes every question-dependent view, a reused cell
 * shows nothing of the question before. The vertical constraints form an unbroken chain, so the
 * card's height follows from its two texts.
 */
#include "training/LumoManageClassInterlocutionCell.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/data/LumoSandglass.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/graphics/Font.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/Screen.h"

#include <vector>

namespace {

std::shared_ptr<kit::Label> interlocutionCellLabel(double fontSize, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(kit::TextAlignment::Left);
    return label;
}

std::shared_ptr<LumoEmojiLabel> interlocutionCellTextLabel()
{
    auto label = std::make_shared<LumoEmojiLabel>();
    label->setTextColor(LumoManageClassInterlocutionCell::kTextColor);
    label->setNumberOfLines(LumoManageClassInterlocutionCell::kMaxLines);
    // Wrapping needs a width before layout has run. This is the width the left and right
    // constraints will give: 375 - 2 * 10 = 355 on a screen 375 points wide.
    label->setPreferredMaxLayoutWidth(kit::Screen::main().size().width - 2 * LumoManageClassInterlocutionCell::kInset);
    return label;
}

} // namespace

LumoManageClassInterlocutionCell::LumoManageClassInterlocutionCell(
    kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    // The order matters: the layout step dereferences the views and ties them to the content view,
    // so they must exist and be added first.
    recreateContentView();
    setSubjectLayout();
}

void LumoManageClassInterlocutionCell::recreateContentView()
{
    setBackgroundColor(graphics::Color::white());
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    headerView_ = std::make_shared<kit::View>();
    headerView_->setBackgroundColor(kBandColor);
    headerImageView_ = std::make_shared<kit::ImageView>();
    // Half the side, 20 of 40 points, makes the square a circle; clipping then cuts the picture to
    // it.
    headerImageView_->layer().setCornerRadius(kAvatarSide / 2);
    headerImageView_->layer().setBorderWidth(0.5);
    headerImageView_->layer().setBorderColor(kAvatarBorderColor);
    headerImageView_->setClipsToBounds(true);
    nameLabel_ = interlocutionCellLabel(15, kTextColor);
    timeLabel_ = interlocutionCellLabel(12, kTimeColor);
    // The title keeps the emoji label's own 14-point font.
    titleLabel_ = interlocutionCellTextLabel();
    contentLabel_ = interlocutionCellTextLabel();
    contentLabel_->setFont(graphics::Font::system(15));
    replyImageView_ = std::make_shared<kit::ImageView>();
    // The icon is the same for every question, so it is set here and not on each fill.
    replyImageView_->setImage(LumoBundleImage::named(kReplyImageName));
    replyLabel_ = interlocutionCellLabel(12, kReplyColor);
    // The band comes first and so lies behind the views added after it.
    for (const auto& view : std::vector<std::shared_ptr<kit::View>>{headerView_, headerImageView_, nameLabel_,
             timeLabel_, titleLabel_, contentLabel_, replyImageView_, replyLabel_})
        contentView()->addSubview(view);
}

void LumoManageClassInterlocutionCell::setCirclesTopicInfo(std::shared_ptr<LumoCirclesTopicInfo> circlesTopicInfo)
{
    // A null question becomes an empty one, so circlesTopicInfo_ is null only before the first
    // call and the card is cleared instead of keeping old values.
    circlesTopicInfo_ = circlesTopicInfo ? std::move(circlesTopicInfo) : std::make_shared<LumoCirclesTopicInfo>();
    setSubjectWithData(*circlesTopicInfo_);
    setSubjectLayout();
}

void LumoManageClassInterlocutionCell::setSubjectWithData(const LumoCirclesTopicInfo& info)
{
    // A question without an asker uses this empty one, so the name and avatar are still written
    // and those of an earlier asker do not remain.
    static const LumoCirclesPublisherInfo kNoAsker{};
    const LumoCirclesPublisherInfo& asker = info.pblisher ? *info.pblisher : kNoAsker;
    UIImageViewUrlString::setImageWithUrlString(*headerImageView_, asker.avasterURL, LumoCommonMethod::returnSexHead(asker.sex));
    nameLabel_->setText(asker.nickName.str());
    // Worked out when the card is filled; the text does not move on until the question is set
    // again.
    timeLabel_->setText(LumoSandglass::passedTimeWithTimestamp(foundation::Value(info.createDate)));
    titleLabel_->setEmojiText(info.title.str());
    contentLabel_->setEmojiText(info.content.str());
    // A count the answer left out reads 0.
    replyLabel_->setText(LumoLocalizedString::fill("%@", {std::to_string(info.countOfComments.integerValue())}));
}

// Remaking replaces a view's earlier constraints, so this can run after every fill without piling
// them up. Down the card the fixed parts are 15 + 40 for the avatar, 10 above the title, 10 above
// the text, 10 + 20 for the icon and 10 below it: 115 points. Changing one of these constants
// changes that sum.
void LumoManageClassInterlocutionCell::setSubjectLayout()
{
    kit::View& content = *contentView();
    headerView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(content);
        make.left().equalTo(content);
        make.right().equalTo(content);
        make.height().equalTo(kBandHeight);
    });
    headerImageView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.left().equalTo(content).offset(kInset);
        // Measured from the band's top, not its bottom: the avatar starts 15 points down the card,
        // 7 below the 8-point band.
        make.top().equalTo(*headerView_).offset(kAvatarTop);
        make.size().equalTo(kit::Size{kAvatarSide, kAvatarSide});
    });
    nameLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.left().equalTo(*headerImageView_, kit::LayoutAttribute::Right).offset(kInset);
        make.right().equalTo(content).offset(-kInset);
        make.top().equalTo(*headerImageView_);
        make.height().equalTo(kLineHeight);
    });
    // Name, gap and time take 15 + 5 + 15 = 35 points, within the avatar's 40, so the title can
    // hang from the avatar alone.
    timeLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.left().equalTo(*nameLabel_);
        make.top().equalTo(*nameLabel_, kit::LayoutAttribute::Bottom).offset(kTimeGap);
        make.height().equalTo(kLineHeight);
    });
    // No height is given, so the label's own text decides it, up to kMaxLines.
    titleLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.left().equalTo(content).offset(kInset);
        make.right().equalTo(content).offset(-kInset);
        make.top().equalTo(*headerImageView_, kit::LayoutAttribute::Bottom).offset(kInset);
    });
    contentLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.left().equalTo(content).offset(kInset);
        make.right().equalTo(content).offset(-kInset);
        make.top().equalTo(*titleLabel_, kit::LayoutAttribute::Bottom).offset(kInset);
    });
    replyImageView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.right().equalTo(content).offset(-kInset);
        make.top().equalTo(*contentLabel_, kit::LayoutAttribute::Bottom).offset(kInset);
        make.size().equalTo(kit::Size{kReplySide, kReplySide});
        // Closes the chain to the cell's bottom; without it the content would not determine the
        // card's height.
        make.bottom().equalTo(content).offset(-kInset);
    });
    // Only the right edge is fixed, so a longer count grows to the left, away from the icon.
    replyLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.right().equalTo(*replyImageView_, kit::LayoutAttribute::Left).offset(-kReplyGap);
        make.centerY().equalTo(*replyImageView_);
    });
}
