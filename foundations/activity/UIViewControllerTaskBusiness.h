#pragma once

// Opens the object a task item or a training-class item points to, from the screen the user is
// on: a course, an exam of one of four kinds, a level, a feedback task or a form task. The object
// type chooses the screen, the item's completion chooses between a fresh start and the result,
// the exam screens get their exam activity (and, when completed, the last result) fetched first
// (LumoExamStep), and the entry context and the exam back-type tag are handed on. The screens
// belong to later folders and are made by class name through the screen makers (the result of a
// paper through ExamResultScreens); the context goes to them through LumoFlowScreen. A name
// without a maker opens nothing. The screen is pushed animated onto the caller's navigation
// stack.
//
// From the start of an opening until its screen is pushed, or it ends with a toast or a failed
// request, a loading mask (tag 112, half-transparent black, a white indicator in its middle)
// covers the caller's whole navigation controller, bar included, and takes every touch.
//
// An opening holds the calling screen weakly: when the screen goes while a request runs, the
// answer opens nothing and the mask goes. The returned opening cancels its running request and
// takes the mask away; the caller keeps it to cancel it when it goes. Main thread only.
#include "platform/foundation/values/Number.h"

#include <functional>
#include <memory>
#include <mutex>

namespace kit {
class ActivityIndicator;
class View;
class ViewController;
} // namespace kit

class LumoActivityCompleteInfo;
class LumoTransfer;

class UIViewControllerTaskBusiness {
public:
    // Object types.
    static constexpr long kTypeCourse = 1;
    static constexpr long kTypeExamFirst = 2; // exam, practice, survey, vote: 2 to 5
    static constexpr long kTypeExamLast = 5;
    static constexpr long kTypeLevel = 8;
    static constexpr long kTypeFeedback = 12;
    static constexpr long kTypeForm = 13;
    // The back-type tag course screens always get.
    static constexpr unsigned long kCourseBackTypeTag = 3;
    static constexpr int kMaskTag = 112;
    static constexpr double kIndicatorSize = 32;
    static constexpr const char* kDataErrorMessage = "数据出错";

    // Called after a feedback or form task was submitted, with 12 (for both) and the screen.
    using Completion = std::function<void(long type, const std::shared_ptr<kit::ViewController>& screen)>;

    // One opening in progress.
    class Opening {
    public:
        // Cancels the running request and takes the mask away; nothing once the opening ended.
        void cancel();
        // The request now running (the launcher's own).
        void setTransfer(std::shared_ptr<LumoTransfer> transfer);

    private:
        friend class UIViewControllerTaskBusiness;

        std::mutex mutex_;
        std::shared_ptr<LumoTransfer> transfer_;
        std::weak_ptr<kit::View> mask_;
    };

    // Opens the object (see the class comment). courseId is the course's id and the form task's
    // object id; objectId the exam activity's or the level's; taskItemId and taskId those of a
    // feedback or form task. Answers the opening, which has ended already when no request runs.
    static std::shared_ptr<Opening> clickInplementExaminationWithType(kit::ViewController& screen, long type,
        bool isCompleted, const foundation::Number& courseId,
        std::shared_ptr<LumoActivityCompleteInfo> activityCompleteInfo, const foundation::Number& objectId,
        const foundation::Number& taskItemId, unsigned long examBackTypeTag, const foundation::Number& taskId,
        Completion completion);

    // Lays the mask over the screen's navigation controller and starts its indicator; nothing
    // without a navigation controller.
    static void startLoadingMaskView(kit::ViewController& screen);
    // Stops the indicator and removes the view tagged 112 from the navigation controller's view.
    static void stopLoadingMaskView(kit::ViewController& screen);
    // The indicator of the mask the screen's navigation controller shows, or null.
    static kit::ActivityIndicator* indicatorView(kit::ViewController& screen);
};
