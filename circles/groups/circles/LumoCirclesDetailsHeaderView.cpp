/*
 * Shows a circle's record and runs joining and quitting from one button. setInfo fills the
 * subviews from the record and picks the button's look by status; getDetailHeaderHeight then lays
 * them out and derives the height from the notice. A tap raises an overlay and sends one request,
 * whose answer or failure ends in a delayed step on the main queue; requestRunning_ blocks further
 * taps until that step has run. After a completed join or quit the step writes the new status into
 * the shared record, which the next tap acts on.
 */
#include "circles/groups/circles/LumoCirclesDetailsHeaderView.h"

#include "circles/groups/circles/LumoCirclesPictureLabel.h"

#include "foundations/circles/LumoDiscussGroupInfo.h"

#include "api/LumoCirclesRequestManager.h"
#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoShellHooks.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr double kDetailsHeaderTitleFont = 16;
constexpr double kDetailsHeaderCountFont = 12;
constexpr double kDetailsHeaderNoticeFont = 12;
constexpr double kDetailsHeaderButtonFont = 10;

std::shared_ptr<kit::Label> detailsHeaderLabel(double points, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(points));
    label->setTextColor(color);
    return label;
}

std::string detailsHeaderFormat(const char* format, long long value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// An empty label answers zero without being measured, so a missing count takes no room in the
// count line.
kit::Size detailsHeaderTextSize(const kit::Label& label)
{
    if (label.text().empty())
        return {0, 0};
    return label.sizeThatFits({0, 0});
}

// The window the overlays cover: the key window, else the application's.
std::shared_ptr<kit::View> detailsHeaderHudHost()
{
    if (auto window = kit::Application::shared().keyWindow())
        return window;
    return LumoShellHooks::applicationWindow();
}

} // namespace

// The header has to be owned by a shared_ptr, as it is here: join, quit and the delayed steps call
// shared_from_this(), which throws for an object that no shared_ptr owns.
std::shared_ptr<LumoCirclesDetailsHeaderView> LumoCirclesDetailsHeaderView::initWithSize(double width, double height)
{
    return std::make_shared<LumoCirclesDetailsHeaderView>(kit::Rect{0, 0, width, height});
}

LumoCirclesDetailsHeaderView::LumoCirclesDetailsHeaderView(const kit::Rect& frame) : kit::View(frame)
{
    setBackgroundColor(graphics::Color::white());
    icon_ = std::make_shared<kit::ImageView>();
    // Half of 50 gives a radius of 25, which makes the square icon a circle; the clipping below
    // cuts the picture itself to that shape.
    icon_->layer().setCornerRadius(kIconSide / 2);
    icon_->setClipsToBounds(true);
    addSubview(icon_);

    titleLabel_ = detailsHeaderLabel(kDetailsHeaderTitleFont, kTitleColor);
    addSubview(titleLabel_);
    topicCount_ = detailsHeaderLabel(kDetailsHeaderCountFont, kGreyColor);
    addSubview(topicCount_);
    memberCount_ = detailsHeaderLabel(kDetailsHeaderCountFont, kGreyColor);
    addSubview(memberCount_);

    noticeBox_ = std::make_shared<kit::View>();
    noticeBox_->setBackgroundColor(kBoxColor);
    addSubview(noticeBox_);
    noticeLabel_ = std::make_shared<LumoCirclesPictureLabel>();
    noticeLabel_->setFont(graphics::Font::system(kDetailsHeaderNoticeFont));
    noticeLabel_->setTextColor(kGreyColor);
    noticeLabel_->setNumberOfLines(2);
    noticeBox_->addSubview(noticeLabel_);

    joinStaticBtn_ = std::make_shared<kit::Button>(kit::Button::Type::Custom);
    joinStaticBtn_->setTitleColor(graphics::Color::black());
    joinStaticBtn_->titleLabel()->setFont(graphics::Font::system(kDetailsHeaderButtonFont));
    // The header owns the button, so it outlives every tap the button sends.
    joinStaticBtn_->addAction(
        kit::ControlEvent::TouchUpInside, [this](kit::Control& sender) { joinStaticBtnACtion(sender); }, this);
    addSubview(joinStaticBtn_);

    // Added last: above the icon and the labels, but clear of the join button's column.
    introductionButton_ = std::make_shared<kit::Button>(kit::Button::Type::Custom);
    // For a width of 320 the button is 320 - 54 - 10 = 256 wide and ends where the join button
    // starts. The width is fixed here; getDetailHeaderHeight later replaces only the height.
    introductionButton_->setFrame({0, 0, std::max(0.0, frame.width() - kButtonWidth - kMargin), frame.height()});
    introductionButton_->addAction(
        kit::ControlEvent::TouchUpInside, [this](kit::Control& sender) { pushToIntroductionView(sender); }, this);
    addSubview(introductionButton_);
}

