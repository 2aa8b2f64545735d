/*
 * Opens the content of a task or class item from its type code, behind a loading mask laid over
 * the caller's navigation controller. Courses, levels, feedback and forms are pushed at once;
 * papers go through the exam step, whose callbacks push the introduction or the result later. The
 * returned Opening ties together the running request and the mask, so that cancel can drop both.
 * The exam callbacks hold the caller weakly and open nothing once it has gone.
 */
#include "foundations/activity/UIViewControllerTaskBusiness.h"

#include "foundations/activity/ExamResultScreens.h"
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/activity/LumoExamStep.h"
#include "foundations/activity/LumoFlowScreen.h"

#include "foundations/exam/records/ExamActivityInfo.h"
#include "foundations/exam/records/ExamResultInfo.h"

#include "api/LumoTransfer.h"

#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/controls/ActivityIndicator.h"

using foundation::Json;
using Business = UIViewControllerTaskBusiness;

namespace {

// The screens the launcher opens by class name; their folders register the makers.
constexpr const char* kCourseDetailsClassName = "LumoCourseDetailsViewController";
constexpr const char* kExamDetailClassName = "ExamDetailViewController";
constexpr const char* kLevelSummaryClassName = "LumoAdvantureSummaryViewController";
constexpr const char* kLevelResultClassName = "LumoAdvantureResultViewController";
constexpr const char* kFeedbackTaskClassName = "LumoFeedbackTaskViewController";
constexpr const char* kFormTaskClassName = "LumoMixTaskViewController";

// Finds the mask by its tag in the navigation controller's view, and checks isViewLoaded first so
// that a mere lookup does not make that view load.
kit::View* taskMaskOf(kit::ViewController& screen)
{
    auto* navigation = screen.navigationController();
    if (!navigation || !navigation->isViewLoaded())
        return nullptr;
    return navigation->view()->viewWithTag(Business::kMaskTag);
}

// Does nothing when the caller has no navigation controller or no screen was made, so callers need
// not test for either.
void pushOpened(kit::ViewController& caller, const std::shared_ptr<kit::ViewController>& screen)
{
    if (auto* navigation = caller.navigationController(); navigation && screen)
        navigation->pushViewController(screen, true);
}

// An id as a maker's argument: an absent one travels as null.
Json argumentOf(const foundation::Number& id) { return id.isNothing() ? Json() : id.toJson(); }

// The exam step of an opening: the introduction, or the last result once completed.
void openTaskExam(kit::ViewController& screen, const std::shared_ptr<Business::Opening>& opening, bool isCompleted,
    std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo, const foundation::Number& objectId,
    unsigned long examBackTypeTag)
{
    std::weak_ptr<kit::ViewController> caller = screen.weak_from_this();
    LumoExamStep::Steps steps;
    steps.from = caller;
    steps.examId = foundation::Value(objectId);
    steps.taken = isCompleted;
    steps.notTaken = [caller, activityCompleteInfo, examBackTypeTag](const std::shared_ptr<ExamActivityInfo>& exam) {
        auto from = caller.lock();
        if (!from)
            return;
        LumoFlowHandOver handOver;
        handOver.activityCompleteInfo = activityCompleteInfo;
        handOver.examInfo = exam;
        pushOpened(*from,
            LumoFlowScreen::make(kExamDetailClassName, Json{{"lumoExamBackTypeTag", examBackTypeTag}}, handOver));
    };
    steps.onTaken = [caller, activityCompleteInfo, examBackTypeTag](
                        const std::shared_ptr<ExamActivityInfo>& exam, const std::shared_ptr<ExamResultInfo>& last) {
        auto from = caller.lock();
        if (!from)
            return;
        ExamResultContext context;
        context.examInfo = exam;
        context.examResultInfo = last;
        context.lumoExamBackTypeTag = examBackTypeTag;
        context.activityCompleteInfo = activityCompleteInfo;
        pushOpened(*from, ExamResultScreens::resultScreen(context));
    };
    // The mask goes from the caller's navigation controller, and the opening's own mask goes too,
    // wherever it is now (the caller may have gone or left its stack).
    steps.done = [caller, opening] {
        if (auto from = caller.lock())
            Business::stopLoadingMaskView(*from);
        opening->cancel();
    };
    // Weak, because running stays in the steps after the step has ended, while done holds the
    // opening strongly only until then.
    std::weak_ptr<Business::Opening> weakOpening = opening;
    steps.running = [weakOpening](const LumoNetworkRequest::Transfer& transfer) {
        if (auto running = weakOpening.lock())
            running->setTransfer(transfer);
    };
    LumoExamStep::open(std::move(steps));
}

} // namespace

