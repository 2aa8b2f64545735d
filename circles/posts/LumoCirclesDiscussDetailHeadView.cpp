/*
 * Builds the top of a topic's page as one column of views and handles its taps, praise and votes.
 * setNewUp creates the views, setData fills them, and setLayout then stacks them, each placed from
 * the bottom of the one above. Taps go to the delegate, some after a request; answers reach the
 * header through weak pointers, and running requests are cancelled with it. For votes,
 * setCirclesVoteType fetches a form or a result, and submitting the form runs three requests in a
 * row that end in the result cell.
 */
#include "circles/posts/LumoCirclesDiscussDetailHeadView.h"

#include "foundations/comment/LumoCouresRewardButton.h"
#include "foundations/details/LumoCourseFavoriteButton.h"
#include "foundations/exam/questions/SurveyResultCell.h"
#include "foundations/exam/records/ExamPaperQuestionInfo.h"
#include "foundations/exam/records/ExamQuestionInfo.h"
#include "foundations/exam/records/ExamQuestionOptionInfo.h"
#include "foundations/exam/records/LumoExamContentAnswerInfo.h"

#include "api/LumoCirclesRequestManager.h"
#include "api/LumoSharedRequestForExam.h"
#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/local/LumoLocalCacheConfig.h"
#include "media/sharing/LumoSharedButton.h"
#include "ui/controls/LumoFantasyButton.h"
#include "ui/controls/RadioButtonView.h"
#include "ui/data/LumoSandglass.h"
#include "ui/richtext/LumoEmojiLabel.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/AttributedString.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <cmath>

namespace {

constexpr graphics::Color headGrey(double level) { return graphics::Color{level, level, level, 1}; }

double headScreenWidth() { return kit::Screen::main().size().width; }

std::shared_ptr<kit::Label> headLabel(double points, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(points));
    label->setTextColor(color);
    return label;
}

double headFittedHeight(const kit::View& view, double width) { return view.sizeThatFits({width, 0}).height; }

std::vector<std::string> headPictureAddresses(const LumoDiscussSubjectInfo& info)
{
    std::vector<std::string> addresses;
    for (const foundation::Json& address : info.imgURLs.json())
        addresses.push_back(foundation::JsonReader(address).stringValue());
    return addresses;
}

bool headNamedAuthor(const LumoDiscussSubjectInfo& info)
{
    // A missing anonymous flag counts as anonymous. The author is shown only with a flag of 0, a
    // user and a nickname that is not empty, and the reward button depends on the same test.
    return info.anonymousFlag.hasValue() && info.anonymousFlag.integerValue() == 0 && info.user
        && !info.user->nickName.str().empty();
}

double headAdditionFontSize()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    // Without a local configuration nothing is added to the font size.
    return local && local->localCacheConfig ? local->localCacheConfig->additionFontSize() : 0;
}

std::string headWithoutCarriageReturns(std::string text)
{
    // Text with Windows line ends keeps a single break: "a\r\nb" becomes "a\nb".
    std::erase(text, '\r');
    return text;
}

// The window the vote overlay covers: the key window, else the first one.
std::shared_ptr<kit::View> headOverlayHost()
{
    auto& application = kit::Application::shared();
    if (auto window = application.keyWindow())
        return window;
    const auto windows = application.windows();
    // With no window at all the result is null, and the vote is then sent without an overlay.
    return windows.empty() ? nullptr : windows.front();
}

} // namespace

std::shared_ptr<LumoCirclesDiscussDetailHeadView> LumoCirclesDiscussDetailHeadView::initWithSize(
    kit::Size size, const std::shared_ptr<LumoDiscussSubjectInfo>& info)
{
    // The object is owned by a shared_ptr before it is set up, which weakSelf relies on later. A
    // null topic leaves a bare header without subviews, whose contentHeight is 0.
    auto header = std::make_shared<LumoCirclesDiscussDetailHeadView>(kit::Rect{{0, 0}, size});
    header->setNewUp(info);
    header->subjectInfo_ = info;
    return header;
}

LumoCirclesDiscussDetailHeadView::LumoCirclesDiscussDetailHeadView(const kit::Rect& frame) : kit::View(frame)
{
    setBackgroundColor(graphics::Color::white());
}

LumoCirclesDiscussDetailHeadView::~LumoCirclesDiscussDetailHeadView()
{
    // Cancelling comes first, so requests do not go on for a header that is being destroyed. The
    // overlay hangs on the window and not on this view, so it would stay on screen if it were not
    // removed here.
    transfers_.cancelAll();
    if (voteOverlay_)
        voteOverlay_->removeFromSuperview();
}

std::weak_ptr<LumoCirclesDiscussDetailHeadView> LumoCirclesDiscussDetailHeadView::weakSelf()
{
    // Works only while a shared_ptr owns the header, so it must not be called from the constructor
    // or the destructor.
    return std::static_pointer_cast<LumoCirclesDiscussDetailHeadView>(shared_from_this());
}

bool LumoCirclesDiscussDetailHeadView::attributeIsOn(const char* attribute)
{
    const auto config = LumoConfig::sharedConfig().appConfig();
    // A missing configuration or any value other than exactly "Y" counts as off.
    return config && config->attributeStringValueWithFunctionCode(kTopicPageCode, attribute).str() == "Y";
}

// --- Building ---------------------------------------------------------------------------------

