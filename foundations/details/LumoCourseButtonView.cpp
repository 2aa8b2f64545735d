/*
 * Builds the horizontal row of action buttons under a course or material from configuration
 * switches and the item's record. The factory creates the view, gives it a record and then runs
 * build, which collects the buttons to show and places them from left to right in the order
 * collected. The record is shared with the caller: praise and favourite results are written back
 * into it, and the share and reward taps read it or pass it on.
 */
#include "foundations/details/LumoCourseButtonView.h"

#include "foundations/details/LumoCourseFavoriteButton.h"
#include "foundations/details/LumoCoursePraiseButton.h"

#include "foundations/course/download/LumoCourseDownloadButton.h"

#include "foundations/comment/LumoCouresRewardButton.h"

#include "media/sharing/LumoSharedButton.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalConfig.h"

#include "platform/kit/Screen.h"

#include <vector>

namespace {

// The attribute codes of the four switches of one configuration type; nullptr:
// never shown.
struct CourseButtonSwitches {
    const char* praise;
    const char* favorite;
    const char* download;
    const char* reward;
};

// Courses have no reward switch and materials no download switch. An unknown type turns these four
// buttons off but not sharing, which does not depend on this table.
CourseButtonSwitches courseButtonSwitches(long configType)
{
    switch (configType) {
    case LumoCourseButtonView::kCourseConfigType:
        return {"STUDY_COURSE_APPRAISE_BUTTON", "STUDY_COURSE_COLLECT_BUTTON", "STUDY_COURSE_DOWNLOAD_BUTTON", nullptr};
    case LumoCourseButtonView::kMaterialConfigType:
        return {"STUDY_LIBRARY_APPRAISE_BUTTON", "COLLECT_LIBRARY_BUTTON", nullptr, "OFFER_LIBRARY_BUTTON"};
    default:
        return {nullptr, nullptr, nullptr, nullptr};
    }
}

// Shown unless the attribute is exactly "N"; a switch the type does not have is
// off.
bool courseButtonShown(std::string_view functionCode, const char* attribute)
{
    if (!attribute)
        return false;
    const auto config = LumoConfig::sharedConfig().appConfig();
    const auto value = config ? config->attributeStringValueWithFunctionCode(
                           foundation::Text(std::string(functionCode)), foundation::Text(attribute))
                              : foundation::Text();
    // The test is exact, so "n" or "Y" still shows the button. A missing configuration also shows
    // it, since the text made in its place is not "N".
    return value.str() != "N";
}

bool courseCanShareWeixin()
{
    // The opposite default to the switches above: without a local configuration or its key
    // configuration, sharing stays hidden.
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local && local->localApiKeyConfig && local->localApiKeyConfig->isCanSharedWeixin();
}

} // namespace

double LumoCourseButtonView::buttonGap()
{
    // Scales a gap of 26 on a screen 320 wide; at 375 it is 375 * 26 / 320, about 30.5.
    return kit::Screen::main().size().width * 26 / 320;
}

double LumoCourseButtonView::rowHeight()
{
    // Based on the praise button's height even when that button is switched off, so each row that
    // has buttons is equally high.
    return LumoCoursePraiseButton::height() + kButtonTop;
}

std::shared_ptr<LumoCourseButtonView> LumoCourseButtonView::initWithFunctionCode(
    std::string_view functionCode, long configType, const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailInfo)
{
    // Creation and build are separate steps because build calls shared_from_this, which throws
    // until a shared_ptr owns the view.
    auto view = std::make_shared<LumoCourseButtonView>();
    // An empty record stands in for a null one, as build and the share tap dereference it without
    // a test.
    view->courseDetailsInfo = courseDetailInfo ? courseDetailInfo : std::make_shared<LumoCourseDetailsInfo>();
    view->build(functionCode, configType);
    return view;
}

