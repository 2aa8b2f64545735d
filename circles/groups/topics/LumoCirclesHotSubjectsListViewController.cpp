/*
 * Loads the hottest topics a page at a time and limits how many keep their pinned mark. The
 * running count lives in the object, so it carries over from page to page and goes back to zero
 * when a first page is parsed.
 */
#include "circles/groups/topics/LumoCirclesHotSubjectsListViewController.h"

#include "api/LumoCirclesRequestManager.h"

#include "platform/foundation/values/Class.h"

namespace {
const bool lumoCirclesHotSubjectsListViewControllerRegistered =
    (foundation::registerClasses<LumoCirclesHotSubjectsListViewController>(), true);
} // namespace

LumoCirclesHotSubjectsListViewController::LumoCirclesHotSubjectsListViewController()
{
    (void)lumoCirclesHotSubjectsListViewControllerRegistered;
}

void LumoCirclesHotSubjectsListViewController::viewDidLoad()
{
    LumoCirclesBaseSubjectViewController::viewDidLoad();
    setIsTopFalgCount(0);
}

void LumoCirclesHotSubjectsListViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    loadPage(isLoadMore, &LumoCirclesRequestManager::getCirclesHotSubjectsWithPageNumber, kFunctionCode);
}

void LumoCirclesHotSubjectsListViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    if (!isLoadMore)
        setIsTopFalgCount(0);
    // With 7 pinned topics on page 1 and 5 on page 2, the first 3 of page 2 bring the count to 10
    // and the last 2 get topFlag 0.
    takeTopics(json, isLoadMore, [this](LumoDiscussSubjectInfo& topic) {
        if (topic.topFlag < 1 || isTopFalgCount_ >= kPinnedLimit)
            topic.topFlag = 0;
        else
            ++isTopFalgCount_;
    });
}
