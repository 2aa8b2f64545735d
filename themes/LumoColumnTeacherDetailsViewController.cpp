/*
 * Sets up the famous teacher's detail page with a fixed set of pages: initWithTeacherId turns each
 * row of a small table into a page configuration and passes them all to the inherited constructor,
 * and viewDidLoad then adjusts the navigation bar.
 */
#include "themes/LumoColumnTeacherDetailsViewController.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/NavigationItem.h"

namespace {

const bool lumoColumnTeacherDetailsRegistered =
    (foundation::registerClasses<LumoColumnTeacherDetailsViewController>(), true);

} // namespace

std::shared_ptr<LumoColumnTeacherDetailsViewController> LumoColumnTeacherDetailsViewController::initWithTeacherId(
    foundation::Number teacherId)
{
    // Every page gets the same parameters. They are built before teacherId is moved into the
    // controller below.
    const foundation::Json params = {{"teacherId", teacherId.toJson()}, {"isColumnTeacher", true}};
    foundation::Json configs = foundation::Json::array();
    static constexpr struct {
        const char* name;
        const char* className;
    } kColumnTeacherPages[] = {{"简介", "LumoFamousTeacherIntroViewController"},
        {"课程", "LumoFamousTeacherCourseViewController"}, {"专栏", "LumoFamousTeacherColumnViewController"},
        {"留言", "LumoFamousTeacherMessageVC"}};
    for (const auto& page : kColumnTeacherPages)
        configs.push_back(pageConfig(page.className, LumoLocalizedString::localized(page.name), params));
    return std::make_shared<LumoColumnTeacherDetailsViewController>(std::move(teacherId), std::move(configs));
}

void LumoColumnTeacherDetailsViewController::viewDidLoad()
{
    // The base goes first, so the title and the empty button list replace whatever it has set.
    LumoFamousTeacherDetailsViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized("版主详情"));
    navigationItem().setRightBarButtonItems({});
}
