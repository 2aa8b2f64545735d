/*
 * Keeps two replaceable maker functions in function-local statics and calls whichever is installed
 * when a screen is asked for. A setter swaps the stored function and returns the earlier one, so a
 * caller can put it back afterwards.
 */
#include "adventure/summary/LumoAdvantureLevelOpener.h"

#include "platform/kit/ViewController.h"

#include <utility>

namespace {

LumoAdvantureLevelOpener::Maker& lumoLevelOpenerPlayMaker()
{
    // Built on first use, so a maker can be installed even from another file's static initialiser.
    static LumoAdvantureLevelOpener::Maker maker;
    return maker;
}

LumoAdvantureLevelOpener::Maker& lumoLevelOpenerResultMaker()
{
    static LumoAdvantureLevelOpener::Maker maker;
    return maker;
}

} // namespace

LumoAdvantureLevelOpener::Maker LumoAdvantureLevelOpener::setPlayScreenMaker(Maker maker)
{
    return std::exchange(lumoLevelOpenerPlayMaker(), std::move(maker));
}

LumoAdvantureLevelOpener::Maker LumoAdvantureLevelOpener::setResultScreenMaker(Maker maker)
{
    return std::exchange(lumoLevelOpenerResultMaker(), std::move(maker));
}

std::shared_ptr<kit::ViewController> LumoAdvantureLevelOpener::playScreen(const Level& level)
{
    const Maker& maker = lumoLevelOpenerPlayMaker();
    return maker ? maker(level) : nullptr;
}

std::shared_ptr<kit::ViewController> LumoAdvantureLevelOpener::resultScreen(const Level& level)
{
    const Maker& maker = lumoLevelOpenerResultMaker();
    return maker ? maker(level) : nullptr;
}