void LumoCirclesDiscussDetailHeadView::setNewUp(const std::shared_ptr<LumoDiscussSubjectInfo>& info)
{
    if (!info)
        return;
    const double width = headScreenWidth();
    // Stored before the building steps because setLayout passes subjectInfo_ on to the picture
    // view.
    subjectInfo_ = info;

    groupNameLabel_ = headLabel(14, headGrey(0.6));
    // The label must accept touches for its tap recogniser to work; the same goes for the author's
    // picture below.
    groupNameLabel_->setUserInteractionEnabled(true);
    groupNameLabel_->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>(
        [this](kit::GestureRecognizer&) { groupNameLabelTap(); }));
    addSubview(groupNameLabel_);
    groupImageView_ = std::make_shared<kit::ImageView>(kit::Rect{{0, 0}, kArrowSize});
    groupImageView_->setImage(LumoBundleImage::named("circle_icon_more"));
    addSubview(groupImageView_);
    firstLine_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0.5});
    firstLine_->setBackgroundColor(headGrey(0.8));
    addSubview(firstLine_);

    titleLabel_ = headLabel(kTitleFontSize, headGrey(0.2));
    titleLabel_->setNumberOfLines(3);
    addSubview(titleLabel_);

    headerImageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kAvatarSide, kAvatarSide});
    // A radius of half the side turns the square picture into a circle, and clipping cuts the
    // image to it.
    headerImageView_->layer().setCornerRadius(kAvatarSide / 2);
    headerImageView_->setClipsToBounds(true);
    headerImageView_->setUserInteractionEnabled(true);
    headerImageView_->addGestureRecognizer(
        std::make_shared<kit::TapGestureRecognizer>([this](kit::GestureRecognizer&) { tapHeaderImg(); }));
    addSubview(headerImageView_);
    userNameLabel_ = headLabel(14, headGrey(0.4));
    addSubview(userNameLabel_);
    timeLabel_ = headLabel(11, headGrey(0.6));
    timeLabel_->setTextAlignment(kit::TextAlignment::Right);
    addSubview(timeLabel_);
    secondLine_ = std::make_shared<kit::View>(kit::Rect{0, 0, width - 2 * kInset, 0.5});
    secondLine_->setBackgroundColor(headGrey(0.8));
    addSubview(secondLine_);
    circlesTypeImageView_ = std::make_shared<kit::ImageView>(kit::Rect{{0, 0}, kBadgeSize});
    addSubview(circlesTypeImageView_);

    contentLabel_ = std::make_shared<LumoEmojiLabel>();
    contentLabel_->setFont(graphics::Font::system(kContentFontSize));
    contentLabel_->setTextColor(headGrey(0.2));
    // Zero lifts the line limit, so the whole text shows, while the title above stops at three
    // lines.
    contentLabel_->setNumberOfLines(0);
    addSubview(contentLabel_);

    circlesImageView_ = LumoCirclesSlideImageView::init();
    addSubview(circlesImageView_);

    // A topic without courses still gets a view here, one of height 0, so the layout can place the
    // button row below it without a special case.
    attachCourseView_ = createRemarkView(info->attachCourses);
    addSubview(attachCourseView_);
    buttonsView_ = createButtonView(info);
    addSubview(buttonsView_);

    // Votes and other types leave praiseView_ null, which is why its later uses test it first.
    if (info->circlesType == LumoDiscussSubjectInfo::kTypeTopic) {
        LumoCirclesDiscussDetailPraiseView::Records records;
        for (const auto& object : info->praiseInfos)
            if (auto record = std::dynamic_pointer_cast<LumoCirclesDiscussDetailPraiseInfo>(object))
                records.push_back(std::move(record));
        praiseView_ = LumoCirclesDiscussDetailPraiseView::initWithHeadInfo(records);
        // Without praise the strip exists but stays hidden; clickPraiseButton shows it once
        // records arrive.
        praiseView_->setHidden(info->awasomCount == 0);
        praiseView_->didClickHeadImageView = [this] {
            if (auto target = delegate())
                target->didClickPraiseHeadImageView();
        };
        addSubview(praiseView_);
    }
    // The texts must be set before the layout, because setLayout measures the labels to find their
    // heights.
    setData(*info);
    setLayout(*info);
}

