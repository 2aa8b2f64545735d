// The return step of the exam screens: the stack pops, animated, to the last screen of the class
// the origin code names (a subclass counts), or to the root for other codes and when none is
// in the stack. Small screens registered under the names stand in for the real ones.
#include "exam/answering/UIViewControllerExamPopClass.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/ViewController.h"
#include "tests/ui/ScreenTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kit::testing;

namespace {

// The string is the name the class is registered under, and the return step looks for that name,
// so it must match the real screen's name exactly. The C++ name is free.
struct ExamReturnTaskList : kit::ViewController, foundation::Object {
    LUMO_OBJECT_NAMED(ExamReturnTaskList, "TaskDetailListViewController")
};
// Registered under a name of its own with the task list as base, so it is found only if the search
// follows the base class and does not compare names.
struct ExamReturnTaskListSub : ExamReturnTaskList {
    LUMO_OBJECT_WITH_BASE(ExamReturnTaskListSub, "ExamReturnTaskListSub", ExamReturnTaskList)
};
struct ExamReturnClassDetail : kit::ViewController, foundation::Object {
    LUMO_OBJECT_NAMED(ExamReturnClassDetail, "LumoManageClassDetailViewController")
};
struct ExamReturnCourseDetails : kit::ViewController, foundation::Object {
    LUMO_OBJECT_NAMED(ExamReturnCourseDetails, "LumoCourseDetailsViewController")
};
// One class serves two origin codes, 4 and 5.
struct ExamReturnActivityDetail : kit::ViewController, foundation::Object {
    LUMO_OBJECT_NAMED(ExamReturnActivityDetail, "LumoActivityDetailViewController")
};
struct ExamReturnAssessmentHome : kit::ViewController, foundation::Object {
    LUMO_OBJECT_NAMED(ExamReturnAssessmentHome, "LumoAssessmentHomeListViewController")
};

class ExamReturnTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Without this registration the names given by the return step would not lead to these
        // classes.
        foundation::registerClasses<ExamReturnTaskList, ExamReturnTaskListSub, ExamReturnClassDetail,
            ExamReturnCourseDetails, ExamReturnActivityDetail, ExamReturnAssessmentHome>();
    }

    // A stack of the screens below an introduction and the answering screen on top; returns
    // the answering screen.
    std::shared_ptr<kit::ViewController> stackOf(std::vector<std::shared_ptr<kit::ViewController>> screens)
    {
        // The finished stack is root, the given screens, an introduction, then the answering
        // screen. A screen at position i of the argument therefore ends up at index i + 1.
        auto root = std::make_shared<kit::ViewController>();
        navigation_ = present(root);
        screens.insert(screens.begin(), root);
        screens.push_back(std::make_shared<kit::ViewController>());
        auto top = std::make_shared<kit::ViewController>();
        screens.push_back(top);
        navigation_->setViewControllers(screens, false);
        settle();
        // Keeps the stack as it was before the return, so that returnBy can compare against it.
        // The move comes last because the navigation controller needs the list first.
        stack_ = std::move(screens);
        return top;
    }

    // Returns by the code from the top screen; the index of the screen shown after.
    long returnBy(const std::shared_ptr<kit::ViewController>& top, unsigned long code)
    {
        UIViewControllerExamPopClass::popClassExamBackTypeTag(*top, code);
        // The pop is animated, so time has to pass before the stack is read.
        advance(1);
        settle();
        const auto& now = navigation_->viewControllers();
        // A pop leaves the lower part of the stack untouched: with four screens left, the one on
        // top must be the very object that was at index 3.
        EXPECT_EQ(now.back(), stack_[now.size() - 1]) << "popped, not replaced";
        return static_cast<long>(now.size()) - 1;
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
    std::vector<std::shared_ptr<kit::ViewController>> stack_;
};