LumoCirclesDetailsHeaderView::~LumoCirclesDetailsHeaderView()
{
    // A request that can no longer answer must not leave its overlay behind.
    transfers_.cancelAll();
    // An answered request's delayed step holds the header, so the flag can still be set here only
    // when no answer has come. Nothing else would hide the overlay then.
    if (requestRunning_ && hud_)
        hud_->hide(false);
}

// Colours the whole text grey, then everything before the unit orange. For "128条话题" with a unit
// length of 3 the length is 6, so the range {0, 3} covers the digits.
graphics::AttributedString LumoCirclesDetailsHeaderView::countText(
    const std::string& text, std::size_t unitLength, const graphics::Font& font)
{
    graphics::TextAttributes grey;
    grey.font = font;
    grey.foregroundColor = kGreyColor;
    graphics::AttributedString counted(text, grey);
    // The lengths are unsigned: without the comparison, a text shorter than its unit would wrap
    // round to a huge range. Here it gets no orange at all.
    const std::size_t digits = counted.length() > unitLength ? counted.length() - unitLength : 0;
    graphics::TextAttributes orange;
    orange.foregroundColor = kDigitColor;
    counted.addAttributes(orange, {0, digits});
    return counted;
}

std::string LumoCirclesDetailsHeaderView::memberCountText(const LumoDiscussGroupInfo& info)
{
    if (info.groupType == 0)
        return {};
    return detailsHeaderFormat(LumoLocalizedString::localized("%lld人").c_str(), info.membersCount);
}

std::string LumoCirclesDetailsHeaderView::topicCountText(const LumoDiscussGroupInfo& info)
{
    return detailsHeaderFormat(LumoLocalizedString::localized("%lld条话题").c_str(), info.subjectsCount);
}

// The record is shared, not copied, so a status written after a join or quit is seen by its other
// holders. Passing null drops the record but leaves the subviews showing the last circle.
void LumoCirclesDetailsHeaderView::setInfo(std::shared_ptr<LumoDiscussGroupInfo> info)
{
    info_ = std::move(info);
    if (!info_)
        return;
    const LumoDiscussGroupInfo& circle = *info_;
    UIImageViewUrlString::setImageWithUrlString(*icon_, circle.iconURL, LumoBundleImage::named(kPlaceholderImageName));
    titleLabel_->setText(circle.name.str());

    const graphics::Font countFont = graphics::Font::system(kDetailsHeaderCountFont);
    const std::string members = memberCountText(circle);
    // The attributed text of an earlier circle has to go as well as the plain one, or a header
    // reused for group type 0 could still show the old count.
    if (members.empty()) {
        memberCount_->setAttributedText(std::nullopt);
        memberCount_->setText({});
    } else {
        // The unit lengths belong to the formats: 1 for "人" here and 3 for "条话题" below. "25人" thus
        // gets two orange digits.
        memberCount_->setAttributedText(countText(members, 1, countFont));
    }
    topicCount_->setAttributedText(countText(topicCountText(circle), 3, countFont));

    showButtonForStatus();

    // An empty notice leaves the label as it was.
    if (!circle.remark.str().empty())
        noticeLabel_->setAttributedText(LumoCirclesPictureLabel::pictureText(kHornImageName,
            {kHornSide, kHornSide}, circle.remark.str(), graphics::Font::system(kDetailsHeaderNoticeFont), kGreyColor));
    setNeedsLayout();
}

