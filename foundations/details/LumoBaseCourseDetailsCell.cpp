/*
 * Lays out one course as a tall cell, from the title down to the button row, and turns taps on the
 * media area and the activity rows into callbacks for the owner. The build stores the record, then
 * stacks the blocks along a running y whose last value becomes the cell's height. A video course
 * also gets a hidden player over the media area; a tap reveals it, and the audio stop notification
 * drops it until the next tap. The tap, player and script handlers hold the cell weakly, while a
 * pending activity request holds it strongly. The last methods build separate text blocks that the
 * caller places itself.
 */
#include "foundations/details/LumoBaseCourseDetailsCell.h"

#include "foundations/details/LumoCourseButtonView.h"
#include "foundations/details/LumoCourseDetailsActivityView.h"
#include "foundations/details/LumoCourseDetailsMiddlelImageView.h"

#include "foundations/course/viewers/LumoCourseImageViewController.h"
#include "foundations/course/viewers/LumoCoursePPTViewController.h"
#include "foundations/course/viewers/LumoCourseVideoView.h"
#include "foundations/course/viewers/LumoCourseWebViewController.h"
#include "foundations/course/viewers/LumoCourseWordViewController.h"

#include "media/players/MPMoviePlayerControllerCurrentPlaybackTimeMonitor.h"
#include "media/players/OrvBaseVideoPlayerController.h"
#include "media/players/OrvBaseVideoPlayerControllerCategories.h"

#include "ui/data/LumoSandglass.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelLumoCustomLabel.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "api/LumoSharedRequestForActivity.h"
#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/local/LumoLocalConfig.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/AttributedString.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/web/WebView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kHeaderTitleFontSize = 21;
constexpr double kHeaderBodyFontSize = 16;
constexpr double kHeaderSmallFontSize = 12;
constexpr graphics::Color kHeaderTitleColor = graphics::Color::rgb(51, 51, 51);
constexpr graphics::Color kHeaderGreyColor = graphics::Color::rgb(102, 102, 102);
constexpr graphics::Color kHeaderLineColor = graphics::Color::rgb(229, 229, 229);
constexpr graphics::Color kHeaderAudioBarColor = graphics::Color::rgb(250, 250, 250);
constexpr graphics::Color kHeaderRemarkBorderColor = graphics::Color::rgb(208, 208, 208);
constexpr graphics::Color kHeaderRemarkTitleColor = graphics::Color::rgb(153, 153, 153);
// Top of the remark text inside its box: 44 points, which leaves room for the heading centred at
// 20.
constexpr double kHeaderRemarkTop = 22 + 13 + 9;
// The spare blocks: the underline's gap below the title, the text's gap below
// the underline, the gap between the description and the remark blocks.
constexpr double kSpareUnderlineGap = 5;
constexpr double kSpareContentGap = 12;
constexpr double kSpareBlockGap = 24;

// Widths come from the screen and not from the cell's bounds, because the layout runs before the
// cell is given its frame.
double headerScreenWidth()
{
    return kit::Screen::main().size().width;
}

// An empty text gives a label of zero size, not a null pointer, so callers can add it like any
// other and test its height to decide whether a gap follows.
std::shared_ptr<kit::Label> headerLabel(
    const std::string& text, double width, const graphics::Font& font, graphics::Color color)
{
    if (text.empty())
        return std::make_shared<kit::Label>(kit::Rect{0, 0, 0, 0});
    auto label = UILabelResize::initResizeLabelWithText(text, width, font);
    label->setTextColor(color);
    return label;
}

// A one-line label of its natural size.
std::shared_ptr<kit::Label> headerNaturalLabel(const std::string& text, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(kHeaderSmallFontSize));
    label->setTextColor(color);
    label->setNumberOfLines(1);
    label->setText(text);
    // An empty text gets zero size outright, whatever sizeThatFits would answer for it. The 1e6
    // limits are far beyond any screen, so they don't cut the text.
    UIViewFrame::setSize(*label, text.empty() ? kit::Size{0, 0} : label->sizeThatFits({1e6, 1e6}));
    return label;
}

} // namespace

LumoBaseCourseDetailsCell::LumoBaseCourseDetailsCell() = default;

