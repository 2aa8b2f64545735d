/*
 * Creates screens and views by class name from makers registered at run time, so the calling code
 * needs no knowledge of the concrete classes. Screens and views have separate tables, so one name
 * may stand in both. An unknown name yields null. The tables have no lock, so registering and
 * making must not overlap across threads.
 */
#include "app/LumoScreenMakers.h"

#include "platform/kit/View.h"
#include "platform/kit/ViewController.h"

#include <map>

namespace {

// Built on first use, so a maker may be registered from another file's static initialiser.
std::map<std::string, LumoScreenMakers::ScreenMaker, std::less<>>& screenMakers()
{
    static std::map<std::string, LumoScreenMakers::ScreenMaker, std::less<>> makers;
    return makers;
}

std::map<std::string, LumoScreenMakers::ViewMaker, std::less<>>& viewMakers()
{
    static std::map<std::string, LumoScreenMakers::ViewMaker, std::less<>> makers;
    return makers;
}

template <typename Map, typename Maker> void put(Map& map, std::string name, Maker maker)
{
    // An empty maker removes the entry, so the tables hold only callable ones and the make
    // functions need no test.
    if (maker)
        map[std::move(name)] = std::move(maker);
    else
        map.erase(name);
}

} // namespace

void LumoScreenMakers::setScreenMaker(std::string className, ScreenMaker maker)
{
    put(screenMakers(), std::move(className), std::move(maker));
}

void LumoScreenMakers::setViewMaker(std::string className, ViewMaker maker)
{
    put(viewMakers(), std::move(className), std::move(maker));
}

bool LumoScreenMakers::hasScreenMaker(std::string_view className)
{
    return screenMakers().contains(className);
}

std::shared_ptr<kit::ViewController> LumoScreenMakers::makeScreen(
    std::string_view className, const foundation::Json& arguments)
{
    const auto found = screenMakers().find(className);
    return found == screenMakers().end() ? nullptr : found->second(arguments);
}

std::shared_ptr<kit::View> LumoScreenMakers::makeView(std::string_view className, const ViewArguments& arguments)
{
    const auto found = viewMakers().find(className);
    return found == viewMakers().end() ? nullptr : found->second(arguments);
}

void LumoScreenMakers::reset()
{
    screenMakers().clear();
    viewMakers().clear();
}