void LumoCirclesDetailsHeaderView::showButtonForStatus()
{
    // Shown again first, because an earlier circle of group type 0 may have left the button
    // hidden.
    joinStaticBtn_->setHidden(false);
    switch (info_->status) {
    case LumoDiscussGroupInfo::kStatusWaiting:
        showWaitingLook();
        break;
    case LumoDiscussGroupInfo::kStatusJoined:
        showQuitLook();
        // A circle of group type 0 cannot be left from here.
        joinStaticBtn_->setHidden(info_->groupType == 0);
        break;
    default:
        showJoinLook();
        break;
    }
}

// Clears the title and turns touches on again, because the waiting look sets the one and blocks
// the other. The quit look does the same for the same reason.
void LumoCirclesDetailsHeaderView::showJoinLook()
{
    joinStaticBtn_->setTitle(std::nullopt);
    joinStaticBtn_->setBackgroundImage(LumoBundleImage::named(kJoinImageName), kit::ControlStates::Normal);
    joinStaticBtn_->setBackgroundImage(LumoBundleImage::named(kJoinPressedImageName), kit::ControlStates::Highlighted);
    joinStaticBtn_->setUserInteractionEnabled(true);
}

void LumoCirclesDetailsHeaderView::showQuitLook()
{
    joinStaticBtn_->setTitle(std::nullopt);
    joinStaticBtn_->setBackgroundImage(LumoBundleImage::named(kQuitImageName), kit::ControlStates::Normal);
    joinStaticBtn_->setBackgroundImage(LumoBundleImage::named(kQuitPressedImageName), kit::ControlStates::Highlighted);
    joinStaticBtn_->setUserInteractionEnabled(true);
}

void LumoCirclesDetailsHeaderView::showWaitingLook()
{
    joinStaticBtn_->setBackgroundImage(graphics::Image(), kit::ControlStates::Normal);
    joinStaticBtn_->setBackgroundImage(graphics::Image(), kit::ControlStates::Highlighted);
    joinStaticBtn_->setTitle(LumoLocalizedString::localized("待审核"));
    joinStaticBtn_->setTitleColor(graphics::Color::black());
    joinStaticBtn_->setUserInteractionEnabled(false);
}

// Places the rows from the top down, since each depends on the one above. At a width of 320 the
// button starts at 320 - 10 - 54 = 256 and the text at 10 + 50 + 10 = 70, which leaves the title
// 256 - 10 - 70 = 176.
void LumoCirclesDetailsHeaderView::layoutSubviews()
{
    kit::View::layoutSubviews();
    const double width = bounds().width();
    icon_->setFrame({kMargin, kMargin, kIconSide, kIconSide});
    const double buttonLeft = width - kMargin - kButtonWidth;
    joinStaticBtn_->setFrame({buttonLeft, kButtonTop, kButtonWidth, kButtonHeight});

    const double textLeft = kMargin + kIconSide + kMargin;
    // An empty name is measured as one space, so the title keeps its line height and the counts do
    // not move up.
    const double titleHeight = graphics::TextMeasurer::boundingSize(
        titleLabel_->text().empty() ? std::string(" ") : titleLabel_->text(), titleLabel_->font(), {0, 0},
        graphics::LineBreakMode::TruncateTail, 1)
                                   .height;
    titleLabel_->setFrame({textLeft, kMargin, std::max(0.0, buttonLeft - kMargin - textLeft), titleHeight});
    const double countTop = kMargin + titleHeight + kCountGap;
    const kit::Size topics = detailsHeaderTextSize(*topicCount_);
    topicCount_->setFrame({textLeft, countTop, topics.width, topics.height});
    const kit::Size members = detailsHeaderTextSize(*memberCount_);
    memberCount_->setFrame({textLeft + topics.width + kMargin, countTop, members.width, members.height});

    const double boxWidth = std::max(0.0, width - 2 * kMargin);
    const double labelWidth = std::max(0.0, boxWidth - 2 * kBoxPadding);
    // The height is that of the notice wrapped to this width; with no notice it is 0 and the box
    // shrinks to its padding, 4 high.
    const double labelHeight = noticeLabel_->text().empty() ? 0 : noticeLabel_->sizeThatFits({labelWidth, 0}).height;
    noticeLabel_->setFrame({kBoxPadding, kBoxPadding, labelWidth, labelHeight});
    noticeBox_->setFrame({kMargin, kMargin + kIconSide + kMargin, boxWidth, labelHeight + 2 * kBoxPadding});
}

