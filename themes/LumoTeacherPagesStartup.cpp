// The famous teachers' detail pages that other folders open by class name: a teacher's page with
// {"teacherInfo": the teacher's dictionary} and the column moderator's page with {"teacherId"}.
#include "themes/LumoColumnTeacherDetailsViewController.h"
#include "themes/LumoFamousTeacherDetailsViewController.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/JsonReader.h"

namespace {

// Nothing without a teacher dictionary.
std::shared_ptr<kit::ViewController> makeFamousTeacherDetailsScreen(const foundation::Json& arguments)
{
    if (!arguments.is_object() || !arguments.contains("teacherInfo") || !arguments["teacherInfo"].is_object())
        return nullptr;
    return LumoFamousTeacherDetailsViewController::initWithTeacherInfo(
        LumoFamousTeacherInfo::initWithDictionary(arguments["teacherInfo"]));
}

// Nothing without a teacher id.
std::shared_ptr<kit::ViewController> makeColumnTeacherDetailsScreen(const foundation::Json& arguments)
{
    const auto teacherId = foundation::JsonReader(arguments)["teacherId"].number();
    if (teacherId.isNothing())
        return nullptr;
    return LumoColumnTeacherDetailsViewController::initWithTeacherId(teacherId);
}

const bool lumoTeacherPagesRegistered = [] {
    LumoScreenMakers::setScreenMaker("LumoFamousTeacherDetailsViewController", makeFamousTeacherDetailsScreen);
    LumoScreenMakers::setScreenMaker("LumoColumnTeacherDetailsViewController", makeColumnTeacherDetailsScreen);
    return true;
}();

} // namespace