LumoBaseCourseDetailsCell::~LumoBaseCourseDetailsCell()
{
    // The stop observer was added with this pointer as its owner, so it has to be taken out before
    // the address becomes invalid.
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

// Adds the locally stored font addition to the base size: a base of 16 with an addition of 2 gives
// 18. Without a local config or its cache config the base size stands.
graphics::Font LumoBaseCourseDetailsCell::bodyFont(double pointSize)
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    const double addition = local && local->localCacheConfig ? local->localCacheConfig->additionFontSize() : 0;
    return graphics::Font::system(pointSize + addition);
}

const char* LumoBaseCourseDetailsCell::typeIconNameForType(unsigned long long type)
{
    // The same badge as the materials' cover.
    return LumoCourseDetailsMiddlelImageView::badgeImageNameForType(type);
}

// A null record is replaced by an empty one, so the layout and later taps can dereference
// courseDetailsInfo without a test. The layout adds views and removes none, so call this once per
// cell; a second call would lay another set over the first. It also needs a cell already owned by
// a shared_ptr, since the layout takes weak and shared pointers to it, and so it can't run from
// the constructor.
void LumoBaseCourseDetailsCell::buildWithCourseDetailsInfo(
    const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfoToShow)
{
    courseDetailsInfo = courseDetailsInfoToShow ? courseDetailsInfoToShow : std::make_shared<LumoCourseDetailsInfo>();
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(kBackgroundColor);
    const double width = headerScreenWidth();
    const double height = layoutHeader();
    setFrame({0, 0, width, height});
    contentView()->setFrame({0, 0, width, height});
}

