#pragma once

// Opening an activity from outside its own lists: a course-page banner of target type 4 and an
// activity row of course details. Both make a fresh flow context, show the loading overlay on
// the key window for the length of the call (hidden on every outcome), check the activity's
// stage and then open the activity detail page (banner) or the activity's content itself
// (course item: its web page, its course, an exam's introduction or last result, a survey's
// result). The exam kinds are opened the same way by the activity detail page.
//
// The calling screen is held weakly while an answer is out: once it is gone an answer opens
// nothing and shows no dialog. Main thread only.
#include "foundations/activity/LumoActivityCompleteInfo.h"
#include "foundations/activity/LumoActivityInfo.h"
#include "foundations/activity/LumoActivityManagerInfo.h"
#include "foundations/activity/LumoActivityManagerItemInfo.h"

#include "api/LumoNetworkRequest.h"

#include <memory>

class ExamActivityInfo;

namespace kit {
class ProgressHUD;
class ViewController;
} // namespace kit

class LumoActivityOpeners {
public:
    static constexpr const char* kLoadingText = "正在加载中...";
    static constexpr const char* kDataErrorText = "数据出错";

    // clickBannerLumoActivityInfo: the banner's activity (its `targetId`) asked for with the
    // entry kind "BANNER" and the banner as entered object; a running activity of an openable
    // kind opens the activity detail page with opening tag 5.
    static LumoNetworkRequest::Transfer clickBannerLumoActivityInfo(
        const std::shared_ptr<kit::ViewController>& from, const std::shared_ptr<LumoActivityInfo>& banner);

    // clickCourseDetailsActManagerInfo:LumoActivityManagerItemInfo:CourseId: with the activity's
    // details as course details fetched them. "LINK" and "KC" follow the stage; "LINK" reports
    // the activity finished as it opens. The exam kinds show the last result once taken part,
    // else follow `activityState`; any other kind opens nothing. The activities of the course
    // are not read.
    static LumoNetworkRequest::Transfer clickCourseDetailsActManagerInfo(const std::shared_ptr<kit::ViewController>& from,
        const std::shared_ptr<LumoActivityManagerInfo>& activityManagerInfo,
        const std::shared_ptr<LumoActivityManagerItemInfo>& item, const foundation::Number& courseId);

    // The exam-kind steps shared with the detail page, on the item launcher's exam step
    // (LumoExamStep): a null id shows "数据出错"; taken part (`passed`) asks for the finished
    // results and pushes the survey result ("DY", "TP") or the exam result ("KS", "LX") of the
    // last one; otherwise `notPassed` runs. `done` runs once, when the step ends (for the
    // overlay). The screens are made by class name and through ExamResultScreens.
    struct ExamOpening {
        std::weak_ptr<kit::ViewController> from;
        std::shared_ptr<LumoActivityManagerItemInfo> item;
        std::shared_ptr<LumoActivityCompleteInfo> context;
        unsigned long openingTag = 0;
        bool passed = false;
        // The survey result's activity id.
        foundation::Number surveyActivityId;
        std::function<void(const std::shared_ptr<ExamActivityInfo>& exam)> notPassed;
        std::function<void()> done;
    };
    static LumoNetworkRequest::Transfer openExamKind(ExamOpening opening);

    // The overlay of a call: on the key window with the text, removed from it when hidden.
    static std::shared_ptr<kit::ProgressHUD> showLoading(const char* text = kLoadingText);
    // The one-button dialog of a refused stage, only while the screen exists.
    static void showStageRefusal(const std::weak_ptr<kit::ViewController>& from, const std::string& message);
    // Pushes onto the screen's navigation stack, animated; false when it has none.
    static bool push(const std::shared_ptr<kit::ViewController>& from, const std::shared_ptr<kit::ViewController>& screen);
};
