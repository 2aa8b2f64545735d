/*
 * Unpacks each action's parameters and asks LumoScreenMakers, by class name, for the screen or
 * view. Only the keys read here reach a maker; others in the dictionary are dropped. Both ways to
 * a circle's detail meet in circleDetail.
 */
#include "shell/LumoViewControllerSwitch.h"

#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"
#include "platform/kit/ViewController.h"

using foundation::Json;
using foundation::JsonReader;

namespace {

Json argumentsOf(std::initializer_list<std::pair<const char*, Json>> entries)
{
    Json arguments = Json::object();
    // The list's entries are const, so values are copied into the object; a key given twice keeps
    // its last value.
    for (const auto& [key, value] : entries)
        arguments[key] = value;
    return arguments;
}

std::shared_ptr<kit::ViewController> circleDetail(const Json& groupInfo)
{
    // This screen is the one returned. The second maker call below is made only for its effect,
    // and its result is discarded.
    auto screen = LumoScreenMakers::makeScreen("LumoCirclesDetailViewController", argumentsOf({{"info", groupInfo}}));
    // The shared page of the user's own circles opens the same circle.
    LumoScreenMakers::makeScreen(
        "LumoCirclesViewController", argumentsOf({{"groupId", JsonReader(groupInfo)["groupId"].json()}}));
    return screen;
}

} // namespace

std::shared_ptr<kit::ViewController> LumoViewControllerSwitch::LumoCirclesDetailViewController(const Json& params)
{
    return circleDetail(JsonReader(params)["info"].json());
}

std::shared_ptr<kit::ViewController> LumoViewControllerSwitch::LumoCirclesCollectionCourseViewController(
    const Json& params)
{
    const JsonReader reader(params);
    // The count is passed on as an integer, while the courses go through as the JSON they came in.
    return LumoScreenMakers::makeScreen("LumoCirclesCollectionCourseViewController",
        argumentsOf({{"infos", reader["infos"].json()}, {"intSelectCount", reader["intSelectCount"].integerValue()}}));
}

std::shared_ptr<kit::ViewController> LumoViewControllerSwitch::LumoSearchViewControllerWithSearchFlag(
    const Json& params)
{
    const JsonReader reader(params);
    return LumoScreenMakers::makeScreen("LumoCirclesSearchViewController",
        argumentsOf({{"searchFlag", reader["searchFlag"].json()}, {"groupId", reader["groupId"].json()}}));
}

std::shared_ptr<kit::ViewController> LumoViewControllerSwitch::viewControllerCircleDetailWithParams(
    const Json& /*params*/, const Json& groupInfo)
{
    // Here the circle record comes as its own argument, not under "info", so the first parameter
    // is ignored.
    return circleDetail(groupInfo);
}

std::shared_ptr<kit::View> LumoViewControllerSwitch::postViewWithConfig(
    const Json& configs, std::vector<std::shared_ptr<kit::View>> subViews, std::weak_ptr<LumoMadeViewDelegate> delegate)
{
    // The bounds are read once per call; nothing here resizes the view if they change later.
    const auto screen = kit::Screen::main().bounds();
    LumoScreenMakers::ViewArguments arguments{screen.size, configs, std::move(subViews), std::move(delegate)};
    auto view = LumoScreenMakers::makeView("LumoPostSubjectView", arguments);
    // Without a view there is nothing to lay out, so the caller must be ready for null.
    if (!view)
        return nullptr;
    UIViewFrame::setSize(*view, screen.size);
    UIViewFrame::setPosition(*view, {0, 0}, {0, 0});
    return view;
}