void LumoCirclesDiscussDetailHeadView::setLayout(const LumoDiscussSubjectInfo& info)
{
    const double width = headScreenWidth();
    // The circle's name sets the height of the first line, and the arrow is centred against it.
    // From here down each frame starts from the bottom of an earlier one, so the order of these
    // blocks matters.
    const double lineHeight = headFittedHeight(*groupNameLabel_, width - kInset);
    groupNameLabel_->setFrame({kInset, kCircleLineTop, width - kInset, lineHeight});
    groupImageView_->setFrame({width - 10 - kArrowSize.width, kCircleLineTop + (lineHeight - kArrowSize.height) / 2,
        kArrowSize.width, kArrowSize.height});
    firstLine_->setFrame({0, kCircleLineTop + lineHeight + 15, width, 0.5});

    const double textWidth = width - 2 * kInset;
    const double titleTop = firstLine_->frame().maxY() + 10;
    titleLabel_->setFrame({kInset, titleTop, textWidth, headFittedHeight(*titleLabel_, textWidth)});

    const double avatarTop = titleLabel_->frame().maxY() + 10;
    headerImageView_->setFrame({kInset, avatarTop, kAvatarSide, kAvatarSide});
    const double nameX = kInset + kAvatarSide + 10;
    const double timeX = width - kInset - kTimeWidth;
    const double nameHeight = headFittedHeight(*userNameLabel_, 0);
    // The name takes what is left between the picture and the time, ending 10 points before the
    // time. On a very narrow screen the width stops at 0 instead of going negative.
    userNameLabel_->setFrame({nameX, avatarTop + (kAvatarSide - nameHeight) / 2, std::max(0.0, timeX - 10 - nameX), nameHeight});
    const double timeHeight = headFittedHeight(*timeLabel_, kTimeWidth);
    timeLabel_->setFrame({timeX, avatarTop + (kAvatarSide - timeHeight) / 2, kTimeWidth, timeHeight});

    secondLine_->setFrame({kInset, avatarTop + kAvatarSide + 10, textWidth, 0.5});
    // The type badge hangs from the second line, its right edge level with the line's end.
    circlesTypeImageView_->setFrame(
        {secondLine_->frame().maxX() - kBadgeSize.width, secondLine_->frame().y(), kBadgeSize.width, kBadgeSize.height});

    const double textTop = secondLine_->frame().maxY() + 15;
    contentLabel_->setFrame({kInset, textTop, textWidth, headFittedHeight(*contentLabel_, textWidth)});

    const auto addresses = headPictureAddresses(info);
    const double textBottom = contentLabel_->frame().maxY();
    if (info.circlesType == LumoDiscussSubjectInfo::kTypeTopic) {
        // The pictures are handed over first because the view's own size is read back just below.
        circlesImageView_->picPathStringsArray(addresses, subjectInfo_, textWidth);
        // One to six pictures get a gap of 10 under the text. None, or more than six, follow the
        // text directly.
        const bool gap = !addresses.empty() && addresses.size() <= 6;
        const auto size = circlesImageView_->frame().size;
        circlesImageView_->setFrame({kInset, textBottom + (gap ? 10 : 0), size.width, size.height});
    } else if (info.circlesType == LumoDiscussSubjectInfo::kTypeVote) {
        circlesImageView_->picPathStringsArray(
            info.imgURL.str().empty() ? std::vector<std::string>{} : std::vector<std::string>{info.imgURL.str()},
            subjectInfo_, textWidth);
        // A vote takes the fixed vote height here even when it has no picture.
        circlesImageView_->setFrame({kInset, textBottom + 10, textWidth, LumoCirclesSlideImageView::kVoteHeight});
    } else {
        // Other types get an empty strip, so the course box still has a bottom edge to start from:
        // 10 points to the strip and 10 more to the box.
        circlesImageView_->setFrame({0, textBottom + 10, width, 0});
    }

    attachCourseView_->setFrame(
        {0, circlesImageView_->frame().maxY() + 10, width, attachCourseView_->frame().height()});
    const auto rowSize = buttonsView_->frame().size;
    // The row is centred by its own width, which createButtonView worked out from the buttons it
    // holds.
    buttonsView_->setFrame(
        {(width - rowSize.width) / 2, attachCourseView_->frame().maxY() + 15, rowSize.width, rowSize.height});
    if (praiseView_)
        praiseView_->setFrame({0, buttonsView_->frame().maxY() + 15, width, LumoCirclesDiscussDetailPraiseView::kHeight});
}

void LumoCirclesDiscussDetailHeadView::setData(const LumoDiscussSubjectInfo& info)
{
    groupNameLabel_->setText(LumoLocalizedString::fill("来自   %@", {info.groupName.str()}));
    titleLabel_->setText(info.title.str());
    if (headNamedAuthor(info)) {
        UIImageViewUrlString::setImageWithUrlString(
            *headerImageView_, info.user->avasterURL, LumoCommonMethod::returnSexHead(info.user->sex));
        userNameLabel_->setText(info.user->nickName.str());
    } else {
        // For an unnamed author both the name and the picture are derived from the topic's id, and
        // nothing from info.user is shown.
        userNameLabel_->setText(LumoCommonMethod::randomNameWithId(info.Id));
        headerImageView_->setImage(LumoBundleImage::named(LumoCommonMethod::randomImageNameWithId(info.Id)));
    }
    timeLabel_->setText(LumoSandglass::passedTimeWithTimestamp(foundation::Value(info.createDate)));

    std::string invitees;
    for (const auto& user : info.inviteeUsers)
        if (user)
            invitees += "@" + user->nickName.str() + " ";
    const std::string text = headWithoutCarriageReturns(info.content.str());
    // Without invitees the plain text goes through the emoji path and is finished; the styled text
    // below serves only to colour the names.
    if (invitees.empty()) {
        contentLabel_->setEmojiText(text);
        return;
    }
    graphics::TextAttributes whole;
    // The styled text carries its own font and colour, so they are given again here, with the
    // reader's extra font size added.
    whole.font = graphics::Font::system(kContentFontSize + headAdditionFontSize());
    whole.foregroundColor = headGrey(0.2);
    graphics::ParagraphStyle paragraph;
    paragraph.lineSpacing = 3;
    whole.paragraphStyle = paragraph;
    graphics::AttributedString attributed(text + " " + invitees, whole);
    graphics::TextAttributes blue;
    blue.foregroundColor = kInviteeColor;
    // Measured as an attributed string so that the length is in the units addAttributes expects,
    // not in bytes. For "Hi" with the invitee "@Al " the whole is 7 long, and the blue range is
    // {2, 5}, separating space included.
    const std::size_t textLength = graphics::AttributedString(text, whole).length();
    attributed.addAttributes(blue, {textLength, attributed.length() - textLength});
    contentLabel_->setAttributedText(attributed);
}

