// The personal centre's lists, registered by class name: the personal centre and the registry
// (its FUN_MINE_PAGE_ codes) make them with their plain constructors.
#include "personal/news/ActivityAnnouceViewController.h"
#include "personal/comments/CommentInfo.h"
#include "personal/study/LearnedCourseViewController.h"
#include "personal/favourites/LumoMyFavoritedModuleViewController.h"
#include "personal/favourites/LumoMyFavoritedSearchViewControllers.h"
#include "personal/news/LumoSystemNewsViewController.h"
#include "personal/comments/MyCommentViewController.h"
#include "personal/favourites/MyFavoritedCirlesViewController.h"
#include "personal/favourites/MyFavoritedCoursesViewController.h"
#include "personal/favourites/MyFavoritedMySpaceViewController.h"
#include "personal/friends/MyFriendsViewController.h"
#include "personal/study/StudyStatisticsViewController.h"
#include "personal/news/SystemNewsInfo.h"
#include "personal/news/SystemNotificationViewController.h"

#include "platform/foundation/values/Reflection.h"

namespace {

// The lambda is called on the spot, so the registration runs once while this file's constants are
// initialised, and the bool exists to give that call a place. No order against the same step in
// other files is guaranteed, so nothing here may count on their classes being registered already.
const bool personalListsRegistered = [] {
    // The favourite course, topic and material screens are also registered in
    // personal/MyFavoritedLists.cpp, so registerClasses receives them twice.
    foundation::registerClasses<StudyStatisticsViewController, StudyStatisticsInfo, MyFriendsViewController,
        MyFriendsInfo, LumoMyFavoritedModuleViewController, MyFavoritedCoursesViewController,
        MyFavoritedMySpaceViewController, MyFavoritedCirlesViewController, LumoMyFavoritedCourseSearchViewController,
        LumoMyFavoritedCirlesSearchViewController, LumoSearchMyFavoritedResultCourseViewController,
        LumoMyFavoritedCirlesSearchResultViewController, MyCommentViewController, CommentInfo,
        SystemNotificationViewController, ActivityAnnouceViewController, LumoSystemNewsViewController, SystemNewsInfo,
        LearnedCourseViewController, LumoLearnedCourseTimeInfo>();
    // Says only that the call returned, not that each class was accepted.
    return true;
}();

} // namespace
