/*
 * Opens one screen for a tapped banner or course row, after checking that the activity may be
 * entered. The banner path fetches the activity and decides inside the answer; the course path
 * already holds the item and branches on its type, so only the exam kinds wait for an answer
 * before pushing. Those go through openExamKind, which turns an ExamOpening into the callbacks of
 * LumoExamStep. Both paths show the overlay before they branch, so each exit after that point has
 * to hide it. Callbacks hold the calling screen weakly and push accepts a null one, so a late
 * answer needs no further check.
 */
#include "activity/LumoActivityOpeners.h"

#include "activity/LumoActivityDetailViewController.h"
#include "activity/internal/ActivityValues.h"
#include "foundations/activity/LumoActivityCodes.h"

#include "foundations/activity/ExamResultScreens.h"
#include "foundations/activity/LumoExamStep.h"
#include "foundations/activity/LumoFlowScreen.h"

#include "api/LumoSharedRequestForActivity.h"
#include "app/common/LumoScreenMakers.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Application.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <utility>

namespace {

using activityvalues::argumentOf;
using activityvalues::hasTakenPart;
using activityvalues::kCourseDetailsClassName;
using activityvalues::kCourseWebClassName;
using activityvalues::kExamDetailClassName;
using activityvalues::kSurveyResultClassName;
using activityvalues::resultOf;
using activityvalues::valueOf;

// The web course page's back type of an activity opened from course details.
constexpr unsigned long kCourseActivityBackType = 3;

// Accepts null because showLoading returns null without a key window; callers can pass its result
// on unchecked.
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
    // Hiding also detaches the overlay, so repeated calls do not pile up hidden views on the
    // window.
    overlay->setRemoveFromSuperViewOnHide(true);
    overlay->setLabelText(LumoLocalizedString::localized(text));
    return overlay;
}

void LumoActivityOpeners::showStageRefusal(const std::weak_ptr<kit::ViewController>& from, const std::string& message)
{
    // The lock only tests that the screen still exists; the dialog itself is not attached to it.
    if (from.lock())
        UIViewControllerAlertMessage::tipeViewWithMes(LumoLocalizedString::localized(message));
}

bool LumoActivityOpeners::push(
    const std::shared_ptr<kit::ViewController>& from, const std::shared_ptr<kit::ViewController>& screen)
{
    // The one place that checks screen, stack and target, so callers may pass the result of a
    // failed weak lock or of a maker that made nothing.
    kit::NavigationController* navigation = from ? from->navigationController() : nullptr;
    if (!navigation || !screen)
        return false;
    navigation->pushViewController(screen, true);
    return true;
}

