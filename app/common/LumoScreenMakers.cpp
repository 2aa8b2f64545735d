/*
 * Keeps two separate tables from class name to maker function, one for screens and one for views,
 * so the same name can stand in both. Setting goes through put, which swaps one entry; making
 * looks the name up and calls what it finds. Empty makers aren't stored, so a name that is found
 * can be called.
 */
#include "app/common/LumoScreenMakers.h"

#include "platform/kit/View.h"
#include "platform/kit/ViewController.h"

#include <map>

namespace {

std::map<std::string, LumoScreenMakers::ScreenMaker, std::less<>>& screenMakers()
{
    // Created on first use, so registration works even from another file's static initializer.
    // std::less<> lets a string_view be looked up without building a string.
    static std::map<std::string, LumoScreenMakers::ScreenMaker, std::less<>> makers;
    return makers;
}

std::map<std::string, LumoScreenMakers::ViewMaker, std::less<>>& viewMakers()
{
    static std::map<std::string, LumoScreenMakers::ViewMaker, std::less<>> makers;
    return makers;
}

// Answers the maker the name had.
template <typename Map, typename Maker> Maker put(Map& map, std::string name, Maker maker)
{
    Maker previous;
    if (const auto found = map.find(name); found != map.end()) {
        previous = std::move(found->second);
        // The old entry has to go first, since emplace leaves an existing key untouched.
        map.erase(found);
    }
    if (maker)
        map.emplace(std::move(name), std::move(maker));
    return previous;
}

} // namespace

LumoScreenMakers::ScreenMaker LumoScreenMakers::setScreenMaker(std::string className, ScreenMaker maker)
{
    return put(screenMakers(), std::move(className), std::move(maker));
}

LumoScreenMakers::ViewMaker LumoScreenMakers::setViewMaker(std::string className, ViewMaker maker)
{
    return put(viewMakers(), std::move(className), std::move(maker));
}

bool LumoScreenMakers::hasScreenMaker(std::string_view className)
{
    return screenMakers().contains(className);
}

std::shared_ptr<kit::ViewController> LumoScreenMakers::makeScreen(
    std::string_view className, const foundation::Json& arguments)
{
    const auto found = screenMakers().find(className);
    // The maker runs while it sits in the table. It must not replace its own entry or call reset,
    // which would destroy the function during its call; the same holds for makeView.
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
