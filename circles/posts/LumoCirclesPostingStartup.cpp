// Start-up of circle posting, for every program that links the circles: the topic editor, the
// topic edit screen, the vote editor and the collected-course picker are made by name, with the
// properties their openers give.
#include "circles/posts/LumoCirclesPostingStartup.h"

#include "circles/posts/LumoCirclesCollectionCourseViewController.h"
#include "circles/posts/LumoCirclesPostSubjectViewController.h"
#include "circles/posts/LumoCirclesSelectedGroupViewController.h"
#include "circles/posts/LumoCirclesTopicEditViewController.h"
#include "circles/posts/LumoCirclesVoteTableViewController.h"
#include "circles/posts/LumoVoteTypeViewController.h"
#include "circles/posts/LUmoCirclesPostDraft.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/Class.h"

namespace {

// Initialising this constant calls registerScreens during static initialisation, so linking the
// object file in is enough and no start-up code has to call it.
const bool lumoCirclesPostingRegistered = LumoCirclesPostingStartup::registerScreens();

} // namespace

// It runs once from the initialiser above and again on each explicit call. The constant is named
// here but its value plays no part, which matters because the first call happens while it is still
// being initialised.
bool LumoCirclesPostingStartup::registerScreens()
{
    (void)lumoCirclesPostingRegistered;
    // Seven classes enter the registry, but only four of them get a screen maker below; the vote
    // type screen, the draft and the circle list are registered as classes alone.
    foundation::registerClasses<LumoCirclesPostSubjectViewController, LumoCirclesTopicEditViewController,
        LumoCirclesVoteTableViewController, LumoVoteTypeViewController, LumoCirclesCollectionCourseViewController,
        LUmoCirclesPostDraft, LumoCirclesSelectedGroupViewController>();
    LumoScreenMakers::setScreenMaker("LumoCirclesPostSubjectViewController",
        [](const foundation::Json& arguments) { return LumoCirclesPostSubjectViewController::initWithArguments(arguments); });
    // The edit screen derives from the topic editor and has its own static initWithArguments, so
    // the class named in the lambda decides which of the two is built.
    LumoScreenMakers::setScreenMaker("LumoCirclesTopicEditViewController",
        [](const foundation::Json& arguments) { return LumoCirclesTopicEditViewController::initWithArguments(arguments); });
    LumoScreenMakers::setScreenMaker("LumoCirclesVoteTableViewController",
        [](const foundation::Json& arguments) { return LumoCirclesVoteTableViewController::initWithArguments(arguments); });
    LumoScreenMakers::setScreenMaker("LumoCirclesCollectionCourseViewController", [](const foundation::Json& arguments) {
        return LumoCirclesCollectionCourseViewController::initWithArguments(arguments);
    });
    return true;
}