// Lays out directly instead of waiting for the next layout pass, because the box's frame is read
// right after. Call setInfo first, as the height comes from the labels' present text. The box
// starts at 70, so a notice 30 high gives 70 + 34 + 5 = 109, and an empty one gives 79.
double LumoCirclesDetailsHeaderView::getDetailHeaderHeight(const LumoDiscussGroupInfo&)
{
    layoutSubviews();
    const double height = noticeBox_->frame().maxY() + kBottomGap;
    kit::Rect frame = introductionButton_->frame();
    frame.size.height = height;
    introductionButton_->setFrame(frame);
    return height;
}

void LumoCirclesDetailsHeaderView::pushToIntroductionView(kit::Control&)
{
    // The delegate is held weakly, so once it is gone the tap does nothing. Before setInfo the
    // record handed over is null.
    auto delegate = delegate_.lock();
    if (delegate && delegate->answersPushToIntroductionView())
        delegate->pushToIntroductionViewWithInfo(info_);
}

void LumoCirclesDetailsHeaderView::joinStaticBtnACtion(kit::Control&)
{
    // requestRunning_ stays set until the overlay has gone, so a second tap in that time cannot
    // send the request twice.
    if (!info_ || requestRunning_)
        return;
    // The overlay goes up before the status is looked at, so the branches that send nothing have
    // to hide it again themselves.
    if (auto host = detailsHeaderHudHost()) {
        hud_ = kit::ProgressHUD::showAddedTo(*host, true);
        hud_->setMargin(kHudMargin);
        hud_->setRemoveFromSuperViewOnHide(true);
    }
    switch (info_->status) {
    case LumoDiscussGroupInfo::kStatusNotJoined:
        join();
        break;
    case LumoDiscussGroupInfo::kStatusWaiting:
        joinStaticBtn_->setUserInteractionEnabled(false);
        if (hud_)
            hud_->hide(false);
        break;
    case LumoDiscussGroupInfo::kStatusJoined:
        quit();
        break;
    default:
        if (hud_)
            hud_->hide(false);
        break;
    }
}

void LumoCirclesDetailsHeaderView::join()
{
    if (hud_)
        hud_->setLabelText(LumoLocalizedString::localized("加入中..."));
    // awaitingAnswer_ falls as soon as the answer or failure arrives, requestRunning_ only in the
    // delayed step that hides the overlay.
    requestRunning_ = true;
    awaitingAnswer_ = true;
    // Weak, because transfers_ is part of the header: callbacks that owned the header could keep
    // it alive, and the destructor that cancels the request would not run.
    auto weak = std::weak_ptr(std::static_pointer_cast<LumoCirclesDetailsHeaderView>(shared_from_this()));
    transfers_.keep(LumoCirclesRequestManager::postGroupJoinWithGroupId(
        foundation::Value(info_->groupId),
        [weak](const foundation::Json& answer) {
            if (auto header = weak.lock()) {
                header->awaitingAnswer_ = false;
                header->joinAnswered(foundation::JsonReader(answer)["result"].integerValue());
            }
        },
        [weak](const net::Error&, bool) {
            if (auto header = weak.lock())
                header->showFailure("加入失败，请稍后再试");
        }));
}

