/*
 * Makes the details screen for a course id and pushes it, looking for the navigation controller
 * first so that no screen is built when there is nowhere to push it.
 */
#include "foundations/course/lists/LumoCourseDetailsOpener.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/kit/NavigationController.h"

void LumoCourseDetailsOpener::pushDetailsOfCourse(kit::ViewController& from, const foundation::Number& courseId)
{
    auto* navigation = from.navigationController();
    if (!navigation)
        return;
    auto details = LumoScreenMakers::makeScreen(
        "LumoCourseDetailsViewController", {{"courseId", courseId.toJson()}, {"lumoExamBackTypeTag", kBackType}});
    if (!details)
        return;
    details->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(details, true);
}
