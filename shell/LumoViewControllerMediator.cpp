/*
 * Turns a target name and an action name into a member function call through a small table of
 * names and function pointers. The named openers differ only in the action constant they pass;
 * they run through viewControllerPerformTarget, which calls performTarget and replaces a null
 * answer. The parameters are handed on unread, so their keys matter only to the action.
 */
#include "shell/LumoViewControllerMediator.h"

#include "shell/LumoViewControllerSwitch.h"

#include "platform/kit/ViewController.h"

#include <array>

namespace {

using Action = std::shared_ptr<kit::ViewController> (LumoViewControllerSwitch::*)(const foundation::Json&);

struct ActionEntry {
    // A view, not a copy: the text must outlive the table, as the switch's constants do.
    std::string_view name;
    Action action;
};

// The only target and its actions; a name outside this table makes nothing.
constexpr std::array<ActionEntry, 3> kSwitchActions{{
    {LumoViewControllerSwitch::kCirclesDetailAction, &LumoViewControllerSwitch::LumoCirclesDetailViewController},
    {LumoViewControllerSwitch::kCollectionCourseAction,
        &LumoViewControllerSwitch::LumoCirclesCollectionCourseViewController},
    {LumoViewControllerSwitch::kSearchAction, &LumoViewControllerSwitch::LumoSearchViewControllerWithSearchFlag},
}};

} // namespace

LumoViewControllerMediator& LumoViewControllerMediator::shareInstance()
{
    // Made on the first call and shared by later ones; it holds no state between calls.
    static LumoViewControllerMediator mediator;
    return mediator;
}

std::shared_ptr<kit::ViewController> LumoViewControllerMediator::performTarget(
    std::string_view targetName, std::string_view actionName, const foundation::Json& params)
{
    if (targetName != LumoViewControllerSwitch::kTargetName)
        return nullptr;
    // The target is destroyed on return, so a screen an action builds must not keep a pointer to
    // it.
    LumoViewControllerSwitch target;
    for (const auto& entry : kSwitchActions) {
        if (entry.name == actionName)
            return (target.*entry.action)(params);
    }
    // The target offers no fall-back action.
    return nullptr;
}

std::shared_ptr<kit::ViewController> LumoViewControllerMediator::viewControllerPerformTarget(
    std::string_view targetName, std::string_view actionName, const foundation::Json& params)
{
    // An unknown target, an unknown action and an action that answers null all end in the same
    // plain screen. A caller that must tell them from a real result has to use performTarget.
    if (auto screen = performTarget(targetName, actionName, params))
        return screen;
    return std::make_shared<kit::ViewController>();
}

std::shared_ptr<kit::ViewController> LumoViewControllerMediator::Mediator_viewControllerForCiclesDetailWithInfo(
    const foundation::Json& params)
{
    return viewControllerPerformTarget(
        LumoViewControllerSwitch::kTargetName, LumoViewControllerSwitch::kCirclesDetailAction, params);
}

std::shared_ptr<kit::ViewController> LumoViewControllerMediator::mediator_viewControllerForCourseCollectionViewWithInfos(
    const foundation::Json& params)
{
    return viewControllerPerformTarget(
        LumoViewControllerSwitch::kTargetName, LumoViewControllerSwitch::kCollectionCourseAction, params);
}

std::shared_ptr<kit::ViewController> LumoViewControllerMediator::mediator_viewControllerForSearchViewWithInfo(
    const foundation::Json& params)
{
    return viewControllerPerformTarget(
        LumoViewControllerSwitch::kTargetName, LumoViewControllerSwitch::kSearchAction, params);
}