std::shared_ptr<kit::View> LumoCirclesDiscussDetailHeadView::createRemarkView(
    const std::vector<std::shared_ptr<LumoCourseInfo>>& courses)
{
    const double width = headScreenWidth();
    auto remark = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
    // Without courses the view keeps height 0 and has no box or badge.
    if (courses.empty())
        return remark;
    const double boxWidth = width - 2 * kInset;
    // The height is not known until the rows are placed, so the box starts at 0 and gets its real
    // frame after the loop.
    auto box = std::make_shared<kit::View>(kit::Rect{kInset, 0, boxWidth, 0});
    box->setBackgroundColor(graphics::Color::white());
    box->layer().setBorderWidth(0.5);
    box->layer().setBorderColor(kCourseBoxBorder);
    box->layer().setCornerRadius(5);
    remark->addSubview(box);

    // The badge starts 5 points left of the box and is added to the outer view after it, so it
    // lies across the box's left border.
    auto badge = std::make_shared<kit::Label>(kit::Rect{kInset - 5, 9, kCourseBadgeSide, kCourseBadgeSide});
    badge->setText(LumoLocalizedString::localized("课"));
    badge->setFont(graphics::Font::system(13));
    badge->setTextColor(graphics::Color::white());
    badge->setTextAlignment(kit::TextAlignment::Center);
    badge->setBackgroundColor(LumoKitStyle::themeColor());
    auto caption = headLabel(14, headGrey(0.6));
    caption->setText(LumoLocalizedString::localized("课程链接"));
    const kit::Size captionSize = caption->sizeThatFits({0, 0});
    caption->setFrame({10 + kCourseBadgeSide, 9 + (kCourseBadgeSide - captionSize.height) / 2, captionSize.width,
        captionSize.height});
    box->addSubview(caption);

    const double rowWidth = boxWidth - 20;
    double top = kCourseRowsTop;
    for (std::size_t i = 0; i < courses.size(); ++i) {
        auto row = std::make_shared<kit::Button>(kit::Button::Type::Custom);
        row->setFrame({10, top, rowWidth, kCourseRowHeight});
        row->layer().setCornerRadius(2);
        row->layer().setBorderWidth(0.5);
        row->layer().setBorderColor(kCourseRowBorder);
        // Tags start at 1, so tag 3 stands for courses[2]. The delegate receives the button itself
        // and can find the course by its tag.
        row->setTag(static_cast<long>(i) + 1);
        auto icon = std::make_shared<kit::ImageView>(
            kit::Rect{10, (kCourseRowHeight - kCourseIconSide) / 2, kCourseIconSide, kCourseIconSide});
        // Neither the icon nor the title takes touches, so a tap on them reaches the row's button.
        icon->setUserInteractionEnabled(false);
        // A null course still gets a row, with a placeholder picture and an empty title. Leaving
        // it out would shift the tags of the rows after it.
        const auto& course = courses[i];
        UIImageViewUrlString::setImageWithUrlString(*icon, course ? course->smallIcon : foundation::Text(),
            LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
        row->addSubview(icon);
        auto title = headLabel(12, headGrey(0.2));
        title->setNumberOfLines(2);
        title->setText(course ? course->title.str() : std::string());
        const double titleHeight = headFittedHeight(*title, rowWidth - 65);
        title->setFrame({20 + kCourseIconSide, (kCourseRowHeight - titleHeight) / 2, rowWidth - 65, titleHeight});
        title->setUserInteractionEnabled(false);
        row->addSubview(title);
        row->addAction(
            kit::ControlEvent::TouchUpInside,
            [this](kit::Control& sender) {
                if (auto* button = dynamic_cast<kit::Button*>(&sender))
                    markButton(*button);
            },
            this);
        box->addSubview(row);
        top += kCourseRowHeight;
    }
    // top now stands below the last row. With two courses the height is kCourseRowsTop + 2 *
    // kCourseRowHeight + 10, and the outer view gets the same height so that the next view starts
    // below the box.
    box->setFrame({kInset, 0, boxWidth, top + 10});
    remark->addSubview(badge);
    remark->setFrame({0, 0, width, top + 10});
    return remark;
}

std::shared_ptr<kit::View> LumoCirclesDiscussDetailHeadView::createButtonView(
    const std::shared_ptr<LumoDiscussSubjectInfo>& info)
{
    // The list is emptied first because setNewUp can run more than once on the same header, and
    // old buttons would otherwise join the new row.
    rowButtons_.clear();
    praiseBtn_ = LumoCirclesPraiseButton::initWithTargetType(1, info->doYouAwesomed, static_cast<long>(info->awasomCount));
    praiseBtn_->addAction(
        kit::ControlEvent::TouchUpInside,
        [this](kit::Control& sender) {
            if (auto* button = dynamic_cast<LumoCirclesPraiseButton*>(&sender))
                clickPraiseButton(*button);
        },
        this);
    rowButtons_.push_back(praiseBtn_);

    // Collecting appears only when the page's configuration turns it on.
    if (attributeIsOn(kCollectAttribute)) {
        auto favorite = LumoCourseFavoriteButton::initWithType(kFavoriteType, info->subjectId);
        favorite->setIsFavorite(info->doYouFavorite);
        // Held weakly, so the button's callback does not keep the topic alive. While the topic
        // exists, the new state is written back to it.
        std::weak_ptr<LumoDiscussSubjectInfo> weakInfo = info;
        favorite->favoriteComplete = [weakInfo](bool isFavorite) {
            if (auto topic = weakInfo.lock())
                topic->doYouFavorite = isFavorite;
        };
        rowButtons_.push_back(favorite);
    }
    // A topic without a share address gets no share button, and shareBtn_ is left unset by this
    // call.
    if (!info->shareURL.str().empty()) {
        shareBtn_ = LumoSharedButton::initWithType(0, false);
        shareBtn_->addAction(
            kit::ControlEvent::TouchUpInside, [this](kit::Control&) { clickSharedButton(); }, this);
        rowButtons_.push_back(shareBtn_);
    }
    // A reward needs both the configuration switch and a named author, so an anonymous topic does
    // not offer one.
    if (attributeIsOn(kOfferAttribute) && headNamedAuthor(*info)) {
        rewardButton_ = LumoCouresRewardButton::initWithTargetType(1, foundation::Value(), info->doYouOffered, 0);
        rewardButton_->setStrReward(info->offeredCoinNums.str());
        rewardButton_->subjectInfo = info;
        rewardButton_->setDiscussDetailButtonType(0);
        rewardButton_->clickMethod = [this](LumoPraiseButton& button) {
            // The reward button turns itself off for the tap; the sheet decides the rest.
            button.setEnabled(true);
            // Checked when the button is tapped and not when it is built, so a reward recorded on
            // the topic in the meantime is respected.
            if (subjectInfo_ && subjectInfo_->doYouOffered) {
                LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("你已打赏过了，亲"));
                return;
            }
            auto* reward = dynamic_cast<LumoCouresRewardButton*>(&button);
            // The delegate carries out the reward; without one the tap has no further effect.
            if (auto target = delegate(); target && reward)
                target->requestRewardWithButton(*reward, subjectInfo_);
        };
        rowButtons_.push_back(rewardButton_);
    }

    // The gap is 26 points on a 320-point screen and grows with the width: 375 points give
    // 30.46875.
    const double gap = headScreenWidth() * 26 / 320;
    auto row = std::make_shared<kit::View>();
    double x = 0;
    for (const auto& button : rowButtons_) {
        button->setFrame({{x, kRowTop}, button->frame().size});
        row->addSubview(button);
        x += button->frame().width() + gap;
    }
    // x has moved one gap past the last button, so that gap is taken off. Two buttons of 40 at a
    // gap of 26 leave x at 132 and make the row 106 wide.
    row->setFrame({0, 0, std::max(0.0, x - gap), LumoFantasyButton::height() + kRowTop});
    return row;
}

