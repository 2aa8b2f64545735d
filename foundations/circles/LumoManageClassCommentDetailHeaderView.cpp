/*
 * Shows a question with its asker's picture and name, a dividing line, the text, an optional
 * picture strip and the time. setTopicInfo drives it: it stores the topic, lays the views out
 * through constraints and then fills them. The height is not a result of those constraints;
 * getViewHeightWithTopicInfo adds it up separately from the same topic, so the two have to change
 * together.
 */
#include "foundations/circles/LumoManageClassCommentDetailHeaderView.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "ui/data/LumoSandglass.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/Screen.h"

#include <limits>

namespace {

std::shared_ptr<kit::Label> questionHeaderLabel(double fontSize, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(fontSize));
    label->setTextColor(color);
    return label;
}

} // namespace

LumoManageClassCommentDetailHeaderView::LumoManageClassCommentDetailHeaderView(kit::Size size)
    : kit::View(kit::Rect{0, 0, size.width, size.height})
{
    setBackgroundColor(graphics::Color::white());
    icon_ = std::make_shared<kit::ImageView>();
    icon_->setImage(LumoBundleImage::named(kAvatarImageName));
    // Half the side as radius makes the square picture round; the clipping below is what cuts the
    // image to it.
    icon_->layer().setCornerRadius(kIconSide / 2);
    icon_->setClipsToBounds(true);
    nameLabel_ = questionHeaderLabel(kNameFontSize, kNameColor);
    line_ = std::make_shared<kit::ImageView>();
    line_->setBackgroundColor(kLineColor);
    contentLabel_ = std::make_shared<LumoEmojiLabel>();
    contentLabel_->setFont(graphics::Font::system(kContentFontSize));
    contentLabel_->setTextColor(kContentColor);
    contentLabel_->setNumberOfLines(0);
    // Matches the left and right insets of the content's constraints, so lines wrap at the width
    // the label gets: a width of 375 with insets of 10 would leave 355.
    contentLabel_->setPreferredMaxLayoutWidth(size.width - 2 * kInset);
    timeLabel_ = questionHeaderLabel(kTimeFontSize, kTimeColor);
    for (const auto& view : std::vector<std::shared_ptr<kit::View>>{icon_, nameLabel_, line_, contentLabel_, timeLabel_})
        addSubview(view);
}

std::shared_ptr<LumoManageClassCommentDetailHeaderView> LumoManageClassCommentDetailHeaderView::initWithSize(kit::Size size)
{
    return std::make_shared<LumoManageClassCommentDetailHeaderView>(size);
}

void LumoManageClassCommentDetailHeaderView::setTopicInfo(std::shared_ptr<LumoCirclesTopicInfo> topicInfo)
{
    // A null topic becomes an empty record, so the dereferences below hold and the texts of an
    // earlier topic are overwritten.
    topicInfo_ = topicInfo ? std::move(topicInfo) : std::make_shared<LumoCirclesTopicInfo>();
    setViewFrameWithTopicInfo(*topicInfo_);
    setViewDataWithTopicInfo(*topicInfo_);
}

std::vector<std::string> LumoManageClassCommentDetailHeaderView::pictureAddresses(const LumoCirclesTopicInfo& topicInfo)
{
    std::vector<std::string> addresses;
    // One address per entry, in list order and with nothing skipped, so an empty result means the
    // topic has no pictures.
    for (const foundation::Json& address : topicInfo.imgURLs.json())
        addresses.push_back(foundation::JsonReader(address).stringValue());
    return addresses;
}

