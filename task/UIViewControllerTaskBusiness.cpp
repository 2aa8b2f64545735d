/*
 * Opens the screen that belongs to a task's type, under a loading mask laid over the navigation
 * controller. Courses, levels, feedback tasks and forms are pushed within the opening call, while
 * an exam is first fetched and, when it is completed, its results after it. The callbacks of both
 * exam requests share one TaskOpening, and each of their paths either starts the second request or
 * ends the opening. The Opening handed back to the caller holds the running transfer and a weak
 * link to its own mask, so that cancelling it stops the one and removes the other.
 */
#include "task/UIViewControllerTaskBusiness.h"

#include "activity/base/LumoActivityCompleteInfo.h"
#include "adventure/result/LumoAdvantureResultViewController.h"
#include "adventure/summary/LumoAdvantureSummaryViewController.h"
#include "api/LumoSharedRequestForExam.h"
#include "api/LumoSharedRequestForManageClass.h"
#include "api/LumoTransfer.h"
#include "app/helpers/LumoLocalizedString.h"
#include "course/details/LumoCourseDetailsViewController.h"
#include "exam/answering/ExamDetailViewController.h"
#include "exam/records/ExamActivityInfo.h"
#include "exam/records/ExamResultInfo.h"
#include "exam/results/ExamResultViewController.h"
#include "task/LumoFeedbackTaskViewController.h"
#include "task/form/LumoMixTaskViewController.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"

#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controls/ActivityIndicator.h"

using foundation::Json;
using Business = UIViewControllerTaskBusiness;

namespace {

// What an opening's answers need once the request is back: the caller, held weakly, and what
// the screen to open is given.
struct TaskOpening {
    // The request callbacks share this struct, so a strong pointer here would keep a closed screen
    // alive until the answer came.
    std::weak_ptr<kit::ViewController> caller;
    std::shared_ptr<Business::Opening> opening;
    std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo;
    foundation::Number objectId;
    unsigned long examBackTypeTag = 0;
};

// Null when the screen has no navigation controller, when that controller's view isn't loaded, or
// when no mask is up. The pointer is borrowed from the view tree and must not be kept past the
// mask's removal.
kit::View* taskMaskOf(kit::ViewController& screen)
{
    auto* navigation = screen.navigationController();
    if (!navigation || !navigation->isViewLoaded())
        return nullptr;
    return navigation->view()->viewWithTag(Business::kMaskTag);
}

// Ends the opening: the mask goes from the caller's navigation controller, and the opening's own
// mask goes too, wherever it is now (the caller may have gone or left its stack).
void endTaskOpening(const TaskOpening& opening)
{
    if (auto caller = opening.caller.lock())
        Business::stopLoadingMaskView(*caller);
    // Cancelling also empties the opening, so a later cancel by whoever holds it finds nothing
    // left to do.
    if (opening.opening)
        opening.opening->cancel();
}

// Without a navigation controller nothing is pushed and the new screen is simply released.
void pushOpened(kit::ViewController& caller, const std::shared_ptr<kit::ViewController>& screen)
{
    if (auto* navigation = caller.navigationController())
        navigation->pushViewController(screen, true);
}

// Both wrong-data paths call endTaskOpening first, so the mask is gone before the message appears.
void showTaskDataError()
{
    UIViewControllerAlertMessage::alertDisappearMessage(LumoLocalizedString::localized(Business::kDataErrorMessage));
}

// The second request of a completed exam. The mask from the first stays up, and the new transfer
// takes the first one's place in the same Opening, so cancel reaches the request that is now
// running.
void openTaskExamResult(const std::shared_ptr<TaskOpening>& opening, const std::shared_ptr<ExamActivityInfo>& activity)
{
    opening->opening->setTransfer(LumoSharedRequestForManageClass::GetManageClassExamResultInfoWithExamId(
        foundation::Value(opening->objectId), true,
        [opening, activity](const Json& answer) {
            // Comes before the caller is checked: the mask lies on the navigation controller's
            // view and can outlast the caller, so returning first would leave it up.
            endTaskOpening(*opening);
            auto caller = opening->caller.lock();
            if (!caller)
                return;
            // An empty list holds no result either: both are wrong data.
            const Json& results = foundation::JsonReader(answer)["result"].arrayValue();
            if (results.empty()) {
                showTaskDataError();
                return;
            }
            auto screen = std::make_shared<ExamResultViewController>();
            screen->examInfo = activity;
            // The last entry is the one shown: of results with ids 1 and 2, the screen gets 2.
            // back() needs a list that isn't empty, which the check above ensures.
            screen->examResultInfo = ExamResultInfo::initWithDictionary(results.back());
            screen->lumoExamBackTypeTag = opening->examBackTypeTag;
            screen->activityCompleteInfo = opening->activityCompleteInfo;
            pushOpened(*caller, screen);
        },
        [opening](const net::Error&, bool) { endTaskOpening(*opening); }));
}

// An open exam goes to its introduction with the fetched record, a completed one on to the results
// request. A failed request only ends the opening, with no message from here.
void openTaskExam(const std::shared_ptr<TaskOpening>& opening, bool isCompleted)
{
    opening->opening->setTransfer(LumoSharedRequestForExam::GetExamActivityInfoWithResourceId(
        foundation::Value(opening->objectId),
        [opening, isCompleted](const Json& answer) {
            // Only tests that the caller is still there, which saves a second request nobody would
            // see. The pointer isn't kept, so the push further down locks it again.
            if (!opening->caller.lock()) {
                endTaskOpening(*opening);
                return;
            }
            auto activity = ExamInfo::activityExamInfoWithDictionary(foundation::JsonReader(answer)["result"].json());
            if (!activity || activity->hasNullId()) {
                endTaskOpening(*opening);
                showTaskDataError();
                return;
            }
            if (isCompleted) {
                // Returns with the mask still up, because the callbacks of the results request end
                // the opening.
                openTaskExamResult(opening, activity);
                return;
            }
            endTaskOpening(*opening);
            auto screen = std::make_shared<ExamDetailViewController>();
            screen->examInfo = activity;
            screen->lumoExamBackTypeTag = opening->examBackTypeTag;
            screen->activityCompleteInfo = opening->activityCompleteInfo;
            if (auto caller = opening->caller.lock())
                pushOpened(*caller, screen);
        },
        [opening](const net::Error&, bool) { endTaskOpening(*opening); }));
}

} // namespace

