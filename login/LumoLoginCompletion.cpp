/*
 * Turns a login answer into the shared session. loginWithHUD passes the answer to adoptSession,
 * which either saves the new session or refuses, and then hides the overlay at once or leaves that
 * to the callback of the after-login set-up. The caller must have read the previous user id
 * beforehand, because parsing the answer fills the same shared session object.
 */
#include "login/LumoLoginCompletion.h"

#include "app/common/LumoCommonMethod.h"
#include "app/session/LoginResultInfo.h"
#include "shell/AppDelegateManager.h"

#include "platform/foundation/values/JsonReader.h"

void LumoLoginCompletion::hideHUD(const std::shared_ptr<kit::ProgressHUD>& hud)
{
    if (!hud)
        return;
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(true);
}

bool LumoLoginCompletion::adoptSession(
    const std::optional<foundation::Json>& json, const foundation::Number& previousUserId)
{
    const foundation::Json answer = json ? *json : foundation::Json();
    const foundation::JsonReader reply(answer);
    const foundation::JsonReader result = reply["result"];
    if (!json || !result.isDictionary()) {
        const std::string message = reply["msg"].stringValue();
        if (!message.empty())
            LumoCommonMethod::alertDisappearMessage(message);
        return false;
    }

    const auto session = LoginResultInfo::sharedLoginResult();
    session->parseInfoWithDictionary(result.json());
    session->save();

    // Compared after parsing, when the session holds the new id: 7 followed by 8 empties the
    // caches, 7 followed by 7 keeps them.
    if (previousUserId.hasValue() && session->userId.hasValue() && !(previousUserId == session->userId))
        AppDelegateManager::shareInstance().cleanAll();
    return true;
}

bool LumoLoginCompletion::loginWithHUD(const std::shared_ptr<kit::ProgressHUD>& hud,
    const std::optional<foundation::Json>& json, const foundation::Number& previousUserId)
{
    if (!adoptSession(json, previousUserId)) {
        hideHUD(hud);
        return false;
    }
    LumoCommonMethod::loginSuccessWithCallback([hud] { hideHUD(hud); }, true);
    return true;
}