void LumoManageClassCommentDetailHeaderView::setViewFrameWithTopicInfo(const LumoCirclesTopicInfo& topicInfo)
{
    kit::View& header = *this;
    // Remaking replaces the constraints of an earlier call instead of adding to them.
    icon_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(header).offset(kInset);
        make.left().equalTo(header).offset(kInset);
        make.size().equalTo(kit::Size{kIconSide, kIconSide});
    });
    nameLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.centerY().equalTo(*icon_);
        make.left().equalTo(*icon_, kit::LayoutAttribute::Right).offset(kNameGap);
        make.right().equalTo(header).offset(-kInset);
    });
    line_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*icon_, kit::LayoutAttribute::Bottom).offset(kInset);
        make.left().equalTo(header).offset(kInset);
        make.right().equalTo(header).offset(-kInset);
        make.height().equalTo(kLineHeight);
    });
    contentLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*line_, kit::LayoutAttribute::Bottom).offset(kInset);
        make.left().equalTo(header).offset(kInset);
        make.right().equalTo(header).offset(-kInset);
    });

    const auto addresses = pictureAddresses(topicInfo);
    // The view the time label hangs from: the content, or the picture strip when there is one.
    kit::View* above = contentLabel_.get();
    if (!addresses.empty()) {
        const double width = frame().width();
        // Taken from the screen's width, not the header's, as getViewHeightWithTopicInfo does, so
        // the strip and the height reserved for it agree.
        const double stripHeight = kit::Screen::main().size().width * kStripRatio;
        slideImageView_ = LumoCirclesSlideImageView::initWithSize({width, stripHeight}, addresses);
        addSubview(slideImageView_);
        slideImageView_->remakeConstraints([&](kit::ConstraintMaker& make) {
            make.top().equalTo(*contentLabel_, kit::LayoutAttribute::Bottom).offset(kStripGap);
            make.left().equalTo(header);
            make.right().equalTo(header);
            make.height().equalTo(stripHeight);
        });
        above = slideImageView_.get();
    }
    // Nothing ties the time label to the header's bottom, so the constraints alone do not set the
    // header's height.
    timeLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*above, kit::LayoutAttribute::Bottom).offset(kInset);
        make.left().equalTo(header).offset(kInset);
        make.right().equalTo(header).offset(-kInset);
    });
}

void LumoManageClassCommentDetailHeaderView::setViewDataWithTopicInfo(const LumoCirclesTopicInfo& topicInfo)
{
    // Stands in when the topic has no asker, so the lines below read empty fields instead of a
    // null pointer.
    static const LumoCirclesPublisherInfo kNoAsker{};
    const LumoCirclesPublisherInfo& asker = topicInfo.pblisher ? *topicInfo.pblisher : kNoAsker;
    UIImageViewUrlString::setImageWithUrlString(*icon_, asker.avasterURL, LumoCommonMethod::returnSexHead(asker.sex));
    nameLabel_->setText(asker.nickName.str());
    contentLabel_->setEmojiText(topicInfo.content.str());
    timeLabel_->setText(LumoSandglass::passedTimeWithTimestamp(foundation::Value(topicInfo.createDate)));
}

double LumoManageClassCommentDetailHeaderView::getViewHeightWithTopicInfo(const LumoCirclesTopicInfo& topicInfo)
{
    // Reads no state of the view, so the height can be asked before the topic is set; it presumes
    // a header as wide as the screen.
    const double width = kit::Screen::main().size().width;
    const double contentHeight = graphics::TextMeasurer::boundingSize(
        topicInfo.content.str(), graphics::Font::system(kContentFontSize), {width - 2 * kInset, 0})
                                     .height;
    // Just the height is wanted, so the raw timestamp is measured as a single unbounded line; a
    // topic without a date adds nothing.
    double timeHeight = 0;
    if (topicInfo.createDate.hasValue()) {
        constexpr double unbounded = std::numeric_limits<double>::infinity();
        timeHeight = graphics::TextMeasurer::boundingSize(
            topicInfo.createDate.stringValue(), graphics::Font::system(kTimeFontSize), {unbounded, unbounded})
                         .height;
    }
    const double imageHeight = pictureAddresses(topicInfo).empty() ? 0 : width * kStripRatio;
    // Content 40 high and time 15 high without pictures give 55 plus kAboveText, kStripGap and
    // twice kInset; on a screen 400 wide, pictures add 400 times kStripRatio.
    return contentHeight + kAboveText + kStripGap + imageHeight + kInset + timeHeight + kInset;
}