std::pair<std::shared_ptr<LumoCirclesDiscussDetailHeadView>, std::shared_ptr<kit::View>>
LumoCirclesDiscussDetailHeadView::headerViewWithHeight(
    double, const std::shared_ptr<kit::View>&, const std::shared_ptr<LumoDiscussSubjectInfo>& info)
{
    setNewUp(info);
    auto header = initWithSize(kit::Screen::main().size(), info);
    std::shared_ptr<kit::View> lowest = buttonsView_;
    if (praiseView_ && info && info->awasomCount > 0)
        lowest = praiseView_;
    return {header, lowest};
}

double LumoCirclesDiscussDetailHeadView::contentHeight() const
{
    std::shared_ptr<kit::View> lowest = buttonsView_;
    // The praise strip counts as the lowest view only when the topic has praise. While hidden it
    // still has a frame, which would otherwise add empty space to the height.
    if (praiseView_ && subjectInfo_ && subjectInfo_->awasomCount > 0)
        lowest = praiseView_;
    // The height ends 10 points below the lowest view, and is 0 when nothing was built.
    return lowest ? lowest->frame().y() + lowest->frame().height() + 10 : 0;
}

double LumoCirclesDiscussDetailHeadView::measuredHeight(const std::shared_ptr<LumoDiscussSubjectInfo>& info)
{
    // A whole header is built just to be measured and is then dropped, so the result follows the
    // same layout as the one on screen. That makes each call as costly as building the header. A
    // null topic gives 0.
    return initWithSize({headScreenWidth(), 0}, info)->contentHeight();
}

// --- Taps -------------------------------------------------------------------------------------

void LumoCirclesDiscussDetailHeadView::groupNameLabelTap()
{
    // Once loaded, the circle's details are kept, so later taps reach the delegate without a new
    // request.
    if (groupInfo_) {
        if (auto target = delegate())
            target->didClickGroupNameLabelTapWithSubjectInfo(groupInfo_);
        return;
    }
    if (!subjectInfo_)
        return;
    // The answer may come after the header is gone; the callback then finds nothing to lock and
    // stops.
    auto weak = weakSelf();
    keep(LumoCirclesRequestManager::getCommunityBriefOfGroupWithDisGroup(
        foundation::Value(subjectInfo_->groupId),
        [weak](const foundation::Json& answer) {
            auto self = weak.lock();
            if (!self)
                return;
            // Stored before the delegate is told, so the next tap finds it. A failed request
            // stores nothing, and the next tap asks again.
            self->groupInfo_ = LumoDiscussGroupInfo::groupInfoWithDictionary(foundation::JsonReader(answer)["result"].json());
            if (auto target = self->delegate())
                target->didClickGroupNameLabelTapWithSubjectInfo(self->groupInfo_);
        },
        [](const net::Error&, bool) {}));
}

void LumoCirclesDiscussDetailHeadView::tapHeaderImg()
{
    if (auto target = delegate())
        target->didClickIconWithDiscussSubjectInfo(subjectInfo_);
}

void LumoCirclesDiscussDetailHeadView::markButton(kit::Button& button)
{
    if (auto target = delegate())
        target->didClickAttachCourses(button, subjectInfo_);
}

// --- Buttons ----------------------------------------------------------------------------------

