/*
 * Registers the play screen's class and gives LumoAdvantureLevelOpener a function that makes it,
 * both during static initialisation, so the opener needs no include of the screen. Calling
 * registered() from elsewhere ties this code into the program.
 */
#include "adventure/level/LumoAdvantureQuestionStartup.h"

#include "adventure/level/LumoAdvantureQuestionViewController.h"
#include "adventure/summary/LumoAdvantureLevelOpener.h"

#include "platform/foundation/values/Reflection.h"

namespace {

std::shared_ptr<kit::ViewController> makeAdvantureQuestionScreen(const LumoAdvantureLevelOpener::Level& level)
{
    auto screen = LumoAdvantureQuestionViewController::initWithAdvantureId(level.advantureId, level.stageId);
    // Set after construction but before the opener receives the screen.
    screen->examCellType = level.examCellType;
    screen->activityCompleteInfo = level.activityCompleteInfo;
    return screen;
}

const bool lumoAdvantureQuestionScreenStartup = [] {
    foundation::registerClasses<LumoAdvantureQuestionViewController>();
    LumoAdvantureLevelOpener::setPlayScreenMaker(makeAdvantureQuestionScreen);
    return true;
}();

} // namespace

bool LumoAdvantureQuestionStartup::registered()
{
    return lumoAdvantureQuestionScreenStartup;
}