// Adds the blocks from top to bottom and returns the y below the last one. Between blocks, y is
// the top of the next. Where a height test guards the step, an empty block takes neither height
// nor gap; the label row, the separator and the media area move y on without such a test.
double LumoBaseCourseDetailsCell::layoutHeader()
{
    const auto& info = *courseDetailsInfo;
    const double W = headerScreenWidth();
    const double textWidth = W - 2 * kMargin;
    double y = kMargin;

    // Title.
    titleLabel_ = headerLabel(info.title.str(), textWidth, bodyFont(kHeaderTitleFontSize), kHeaderTitleColor);
    UIViewFrame::setOrigin(*titleLabel_, {kMargin, kMargin});
    contentView()->addSubview(titleLabel_);
    // A title 50 high puts the label row at kMargin + 62; without a title the row starts at
    // kMargin itself.
    if (UIViewFrame::height(*titleLabel_) > 0)
        y = kMargin + UIViewFrame::height(*titleLabel_) + 12;

    // Column, competency and time on one row.
    columnLabel_ = UILabelLumoCustomLabel::columnLabelWithColumnName(info.columnName.str());
    UIViewFrame::setOrigin(*columnLabel_, {kMargin, y});
    contentView()->addSubview(columnLabel_);
    // The three labels of this row may differ in height, so the other two are centred on the
    // middle of the column label instead of sharing its top.
    const double rowCentre = y + UIViewFrame::height(*columnLabel_) / 2;
    const double columnWidth = UIViewFrame::width(*columnLabel_);

    competencyLabel_ = headerNaturalLabel(info.firstCompetencyName(), kHeaderGreyColor);
    // With a column label 60 wide the competency starts at kMargin + 68; with no column it moves
    // left into the column's place. The anchor {0, 0.5} means the point given is the middle of the
    // label's left edge.
    UIViewFrame::setPosition(
        *competencyLabel_, {columnWidth > 0 ? kMargin + columnWidth + 8 : kMargin, rowCentre}, {0, 0.5});
    contentView()->addSubview(competencyLabel_);

    timeLabel_ = headerNaturalLabel(LumoSandglass::passedTimeWithTimestamp(info.displayTimeStamp()), kHeaderGreyColor);
    timeLabel_->setTextAlignment(graphics::TextAlignment::Right);
    UIViewFrame::setPosition(*timeLabel_, {W - kMargin, rowCentre}, {1, 0.5});
    contentView()->addSubview(timeLabel_);
    // The column label alone sets the height of the row, and the gap of 12 is added even when that
    // label has no height.
    y += UIViewFrame::height(*columnLabel_) + 12;

    // Separator.
    lineView_ = LumoLineView::initWithSize({textWidth, 0.5}, kHeaderLineColor);
    UIViewFrame::setOrigin(*lineView_, {kMargin, y});
    contentView()->addSubview(lineView_);
    y += 0.5 + 18;

    // Description.
    descLabel_ = headerLabel(info.desc.str(), textWidth, bodyFont(kHeaderBodyFontSize), kHeaderGreyColor);
    UIViewFrame::setOrigin(*descLabel_, {kMargin, y});
    contentView()->addSubview(descLabel_);
    if (UIViewFrame::height(*descLabel_) > 0)
        y += UIViewFrame::height(*descLabel_) + 18;

    // Media area.
    middleView = makeMiddleView(textWidth);
    UIViewFrame::setOrigin(*middleView, {kMargin, y});
    contentView()->addSubview(middleView);
    y += UIViewFrame::height(*middleView) + 18;
    if (info.originResourceType == LumoCourseDetailsInfo::kTypeVideo) {
        observesAudioStop_ = true;
        foundation::NotificationCenter::defaultCenter().addObserver(LumoCourseControlView::kStopNotification,
            foundation::bindWeak(weak_from_this(), [this](const foundation::Notification&) { audioStopPlaying(); }), {},
            this);
        // The player takes its frame from middleView, so it is made only after the area has its
        // origin; made earlier, it would sit at the top of the cell.
        makeVideoPlayer();
    }

    // Course text.
    courseTextView_ = makeCourseText(W);
    UIViewFrame::setPosition(*courseTextView_, {W / 2, y}, {0.5, 0});
    contentView()->addSubview(courseTextView_);
    if (UIViewFrame::height(*courseTextView_) > 0)
        y += UIViewFrame::height(*courseTextView_) + 24;

    // Remark box.
    remarkView_ = makeRemarkView(W);
    UIViewFrame::setOrigin(*remarkView_, {0, y});
    contentView()->addSubview(remarkView_);
    if (UIViewFrame::height(*remarkView_) > 0)
        y += UIViewFrame::height(*remarkView_) + 24;

    // Activity rows.
    std::weak_ptr<kit::View> weakSelf = weak_from_this();
    for (std::size_t index = 0; index < info.activityInfos.size(); ++index) {
        const auto& activity = info.activityInfos[index];
        const auto row = LumoCourseDetailsActivityView::initWithSize({W - 30, kActivityRowHeight},
            activity ? activity->type.str() : std::string(), activity ? activity->activityName.str() : std::string(),
            activity ? activity->isPassed : 0);
        // The tag is the index in activityInfos, which tapActivity uses to find the entry again. A
        // null entry still gets a row with empty texts, so tags and list stay in step.
        row->setTag(static_cast<int>(index));
        // The cell owns the row and the row its recognizer, so a strong pointer in this handler
        // would close a circle and the cell would never be freed.
        row->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([weakSelf](kit::GestureRecognizer& tap) {
            const auto self = std::static_pointer_cast<LumoBaseCourseDetailsCell>(weakSelf.lock());
            if (self && tap.view())
                self->tapActivity(tap.view()->tag());
        }));
        UIViewFrame::setPosition(*row, {W / 2, y}, {0.5, 0});
        contentView()->addSubview(row);
        activityViews_.push_back(row);
        y += UIViewFrame::height(*row) + kActivityRowGap;
    }

    // Button row.
    const auto buttons
        = LumoCourseButtonView::initWithFunctionCode(LumoCourseButtonView::kCourseFunctionCode, 1, courseDetailsInfo);
    // A row of buttons wider than the screen starts at the left edge so that its first button can
    // be seen: centred, a row of 400 on a screen of 375 would start at -12.5.
    if (UIViewFrame::width(*buttons) > W)
        UIViewFrame::setOrigin(*buttons, {0, y});
    else
        UIViewFrame::setPosition(*buttons, {W / 2, y}, {0.5, 0});
    contentView()->addSubview(buttons);
    buttonView = buttons;
    if (UIViewFrame::height(*buttons) > 0)
        y += UIViewFrame::height(*buttons) + 22;
    return y;
}

