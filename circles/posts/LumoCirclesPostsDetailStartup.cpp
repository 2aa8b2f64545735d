/*
 * Registers the post detail's classes and a maker that builds its screen from JSON arguments, once
 * from a static initialiser and again on each later call of registerScreens.
 */
#include "circles/posts/LumoCirclesPostsDetailStartup.h"

#include "circles/posts/LumoCirclesDiscussDetailPraiseViewController.h"
#include "circles/posts/LumoCirclesDiscussDetailViewController.h"
#include "circles/posts/LumoTopicCommentDraft.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/Class.h"

namespace {

const bool lumoPostsDetailRegistered = LumoCirclesPostsDetailStartup::registerScreens();

} // namespace

bool LumoCirclesPostsDetailStartup::registerScreens()
{
    (void)lumoPostsDetailRegistered;
    // Of these four classes only the detail screen also gets a maker; the praise screen, its info
    // and the comment draft are registered as classes alone.
    foundation::registerClasses<LumoCirclesDiscussDetailViewController, LumoCirclesDiscussDetailPraiseViewController,
        LumoTopicCommentDraft, LumoCirclesDiscussDetailPraiseInfo>();
    LumoScreenMakers::setScreenMaker("LumoCirclesDiscussDetailViewController",
        [](const foundation::Json& arguments) { return LumoCirclesDiscussDetailViewController::initWithArguments(arguments); });
    return true;
}
