/*
 * Builds and measures the header of a case from a LumoDiscussCaseInfo and a picture size. The
 * constructor fills the subviews once and then runs layOut, which can run again whenever
 * setPictureSize brings another size. The same stack of heights is worked out twice:
 * setViewHeightWithDetailInfo sums it before a view exists, and layOut places the frames. Both go
 * through the measuring helpers below, so the outer height and the inner frames agree as long as
 * the view is as wide as the screen. A change to a gap, font or inset has to reach both.
 */
#include "circles/groups/cases/LumoCirclesCaseDetailView.h"

#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/local/LumoLocalCacheConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "media/photos/LumoImageSize.h"
#include "ui/data/LumoSandglass.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Screen.h"

#include <limits>

namespace {

// The font must be the one caseDetailLabel gives the label that shows the text, at the same size
// with the addition included; otherwise the label's frame is too short or too tall for its text.
double caseDetailTextHeight(const std::string& text, double fontSize, double width)
{
    return graphics::TextMeasurer::boundingSize(text, graphics::Font::system(fontSize), {width, 0}).height;
}

// One line of the time font, measured on the decimal creation time; 0 without one.
double caseDetailTimeHeight(const LumoDiscussCaseInfo& detailInfo)
{
    if (detailInfo.createDate.isNothing())
        return 0;
    // Without bounds the measured text can't wrap, which matches the single line allowed on
    // timeLabel_.
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    return graphics::TextMeasurer::boundingSize(detailInfo.createDate.stringValue(),
        graphics::Font::system(LumoCirclesCaseDetailView::kTimeFontSize), {unbounded, unbounded})
        .height;
}

// The picture's height at the width; 0 without a picture or a usable size.
double caseDetailPictureHeight(const LumoDiscussCaseInfo& detailInfo, graphics::Size pictureSize, double width)
{
    if (!LumoCirclesCaseDetailView::showsPicture(detailInfo))
        return 0;
    // Callers pass an empty size until the real one is known, so the placeholder's proportions
    // stand in for it.
    if (pictureSize.width <= 0)
        pictureSize = LumoCirclesCaseDetailView::placeholderPictureSize();
    // The height keeps the picture's proportions: a 750 by 500 picture at width 375 gives 500 *
    // 375 / 750 = 250. The width is tested again because the placeholder may have none either, and
    // the division would then be by zero.
    return pictureSize.width > 0 ? pictureSize.height * width / pictureSize.width : 0;
}

// Zero lines means no limit, so title and text wrap to as many lines as their measured height
// holds. The constructor sets the time label back to one line.
std::shared_ptr<kit::Label> caseDetailLabel(double fontSize, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(fontSize));
    label->setTextColor(color);
    label->setNumberOfLines(0);
    return label;
}

} // namespace

// A null case is replaced by an empty one, so detailInfo_ is never null and the other methods
// dereference it without a check.
LumoCirclesCaseDetailView::LumoCirclesCaseDetailView(
    kit::Rect frame, std::shared_ptr<LumoDiscussCaseInfo> detailInfo, graphics::Size pictureSize)
    : kit::View(frame),
      detailInfo_(detailInfo ? std::move(detailInfo) : std::make_shared<LumoDiscussCaseInfo>()),
      pictureSize_(pictureSize)
{
    setBackgroundColor(graphics::Color::white());
    // The label fonts are set only here, while layOut and setViewHeightWithDetailInfo read the
    // addition again for measuring. Size plus addition must be formed the same way in all three
    // places.
    const double addition = additionFontSize();
    imageView_ = std::make_shared<kit::ImageView>();
    imageView_->setContentMode(kit::ContentMode::ScaleAspectFit);
    titleLabel_ = caseDetailLabel(kTitleFontSize + addition, kTitleColor);
    timeLabel_ = caseDetailLabel(kTimeFontSize, kTimeColor);
    timeLabel_->setNumberOfLines(1);
    contentLabel_ = caseDetailLabel(kContentFontSize + addition, kContentColor);
    shareBtn_ = LumoSharedButton::initWithType(0, false);
    // The handler takes the plain this: the view owns the button, so a shared pointer to the view
    // kept in the button's action would be a cycle that keeps both alive.
    shareBtn_->addAction(
        kit::ControlEvent::TouchUpInside, [this](kit::Control&) { clickSharedButton(*shareBtn_); }, this);

    const LumoDiscussCaseInfo& info = *detailInfo_;
    // The image view exists in either case, because layOut sets its frame without asking; without
    // a picture it is just not added.
    if (showsPicture(info)) {
        UIImageViewUrlString::setImageWithUrlString(*imageView_, info.imgURL, LumoBundleImage::named(kPlaceholderImageName));
        addSubview(imageView_);
    }
    titleLabel_->setText(info.title.str());
    timeLabel_->setText(LumoSandglass::passedTimeWithTimestamp(foundation::Value(info.publishDate)));
    contentLabel_->setText(info.content.str());
    // A hidden button is still added and given a frame, but setViewHeightWithDetailInfo then
    // reserves no room for it.
    shareBtn_->setHidden(info.shareURL.empty());
    // The casts give the elements one common type, without which the braced list could not be
    // deduced for the loop.
    for (const auto& view : {std::static_pointer_cast<kit::View>(titleLabel_), std::static_pointer_cast<kit::View>(timeLabel_),
             std::static_pointer_cast<kit::View>(contentLabel_), std::static_pointer_cast<kit::View>(shareBtn_)})
        addSubview(view);
    // This comes last because layOut dereferences every subview and reads the share button's own
    // size.
    layOut();
}

