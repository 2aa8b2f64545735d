#include "activity/LumoActivityOpeners.h"

#include "activity/LumoActivityDetailViewController.h"
#include "activity/internal/ActivityValues.h"
#include "activity/base/LumoActivityCodes.h"

#include "course/details/LumoCourseDetailsViewController.h"
#include "course/viewers/LumoCourseWebViewController.h"
#include "exam/answering/ExamDetailViewController.h"
#include "exam/records/ExamActivityInfo.h"
#include "exam/records/ExamResultInfo.h"
#include "exam/results/ExamResultViewController.h"
#include "exam/results/SurveyResultViewController.h"

#include "api/LumoSharedRequestForActivity.h"
#include "api/LumoSharedRequestForExam.h"
#include "api/LumoSharedRequestForManageClass.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Application.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/ProgressHUD.h"

namespace {

using activityvalues::hasTakenPart;
using activityvalues::resultOf;
using activityvalues::valueOf;



void hide(const std::shared_ptr<kit::ProgressHUD>& overlay)
{
    if (overlay)
        overlay->hide(true);
}


} // namespace

std::shared_ptr<kit::ProgressHUD> LumoActivityOpeners::showLoading(const char* text)
{
    const auto window = kit::Application::shared().keyWindow();
    if (!window)
        return nullptr;
    auto overlay = kit::ProgressHUD::showAddedTo(*window, true);
    overlay->setRemoveFromSuperViewOnHide(true);
    overlay->setLabelText(LumoLocalizedString::localized(text));
    return overlay;
}

void LumoActivityOpeners::showStageRefusal(const std::weak_ptr<kit::ViewController>& from, const std::string& message)
{
    if (from.lock())
        UIViewControllerAlertMessage::tipeViewWithMes(LumoLocalizedString::localized(message));
}

bool LumoActivityOpeners::push(
    const std::shared_ptr<kit::ViewController>& from, const std::shared_ptr<kit::ViewController>& screen)
{
    kit::NavigationController* navigation = from ? from->navigationController() : nullptr;
    if (!navigation || !screen)
        return false;
    navigation->pushViewController(screen, true);
    return true;
}

LumoNetworkRequest::Transfer LumoActivityOpeners::clickBannerLumoActivityInfo(
    const std::shared_ptr<kit::ViewController>& from, const std::shared_ptr<LumoActivityInfo>& banner)
{
    if (!banner)
        return nullptr;
    auto overlay = showLoading();
    std::weak_ptr<kit::ViewController> weak = from;
    auto bannerInfo = banner;
    return LumoSharedRequestForActivity::GetActivityDetailWithActivityId(valueOf(banner->targetId),
        LumoActivityCodes::kEnterBanner, valueOf(banner->id),
        [weak, bannerInfo, overlay](const foundation::Json& answer) {
            auto detail = LumoActivityManagerItemInfo::subjectInfoWithDictionary(resultOf(answer));
            const auto opening = LumoActivityCodes::openingOfType(detail->type.str());
            if (opening != LumoActivityCodes::Opening::Nothing) {
                if (const auto refusal = LumoActivityCodes::stageRefusal(detail->activityStage)) {
                    showStageRefusal(weak, *refusal);
                } else if (auto screen = weak.lock()) {
                    auto page = LumoActivityDetailViewController::initWithActivityId(bannerInfo->targetId);
                    page->headViewInfo = detail;
                    page->activityCompleteInfo = LumoActivityCompleteInfo::forBanner(*bannerInfo, *detail);
                    page->lumoExamBackTypeTag = LumoActivityCodes::kEnterBanner;
                    push(screen, page);
                }
            }
            hide(overlay);
        },
        [overlay](const net::Error&, bool) { hide(overlay); });
}

