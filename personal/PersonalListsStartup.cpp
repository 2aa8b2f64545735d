// The personal centre's lists, registered by class name: the personal centre and the registry
// (its FUN_MINE_PAGE_ codes) make them with their plain constructors.
#include "personal/ActivityAnnouceViewController.h"
#include "personal/CommentInfo.h"
#include "personal/LearnedCourseViewController.h"
#include "personal/LumoMyFavoritedModuleViewController.h"
#include "personal/LumoMyFavoritedSearchViewControllers.h"
#include "personal/LumoSystemNewsViewController.h"
#include "personal/MyCommentViewController.h"
#include "personal/MyFavoritedCirlesViewController.h"
#include "personal/MyFavoritedCoursesViewController.h"
#include "personal/MyFavoritedMySpaceViewController.h"
#include "personal/MyFriendsViewController.h"
#include "personal/StudyStatisticsViewController.h"
#include "personal/SystemNewsInfo.h"
#include "personal/SystemNotificationViewController.h"

#include "platform/foundation/values/Reflection.h"

namespace {

const bool personalListsRegistered = [] {
    foundation::registerClasses<StudyStatisticsViewController, StudyStatisticsInfo, MyFriendsViewController,
        MyFriendsInfo, LumoMyFavoritedModuleViewController, MyFavoritedCoursesViewController,
        MyFavoritedMySpaceViewController, MyFavoritedCirlesViewController, LumoMyFavoritedCourseSearchViewController,
        LumoMyFavoritedCirlesSearchViewController, LumoSearchMyFavoritedResultCourseViewController,
        LumoMyFavoritedCirlesSearchResultViewController, MyCommentViewController, CommentInfo,
        SystemNotificationViewController, ActivityAnnouceViewController, LumoSystemNewsViewController, SystemNewsInfo,
        LearnedCourseViewController, LumoLearnedCourseTimeInfo>();
    return true;
}();

} // namespace
