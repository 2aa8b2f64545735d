/*
 * Lays out the activity's header once and handles its two buttons. initWithSubjectInfo creates the
 * view and then runs build, which places each part below the measured height of the one before and
 * attaches the tap actions. The owner sets the delegate, opening tag and flow context afterwards;
 * they are read only when the join button is tapped. That tap sends a request whose answer reaches
 * the delegate, while a share tap goes straight to the share sheet.
 */
#include "activity/LumoActivityDetailHeaderView.h"

#include "activity/LumoActivityOpeners.h"

#include "api/LumoSharedRequestForActivity.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoThemeConfig.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalSettingConfig.h"
#include "media/sharing/LumoSharedButton.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <cmath>

namespace {

constexpr double kSide = 10;
constexpr double kTitleTop = 20;
constexpr double kButtonHeight = 25;
constexpr double kShareWidth = 48;
constexpr double kJoinWidth = 68;
// Slightly more than half the button height of 25, so the button's ends are fully round.
constexpr double kButtonRadius = 13;
constexpr double kButtonFontSize = 10;
constexpr graphics::Color kButtonTint = graphics::Color::rgb(15, 255, 255);

// The local settings' theme colour, whatever the server's.
graphics::Color localThemeColor()
{
    // A missing configuration, a missing settings part and a value that is no colour all fall
    // through to the default.
    const auto local = LumoConfig::sharedConfig().localConfig();
    if (local && local->localSettingConfig)
        if (auto color = LumoThemeConfig::colorFromThemeValue(local->localSettingConfig->themeColor.str()))
            return *color;
    // Dereferenced without a check, so the default must remain a value that parses as a colour.
    return *LumoThemeConfig::colorFromThemeValue(LumoLocalSettingConfig::kDefaultThemeColor);
}

std::shared_ptr<kit::Button> roundButton(const std::string& title, graphics::Color background, kit::Rect frame)
{
    auto button = std::make_shared<kit::Button>(frame);
    button->setTitle(LumoLocalizedString::localized(title));
    button->setTitleColor(graphics::Color::white());
    button->titleLabel()->setFont(graphics::Font::system(kButtonFontSize));
    button->setBackgroundColor(background);
    button->setTintColor(kButtonTint);
    button->layer().setCornerRadius(kButtonRadius);
    // Clips the background to the rounded corners.
    button->layer().setMasksToBounds(true);
    return button;
}

} // namespace

// Ends a join check that is still running, as its answer would have no header to report to.
LumoActivityDetailHeaderView::~LumoActivityDetailHeaderView() { transfers_.cancelAll(); }

std::shared_ptr<LumoActivityDetailHeaderView> LumoActivityDetailHeaderView::initWithSubjectInfo(
    std::shared_ptr<LumoActivityManagerItemInfo> info)
{
    auto header = std::make_shared<LumoActivityDetailHeaderView>();
    // A null item is replaced by a blank one, because build and the tap actions read it without
    // checking.
    header->info = info ? std::move(info) : std::make_shared<LumoActivityManagerItemInfo>();
    // Has to follow make_shared: build calls shared_from_this, which does not work inside a
    // constructor.
    header->build();
    return header;
}

