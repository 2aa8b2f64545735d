/*
 * Builds the card's views once, in the constructor, and refills them with each circle that setInfo
 * receives. The constructor ties the views into one vertical chain, from the card's top through
 * the icon and the notice label to its bottom, so the height comes from the notice text. setInfo
 * changes only the picture and the texts and leaves the constraints alone. The wording of the
 * counts and the horn's name come from LumoCirclesDetailsHeaderView.
 */
#include "circles/groups/circles/LumoCirclesIntroductionHeaderCell.h"

#include "circles/groups/circles/LumoCirclesDetailsHeaderView.h"
#include "circles/groups/circles/LumoCirclesPictureLabel.h"

#include "foundations/circles/LumoDiscussGroupInfo.h"

#include "app/common/LumoCommonMethod.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/LayoutConstraint.h"

namespace {

constexpr graphics::Color kIntroductionHeaderTitleColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kIntroductionHeaderGrey = graphics::Color::rgb(153, 153, 153);
constexpr graphics::Color kIntroductionHeaderBox = graphics::Color::rgb(255, 253, 248);

} // namespace

LumoCirclesIntroductionHeaderCell::LumoCirclesIntroductionHeaderCell(
    kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    kit::View& content = *contentView();
    icon_ = std::make_shared<kit::ImageView>();
    // Half of the 50-point side, 25, rounds the square into a circle; without the clipping below,
    // the picture's corners would still show.
    icon_->layer().setCornerRadius(kIconSide / 2);
    icon_->setClipsToBounds(true);
    content.addSubview(icon_);
    titleLabel_ = std::make_shared<kit::Label>();
    titleLabel_->setFont(graphics::Font::system(kTitleFontSize));
    titleLabel_->setTextColor(kIntroductionHeaderTitleColor);
    content.addSubview(titleLabel_);
    topicCount_ = std::make_shared<kit::Label>();
    topicCount_->setFont(graphics::Font::system(kTextFontSize));
    topicCount_->setTextColor(kIntroductionHeaderGrey);
    content.addSubview(topicCount_);
    memberCount_ = std::make_shared<kit::Label>();
    memberCount_->setFont(graphics::Font::system(kTextFontSize));
    memberCount_->setTextColor(kIntroductionHeaderGrey);
    content.addSubview(memberCount_);
    noticeBox_ = std::make_shared<kit::View>();
    noticeBox_->setBackgroundColor(kIntroductionHeaderBox);
    // Must be added before the notice label: later subviews are drawn on top, so in the other
    // order the tint would cover the text.
    content.addSubview(noticeBox_);
    // The label sits over the box (not in it), so that the card's height follows the label.
    noticeLabel_ = std::make_shared<LumoCirclesPictureLabel>();
    noticeLabel_->setFont(graphics::Font::system(kTextFontSize));
    noticeLabel_->setTextColor(kIntroductionHeaderGrey);
    // Zero lifts the line limit, so a long notice wraps and makes the card taller.
    noticeLabel_->setNumberOfLines(0);
    content.addSubview(noticeLabel_);

    icon_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(content).offset(kTop);
        make.left().equalTo(content).offset(kInset);
        make.size().equalTo(kit::Size{kIconSide, kIconSide});
    });
    titleLabel_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(content).offset(kTop);
        make.left().equalTo(*icon_, kit::LayoutAttribute::Right).offset(kInset);
        make.right().equalTo(content).offset(-kInset);
    });
    // No right edge is tied, so the label is as wide as its text and the member count starts 10
    // points after it.
    topicCount_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*titleLabel_, kit::LayoutAttribute::Bottom).offset(kCountGap);
        make.left().equalTo(*icon_, kit::LayoutAttribute::Right).offset(kInset);
    });
    memberCount_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*titleLabel_, kit::LayoutAttribute::Bottom).offset(kCountGap);
        make.left().equalTo(*topicCount_, kit::LayoutAttribute::Right).offset(kInset);
    });
    // The label starts 5 + 10 = 15 points below the icon and 20 from the sides, which leaves the
    // box 5 below the icon and 10 from the sides. The bottom tie closes the height chain: 15 + 50
    // + 15 + text height + 20, so a text 34 points high gives a card of 134.
    noticeLabel_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*icon_, kit::LayoutAttribute::Bottom).offset(kBoxGap + kInset);
        make.left().equalTo(content).offset(2 * kInset);
        make.right().equalTo(content).offset(-2 * kInset);
        make.bottom().equalTo(content).offset(-2 * kInset);
    });
    // The box keeps 10 points around the label.
    noticeBox_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*noticeLabel_).offset(-kInset);
        make.left().equalTo(*noticeLabel_).offset(-kInset);
        make.right().equalTo(*noticeLabel_).offset(kInset);
        make.bottom().equalTo(*noticeLabel_).offset(kInset);
    });
}

// With a null circle only the stored record changes; the views keep what they last showed.
// Otherwise each text is set again, even when blank, because a reused cell still holds the
// previous circle's.
void LumoCirclesIntroductionHeaderCell::setInfo(std::shared_ptr<LumoDiscussGroupInfo> info)
{
    info_ = std::move(info);
    if (!info_)
        return;
    const LumoDiscussGroupInfo& circle = *info_;
    // The circle may have no user record; an empty number then stands in for the sex, instead of a
    // read through null.
    const foundation::Number sex = circle.user ? circle.user->sex : foundation::Number();
    UIImageViewUrlString::setImageWithUrlString(*icon_, circle.iconURL, LumoCommonMethod::returnSexHead(sex));
    titleLabel_->setText(circle.name.str());

    const graphics::Font font = graphics::Font::system(kTextFontSize);
    const std::string members = LumoCirclesDetailsHeaderView::memberCountText(circle);
    if (members.empty()) {
        // Clears the styled and the plain text, so the count of an earlier circle can't stay
        // visible.
        memberCount_->setAttributedText(std::nullopt);
        memberCount_->setText({});
    } else {
        memberCount_->setAttributedText(LumoCirclesDetailsHeaderView::countText(members, 1, font));
    }
    topicCount_->setAttributedText(
        LumoCirclesDetailsHeaderView::countText(LumoCirclesDetailsHeaderView::topicCountText(circle), 3, font));
    // Built for every circle: without a notice the box shows the horn alone.
    noticeLabel_->setAttributedText(LumoCirclesPictureLabel::pictureText(LumoCirclesDetailsHeaderView::kHornImageName,
        {kHornSide, kHornSide}, circle.remark.str(), font, kIntroductionHeaderGrey));
    setNeedsLayout();
}