void UIViewControllerTaskBusiness::Opening::setTransfer(std::shared_ptr<LumoTransfer> transfer)
{
    const std::lock_guard lock(mutex_);
    // A later request takes the place of the earlier one: for a completed paper the results
    // request replaces the exam request.
    transfer_ = std::move(transfer);
}

void UIViewControllerTaskBusiness::Opening::cancel()
{
    std::shared_ptr<LumoTransfer> transfer;
    std::shared_ptr<kit::View> mask;
    {
        // Request and mask are taken out under the lock and acted on after it, so a cancel that
        // calls back into this opening does not meet a held mutex. Both members are left empty, so
        // a repeated call finds nothing unless a new request was set.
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
    // Centred by halving the space left over: on a 375-point-wide screen a 35-point indicator
    // would start at 170.
    indicator->setFrame({(size.width - kIndicatorSize) / 2, (size.height - kIndicatorSize) / 2, kIndicatorSize,
        kIndicatorSize});
    mask->addSubview(indicator);
    navigation->view()->addSubview(mask);
    indicator->startAnimating();
}

void UIViewControllerTaskBusiness::stopLoadingMaskView(kit::ViewController& screen)
{
    // The indicator is found through the mask, so it has to be stopped before the mask is removed.
    if (auto* indicator = indicatorView(screen))
        indicator->stopAnimating();
    if (auto* mask = taskMaskOf(screen))
        mask->removeFromSuperview();
}

// Looks only at the mask's direct subviews. The pointer is borrowed from the mask and must not be
// kept once the mask is gone.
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

// Each branch takes the mask down itself, except the exam one, where the step's done does it when
// the step ends. The result is never null, but it gets a request to cancel only for papers.
std::shared_ptr<UIViewControllerTaskBusiness::Opening> UIViewControllerTaskBusiness::clickInplementExaminationWithType(
    kit::ViewController& screen, long type, bool isCompleted, const foundation::Number& courseId,
    std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo, const foundation::Number& objectId,
    const foundation::Number& taskItemId, unsigned long examBackTypeTag, const foundation::Number& taskId,
    Completion completion)
{
    LUMO_ASSERT_MAIN_THREAD();
    auto opening = std::make_shared<Opening>();
    startLoadingMaskView(screen);
    // Remembered weakly, so that cancel can remove this very mask even after the caller has left
    // its navigation controller, where a lookup by tag would fail.
    if (auto* mask = taskMaskOf(screen)) {
        const std::lock_guard lock(opening->mutex_);
        opening->mask_ = mask->weak_from_this();
    }

    LumoFlowHandOver handOver;
    handOver.activityCompleteInfo = std::move(activityCompleteInfo);
    if (type == kTypeCourse) {
        stopLoadingMaskView(screen);
        // A course gets the fixed kCourseBackTypeTag; the examBackTypeTag passed in goes only to
        // papers.
        pushOpened(screen,
            LumoFlowScreen::make(kCourseDetailsClassName,
                Json{{"courseId", argumentOf(courseId)}, {"lumoExamBackTypeTag", kCourseBackTypeTag}}, handOver));
        return opening;
    }
    if (type >= kTypeExamFirst && type <= kTypeExamLast) {
        openTaskExam(screen, opening, isCompleted, std::move(handOver.activityCompleteInfo), objectId, examBackTypeTag);
        return opening;
    }
    if (type == kTypeLevel) {
        // A level of a task or class gets no game id: the summary takes it from its answer, and
        // the result page (the last passed result of the level) needs none.
        pushOpened(screen,
            LumoFlowScreen::make(isCompleted ? kLevelResultClassName : kLevelSummaryClassName,
                Json{{"advantureId", nullptr}, {"stageId", argumentOf(objectId)}}, handOver));
        stopLoadingMaskView(screen);
        return opening;
    }
    if (type == kTypeFeedback || type == kTypeForm) {
        stopLoadingMaskView(screen);
        Json arguments = {{"itemById", argumentOf(taskItemId)}, {"taskId", argumentOf(taskId)}};
        // The form's `objId` is taken from courseId, not from objectId.
        if (type == kTypeForm)
            arguments["objId"] = argumentOf(courseId);
        // Both kinds report 12 to the opener.
        handOver.submitted = [completion = std::move(completion)](kit::ViewController& submitted) {
            // The caller may have given no completion. Opening a course, paper or level drops the
            // completion without calling it.
            if (completion)
                completion(kTypeFeedback, submitted.shared_from_this());
        };
        pushOpened(screen,
            LumoFlowScreen::make(type == kTypeFeedback ? kFeedbackTaskClassName : kFormTaskClassName, arguments, handOver));
        return opening;
    }
    // An unknown type opens nothing, but the mask put up above still has to go or it would keep
    // covering the screen.
    stopLoadingMaskView(screen);
    return opening;
}
