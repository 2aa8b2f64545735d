/*
 * Registers the personal centre's screens, the help centre's maker and the draft clean-up while
 * static objects are initialised, so no explicit call is needed once this code is linked in. The
 * other methods are the separate steps, which can also be called later.
 */
#include "personal/centre/LumoPersonalCentreStartup.h"

#include "personal/centre/ClassifyAbilityViewController.h"
#include "personal/help/FeedbackImageViewController.h"
#include "personal/help/FeedbackViewController.h"
#include "personal/help/HelpCenterViewController.h"
#include "personal/help/LumoHelpCenterViewController.h"
#include "personal/centre/PersonalCenterViewController.h"
#include "personal/centre/PersonalInformationViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "app/common/LumoShellHooks.h"
#include "shell/AppDelegateManager.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Reflection.h"

namespace {

// The lambda runs once, during static initialisation, so the registries it calls must already be
// usable at that point.
const bool lumoPersonalCentreRegistered = [] {
    foundation::registerClasses<PersonalCenterViewController, PersonalInformationViewController,
        ClassifyAbilityViewController, FeedbackViewController, FeedbackImageViewController, HelpCenterViewController,
        LumoHelpCenterViewController>();
    LumoPersonalCentreStartup::registerScreenMakers();
    // Drafts last no longer than the signed-in period that wrote them.
    LumoShellHooks::addSessionEndHook(&LumoPersonalCentreStartup::emptyDrafts);
    return true;
}();

} // namespace

void LumoPersonalCentreStartup::registerScreenMakers()
{
    // Serves callers that go through LumoScreenMakers; the personal centre's own help row builds
    // its page directly in screenForRow.
    LumoScreenMakers::setScreenMaker(kHelpCenterClassName, [](const foundation::Json& arguments) {
        const foundation::JsonReader reader(arguments);
        auto page = LumoHelpCenterViewController::initWithUrlString(reader["urlString"].stringValue());
        // A title that is missing or not text leaves the page's own title alone.
        if (const auto title = reader["title"]; title.isText())
            page->setTitle(title.stringValue());
        return std::shared_ptr<kit::ViewController>(page);
    });
}

void LumoPersonalCentreStartup::emptyDrafts()
{
    auto& manager = AppDelegateManager::shareInstance();
    manager.cleanCommentsList();
    manager.cleanReplyList();
}

bool LumoPersonalCentreStartup::registered()
{
    // A call from another file's static initialiser may come before the constant is set, and then
    // gets false.
    return lumoPersonalCentreRegistered;
}