void LumoCirclesDiscussDetailHeadView::clickPraiseButton(LumoCirclesPraiseButton& button)
{
    if (!praiseBtn_ || !subjectInfo_)
        return;
    // A topic already praised shows a hint and sends no request.
    if (praiseBtn_->isPraised()) {
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("你已点赞过此话题"));
        return;
    }
    // The button stays off until the answer or the failure arrives, so a second tap cannot send a
    // second praise.
    button.setEnabled(false);
    // The button is held apart from the header, so both callbacks can turn it on again without
    // needing the header itself.
    std::weak_ptr<kit::View> weakButton = button.shared_from_this();
    auto weak = weakSelf();
    keep(LumoCirclesRequestManager::postSubjectAwesomeToSubjectWithSubjectId(
        foundation::Value(subjectInfo_->Id),
        [weak, weakButton](const foundation::Json& answer) {
            if (auto tapped = weakButton.lock())
                static_cast<kit::Button&>(*tapped).setEnabled(true);
            auto self = weak.lock();
            if (!self)
                return;
            const foundation::JsonReader reader(answer);
            const long size = static_cast<long>(reader["size"].integerValue());
            // The server's count wins when it is at least 1; otherwise the shown number goes up by
            // one. With 4 on the button, a size of 7 gives 7 and a size of 0 gives 5.
            const long count = size >= 1 ? size : self->praiseBtn_->number() + 1;
            self->praiseBtn_->setIsPraised(true);
            self->praiseBtn_->setNumber(count);
            if (self->praiseBtn_->praiseSuccess)
                self->praiseBtn_->praiseSuccess(count);
            const auto records = LumoCirclesDiscussDetailPraiseInfo::listWithArray(reader["result"].json());
            // An empty list leaves the strip as it was, and topics without a strip stop here too.
            // The button already shows the new state by then.
            if (records.empty() || !self->praiseView_)
                return;
            self->praiseView_->setHidden(false);
            self->praiseView_->updateImageViewWithInfo(records);
            // A count of 1 means the first praise, when the strip has just come into view, so the
            // owner is told once at that point.
            if (count == 1 && self->didClickPraiseBlock)
                self->didClickPraiseBlock();
        },
        [weakButton](const net::Error&, bool) {
            if (auto tapped = weakButton.lock())
                static_cast<kit::Button&>(*tapped).setEnabled(true);
        }));
}

void LumoCirclesDiscussDetailHeadView::clickSharedButton()
{
    if (!subjectInfo_)
        return;
    LumoSharedButton::showShareWithImageUrl(subjectInfo_->imgURL.str(), subjectInfo_->title.str(),
        subjectInfo_->content.str(), subjectInfo_->shareURL.str());
}

void LumoCirclesDiscussDetailHeadView::setPraiseImageInfo()
{
    if (!subjectInfo_)
        return;
    auto weak = weakSelf();
    keep(LumoCirclesRequestManager::GetSubjectPariseListWithSubjectId(
        foundation::Value(subjectInfo_->Id), 1,
        [weak](const foundation::Json& answer) {
            auto self = weak.lock();
            // Only the pictures are replaced; whether the strip is hidden does not change here. A
            // failure leaves the old pictures in place.
            if (self && self->praiseView_)
                self->praiseView_->updateImageViewWithInfo(
                    LumoCirclesDiscussDetailPraiseInfo::listWithArray(foundation::JsonReader(answer)["result"].json()));
        },
        [](const net::Error&, bool) {}));
}

// --- Votes ------------------------------------------------------------------------------------

void LumoCirclesDiscussDetailHeadView::setCirclesVoteType(const std::shared_ptr<LumoDiscussSubjectInfo>& info)
{
    // Other topic types keep their button row and request nothing.
    if (!info || info->circlesType != LumoDiscussSubjectInfo::kTypeVote)
        return;
    if (buttonsView_)
        buttonsView_->setHidden(true);
    // An objType of 1 gets the single-choice badge and 2 the multiple-choice badge; any other
    // value leaves the badge without a new image.
    if (info->objType == 1)
        circlesTypeImageView_->setImage(LumoBundleImage::named("circle_icon_radio"));
    else if (info->objType == 2)
        circlesTypeImageView_->setImage(LumoBundleImage::named("circle_icon_multiple"));

    auto weak = weakSelf();
    // The finished and the closed case share this handler, which holds the header weakly.
    auto showResult = [weak](const foundation::Json& answer) {
        if (auto self = weak.lock())
            self->getSurveyResultCell(answer);
    };
    auto ignore = [](const net::Error&, bool) {};
    const foundation::Value objId(info->objId);
    // The cases are tested in order. Stage 2 or 3 with finishFlag 1 fetches the result by the
    // activity's id. Stage 3 without it also fetches a result, through the other request with -1
    // as the result id. Stage 2 without it fetches the form, provided there is an objId. Any other
    // stage requests nothing.
    if ((info->objStage == 3 || info->objStage == 2) && info->finishFlag == 1) {
        keep(LumoSharedRequestForExam::GetExamPaperQuestionInfosWithActicityId(objId, showResult, ignore));
    } else if (info->objStage == 3) {
        keep(LumoSharedRequestForExam::GetExamPaperQuestionInfosWithExamResultId(
            foundation::Value(-1), objId, showResult, ignore));
    } else if (info->objStage == 2 && info->objId.hasValue()) {
        keep(LumoSharedRequestForExam::QueryExaminationDetailWithExamId(
            objId, 4,
            [weak](const foundation::Json& answer) {
                if (auto self = weak.lock())
                    self->showVoteForm(answer);
            },
            ignore));
    }
}