std::shared_ptr<kit::View> LumoBaseCourseDetailsCell::makeMiddleView(double width)
{
    const auto& info = *courseDetailsInfo;
    // The picture keeps the proportion 339 to 240 at any width: 339 gives 240, and 678 gives 480.
    // For audio the area is taller than the picture, to make room for the control bar.
    const double pictureHeight = width * 240 / 339;
    const bool isAudio = info.originResourceType == LumoCourseDetailsInfo::kTypeAudio;
    auto area = std::make_shared<kit::View>(
        kit::Rect{0, 0, width, isAudio ? pictureHeight + kAudioExtraHeight : pictureHeight});
    area->setBackgroundColor(graphics::Color::clear());
    area->setUserInteractionEnabled(true);

    const auto placeholder = LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName);
    middleImageView = std::make_shared<kit::ImageView>(placeholder);
    middleImageView->setFrame({0, 0, width, pictureHeight});
    middleImageView->setUserInteractionEnabled(true);
    UIImageViewUrlString::setImageWithUrlString(*middleImageView, info.middleImageUrl, placeholder);
    std::weak_ptr<kit::View> weakSelf = weak_from_this();
    middleImageView->addGestureRecognizer(
        std::make_shared<kit::TapGestureRecognizer>([weakSelf](kit::GestureRecognizer&) {
            if (const auto self = std::static_pointer_cast<LumoBaseCourseDetailsCell>(weakSelf.lock()))
                self->tapCourseImage();
        }));
    area->addSubview(middleImageView);

    if (isAudio) {
        controlView = LumoCourseControlView::initWithSize({width, 60}, 1);
        controlView->setVideoDuration(info.audioTime.doubleValue());
        controlView->setBackgroundColor(kHeaderAudioBarColor);
        controlView->setIsControlEnable(false);
        controlView->setMediaURLString(info.resourceUrl.str());
        controlView->setIsDownloaded(info.isDownloadedCourse);
        controlView->setDelegate(std::static_pointer_cast<LumoBaseCourseDetailsCell>(shared_from_this()));
        // The bar starts 5 below the picture and is 60 high, so kAudioExtraHeight has to be at
        // least 65 for the bar to lie inside the area.
        UIViewFrame::setOrigin(*controlView, {0, pictureHeight + 5});
        area->addSubview(controlView);
    }

    typeIconView_ = std::make_shared<kit::ImageView>();
    // The name becomes a string_view, so a type without a badge has to answer an empty string:
    // building a string_view from a null character pointer is undefined.
    const std::string_view iconName = typeIconNameForType(info.originResourceType);
    if (!iconName.empty())
        typeIconView_->setImage(LumoBundleImage::named(iconName));
    UIViewFrame::setSize(*typeIconView_, {kTypeIconSide, kTypeIconSide});
    // Centred on the picture and not on the whole area, so the audio bar does not pull the badge
    // downwards.
    UIViewFrame::setPosition(*typeIconView_, {width / 2, pictureHeight / 2}, {0.5, 0.5});
    area->addSubview(typeIconView_);
    return area;
}

std::shared_ptr<kit::View> LumoBaseCourseDetailsCell::makeCourseText(double screenWidth)
{
    const auto& info = *courseDetailsInfo;
    // An HTML5 page shows no text here even if the record has some. Like the empty label below,
    // this view has zero height, so layoutHeader adds no gap for it.
    if (info.originResourceType == LumoCourseDetailsInfo::kTypeHtml5Page)
        return std::make_shared<kit::View>(kit::Rect{0, 0, 0, 0});
    if (info.content.str().empty())
        return std::make_shared<kit::Label>(kit::Rect{0, 0, 0, 0});
    const double width = screenWidth - 2 * kCourseTextMargin;
    const auto font = bodyFont(kHeaderBodyFontSize);
    auto label = std::make_shared<kit::Label>();
    label->setNumberOfLines(0);
    label->setFont(font);
    // Word wrap, as the plain measure wraps: the measure's layout is the one drawn.
    label->setLineBreakMode(graphics::LineBreakMode::WordWrap);
    graphics::TextAttributes attributes;
    attributes.font = font;
    graphics::ParagraphStyle paragraph;
    paragraph.lineSpacing = 0;
    paragraph.alignment = graphics::TextAlignment::Justified;
    attributes.paragraphStyle = paragraph;
    attributes.underlineStyle = 0;
    const std::string text = LumoCommonMethod::stringByReplaceSomeCrashedUnicodeString(info.content.str());
    label->setAttributedText(graphics::AttributedString(text, attributes));
    // Alignment and a zero line spacing leave the plain text's lines as they are.
    const double measured = std::ceil(label->layoutFor({width, 0}).size().height);
    // A whole number of lines, each as high as a one-line label of the font.
    const double lineHeight = UIViewFrame::height(*UILabelResize::initResizeLabelWithLines(1, width, font));
    // Rounds up to whole lines: a measured height of 95 with lines of 20 is 4.75 lines, so the
    // label gets 5 lines and a height of 100. The test keeps a line height of zero out of the
    // division and gives a label without height.
    const double lines = lineHeight > 0 ? std::ceil(measured / lineHeight) : 0;
    UIViewFrame::setSize(*label, {width, lineHeight * lines});
    return label;
}

