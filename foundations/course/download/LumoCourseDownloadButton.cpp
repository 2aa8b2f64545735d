/*
 * Turns a tap into a queued course download: the store may refuse it, missing details are fetched,
 * and the details then go to the downloading manager. Fetched details stay in the button, so a
 * later tap skips the request. The downloaded look is read from the store at creation and switched
 * on again once the course has been queued.
 */
#include "foundations/course/download/LumoCourseDownloadButton.h"

#include "foundations/course/download/LumoDownloadedFileManager.h"
#include "foundations/course/download/LumoDownloadingFileManager.h"

#include "api/LumoSharedRequestForCourse.h"
#include "app/common/LumoCommonMethod.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/overlays/ProgressHUD.h"

std::shared_ptr<LumoCourseDownloadButton> LumoCourseDownloadButton::initWithType(
    long type, const foundation::Number& courseId)
{
    auto button = std::make_shared<LumoCourseDownloadButton>(type);
    button->courseId_ = courseId;
    button->setIsDownloaded(LumoDownloadedFileManager::sharedManager().isDownloadWithCourseId(courseId));
    // The button keeps this action itself, so a strong capture would make it own itself and never
    // be freed.
    std::weak_ptr<LumoCourseDownloadButton> weak = button;
    button->addAction(
        kit::ControlEvent::TouchUpInside,
        [weak](kit::Control&) {
            if (const auto self = weak.lock())
                self->clickButton();
        },
        button.get());
    return button;
}

std::shared_ptr<LumoCourseDownloadButton> LumoCourseDownloadButton::initWithType(
    long type, const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo)
{
    // Null details still give a button, with a default Number as its course id; its details stay
    // null, so a tap that passes the store checks goes on to the request.
    auto button = initWithType(type, courseDetailsInfo ? courseDetailsInfo->courseId : foundation::Number{});
    button->courseDetailsInfo_ = courseDetailsInfo;
    return button;
}

LumoCourseDownloadButton::LumoCourseDownloadButton(long type) : LumoDownloadButton(type) {}

void LumoCourseDownloadButton::clickButton()
{
    auto& store = LumoDownloadedFileManager::sharedManager();
    const long limit = LumoDownloadedFileManager::maxDownloadNumber();
    // One more course must still fit, hence >=: with a limit of 50, a count of 49 passes and 50 is
    // refused. As this check comes first, a full store gives the limit message even for a course
    // that is already stored.
    if (static_cast<long>(store.allDownloadFilesCount()) >= limit) {
        LumoCommonMethod::alertDisappearMessage(foundation::replaceAll(
            "最多只能下载%li个课程，请删除一些下载的课程才能继续下载！", "%li", std::to_string(limit)));
        return;
    }
    if (store.isDownloadWithCourseId(courseId_)) {
        LumoCommonMethod::alertDisappearMessage("已经下载过该课程！");
        return;
    }
    if (courseDetailsInfo_) {
        startDownload();
        return;
    }
    // Both callbacks hold the HUD strongly but not the button. A table reload may drop the button
    // during the request, and the HUD must be hidden even then.
    const auto hud = LumoCommonMethod::progressHudWith("准备下载中...");
    std::weak_ptr<LumoCourseDownloadButton> weak
        = std::static_pointer_cast<LumoCourseDownloadButton>(shared_from_this());
    LumoSharedRequestForCourse::GetCourseDetailsByCourseId(
        foundation::Value(courseId_),
        [weak, hud](const foundation::Json& answer) {
            if (const auto self = weak.lock()) {
                self->courseDetailsInfo_
                    = LumoCourseDetailsInfo::initWithDictionary(foundation::JsonReader(answer)["result"].json());
                self->startDownload();
            }
            if (hud)
                hud->hide(true);
        },
        [hud](const net::Error&, bool) {
            if (hud)
                hud->hide(true);
        });
}

void LumoCourseDownloadButton::startDownload()
{
    // Missing details are refused with the same message as a course type that cannot be
    // downloaded, so clickButton can pass on whatever the answer gave.
    if (!courseDetailsInfo_ || !courseDetailsInfo_->isCanDownload()) {
        LumoCommonMethod::alertDisappearMessage("暂不支持该课程类型的下载");
        return;
    }
    if (courseDetailsInfo_->downloadUrl.empty()) {
        LumoCommonMethod::alertDisappearMessage("下载地址错误");
        return;
    }
    // The callback captures nothing of the button, so it can post the notification after the
    // button is gone.
    LumoDownloadingFileManager::sharedManager().downloadCourseDetailsInfo(
        courseDetailsInfo_, [](const std::shared_ptr<LumoDownloadFileInfo>& fileInfo) {
            const foundation::Json userInfo = {{"courseId", fileInfo->courseId.toJson()}};
            foundation::NotificationCenter::defaultCenter().post(
                LumoDownloadingFileManager::NotificationDownloadingFileSuccess, fileInfo, userInfo);
        });
    // The look changes on queueing, not on completion, so here isDownloaded means queued or
    // stored.
    setIsDownloaded(true);
    LumoCommonMethod::alertDisappearMessage("成功添加到下载队列！");
    animationForHit();
}