LumoNetworkRequest::Transfer LumoActivityOpeners::clickBannerLumoActivityInfo(
    const std::shared_ptr<kit::ViewController>& from, const std::shared_ptr<LumoActivityInfo>& banner)
{
    // Checked before the overlay goes up: a return here would otherwise leave it on the window.
    if (!banner)
        return nullptr;
    auto overlay = showLoading();
    std::weak_ptr<kit::ViewController> weak = from;
    auto bannerInfo = banner;
    // Two ids travel here: targetId names the activity to fetch, while the banner's own id only
    // says where the user came from. With id 7 and targetId 42, activity 42 is asked for and 7 is
    // the entered object.
    return LumoSharedRequestForActivity::GetActivityDetailWithActivityId(valueOf(banner->targetId),
        LumoActivityCodes::kEnterBanner, valueOf(banner->id),
        [weak, bannerInfo, overlay](const foundation::Json& answer) {
            auto detail = LumoActivityManagerItemInfo::subjectInfoWithDictionary(resultOf(answer));
            // The kind is tested before the stage, so an activity that cannot be opened from a
            // banner ends silently, even when its stage would have produced a refusal message.
            const auto opening = LumoActivityCodes::openingOfType(detail->type.str());
            if (opening != LumoActivityCodes::Opening::Nothing) {
                if (const auto refusal = LumoActivityCodes::stageRefusal(detail->activityStage)) {
                    showStageRefusal(weak, *refusal);
                } else if (auto screen = weak.lock()) {
                    // The page gets the fetched record and the flow context before it is pushed,
                    // so both are in place when its view loads.
                    auto page = LumoActivityDetailViewController::initWithActivityId(bannerInfo->targetId);
                    page->headViewInfo = detail;
                    page->activityCompleteInfo = LumoActivityCompleteInfo::forBanner(*bannerInfo, *detail);
                    page->lumoExamBackTypeTag = LumoActivityCodes::kEnterBanner;
                    push(screen, page);
                }
            }
            // Reached by all three outcomes of the answer: unopenable kind, refused stage and
            // pushed page. An early return above would leave the overlay standing.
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
    // Made once per tap and shared by the course and exam branches, so the screens they open work
    // on the same context object.
    auto context = LumoActivityCompleteInfo::forCourseActivity(courseId, *item);
    auto overlay = showLoading();
    std::weak_ptr<kit::ViewController> weak = from;
    const std::string type = item->type.str();
    constexpr auto kCourseTag = static_cast<unsigned long>(LumoActivityCodes::kEnterCourse);

    if (type == LumoActivityCodes::typeOfKind(LumoActivityCodes::kKindLink)) {
        // Stays empty when the stage refuses, so the caller then gets no transfer and nothing is
        // reported as finished.
        LumoNetworkRequest::Transfer report;
        if (const auto refusal = LumoActivityCodes::stageRefusal(item->activityStage)) {
            showStageRefusal(weak, *refusal);
        } else {
            push(from,
                LumoScreenMakers::makeScreen(kCourseWebClassName,
                    {{"urlString", item->activityUrl.str()}, {"backType", kCourseActivityBackType},
                        {"title", item->activityName.str()}}));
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
            // Objects travel in the hand-over, plain values in the argument list; the course
            // screen needs the context as the very object made above, not as a copy in JSON.
            LumoFlowHandOver handOver;
            handOver.activityCompleteInfo = context;
            push(from,
                LumoFlowScreen::make(kCourseDetailsClassName,
                    {{"courseId", argumentOf(item->activityObjId)}, {"lumoExamBackTypeTag", kCourseTag},
                        {"actType", LumoActivityCodes::kKindCourse}, {"activityId", argumentOf(item->activityId)}},
                    handOver));
        }
        hide(overlay);
        return nullptr;
    }
    const auto kind = LumoActivityCodes::kindOfType(type);
    // Narrows the remaining types to the four that LumoExamStep can serve; link and course items
    // have already returned.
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
    // Settles the route before any request: true leads to the last result, false to notPassed and
    // the introduction. A "TP" item already taken therefore goes to the survey result without its
    // activityState being looked at.
    opening.passed = hasTakenPart(item->isPassed);
    opening.surveyActivityId = context->activityId;
    // Runs after this function has returned, so it owns the item and the context but holds the
    // screen only weakly.
    opening.notPassed = [weak, item, context, kCourseTag](const std::shared_ptr<ExamActivityInfo>& exam) {
        // The exam kinds of a course follow the activity's state, not its stage.
        if (const auto refusal = LumoActivityCodes::stageRefusal(static_cast<long long>(item->activityState))) {
            showStageRefusal(weak, *refusal);
            return;
        }
        LumoFlowHandOver handOver;
        handOver.examInfo = exam;
        handOver.activityManaInfo = item;
        handOver.activityCompleteInfo = context;
        push(weak.lock(), LumoFlowScreen::make(kExamDetailClassName, {{"lumoExamBackTypeTag", kCourseTag}}, handOver));
    };
    // From here the overlay belongs to the exam step; nothing else in this function hides it.
    opening.done = [overlay] { hide(overlay); };
    return openExamKind(std::move(opening));
}

LumoNetworkRequest::Transfer LumoActivityOpeners::openExamKind(ExamOpening opening)
{
    // The three callbacks below outlive this call and must see one and the same opening, because
    // done is cleared in it after its first run. Separate copies would each keep their own done.
    auto shared = std::make_shared<ExamOpening>(std::move(opening));
    LumoExamStep::Steps steps;
    steps.from = shared->from;
    steps.examId = valueOf(shared->item->activityObjId);
    steps.taken = shared->passed;
    steps.notTaken = [shared](const std::shared_ptr<ExamActivityInfo>& exam) {
        if (shared->notPassed)
            shared->notPassed(exam);
    };
    steps.onTaken = [shared](const std::shared_ptr<ExamActivityInfo>& exam, const std::shared_ptr<ExamResultInfo>& last) {
        const auto kind = LumoActivityCodes::kindOfType(shared->item->type.str());
        // May be null when the screen has gone; both branches then end in push, which refuses it.
        auto from = shared->from.lock();
        // Surveys and votes show a result by activity id and do not use the last result; exams and
        // practices are built around it. For a "KS" item last goes into the context, for a "DY"
        // item it is ignored.
        if (kind == LumoActivityCodes::kKindSurvey || kind == LumoActivityCodes::kKindVote) {
            LumoFlowHandOver handOver;
            handOver.examInfo = exam;
            handOver.activityManaInfo = shared->item;
            push(from,
                LumoFlowScreen::make(kSurveyResultClassName,
                    {{"lumoExamBackTypeTag", shared->openingTag}, {"activityId", argumentOf(shared->surveyActivityId)}},
                    handOver));
        } else if (kind == LumoActivityCodes::kKindExam || kind == LumoActivityCodes::kKindPractice) {
            ExamResultContext context;
            context.examInfo = exam;
            context.examResultInfo = last;
            context.lumoExamBackTypeTag = shared->openingTag;
            context.activityCompleteInfo = shared->context;
            context.activityManaInfo = shared->item;
            push(from, ExamResultScreens::resultScreen(context));
        }
    };
    steps.done = [shared] {
        // The member is emptied before the call, so a second or nested run finds nothing, and the
        // overlay captured by done is released as soon as it has finished.
        if (auto done = std::exchange(shared->done, nullptr))
            done();
    };
    return LumoExamStep::open(std::move(steps));
}