std::shared_ptr<kit::View> LumoBaseCourseDetailsCell::makeRemarkView(double screenWidth)
{
    const auto& info = *courseDetailsInfo;
    auto block = std::make_shared<kit::View>(kit::Rect{0, 0, screenWidth, 0});
    // Without a remark the block goes back with zero height and no subviews, which layoutHeader
    // reads as nothing to step over.
    if (info.remark.str().empty())
        return block;
    const double boxWidth = screenWidth - 2 * kMargin;
    const double boxLeft = (screenWidth - boxWidth) / 2;
    auto box = std::make_shared<kit::View>(kit::Rect{boxLeft, 0, boxWidth, 0});
    box->setBackgroundColor(graphics::Color::white());
    box->layer().setBorderWidth(0.5);
    box->layer().setBorderColor(kHeaderRemarkBorderColor);
    box->layer().setCornerRadius(5);
    box->layer().setMasksToBounds(true);
    block->addSubview(box);

    auto icon = std::make_shared<kit::ImageView>(LumoBundleImage::named("details_remark"));
    // The icon hangs 5 points over the box's left edge. It is therefore added to the block and not
    // to the box, whose masking to its bounds would cut that part off.
    icon->setFrame({boxLeft - 5, 9, 22, 22});
    block->addSubview(icon);

    auto title = std::make_shared<kit::Label>(kit::Rect{0, 0, 150, 15});
    title->setText("课程点评");
    title->setFont(graphics::Font::system(14));
    title->setTextColor(kHeaderRemarkTitleColor);
    title->setTextAlignment(graphics::TextAlignment::Left);
    UIViewFrame::setPosition(*title, {22, 9 + 11}, {0, 0.5});
    box->addSubview(title);

    // The text is 32 narrower than the box and centred in it, which leaves 16 on each side, the
    // same as the space below it.
    remarkLabel_ = headerLabel(info.remark.str(), boxWidth - 32, bodyFont(kHeaderBodyFontSize), kHeaderGreyColor);
    UIViewFrame::setPosition(*remarkLabel_, {boxWidth / 2, kHeaderRemarkTop}, {0.5, 0});
    box->addSubview(remarkLabel_);

    // The heights wait until the text is measured: a text 60 high gives 44 + 60 + 16 = 120. Box
    // and block get the same value, and layoutHeader reads the block's.
    const double boxHeight = kHeaderRemarkTop + UIViewFrame::height(*remarkLabel_) + 16;
    UIViewFrame::setHeight(*box, boxHeight);
    UIViewFrame::setHeight(*block, boxHeight);
    return block;
}

// Makes a player that starts hidden and without an address: tapCourseImage reveals it and
// playVideo hands it the address. The player's callbacks may run after the cell is gone, so each
// locks its weak pointer first and does nothing if that fails.
void LumoBaseCourseDetailsCell::makeVideoPlayer()
{
    std::weak_ptr<kit::View> weakSelf = weak_from_this();
    auto cellOf = [](const std::weak_ptr<kit::View>& weak) {
        return std::static_pointer_cast<LumoBaseCourseDetailsCell>(weak.lock());
    };
    auto smallScreen = [weakSelf, cellOf](bool value) {
        const auto self = cellOf(weakSelf);
        if (!self)
            return;
        // A delegate is called only if it says that it answers this message; a missing or silent
        // one changes nothing for the player's view below.
        if (const auto delegate = self->videoChangeDelegate.lock();
            delegate && delegate->answersWillTransformedSmallScreen())
            delegate->willTransformedSmallScreenByValue(value);
        // The view goes back into the content view after the delegate was told, with or without a
        // delegate. The player is tested because audioStopPlaying may have dropped it.
        if (self->videoPlayerController)
            self->contentView()->addSubview(self->videoPlayerController->view());
    };
    // Weak as well: the cell holds the player, so a strong reference here would
    // keep both alive.
    auto fullScreen = [weakSelf, cellOf](bool value) {
        const auto self = cellOf(weakSelf);
        if (!self)
            return;
        if (const auto delegate = self->videoChangeDelegate.lock();
            delegate && delegate->answersWillChangeToFullscreenMode())
            delegate->willChangeToFullscreenModeByValue(value);
    };
    // The frame of middleView is in the content view's coordinates, and the player's view is added
    // to that same view, so the two cover the same place.
    videoPlayerController = OrvBaseVideoPlayerControllerShow::showStremingPlayerControllerByFrame(
        middleView ? middleView->frame() : kit::Rect{}, std::move(smallScreen), std::move(fullScreen), [] {});
    videoPlayerController->currentPlayTime = [weakSelf, cellOf](double position) {
        if (const auto self = cellOf(weakSelf))
            self->halfPlayed(position);
    };
    videoPlayerController->hiddenVideoView(true);
    contentView()->addSubview(videoPlayerController->view());
}

