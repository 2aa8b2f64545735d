/*
 * Works out which screen an exam flow returns to and pops the navigation stack there. The origin
 * code becomes a class name, the name an index in a copy of the stack, and that index the pop
 * target; an empty name goes straight to index 0, the root.
 */
#include "exam/answering/UIViewControllerExamPopClass.h"

#include "app/common/LumoCommonMethod.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/ViewController.h"

std::string UIViewControllerExamPopClass::classNameForBackTypeTag(unsigned long code)
{
    switch (code) {
    case 1:
        return "TaskDetailListViewController";
    case 2:
        return "LumoManageClassDetailViewController";
    case 3:
        return "LumoCourseDetailsViewController";
    case 4:
    case 5:
        return "LumoActivityDetailViewController";
    case 8:
        return "LumoAssessmentHomeListViewController";
    default:
        return "";
    }
}

void UIViewControllerExamPopClass::popClassExamBackTypeTag(kit::ViewController& screen, unsigned long code)
{
    kit::NavigationController* navigation = screen.navigationController();
    if (!navigation)
        return;
    const std::string className = classNameForBackTypeTag(code);
    // A copy: popping changes the stack.
    const auto stack = navigation->viewControllers();
    const std::size_t index
        = className.empty() ? 0 : LumoCommonMethod::getViewControllerIndexWithName(className, stack);
    // Also covers an empty stack, where even index 0 is out of range; nothing is popped then.
    if (index < stack.size())
        navigation->popToViewController(stack[index].get(), true);
}