void LumoCirclesDiscussDetailHeadView::showVoteForm(const foundation::Json& answer)
{
    const auto papers = ExamPaperQuestionInfo::listWithArray(foundation::JsonReader(answer)["result"].json());
    // The last paper in the answer is the one used. An empty list or a null last entry shows no
    // form and keeps an earlier one.
    if (papers.empty() || !papers.back())
        return;
    examPaperQuestionInfo_ = papers.back();
    // A form from an earlier answer is taken down first, so two forms never lie on top of each
    // other.
    if (voteViews_)
        voteViews_->removeFromSuperview();
    voteViews_ = voteViews(examPaperQuestionInfo_);
    const double width = headScreenWidth();
    // The form starts 15 points below the course box, exactly where setLayout puts the button row.
    // That row must therefore be hidden, which setCirclesVoteType does before it asks for the
    // form.
    voteViews_->setFrame({0, attachCourseView_->frame().maxY() + 15, width, voteViews_->frame().height()});
    addSubview(voteViews_);
    // Called after the form has its frame and its parent, so the owner can measure it.
    if (circlesGetVoteItemAfter)
        circlesGetVoteItemAfter();
}

std::shared_ptr<RadioButtonView> LumoCirclesDiscussDetailHeadView::createRadioButtonView(
    const std::shared_ptr<ExamPaperQuestionInfo>& paper)
{
    auto radio = std::make_shared<RadioButtonView>();
    // The topic's objType chooses the style of the options; without a topic style 1 is used.
    radio->setRadioStyle(subjectInfo_ ? static_cast<int>(subjectInfo_->objType) : 1);
    radio->setRadioSpacing(5);
    radio->setRadioLeft(12);
    radio->setRadioWidth(static_cast<int>(headScreenWidth()));
    radio->setRadioTop(5);
    radio->setFontSize(14);
    radio->setTextColor(kOptionTextColor);
    if (paper && paper->examQuestionInfo) {
        radio->setQuestionInfo(paper->examQuestionInfo);
        // Options are added in the question's order. choiceAnswers and voteAnswer turn the ticked
        // positions back into options by that same order, so neither side may sort or skip
        // entries.
        for (const auto& option : paper->examQuestionInfo->examQuestionOptionInfos)
            radio->addRadioButtonWithInfo(option);
    }
    return radio;
}

std::shared_ptr<kit::View> LumoCirclesDiscussDetailHeadView::voteViews(const std::shared_ptr<ExamPaperQuestionInfo>& paper)
{
    const double width = headScreenWidth();
    // Kept as a member because the ticks are read from it when the user submits.
    radioButtonView_ = createRadioButtonView(paper);
    auto list = radioButtonView_->view();
    // Rounded down so the button sits on a whole point: a list 120.6 high counts as 120, which
    // puts the button at 130 and makes the form 140 + kVoteButtonHeight high.
    const double listHeight = std::floor(list->frame().height());
    auto form = std::make_shared<kit::View>(kit::Rect{0, 0, width, listHeight + 10 + kVoteButtonHeight + 10});
    list->setFrame({(width - list->frame().width()) / 2, 0, list->frame().width(), list->frame().height()});
    form->addSubview(list);

    auto submit = std::make_shared<kit::Button>(kit::Button::Type::Custom);
    submit->setFrame({(width - kVoteButtonWidth) / 2, listHeight + 10, kVoteButtonWidth, kVoteButtonHeight});
    submit->setTitle(LumoLocalizedString::localized("提交"), kit::ControlStates::Normal);
    submit->setTitleColor(graphics::Color::white(), kit::ControlStates::Normal);
    submit->titleLabel()->setFont(graphics::Font::system(14));
    submit->setBackgroundImage(UIImageFillColor::imageWithFillColor(LumoKitStyle::themeColor()), kit::ControlStates::Normal);
    submit->layer().setCornerRadius(5);
    submit->setClipsToBounds(true);
    submit->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { subAction(); }, this);
    form->addSubview(submit);
    return form;
}

std::vector<foundation::Value> LumoCirclesDiscussDetailHeadView::choiceAnswers()
{
    // Starts afresh on each call, so ticks from an earlier attempt do not remain. Without a form
    // or a question the result is empty.
    choiceQuestionInfos_.clear();
    if (!radioButtonView_ || !examPaperQuestionInfo_ || !examPaperQuestionInfo_->examQuestionInfo)
        return choiceQuestionInfos_;
    const auto& options = examPaperQuestionInfo_->examQuestionInfo->examQuestionOptionInfos;
    for (long index : radioButtonView_->getCheckRadios())
        if (index >= 0 && static_cast<std::size_t>(index) < options.size() && options[index])
            choiceQuestionInfos_.push_back(options[index]->id);
    return choiceQuestionInfos_;
}

foundation::Json LumoCirclesDiscussDetailHeadView::voteAnswer() const
{
    LumoExamContentAnswerInfo answer;
    std::vector<foundation::Number> ids;
    foundation::Text problemId;
    // Without a form, paper or question the answer is still built, but with no option ids and an
    // empty problem id.
    if (radioButtonView_ && examPaperQuestionInfo_ && examPaperQuestionInfo_->examQuestionInfo) {
        const auto& options = examPaperQuestionInfo_->examQuestionInfo->examQuestionOptionInfos;
        for (long index : radioButtonView_->getCheckRadios())
            if (index >= 0 && static_cast<std::size_t>(index) < options.size() && options[index]) {
                ids.push_back(options[index]->id.numberValue());
                // Overwritten on each pass, so the last ticked option supplies the problem id.
                problemId = foundation::Text(options[index]->problemId.stringValue());
            }
        answer.examResultId = examPaperQuestionInfo_->examResultId.numberValue();
        answer.groupId = examPaperQuestionInfo_->groupId.numberValue();
    }
    answer.usedTime = 1;
    answer.probId = problemId;
    answer.probResult = foundation::Text("");
    answer.questionTypeId = subjectInfo_ ? static_cast<int>(subjectInfo_->objType) : 0;
    // The same ids go out three times: as optionIds, as optionResults and, wrapped as values, as
    // userAnswer. Options ticked at 0 and 2 with the ids 11 and 13 give 11, 13 in each.
    answer.optionIds = ids;
    answer.optionResults = ids;
    std::vector<foundation::Value> userAnswer;
    for (const auto& id : ids)
        userAnswer.emplace_back(id);
    answer.userAnswer = userAnswer;
    return answer.circlesDictionary();
}