// Tells the owner once that playback has passed the middle, with the position cut to whole
// seconds. The position must be beyond the half: with a maxValue of 100, 50 reports nothing and
// 50.6 reports 50.
void LumoBaseCourseDetailsCell::halfPlayed(double position)
{
    if (!videoViewDidClickCallBack || isplayBackTimeMonitor || !videoPlayerController)
        return;
    if (position > videoPlayerController->maxValue() / 2) {
        // Set before the callback runs, so a further position that arrives during the callback
        // can't report a second time. movieFinishedCallback clears it.
        isplayBackTimeMonitor = true;
        videoViewDidClickCallBack(std::floor(position));
    }
}

// Drops the player altogether instead of pausing it, and brings the picture back so that there is
// something to tap. A repeated notification finds no player and does nothing.
void LumoBaseCourseDetailsCell::audioStopPlaying()
{
    if (!videoPlayerController)
        return;
    videoPlayerController->signal_stopVideoPlay();
    // The view has to leave the content view while the controller is still there to reach it;
    // dropping the controller alone would not take the view out of its parent.
    videoPlayerController->view()->removeFromSuperview();
    videoPlayerController.reset();
    if (middleView)
        middleView->setHidden(false);
}

void LumoBaseCourseDetailsCell::playVideo(const std::string& address)
{
    if (videoPlayerController)
        videoPlayerController->setUrl(address);
}

// Opens the course in the way its type and download state ask for. The owner's callback receives
// the screen to show, or nullptr when there is none to hand over. Without a callback the tap does
// nothing at all, even for a video. A video that is not downloaded plays in the cell and doesn't
// call the owner.
void LumoBaseCourseDetailsCell::tapCourseImage()
{
    if (!clickCourseDetailsImageCallback)
        return;
    const auto& info = *courseDetailsInfo;
    const bool isVideo = info.originResourceType == LumoCourseDetailsInfo::kTypeVideo;
    if (isVideo) {
        // The audio-stop notification drops the player; a new tap makes a new one.
        if (!videoPlayerController)
            makeVideoPlayer();
        middleView->setHidden(true);
        // This has to follow the creation above, because makeVideoPlayer leaves its player hidden.
        videoPlayerController->hiddenVideoView(false);
    }
    // A downloaded course goes to the owner without a screen. The string it answers counts only
    // for a video, as the path to play; if it is empty, the video plays from resourceUrl.
    if (info.isDownloadedCourse) {
        const std::string path = clickCourseDetailsImageCallback(nullptr, false);
        if (isVideo)
            playVideo(path.empty() ? info.resourceUrl.str() : path);
        return;
    }
    std::shared_ptr<kit::ViewController> screen;
    // The address depends on the type: images and web links open resourceUrl, HTML packages and
    // HTML5 pages open targetResourceUrl, and slides and PDF files use the list in
    // targetResourceUrls.
    switch (info.originResourceType) {
    case LumoCourseDetailsInfo::kTypeVideo:
        playVideo(info.resourceUrl.str());
        return;
    case LumoCourseDetailsInfo::kTypeSlides:
    case LumoCourseDetailsInfo::kTypePdf:
        LumoCoursePPTViewController::showWithImageUrlStrings(info.targetResourceUrls, info.title.str());
        // The page-image viewer was already started by the call above, so the owner hears of the
        // tap but gets no screen.
        clickCourseDetailsImageCallback(nullptr, false);
        return;
    case LumoCourseDetailsInfo::kTypeImage:
        screen = LumoCourseImageViewController::initWithImageUrlString(info.resourceUrl.str());
        break;
    case LumoCourseDetailsInfo::kTypeHtmlPackage:
        screen = LumoCourseWordViewController::initWithUrlString(info.targetResourceUrl.str());
        break;
    case LumoCourseDetailsInfo::kTypeWebLink:
        screen = LumoCourseWebViewController::initWithUrlString(info.resourceUrl.str());
        break;
    case LumoCourseDetailsInfo::kTypeHtml5Page:
        screen = LumoCourseWebViewController::initWithUrlString(info.targetResourceUrl.str());
        break;
    default:
        break;
    }
    if (screen)
        screen->setTitle(info.title.str());
    // A type without a case arrives here with no screen, so the owner's callback has to accept
    // nullptr.
    clickCourseDetailsImageCallback(screen, false);
}