TEST_F(ExamReturnTest, EachCodeNamesItsScreenClass)
{
    struct Case {
        unsigned long code;
        const char* name;
    };
    // Codes 0, 6, 7 and 9 give an empty name, which stands for a return to the root.
    for (const Case& c : {Case{0, ""}, Case{1, "TaskDetailListViewController"},
             Case{2, "LumoManageClassDetailViewController"}, Case{3, "LumoCourseDetailsViewController"},
             Case{4, "LumoActivityDetailViewController"}, Case{5, "LumoActivityDetailViewController"}, Case{6, ""},
             Case{7, ""}, Case{8, "LumoAssessmentHomeListViewController"}, Case{9, ""}})
        EXPECT_EQ(UIViewControllerExamPopClass::classNameForBackTypeTag(c.code), c.name) << c.code;
}

TEST_F(ExamReturnTest, ReturnsToTheLastScreenOfTheCodesClassOrTheRoot)
{
    using Make = std::shared_ptr<kit::ViewController> (*)();
    // The lambdas must convert to the function pointer type, which needs the exact return type,
    // hence the explicit conversion to a pointer to the base class.
    const Make task = [] { return std::shared_ptr<kit::ViewController>(std::make_shared<ExamReturnTaskList>()); };
    const Make taskSub
        = [] { return std::shared_ptr<kit::ViewController>(std::make_shared<ExamReturnTaskListSub>()); };
    const Make classDetail
        = [] { return std::shared_ptr<kit::ViewController>(std::make_shared<ExamReturnClassDetail>()); };
    const Make course = [] { return std::shared_ptr<kit::ViewController>(std::make_shared<ExamReturnCourseDetails>()); };
    const Make activity
        = [] { return std::shared_ptr<kit::ViewController>(std::make_shared<ExamReturnActivityDetail>()); };
    const Make assessment
        = [] { return std::shared_ptr<kit::ViewController>(std::make_shared<ExamReturnAssessmentHome>()); };
    const Make plain = [] { return std::make_shared<kit::ViewController>(); };

    struct Case {
        const char* name;
        unsigned long code;
        // Listed from the bottom up, as makers instead of screens, so that each case gets fresh
        // controllers that were never in another stack.
        std::vector<Make> below;
        // In the stack with the root at 0.
        long expected;
    };
    // In the first case the stack is root 0, task 1, plain 2, task 3, introduction 4, answering 5,
    // and the search from the top stops at 3. The cases for 6 and 7 hold a screen of each named
    // class, so reaching 0 shows that none of them is looked for.
    const std::vector<Case> cases{
        {"two task lists: the upper one", 1, {task, plain, task}, 3},
        {"a subclass of the task list counts", 1, {task, taskSub, plain}, 2},
        {"training class", 2, {classDetail, plain}, 1},
        {"course details", 3, {plain, course, plain}, 2},
        {"no course details: root", 3, {task, classDetail, activity}, 0},
        {"activity by 4", 4, {activity, plain}, 1},
        {"activity by 5", 5, {plain, activity}, 2},
        {"6 always the root", 6, {task, classDetail, course, activity, assessment}, 0},
        {"7 always the root", 7, {task, classDetail, course, activity, assessment}, 0},
        {"0 the root", 0, {task, course}, 0},
        {"assessment home", 8, {plain, assessment, plain}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<kit::ViewController>> below;
        for (Make make : c.below)
            below.push_back(make());
        auto top = stackOf(below);
        EXPECT_EQ(returnBy(top, c.code), c.expected);
    }
}

TEST_F(ExamReturnTest, ReturnWithoutNavigationStackDoesNothing)
{
    // A controller outside any navigation stack. Code 1 takes the path with a class name and code
    // 6 the path to the root; the test passes when both calls simply return.
    kit::ViewController loose;
    UIViewControllerExamPopClass::popClassExamBackTypeTag(loose, 1);
    UIViewControllerExamPopClass::popClassExamBackTypeTag(loose, 6);
    SUCCEED();
}

} // namespace