void LumoCirclesDiscussDetailHeadView::endVoteOverlay()
{
    // Can be called with no overlay showing; resetting the pointer keeps the destructor from
    // removing it again.
    if (voteOverlay_)
        voteOverlay_->removeFromSuperview();
    voteOverlay_.reset();
}

void LumoCirclesDiscussDetailHeadView::voteCountedWithoutResult()
{
    // Used when the vote was accepted but a later step failed. The form is hidden so that the user
    // cannot vote a second time, and the owner is told through circlesVotedError.
    endVoteOverlay();
    if (voteViews_)
        voteViews_->setHidden(true);
    LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized(kCountingText));
    if (circlesVotedError)
        circlesVotedError();
}

void LumoCirclesDiscussDetailHeadView::subAction()
{
    // Without a ticked option the user gets a hint and no request is sent.
    if (choiceAnswers().empty()) {
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("请选择投票项"));
        return;
    }
    if (!subjectInfo_ || !examPaperQuestionInfo_)
        return;
    // Takes down an overlay left from an earlier submit, so voteOverlay_ is the only one to clear
    // later.
    endVoteOverlay();
    if (auto host = headOverlayHost()) {
        voteOverlay_ = kit::ProgressHUD::showAddedTo(*host, true);
        voteOverlay_->setLabelText(LumoLocalizedString::localized("投票中..."));
        voteOverlay_->setMargin(10);
    }
    // The request takes a list of answers; a vote has one question, so the list holds one entry.
    const foundation::Json answers = foundation::Json::array({voteAnswer()});
    auto weak = weakSelf();
    // Both ids are copied now, so the later steps still refer to the topic that was voted on even
    // if subjectInfo_ is replaced in between.
    const foundation::Value subjectId(subjectInfo_->subjectId);
    const foundation::Value objId(subjectInfo_->objId);
    // First of three requests, each started from the success of the one before: submit the answer,
    // mark the vote as finished, fetch the counted result. The overlay stays up until the chain
    // ends or one step fails.
    keep(LumoSharedRequestForExam::PostSubmitExamWithOperType(
        1, foundation::Value::fromJson(answers), examPaperQuestionInfo_->examResultId,
        [weak, subjectId, objId](const foundation::Json&) {
            // Each step locks the header again, because it may have gone between two answers; the
            // chain then stops without starting the next request.
            auto submitted = weak.lock();
            if (!submitted)
                return;
            // The vote is in: from here on a failure must not offer the form again.
            submitted->keep(LumoCirclesRequestManager::postDiscussFinishObjectWithObjId(
                subjectId, 1,
                [weak, objId](const foundation::Json&) {
                    auto finished = weak.lock();
                    if (!finished)
                        return;
                    finished->keep(LumoSharedRequestForExam::GetExamPaperQuestionInfosWithActicityId(
                        objId,
                        [weak](const foundation::Json& answer) {
                            if (auto counted = weak.lock()) {
                                // The overlay and the form go before the result is read, so they
                                // are gone even when the answer holds nothing to show.
                                counted->endVoteOverlay();
                                if (counted->voteViews_)
                                    counted->voteViews_->setHidden(true);
                                counted->getSurveyResultCell(answer);
                            }
                        },
                        [weak](const net::Error&, bool) {
                            if (auto counted = weak.lock())
                                counted->voteCountedWithoutResult();
                        }));
                },
                [weak](const net::Error&, bool) {
                    if (auto unfinished = weak.lock())
                        unfinished->voteCountedWithoutResult();
                }));
        },
        [weak](const net::Error&, bool) {
            // The submit itself failed, so no vote was counted. Only the overlay is removed; the
            // form stays with its ticks and can be sent again.
            if (auto refused = weak.lock())
                refused->endVoteOverlay();
        }));
}

void LumoCirclesDiscussDetailHeadView::getSurveyResultCell(const foundation::Json& answer)
{
    const foundation::Json& result = foundation::JsonReader(answer)["result"].json();
    // An answer without a list is treated as a result that is still being counted: the user sees
    // the hint and the owner is told through circlesVotedError.
    if (!result.is_array()) {
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized(kCountingText));
        if (circlesVotedError)
            circlesVotedError();
        return;
    }
    const auto papers = ExamPaperQuestionInfo::listWithArray(result);
    // An empty list, or a last paper without a question, ends here without a message and leaves
    // the form and an earlier result as they are.
    if (papers.empty() || !papers.back() || !papers.back()->examQuestionInfo)
        return;
    if (voteViews_)
        voteViews_->setHidden(true);
    // An earlier result cell is taken down first, so a repeated fetch does not stack cells.
    if (resultCell_)
        resultCell_->removeFromSuperview();
    resultCell_ = SurveyResultCell::initWithCellTypeExamQuestionInfo(papers.back()->examQuestionInfo);
    // The cell starts 25 points above the bottom of the picture view, and its frame is 25 shorter
    // than its own height. With the pictures ending at 300 and a cell height of 200, it runs from
    // 275 to 450.
    const double top = circlesImageView_->frame().maxY() - 25;
    resultCell_->setFrame({0, top, headScreenWidth(), resultCell_->cellHeight() - 25});
    addSubview(resultCell_);
    // Called last, when the cell is in place, so the owner can read its frame.
    if (circlesGetVoteCellCallBlock)
        circlesGetVoteCellCallBlock();
}
