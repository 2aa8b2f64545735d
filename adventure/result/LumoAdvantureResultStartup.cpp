#include "adventure/result/LumoAdvantureResultStartup.h"

#include "adventure/result/LumoAdvantureResultViewController.h"
#include "adventure/summary/LumoAdvantureLevelOpener.h"

#include "platform/foundation/values/Reflection.h"

namespace {

std::shared_ptr<kit::ViewController> makeAdvantureResult(const LumoAdvantureLevelOpener::Level& level)
{
    auto page = LumoAdvantureResultViewController::initWithAdvantureId(
        level.advantureId, level.stageId, level.advantureInstanceId, level.stageInstanceId);
    page->activityCompleteInfo = level.activityCompleteInfo;
    page->totalContentInfos = level.totalContentInfos;
    page->userSelectAnswers = foundation::JsonList(level.userSelectAnswers);
    return page;
}

const bool lumoAdvantureResultPageStartup = [] {
    foundation::registerClasses<LumoAdvantureResultViewController>();
    LumoAdvantureLevelOpener::setResultScreenMaker(makeAdvantureResult);
    return true;
}();

} // namespace

bool LumoAdvantureResultStartup::registered()
{
    return lumoAdvantureResultPageStartup;
}
