/*
 * Shows the courses found for one typed text, leaving paging and the list itself to the base
 * class. The text is set by the factory before the view loads, as both the title and the queries
 * read it.
 */
#include "foundations/course/search/LumoSearchCourseViewController.h"

#include "foundations/course/search/LumoSearchViewController.h"

#include "api/LumoSharedRequestForSearch.h"

#include "platform/foundation/values/Class.h"

namespace {

const bool lumoSearchCourseViewControllerRegistered =
    (foundation::registerClasses<LumoSearchCourseViewController>(), true);

} // namespace

std::shared_ptr<LumoSearchCourseViewController> LumoSearchCourseViewController::initWithSearchText(
    const foundation::Text& searchText)
{
    auto screen = std::make_shared<LumoSearchCourseViewController>();
    screen->searchText = searchText;
    return screen;
}

void LumoSearchCourseViewController::viewDidLoad()
{
    (void)lumoSearchCourseViewControllerRegistered;
    LumoBaseCourseViewController::viewDidLoad();
    setTitle(searchText.str());
}

void LumoSearchCourseViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // No text counts as a successful, empty first page, so the load still finishes without a
    // request.
    if (searchText.isNothing()) {
        successResultWithJson(foundation::Json::object(), false);
        return;
    }
    // The text is copied into the callback, so a later change of searchText does not affect it.
    queryPage(isLoadMore, [text = searchText](std::int64_t page, PageSuccess success, PageFailure failure) {
        LumoSharedRequestForSearch::SearchCourseListWithSearchText(text, page, std::move(success), std::move(failure));
    });
}

void LumoSearchCourseViewController::clickBarButtonItem(kit::Button&, unsigned long)
{
    // Lists that were never set are handed on as empty ones.
    if (courseCellType == 1)
        LumoSearchViewController::confirmChoice(
            *this, coursesType, infos ? *infos : CourseList{}, infosRemove ? *infosRemove : CourseList{});
}