// Replaces the stored transfer without cancelling the earlier one.
void UIViewControllerTaskBusiness::Opening::setTransfer(std::shared_ptr<LumoTransfer> transfer)
{
    const std::lock_guard lock(mutex_);
    transfer_ = std::move(transfer);
}

// Both members are taken out under the lock and used after it is released. A callback that ran
// from transfer->cancel() and came back here would find the lock free and both members empty, and
// so do nothing.
void UIViewControllerTaskBusiness::Opening::cancel()
{
    std::shared_ptr<LumoTransfer> transfer;
    std::shared_ptr<kit::View> mask;
    {
        const std::lock_guard lock(mutex_);
        transfer = std::move(transfer_);
        mask = mask_.lock();
        mask_.reset();
    }
    if (transfer)
        transfer->cancel();
    if (mask)
        mask->removeFromSuperview();
}

// The mask goes on the navigation controller's view, not the caller's own, so it doesn't vanish
// with the caller. Without a navigation controller no mask is made.
void UIViewControllerTaskBusiness::startLoadingMaskView(kit::ViewController& screen)
{
    LUMO_ASSERT_MAIN_THREAD();
    auto* navigation = screen.navigationController();
    if (!navigation)
        return;
    const kit::Size size = kit::Screen::main().size();
    auto mask = std::make_shared<kit::View>(kit::Rect{0, 0, size.width, size.height});
    mask->setTag(kMaskTag);
    mask->setBackgroundColor(graphics::Color::white(0, 0.5));
    auto indicator = std::make_shared<kit::ActivityIndicator>(kit::ActivityIndicator::Style::White);
    // Centred on the screen: an indicator of 40 on a width of 320 would start at (320 - 40) / 2 =
    // 140.
    indicator->setFrame({(size.width - kIndicatorSize) / 2, (size.height - kIndicatorSize) / 2, kIndicatorSize,
        kIndicatorSize});
    mask->addSubview(indicator);
    navigation->view()->addSubview(mask);
    indicator->startAnimating();
}