void LumoBaseCourseDetailsCell::tapActivity(long index)
{
    if (!clickCourseDetailsActivityCallback)
        return;
    const auto& activities = courseDetailsInfo->activityInfos;
    // The order matters: the bounds are tested before the entry is read. A null entry has a row on
    // the screen all the same, and a tap on it ends here.
    if (index < 0 || static_cast<std::size_t>(index) >= activities.size() || !activities[index])
        return;
    // The pending request keeps the cell, so the answer still reaches its owner.
    auto self = std::static_pointer_cast<LumoBaseCourseDetailsCell>(shared_from_this());
    LumoSharedRequestForActivity::GetActivityDetailWithActivityId(
        foundation::Value(activities[index]->activityId), kActivityEnterObjType,
        foundation::Value(courseDetailsInfo->courseId),
        [self](const foundation::Json& answer) {
            // The item is read from the answer's "result" part. If there is no item, or it has no
            // activityId, the user gets the incomplete message; a failed request reaches the empty
            // handler below and shows nothing.
            const auto item = LumoActivityManagerItemInfo::subjectInfoWithDictionary(
                foundation::JsonReader(answer)["result"].json());
            if (item && item->activityId.hasValue()) {
                // Tested again because the owner may have cleared the callback while the request
                // was under way.
                if (self->clickCourseDetailsActivityCallback)
                    self->clickCourseDetailsActivityCallback(item);
            } else {
                LumoCommonMethod::alertDisappearMessage(kInfoIncompleteMessage);
            }
        },
        [](const net::Error&, bool) {});
}

// Call this after the build: only an audio course has a bar, and without one the callback is
// dropped, not kept for later.
void LumoBaseCourseDetailsCell::setControlViewDecryptDownloadedFileCallback(
    LumoCourseControlView::DecryptCallback callback)
{
    if (controlView)
        controlView->setDecryptDownloadedFileCallback(std::move(callback));
}

// Asks the loaded page for its full height, which is known only through the script's answer. That
// answer may come after the cell is gone, so the handler holds it weakly.
void LumoBaseCourseDetailsCell::webViewDidFinishLoad(kit::WebView& webView)
{
    std::weak_ptr<kit::View> weakSelf = weak_from_this();
    webView.evaluateJavaScript("document.body.scrollHeight;", [weakSelf](const kit::ScriptResult& result) {
        const auto self = std::static_pointer_cast<LumoBaseCourseDetailsCell>(weakSelf.lock());
        if (!self)
            return;
        // The height goes into the shared record before the owner is told, so the callback can
        // already read it there. A text that doesn't start with a number, such as "undefined",
        // gives 0.
        self->courseDetailsInfo->html5WebViewHeight = std::strtod(result.text.c_str(), nullptr);
        if (self->html5WebViewFinishLoadingCallback)
            self->html5WebViewFinishLoadingCallback();
    });
}

// The owner gets the bar's duration, which makeMiddleView first sets from the record's audioTime,
// and not a playing position.
void LumoBaseCourseDetailsCell::clickWithCourseControlView(LumoCourseControlView& bar)
{
    if (clickCourseDetailsTimeCallback)
        clickCourseDetailsTimeCallback(bar.videoDuration());
}

void LumoBaseCourseDetailsCell::movieFinishedCallback(const foundation::Notification& notification)
{
    // The sender is compared with this cell's own player, so the end of another player's film does
    // not stop the polling of this one.
    if (videoPlayerController && notification.object.sender() == videoPlayerController.get())
        MPMoviePlayerControllerCurrentPlaybackTimeMonitor::endPlayerPolling(videoPlayerController);
    // Lets halfPlayed report again when the video is played another time.
    isplayBackTimeMonitor = false;
}

// --- Player fields ----------------------------------------------------------

