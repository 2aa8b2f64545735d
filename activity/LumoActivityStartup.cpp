/*
 * Connects the activity screens to the rest of the program while static objects are initialised.
 * One constant registers the classes and then calls install, which hands over a maker and three
 * callbacks; other modules reach these screens through those hooks or by class name, without
 * including their headers.
 */
#include "activity/LumoActivityStartup.h"

#include "activity/InformationViewController.h"
#include "activity/LumoActivityDetailViewController.h"
#include "activity/LumoActivityModelViewController.h"
#include "activity/LumoActivityOpeners.h"
#include "activity/LumoAdvertDetailsViewController.h"
#include "activity/LumoAdvertViewController.h"
#include "foundations/activity/LumoCourseActivityOpener.h"

#include "app/common/LumoScreenMakers.h"
#include "app/common/LumoShellHooks.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Reflection.h"

namespace {

// {"activityId"}, optionally {"headViewInfo": an activity dictionary, "lumoExamBackTypeTag"}.
std::shared_ptr<kit::ViewController> makeActivityDetail(const foundation::Json& arguments)
{
    const foundation::JsonReader reader(arguments);
    const auto activityId = reader["activityId"].number();
    if (activityId.isNothing())
        return nullptr;
    auto page = LumoActivityDetailViewController::initWithActivityId(activityId);
    // Anything but an object is ignored, so a missing or mistyped value leaves the page's
    // headViewInfo as the page itself set it.
    if (arguments.is_object() && arguments.contains("headViewInfo") && arguments["headViewInfo"].is_object())
        page->headViewInfo = LumoActivityManagerItemInfo::subjectInfoWithDictionary(arguments["headViewInfo"]);
    // Held at 0 before the cast: a tag of -1 would otherwise wrap to the largest unsigned long
    // instead of meaning no tag.
    page->lumoExamBackTypeTag = static_cast<unsigned long>(std::max(0LL, reader["lumoExamBackTypeTag"].integerValue()));
    return page;
}

// Initialising this constant is what performs the registration; its value only gives registered()
// something to read.
const bool lumoActivityScreensRegistered = [] {
    foundation::registerClasses<LumoActivityManageViewController, LumoActivityViewController,
        LumoActivityModelViewController, LumoAllActivityViewController, LumoMyJoinActivityViewController,
        LumoActivityDetailViewController, LumoAdvertViewController, LumoAdvertDetailsViewController,
        InformationViewController, infoDetailViewController>();
    LumoActivityStartup::install();
    return true;
}();

} // namespace

// Each call sets the same four hooks again, so it can be repeated freely.
void LumoActivityStartup::install()
{
    LumoScreenMakers::setScreenMaker(kDetailClassName, makeActivityDetail);
    LumoCourseActivityOpener::setOpener([](const std::shared_ptr<kit::ViewController>& from,
                                            const std::shared_ptr<LumoActivityManagerInfo>& activities,
                                            const std::shared_ptr<LumoActivityManagerItemInfo>& activity,
                                            const foundation::Number& courseId) {
        // The returned transfer is dropped: whoever calls through the hook gets no handle for
        // cancelling.
        LumoActivityOpeners::clickCourseDetailsActManagerInfo(from, activities, activity, courseId);
    });
    LumoCourseActivityOpener::setBannerOpener(
        [](const std::shared_ptr<kit::ViewController>& from, const std::shared_ptr<LumoActivityInfo>& banner) {
            LumoActivityOpeners::clickBannerLumoActivityInfo(from, banner);
        });
    LumoShellHooks::setAdvertGate(
        [](std::function<void()> complete) { LumoAdvertViewController::autoShowAdvertWithComplete(std::move(complete)); });
}

bool LumoActivityStartup::registered()
{
    // Calling this also makes a linker take this object file from a static library, and with it
    // the initialiser above.
    return lumoActivityScreensRegistered;
}
