// The course details screens that other folders open by class name: the details screen with
// {"courseId", "lumoExamBackTypeTag"}, as course lists and push messages send it, and with
// "actType" and "activityId" as well for a course opened as an activity's item, and the offline
// course screen with {"courseId": the id of a stored course}, as the download centre's downloaded
// page sends it.
#include "foundations/details/LumoCourseDetailsViewController.h"
#include "foundations/details/LumoDownloadDetailViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"

#include <algorithm>

namespace {

// The offline screen of the stored course; nothing when the store has no such course.
std::shared_ptr<kit::ViewController> makeOfflineCourseScreen(const foundation::Json& arguments)
{
    const foundation::JsonReader reader(arguments);
    const auto courseId = foundation::Number::fromJson(reader["courseId"].json());
    if (courseId.isNothing())
        return nullptr;
    auto record = LumoDownloadedFileManager::sharedManager().downloadFileWithCourseId(courseId);
    if (!record)
        return nullptr;
    return LumoDownloadDetailViewController::initWithDownloadFileInfo(std::move(record));
}

// The details screen of the course; nothing without a course id.
std::shared_ptr<kit::ViewController> makeCourseDetailsScreen(const foundation::Json& arguments)
{
    const foundation::JsonReader reader(arguments);
    // A number, or its digit text.
    const auto courseId = reader["courseId"].number();
    if (courseId.isNothing())
        return nullptr;
    auto screen = LumoCourseDetailsViewController::initWithCourseId(courseId);
    screen->lumoExamBackTypeTag = static_cast<unsigned long>(std::max(0LL, reader["lumoExamBackTypeTag"].integerValue()));
    screen->actType = static_cast<unsigned long>(std::max(0LL, reader["actType"].integerValue()));
    if (arguments.is_object() && arguments.contains("activityId"))
        screen->activityId = foundation::Number::fromJson(arguments["activityId"]);
    return screen;
}

const bool lumoCourseDetailsScreensRegistered = [] {
    foundation::registerClasses<LumoDownloadDetailViewController>();
    foundation::registerClasses<LumoCourseDetailsViewController>();
    LumoScreenMakers::setScreenMaker("LumoCourseDetailsViewController", makeCourseDetailsScreen);
    LumoScreenMakers::setScreenMaker("LumoDownloadDetailViewController", makeOfflineCourseScreen);
    return true;
}();

} // namespace