double LumoBaseCourseDetailsCell::availableDuration() const
{
    // An answer of 0 covers several cases: no player, no item, an item that isn't ready yet, or a
    // duration that isn't valid. The item is read only after both pointers were tested.
    if (!videoPlayer || !videoPlayer->currentItem())
        return 0;
    const auto& current = *videoPlayer->currentItem();
    if (current.status() != devices::PlayerItem::Status::ReadyToPlay)
        return 0;
    // The player opens its media whole, so the loaded range runs from 0 to the end.
    const devices::MediaTime duration = current.duration();
    return duration.isValid() ? duration.seconds() : 0;
}

// --- Spare blocks -----------------------------------------------------------

std::shared_ptr<kit::View> LumoBaseCourseDetailsCell::descLikeViewWithTitle(
    const std::string& title, const std::string& content)
{
    // The block is as wide as the screen and starts at 0, with the margins inside it, so a caller
    // only has to choose its y.
    const double W = headerScreenWidth();
    const graphics::Font font = bodyFont(kHeaderBodyFontSize);
    const graphics::Color theme = LumoKitStyle::themeColor();
    auto block = std::make_shared<kit::View>(kit::Rect{0, 0, W, 0});

    auto titleLabel = std::make_shared<kit::Label>();
    titleLabel->setFont(font);
    titleLabel->setTextColor(theme);
    titleLabel->setNumberOfLines(1);
    titleLabel->setText(title);
    UIViewFrame::setSize(*titleLabel, title.empty() ? kit::Size{0, 0} : titleLabel->sizeThatFits({1e6, 1e6}));
    UIViewFrame::setOrigin(*titleLabel, {kMargin, 0});
    block->addSubview(titleLabel);

    const double titleWidth = UIViewFrame::width(*titleLabel);
    // With a title 20 high the underline lies at 25 and the text starts at 25 + 1 + 12 = 38.
    const double underlineY = UIViewFrame::height(*titleLabel) + kSpareUnderlineGap;
    auto underline = LumoLineView::initWithSize({titleWidth, 1}, theme);
    UIViewFrame::setOrigin(*underline, {kMargin, underlineY});
    block->addSubview(underline);
    // The grey line carries on from the title's end, its bottom on the underline's.
    auto rest = LumoLineView::initWithSize({std::max(0.0, W - kMargin - (kMargin + titleWidth)), 0.5}, kHeaderLineColor);
    // Both lines end at underlineY + 1: the underline is 1 high, and this one starts 0.5 lower and
    // is 0.5 high. Its width is held at zero or more, since a title wider than the space between
    // the margins would make it negative.
    UIViewFrame::setOrigin(*rest, {kMargin + titleWidth, underlineY + 0.5});
    block->addSubview(rest);

    auto contentLabel = headerLabel(content, W - 2 * kMargin, font, kHeaderGreyColor);
    UIViewFrame::setOrigin(*contentLabel, {kMargin, underlineY + 1 + kSpareContentGap});
    block->addSubview(contentLabel);

    // Without a text the block ends at its lines.
    UIViewFrame::setSize(*block, {W, content.empty() ? underlineY + 1 : contentLabel->frame().maxY()});
    return block;
}

// Works without a record too: the text is then empty and the block consists of its title and
// lines.
std::shared_ptr<kit::View> LumoBaseCourseDetailsCell::descView() const
{
    return descLikeViewWithTitle("内容简介", courseDetailsInfo ? courseDetailsInfo->desc.str() : std::string());
}

std::shared_ptr<kit::View> LumoBaseCourseDetailsCell::remarkView() const
{
    return descLikeViewWithTitle("课程点评", courseDetailsInfo ? courseDetailsInfo->remark.str() : std::string());
}

// Puts the remark block 24 below the description: with heights of 80 and 60 the remark starts at
// 104 and the whole is 164 high. The remark's origin has to be set before its maxY is read for
// that height.
std::shared_ptr<kit::View> LumoBaseCourseDetailsCell::descViewAndRemarkView() const
{
    auto desc = descView();
    auto remark = remarkView();
    UIViewFrame::setOrigin(*remark, {0, UIViewFrame::height(*desc) + kSpareBlockGap});
    auto both = std::make_shared<kit::View>(kit::Rect{0, 0, headerScreenWidth(), remark->frame().maxY()});
    both->addSubview(desc);
    both->addSubview(remark);
    return both;
}