void LumoCirclesDetailsHeaderView::joinAnswered(long long result)
{
    auto self = std::static_pointer_cast<LumoCirclesDetailsHeaderView>(shared_from_this());
    foundation::DispatchQueue::main().asyncAfter(kAnsweredSeconds, [self, hud = hud_, result] {
        self->requestRunning_ = false;
        if (hud)
            hud->hide(true);
        // Comes before the result is looked at, so the circle lists are told to reload after a
        // refusal too.
        self->postListRefresh(false);
        if (!self->info_)
            return;
        switch (result) {
        // With the status written, the next tap on the same button goes to quit().
        case 2:
            self->showQuitLook();
            self->info_->status = LumoDiscussGroupInfo::kStatusJoined;
            break;
        case 1:
            // Waiting for review: the record keeps its status, so posting stays refused.
            self->joinStaticBtn_->setBackgroundImage(graphics::Image(), kit::ControlStates::Normal);
            self->joinStaticBtn_->setTitle(LumoLocalizedString::localized("待审核"));
            self->joinStaticBtn_->setUserInteractionEnabled(false);
            break;
        case 0:
            // Refused: told as the circle rows tell it; the button stays a join button.
            LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("加入失败"));
            break;
        default:
            break;
        }
    });
}

// The counterpart of join(). The content of the answer is not read: its arrival alone leads to
// quitAnswered.
void LumoCirclesDetailsHeaderView::quit()
{
    if (hud_)
        hud_->setLabelText(LumoLocalizedString::localized("退出中..."));
    requestRunning_ = true;
    awaitingAnswer_ = true;
    auto weak = std::weak_ptr(std::static_pointer_cast<LumoCirclesDetailsHeaderView>(shared_from_this()));
    transfers_.keep(LumoCirclesRequestManager::postGroupQuitWithGroupId(
        foundation::Value(info_->groupId),
        [weak](const foundation::Json&) {
            if (auto header = weak.lock()) {
                header->awaitingAnswer_ = false;
                header->quitAnswered();
            }
        },
        [weak](const net::Error&, bool) {
            if (auto header = weak.lock())
                header->showFailure("退出失败，请稍后再试");
        }));
}

void LumoCirclesDetailsHeaderView::quitAnswered()
{
    if (hud_) {
        // The answer is in: the message shows without the spinner.
        hud_->setMode(kit::ProgressHUD::Mode::Text);
        hud_->setLabelText(LumoLocalizedString::localized("退出成功"));
    }
    auto self = std::static_pointer_cast<LumoCirclesDetailsHeaderView>(shared_from_this());
    foundation::DispatchQueue::main().asyncAfter(kAnsweredSeconds, [self, hud = hud_] {
        self->requestRunning_ = false;
        if (hud)
            hud->hide(true);
        self->postListRefresh(true);
        // The shared record follows: whoever still holds it sees a circle the user has left.
        if (self->info_)
            self->info_->status = LumoDiscussGroupInfo::kStatusNotJoined;
        // The delegate comes last, because it may close the detail: by then the record is updated
        // and the lists are told, and the captured self keeps the header alive until the call
        // returns.
        auto delegate = self->delegate_.lock();
        if (delegate && delegate->answersCancelJoinedToGroup())
            delegate->cancelJoinedToGroupWithGroupId(self->info_ ? self->info_->groupId : foundation::Number());
    });
}

// Takes the text's untranslated key and looks it up here. Taps stay blocked while the message
// shows, as requestRunning_ falls only with the overlay.
void LumoCirclesDetailsHeaderView::showFailure(const char* text)
{
    awaitingAnswer_ = false;
    if (hud_) {
        hud_->setMode(kit::ProgressHUD::Mode::Text);
        hud_->setLabelText(LumoLocalizedString::localized(text));
    }
    auto self = std::static_pointer_cast<LumoCirclesDetailsHeaderView>(shared_from_this());
    foundation::DispatchQueue::main().asyncAfter(kFailedSeconds, [self, hud = hud_] {
        self->requestRunning_ = false;
        if (hud)
            hud->hide(true);
    });
}

// joinAnswered passes false and quitAnswered true, so the topic lists are told only after the user
// has left the circle.
void LumoCirclesDetailsHeaderView::postListRefresh(bool topicsToo)
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    const foundation::NotificationObject sender(shared_from_this());
    center.post(kRefreshAllCirclesNotification, sender);
    center.post(kRefreshCirclesNotification, sender);
    if (topicsToo)
        center.post(kTopicsRefreshNotification, sender);
}
