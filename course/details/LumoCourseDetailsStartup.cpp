// The course details screens that other folders open by class name: the offline course screen
// with {"courseId": the id of a stored course}, as the download centre's downloaded page sends it.
#include "course/details/LumoDownloadDetailViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"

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

const bool lumoCourseDetailsScreensRegistered = [] {
    foundation::registerClasses<LumoDownloadDetailViewController>();
    LumoScreenMakers::setScreenMaker("LumoDownloadDetailViewController", makeOfflineCourseScreen);
    return true;
}();

} // namespace