void LumoCourseButtonView::build(std::string_view functionCode, long configType)
{
    auto& info = *courseDetailsInfo;
    if (configType == kMaterialConfigType) {
        // Materials keep their id and flags in fields of their own. They are copied into the
        // course fields before any button is made, because the code below reads only those; the
        // caller's record is changed by this.
        info.courseId = info.libraryId;
        info.isAppraised = info.appraiseFlag;
        info.isCollected = info.collectFlag;
    }
    const auto switches = courseButtonSwitches(configType);
    const bool isMaterial = configType == kMaterialConfigType;
    // Weak, so that a button that outlives the row does not keep the record alive; a result that
    // arrives after the record has gone is dropped.
    std::weak_ptr<LumoCourseDetailsInfo> weakInfo = courseDetailsInfo;
    std::vector<std::shared_ptr<kit::View>> buttons;

    if (courseButtonShown(functionCode, switches.praise)) {
        praiseButton_ = LumoCoursePraiseButton::initWithTargetType(
            isMaterial ? LumoPraiseButton::Material : LumoPraiseButton::Course, info.courseId, info.isAppraised,
            static_cast<long>(info.appraiseNumber.integerValue()));
        praiseButton_->setDiscussDetailButtonType(1);
        // The count is the new total and replaces the stored number. The flag is only ever set
        // here, so this path does not undo a praise.
        praiseButton_->praiseComplete = [weakInfo](long count) {
            if (const auto record = weakInfo.lock()) {
                record->isAppraised = true;
                record->appraiseNumber = count;
            }
        };
        buttons.push_back(praiseButton_);
    }
    if (courseButtonShown(functionCode, switches.favorite)) {
        favoriteButton_ = LumoCourseFavoriteButton::initWithType(
            isMaterial ? LumoCourseFavoriteButton::kMaterialType : LumoCourseFavoriteButton::kCourseType,
            info.courseId);
        favoriteButton_->setIsFavorite(info.isCollected);
        favoriteButton_->favoriteComplete = [weakInfo](bool isFavorite) {
            if (const auto record = weakInfo.lock())
                record->isCollected = isFavorite;
        };
        buttons.push_back(favoriteButton_);
    }
    // Both must hold: the record allows sharing and the app is set up for Weixin.
    if (info.isCanShare && courseCanShareWeixin()) {
        sharedButton_ = LumoSharedButton::initWithType(0, false);
        // The view owns the button and the button owns the action, so a strong capture would form
        // a cycle and neither would be freed.
        std::weak_ptr<LumoCourseButtonView> weakSelf
            = std::static_pointer_cast<LumoCourseButtonView>(shared_from_this());
        sharedButton_->addAction(
            kit::ControlEvent::TouchUpInside,
            [weakSelf](kit::Control&) {
                if (const auto self = weakSelf.lock())
                    self->clickSharedButton();
            },
            sharedButton_.get());
        buttons.push_back(sharedButton_);
    }
    // Download needs the app-wide function to be open as well as the type's own switch, so a
    // material gets no button even when the function is open.
    if (LumoConfig::sharedConfig().isOpeningFunction(foundation::Text(kOfflineDownloadFunction))
        && courseButtonShown(functionCode, switches.download)) {
        downloadButton_ = LumoCourseDownloadButton::initWithType(2, courseDetailsInfo);
        if (!info.isCanDownload()) {
            // Shown as downloaded, and not tappable.
            downloadButton_->setIsDownloaded(true);
            downloadButton_->setEnabled(false);
        }
        buttons.push_back(downloadButton_);
    }
    if (courseButtonShown(functionCode, switches.reward)) {
        rewardButton_ = LumoCouresRewardButton::initWithTargetType(LumoPraiseButton::Course,
            foundation::Value(info.courseId), info.hasReward, static_cast<long>(info.rewardNumber.integerValue()));
        rewardButton_->setDiscussDetailButtonType(0);
        std::weak_ptr<LumoCourseButtonView> weakSelf
            = std::static_pointer_cast<LumoCourseButtonView>(shared_from_this());
        rewardButton_->clickMethod = [weakSelf](LumoPraiseButton& button) {
            const auto self = weakSelf.lock();
            if (!self)
                return;
            // The delegate is looked up at the tap, so it can be set after the row is built. If it
            // is gone or does not answer this call, the tap does nothing.
            const auto delegate = self->aDelegate.lock();
            auto* reward = dynamic_cast<LumoCouresRewardButton*>(&button);
            if (delegate && reward && delegate->answersDidClickReward())
                delegate->didClickRewardWithButton(*reward, self->courseDetailsInfo);
        };
        buttons.push_back(rewardButton_);
    }

    setBounces(false);
    setShowsHorizontalScrollIndicator(false);
    setScrollsToTop(false);
    const double gap = buttonGap();
    // Each button keeps its own size and only its origin is set. Widths 40 and 50 with a gap of 26
    // start at 0 and 66 and leave x at 142, one gap past the last button.
    double x = 0;
    for (const auto& button : buttons) {
        button->setFrame({{x, kButtonTop}, button->frame().size});
        addSubview(button);
        x += button->frame().width() + gap;
    }
    // An empty row takes no room at all (no negative width, no empty band under
    // the header).
    const double height = buttons.empty() ? 0 : rowHeight();
    setFrame({0, 0, buttons.empty() ? 0 : x - gap, height});
    // The content width keeps the trailing gap that the frame leaves out: 142 against 116 for the
    // widths 40 and 50.
    setContentSize({x, height});
}

void LumoCourseButtonView::clickSharedButton()
{
    // The fields are read at the tap, so changes made to the record after the row was built are
    // what gets shared.
    const auto& info = *courseDetailsInfo;
    LumoSharedButton::showShareWithImageUrl(
        info.middleImageUrl.str(), info.title.str(), info.desc.str(), info.shareUrl.str());
}