// Works down the page from the title. With a title 20 high the line is at 50, the time at 61, the
// join button at 96 and the description at 131; a description 40 high then puts the band at 186
// and makes the header 196 high.
void LumoActivityDetailHeaderView::build()
{
    const double width = kit::Screen::main().size().width;
    setBackgroundColor(graphics::Color::white());

    titleLabel_ = UILabelResize::initResizeLabelWithText(
        info->activityName.str(), width - 2 * kSide, graphics::Font::system(16), true);
    UIViewFrame::setOrigin(*titleLabel_, {kSide, kTitleTop});
    addSubview(titleLabel_);

    const double lineTop = std::trunc(UIViewFrame::height(*titleLabel_) + 30);
    lineView_ = std::make_shared<kit::View>(kit::Rect{kSide, lineTop, width - 2 * kSide, 1});
    lineView_->setBackgroundColor(kLineColor);
    addSubview(lineView_);

    const double timeTop = std::trunc(lineTop + 11);
    timeLabel_ = UILabelResize::initResizeLabelWithText(
        LumoLocalizedString::localizedFormat("活动时间：%@ - %@", {info->beginTime.str(), info->endTime.str()}),
        width - 78, graphics::Font::system(14), false);
    timeLabel_->setTextColor(kTimeColor);
    // Fixes the height after sizing, since the rows below are placed from timeTop and not from
    // this label's measured height.
    UIViewFrame::setHeight(*timeLabel_, kButtonHeight);
    UIViewFrame::setOrigin(*timeLabel_, {kSide, timeTop});
    addSubview(timeLabel_);

    // The cast makes this an integer division: a time line at 61 puts the button at 15, not 15.25,
    // which is up beside the title.
    attendshareBtn_ = roundButton(kShareTitle, localThemeColor(),
        {width - kSide - kShareWidth, double(static_cast<long long>(timeTop) / 4), kShareWidth, kButtonHeight});
    // The button is made even when hidden, so its accessor and the action attached below need no
    // null check.
    attendshareBtn_->setHidden(info->activityUrl.str().empty());
    addSubview(attendshareBtn_);

    // Both 1 and 2 count as having taken part. This affects only the caption and colour; the
    // button can still be tapped.
    const bool passed = info->isPassed == 1 || info->isPassed == 2;
    // The time line's height of 25 plus a gap of 10; the description below uses the same step.
    const double joinTop = timeTop + 35;
    attendButton_ = roundButton(passed ? kJoinedTitle : kJoinTitle,
        passed ? kJoinedColor : LumoKitStyle::themeColor(), {width - kSide - kJoinWidth, joinTop, kJoinWidth, kButtonHeight});
    addSubview(attendButton_);

    const double descriptionTop = joinTop + 35;
    descriptionLabel_ = UILabelResize::initResizeLabelWithText(
        info->activitydesc.str(), width - 2 * kSide, graphics::Font::system(15), true);
    descriptionLabel_->setTextColor(kDescriptionColor);
    UIViewFrame::setOrigin(*descriptionLabel_, {kSide, descriptionTop});
    addSubview(descriptionLabel_);

    const double bandTop = std::trunc(descriptionTop + UIViewFrame::height(*descriptionLabel_) + 15);
    bandView_ = std::make_shared<kit::View>(kit::Rect{0, bandTop, width, 10});
    bandView_->setBackgroundColor(kBandColor);
    addSubview(bandView_);

    setFrame({0, 0, width, bandTop + 10});

    // The header owns the buttons and they own their actions, so a strong pointer in an action
    // would form a cycle and the header would never be freed.
    std::weak_ptr<LumoActivityDetailHeaderView> weak =
        std::static_pointer_cast<LumoActivityDetailHeaderView>(shared_from_this());
    attendButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control& control) {
        if (auto header = weak.lock())
            header->attendAction(control);
    });
    attendshareBtn_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control& control) {
        if (auto header = weak.lock())
            header->clickSharedButton(control);
    });
}

void LumoActivityDetailHeaderView::clickSharedButton(kit::Control&)
{
    LumoSharedButton::showShareWithImageUrl(
        info->activityImg.str(), info->activityName.str(), info->activitydesc.str(), info->activityUrl.str());
}

// Asks for the current state on each tap instead of relying on isPassed in the item. A failed
// request only hides the overlay; the delegate is not told.
void LumoActivityDetailHeaderView::attendAction(kit::Control&)
{
    auto overlay = LumoActivityOpeners::showLoading(kLoadingText);
    // Holds the overlay itself and not the header, so hiding it does not depend on the header
    // still existing.
    auto hide = [overlay] {
        if (overlay)
            overlay->hide(true);
    };
    // Without a flow context this stays without a number and is sent as an empty value.
    const foundation::Number enterObject =
        activityCompleteInfo ? activityCompleteInfo->activityId_NotResult : foundation::Number();
    std::weak_ptr<LumoActivityDetailHeaderView> weak =
        std::static_pointer_cast<LumoActivityDetailHeaderView>(shared_from_this());
    transfers_.keep(LumoSharedRequestForActivity::GetUserActivityWhetherPassedWithActivityId(
        info->activityId.isNothing() ? foundation::Value() : foundation::Value(info->activityId),
        static_cast<long long>(lumoExamBackTypeTag),
        enterObject.isNothing() ? foundation::Value() : foundation::Value(enterObject),
        [weak, hide](const foundation::Json& answer) {
            const long long passed = foundation::JsonReader(answer)["result"].integerValue();
            if (auto header = weak.lock()) {
                auto listener = header->delegate.lock();
                // A delegate must opt in: answersActivityHeaderDidClick returns false unless
                // overridden, and then the answer is dropped.
                if (listener && listener->answersActivityHeaderDidClick())
                    listener->ActivityHeaderDidClick(*header->attendButton_, header->info, passed);
            }
            // Runs after the delegate call and outside the header check, so the overlay is hidden
            // even when there is no header or listener left.
            hide();
        },
        [hide](const net::Error&, bool) { hide(); }));
}