// The indicator is looked up through the mask, so it has to be stopped before the mask is removed.
// With no mask up, both steps do nothing.
void UIViewControllerTaskBusiness::stopLoadingMaskView(kit::ViewController& screen)
{
    if (auto* indicator = indicatorView(screen))
        indicator->stopAnimating();
    if (auto* mask = taskMaskOf(screen))
        mask->removeFromSuperview();
}

// Searches the mask's direct subviews by class, so an indicator nested deeper would not be found.
kit::ActivityIndicator* UIViewControllerTaskBusiness::indicatorView(kit::ViewController& screen)
{
    auto* mask = taskMaskOf(screen);
    if (!mask)
        return nullptr;
    for (const auto& subview : mask->subviews())
        if (auto* indicator = dynamic_cast<kit::ActivityIndicator*>(subview.get()))
            return indicator;
    return nullptr;
}

// Must run on the main thread. An Opening comes back for any type, even one that matches no branch
// and merely has its mask taken down, but only an exam's has a transfer to cancel. The completion
// is used by feedback tasks and forms alone.
std::shared_ptr<UIViewControllerTaskBusiness::Opening> UIViewControllerTaskBusiness::clickInplementExaminationWithType(
    kit::ViewController& screen, long type, bool isCompleted, const foundation::Number& courseId,
    std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo, const foundation::Number& objectId,
    const foundation::Number& taskItemId, unsigned long examBackTypeTag, const foundation::Number& taskId,
    Completion completion)
{
    LUMO_ASSERT_MAIN_THREAD();
    auto opening = std::make_shared<Opening>();
    startLoadingMaskView(screen);
    // Remembers the view itself, so cancel can remove it even when the caller no longer has a
    // navigation controller to search by tag.
    if (auto* mask = taskMaskOf(screen)) {
        const std::lock_guard lock(opening->mutex_);
        opening->mask_ = mask->weak_from_this();
    }

    if (type == kTypeCourse) {
        stopLoadingMaskView(screen);
        auto course = LumoCourseDetailsViewController::initWithCourseId(courseId);
        // Courses get their own fixed tag; the examBackTypeTag passed in goes to the exam screens
        // only.
        course->lumoExamBackTypeTag = kCourseBackTypeTag;
        course->activityCompleteInfo = std::move(activityCompleteInfo);
        pushOpened(screen, course);
        return opening;
    }
    if (type >= kTypeExamFirst && type <= kTypeExamLast) {
        // The answers arrive after this call may have returned, so the reference parameters they
        // need are copied into shared storage.
        auto pending = std::make_shared<TaskOpening>();
        pending->caller = screen.weak_from_this();
        pending->opening = opening;
        pending->activityCompleteInfo = std::move(activityCompleteInfo);
        pending->objectId = objectId;
        pending->examBackTypeTag = examBackTypeTag;
        openTaskExam(pending, isCompleted);
        return opening;
    }
    if (type == kTypeLevel) {
        // A level of a task or class gets no game id: the summary takes it from its answer, and
        // the result page needs none.
        std::shared_ptr<kit::ViewController> level;
        if (isCompleted) {
            auto result = LumoAdvantureResultViewController::initWithAdvantureId({}, foundation::Value(objectId), {}, {});
            result->activityCompleteInfo = std::move(activityCompleteInfo);
            level = result;
        } else {
            auto summary = LumoAdvantureSummaryViewController::initWithAdvantureId({}, foundation::Value(objectId));
            summary->activityCompleteInfo = std::move(activityCompleteInfo);
            level = summary;
        }
        pushOpened(screen, level);
        stopLoadingMaskView(screen);
        return opening;
    }
    if (type == kTypeFeedback || type == kTypeForm) {
        stopLoadingMaskView(screen);
        std::shared_ptr<LumoBaseMixTaskViewController> task;
        if (type == kTypeFeedback)
            task = LumoFeedbackTaskViewController::initWithItemById(foundation::Value(taskItemId), foundation::Value(taskId));
        else
            task = LumoMixTaskViewController::initWithItemById(
                foundation::Value(taskItemId), foundation::Value(taskId), foundation::Value(courseId));
        // Both kinds report 12 to the opener.
        task->submitSuccess = [completion = std::move(completion)](LumoBaseMixTaskViewController& submitted) {
            if (completion)
                completion(kTypeFeedback, submitted.shared_from_this());
        };
        pushOpened(screen, task);
        return opening;
    }
    stopLoadingMaskView(screen);
    return opening;
}
