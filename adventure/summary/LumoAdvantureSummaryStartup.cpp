/*
 * Registers three screen classes and the summary's maker during static initialisation. The maker
 * turns a JSON dictionary of arguments into a summary controller, reading each id through one
 * helper that accepts missing entries.
 */
#include "adventure/summary/LumoAdvantureSummaryStartup.h"

#include "adventure/summary/LumoAdvantureDiscussViewController.h"
#include "adventure/summary/LumoAdvantureRuleViewController.h"
#include "adventure/summary/LumoAdvantureSummaryViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/Reflection.h"

namespace {

foundation::Value lumoSummaryArgument(const foundation::Json& arguments, const char* key)
{
    // Arguments that are no dictionary, a missing key and an explicit null all give the same empty
    // value. The key is tested first because a lookup in constant JSON must not name an absent
    // one.
    if (!arguments.is_object() || !arguments.contains(key) || arguments[key].is_null())
        return {};
    return foundation::Value::fromJson(arguments[key]);
}

// {"advantureId", "stageId"} and, from the home's grid, the player's "advantureInstanceId".
std::shared_ptr<kit::ViewController> makeAdvantureSummary(const foundation::Json& arguments)
{
    auto summary = LumoAdvantureSummaryViewController::initWithAdvantureId(
        lumoSummaryArgument(arguments, "advantureId"), lumoSummaryArgument(arguments, "stageId"));
    // The instance id is no constructor argument, so it is set before the screen is handed out.
    if (summary)
        summary->advantureInstanceId = lumoSummaryArgument(arguments, "advantureInstanceId");
    return summary;
}

const bool lumoAdvantureSummaryScreensRegistered = [] {
    foundation::registerClasses<LumoAdvantureSummaryViewController, LumoAdvantureDiscussViewController,
        LumoAdvantureRuleViewController>();
    LumoScreenMakers::setScreenMaker(LumoAdvantureSummaryStartup::kSummaryClassName, makeAdvantureSummary);
    return true;
}();

} // namespace

bool LumoAdvantureSummaryStartup::registered()
{
    // A call from another file's static initialiser can come before the registration has run and
    // then reads false.
    return lumoAdvantureSummaryScreensRegistered;
}
