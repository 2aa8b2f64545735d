/*
 * Supplies one topic list with its data: the query step hands a request-manager method to the
 * inherited page loader, and the parse step passes the answer to takeTopics with a hook that edits
 * topics on the way in.
 */
#include "circles/groups/topics/LumoCirclesNewSubjectsListViewController.h"

#include "api/LumoCirclesRequestManager.h"

#include "platform/foundation/values/Class.h"

namespace {
// The comma expression runs the class registration during static initialisation and then yields
// true.
const bool lumoCirclesNewSubjectsListViewControllerRegistered =
    (foundation::registerClasses<LumoCirclesNewSubjectsListViewController>(), true);
} // namespace

LumoCirclesNewSubjectsListViewController::LumoCirclesNewSubjectsListViewController()
{
    (void)lumoCirclesNewSubjectsListViewControllerRegistered;
}

void LumoCirclesNewSubjectsListViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    loadPage(isLoadMore, &LumoCirclesRequestManager::getCirclesNewSubjectsWithPageNumber, kFunctionCode);
}

void LumoCirclesNewSubjectsListViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    takeTopics(json, isLoadMore, [](LumoDiscussSubjectInfo& topic) {
        // A flag of 2 becomes 0, while zero and negative values stay as they are.
        if (topic.topFlag > 0)
            topic.topFlag = 0;
    });
}
