/*
 * Makes the level result page known to the rest of the program while static objects are
 * initialised. Two makers are registered: one for the level opener, which hands over a whole
 * level, and one by class name, which gets only ids in JSON.
 */
#include "adventure/result/LumoAdvantureResultStartup.h"

#include "adventure/result/LumoAdvantureResultViewController.h"
#include "adventure/summary/LumoAdvantureLevelOpener.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/Reflection.h"

namespace {

// A missing key, a null and arguments that are no object all give an empty value. For
// `stageInstanceId` the page takes that emptiness as the sign to ask for the last result.
foundation::Value resultArgument(const foundation::Json& arguments, const char* key)
{
    if (!arguments.is_object() || !arguments.contains(key) || arguments[key].is_null())
        return {};
    return foundation::Value::fromJson(arguments[key]);
}

// {"advantureId", "stageId", "advantureInstanceId", "stageInstanceId"}, any but the level's
// absent: without instance ids the page shows the level's last passed result.
std::shared_ptr<kit::ViewController> makeAdvantureResultByName(const foundation::Json& arguments)
{
    return LumoAdvantureResultViewController::initWithAdvantureId(resultArgument(arguments, "advantureId"),
        resultArgument(arguments, "stageId"), resultArgument(arguments, "advantureInstanceId"),
        resultArgument(arguments, "stageInstanceId"));
}

// Besides the ids, the page gets the entry context, the contents and the chosen answers. It builds
// its answer cards from the last two when the service sends none.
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
    LumoScreenMakers::setScreenMaker("LumoAdvantureResultViewController", makeAdvantureResultByName);
    return true;
}();

} // namespace

// A call from another file's static initialiser may still read false, since the order of
// initialisation between files is not fixed.
bool LumoAdvantureResultStartup::registered()
{
    return lumoAdvantureResultPageStartup;
}