LumoNetworkRequest::Transfer LumoActivityOpeners::clickCourseDetailsActManagerInfo(
    const std::shared_ptr<kit::ViewController>& from, const std::shared_ptr<LumoActivityManagerInfo>&,
    const std::shared_ptr<LumoActivityManagerItemInfo>& item, const foundation::Number& courseId)
{
    if (!item)
        return nullptr;
    auto context = LumoActivityCompleteInfo::forCourseActivity(courseId, *item);
    auto overlay = showLoading();
    std::weak_ptr<kit::ViewController> weak = from;
    const std::string type = item->type.str();
    constexpr auto kCourseTag = static_cast<unsigned long>(LumoActivityCodes::kEnterCourse);

    if (type == LumoActivityCodes::typeOfKind(LumoActivityCodes::kKindLink)) {
        LumoNetworkRequest::Transfer report;
        if (const auto refusal = LumoActivityCodes::stageRefusal(item->activityStage)) {
            showStageRefusal(weak, *refusal);
        } else {
            auto page = LumoCourseWebViewController::initWithUrlString(item->activityUrl.str());
            page->setBackType(LumoCourseWebViewController::kCourseActivityBackType);
            page->setTitle(item->activityName.str());
            push(from, page);
            // Reported as it opens; the outcome is not waited for.
            report = LumoSharedRequestForActivity::PostFinishActivityWithEnterObjId(valueOf(courseId),
                valueOf(item->activityId), foundation::Value(), LumoActivityCodes::kEnterCourse, true, {}, {});
        }
        hide(overlay);
        return report;
    }
    if (type == LumoActivityCodes::typeOfKind(LumoActivityCodes::kKindCourse)) {
        if (const auto refusal = LumoActivityCodes::stageRefusal(item->activityStage)) {
            showStageRefusal(weak, *refusal);
        } else {
            auto page = LumoCourseDetailsViewController::initWithCourseId(item->activityObjId);
            page->lumoExamBackTypeTag = kCourseTag;
            page->actType = LumoActivityCodes::kKindCourse;
            page->activityId = item->activityId;
            page->activityCompleteInfo = context;
            push(from, page);
        }
        hide(overlay);
        return nullptr;
    }
    const auto kind = LumoActivityCodes::kindOfType(type);
    const bool examKind = kind == LumoActivityCodes::kKindExam || kind == LumoActivityCodes::kKindPractice
        || kind == LumoActivityCodes::kKindSurvey || kind == LumoActivityCodes::kKindVote;
    if (!examKind) {
        // Nothing to open, and nothing asked of the service.
        hide(overlay);
        return nullptr;
    }
    ExamOpening opening;
    opening.from = weak;
    opening.item = item;
    opening.context = context;
    opening.openingTag = kCourseTag;
    opening.passed = hasTakenPart(item->isPassed);
    opening.surveyActivityId = context->activityId;
    opening.notPassed = [weak, item, context](const std::shared_ptr<ExamActivityInfo>& exam) {
        // The exam kinds of a course follow the activity's state, not its stage.
        if (const auto refusal = LumoActivityCodes::stageRefusal(static_cast<long long>(item->activityState))) {
            showStageRefusal(weak, *refusal);
            return;
        }
        auto page = std::make_shared<ExamDetailViewController>();
        page->lumoExamBackTypeTag = kCourseTag;
        page->examInfo = exam;
        page->activityManaInfo = item;
        page->activityCompleteInfo = context;
        push(weak.lock(), page);
    };
    opening.done = [overlay] { hide(overlay); };
    return openExamKind(std::move(opening));
}

LumoNetworkRequest::Transfer LumoActivityOpeners::openExamKind(ExamOpening opening)
{
    auto shared = std::make_shared<ExamOpening>(std::move(opening));
    auto finish = [shared] {
        if (auto done = std::exchange(shared->done, nullptr))
            done();
    };
    return LumoSharedRequestForExam::GetExamActivityInfoWithResourceId(valueOf(shared->item->activityObjId),
        [shared, finish](const foundation::Json& answer) {
            auto exam = std::make_shared<ExamActivityInfo>(resultOf(answer));
            if (exam->hasNullId()) {
                finish();
                UIViewControllerAlertMessage::alertDisappearMessage(LumoLocalizedString::localized(kDataErrorText));
                return;
            }
            if (!shared->passed) {
                if (shared->notPassed)
                    shared->notPassed(exam);
                finish();
                return;
            }
            // The overlay stays until the results have answered.
            LumoSharedRequestForManageClass::GetManageClassExamResultInfoWithExamId(
                valueOf(shared->item->activityObjId), true,
                [shared, exam, finish](const foundation::Json& results) {
                    const foundation::Json& list = resultOf(results);
                    if (!list.is_array() || list.empty()) {
                        finish();
                        UIViewControllerAlertMessage::alertDisappearMessage(
                            LumoLocalizedString::localized(kDataErrorText));
                        return;
                    }
                    auto last = ExamResultInfo::initWithDictionary(list.back());
                    const auto kind = LumoActivityCodes::kindOfType(shared->item->type.str());
                    auto from = shared->from.lock();
                    if (kind == LumoActivityCodes::kKindSurvey || kind == LumoActivityCodes::kKindVote) {
                        auto page = std::make_shared<SurveyResultViewController>();
                        page->examInfo = exam;
                        page->lumoExamBackTypeTag = shared->openingTag;
                        page->activityId = valueOf(shared->surveyActivityId);
                        page->activityManagerItemInfo = shared->item;
                        push(from, page);
                    } else if (kind == LumoActivityCodes::kKindExam || kind == LumoActivityCodes::kKindPractice) {
                        auto page = std::make_shared<ExamResultViewController>();
                        page->examInfo = exam;
                        page->examResultInfo = last;
                        page->lumoExamBackTypeTag = shared->openingTag;
                        page->activityCompleteInfo = shared->context;
                        page->activityManaInfo = shared->item;
                        push(from, page);
                    }
                    finish();
                },
                [finish](const net::Error&, bool) { finish(); });
        },
        [finish](const net::Error&, bool) { finish(); });
}