std::shared_ptr<LumoCirclesCaseDetailView> LumoCirclesCaseDetailView::initWithFrame(
    kit::Rect frame, std::shared_ptr<LumoDiscussCaseInfo> detailInfo, graphics::Size pictureSize)
{
    return std::make_shared<LumoCirclesCaseDetailView>(frame, std::move(detailInfo), pictureSize);
}

bool LumoCirclesCaseDetailView::showsPicture(const LumoDiscussCaseInfo& detailInfo)
{
    // A case whose imgURL has no value at all still counts as having a picture, and its place is
    // sized by the placeholder. Only a value that is present and empty removes it.
    return !(detailInfo.imgURL.hasValue() && detailInfo.imgURL.empty());
}

graphics::Size LumoCirclesCaseDetailView::placeholderPictureSize()
{
    return LumoBundleImage::named(kPlaceholderImageName).size();
}

std::string LumoCirclesCaseDetailView::pictureAddress(const LumoDiscussCaseInfo& detailInfo)
{
    if (detailInfo.imgURL.empty())
        return {};
    return LumoCommonMethod::sourceUrlWithString(foundation::Value(detailInfo.imgURL));
}

graphics::Size LumoCirclesCaseDetailView::pictureSizeWithAddress(const std::string& address)
{
    graphics::Size size;
    // An empty address skips the download, leaves the size without width and so ends at the
    // placeholder's size, as does a lookup that finds no width.
    if (!address.empty())
        size = LumoImageSize::downloadImageSizeWithURL(std::string_view(address));
    return size.width > 0 ? size : placeholderPictureSize();
}

double LumoCirclesCaseDetailView::additionFontSize()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    // Until the local configuration and its cache part both exist, the texts use their base sizes.
    return local && local->localCacheConfig ? local->localCacheConfig->additionFontSize() : 0;
}

// Despite its name this changes no view; it only returns the sum. With a picture of 250, a title
// of 20, a time of 12 and a text of 100 it gives 250 + 20 + 20 + 10 + 12 + 10 + 100 + 40 = 462,
// and 542 with a share address.
double LumoCirclesCaseDetailView::setViewHeightWithDetailInfo(
    const LumoDiscussCaseInfo& detailInfo, graphics::Size pictureSize)
{
    const double screenWidth = kit::Screen::main().size().width;
    const double addition = additionFontSize();
    const double textWidth = screenWidth - 2 * kInset;
    const double title = caseDetailTextHeight(detailInfo.title.str(), kTitleFontSize + addition, textWidth);
    const double content = caseDetailTextHeight(detailInfo.content.str(), kContentFontSize + addition, textWidth);
    // The inset is the space between the picture and the title, and it stays when there is no
    // picture.
    const double picture = caseDetailPictureHeight(detailInfo, pictureSize, screenWidth) + kInset;
    double height = picture + title + kGap + caseDetailTimeHeight(detailInfo) + kGap + content + kShareGap;
    if (!detailInfo.shareURL.empty())
        height += kShareHeight;
    return height;
}

void LumoCirclesCaseDetailView::setPictureSize(graphics::Size pictureSize)
{
    pictureSize_ = pictureSize;
    // The layout depends on the view's width alone, so it can run before the new height is set.
    layOut();
    UIViewFrame::setHeight(*this, setViewHeightWithDetailInfo(*detailInfo_, pictureSize_));
}

// Places the subviews from top to bottom, each top being the previous bottom plus a gap. With the
// heights 250, 20, 12 and 100 the title starts at 270, the time at 300, the text at 322 and the
// share button at 462, which is the height setViewHeightWithDetailInfo gives before it adds the
// share room.
void LumoCirclesCaseDetailView::layOut()
{
    const LumoDiscussCaseInfo& info = *detailInfo_;
    const double width = UIViewFrame::width(*this);
    const double textWidth = width - 2 * kInset;
    const double addition = additionFontSize();

    const double pictureHeight = caseDetailPictureHeight(info, pictureSize_, width);
    imageView_->setFrame({0, 0, width, pictureHeight});
    const double titleTop = pictureHeight + kInset;
    const double titleHeight = caseDetailTextHeight(info.title.str(), kTitleFontSize + addition, textWidth);
    titleLabel_->setFrame({kInset, titleTop, textWidth, titleHeight});
    const double timeTop = titleTop + titleHeight + kGap;
    const double timeHeight = caseDetailTimeHeight(info);
    timeLabel_->setFrame({kInset, timeTop, textWidth, timeHeight});
    const double contentTop = timeTop + timeHeight + kGap;
    const double contentHeight = caseDetailTextHeight(info.content.str(), kContentFontSize + addition, textWidth);
    contentLabel_->setFrame({kInset, contentTop, textWidth, contentHeight});
    // The button keeps the size it already has and is only centred: 100 wide in a view of 375, it
    // starts at 137.5.
    const kit::Size share = UIViewFrame::size(*shareBtn_);
    shareBtn_->setFrame({(width - share.width) / 2, contentTop + contentHeight + kShareGap, share.width, share.height});
}

void LumoCirclesCaseDetailView::clickSharedButton(kit::Button&)
{
    const LumoDiscussCaseInfo& info = *detailInfo_;
    LumoSharedButton::showShareWithImageUrl(info.imgURL.str(), info.title.str(), info.content.str(), info.shareURL.str());
}
