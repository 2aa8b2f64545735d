/*
 * Sends the login award request and, from its answer, decides whether a lottery board opens; the
 * caller gets the transfer back while the answer is still out.
 */
#include "foundations/points/UIViewControllerBusiness.h"

#include "api/LumoSharedRequestForLottery.h"
#include "foundations/activity/LumoActivityManagerItemInfo.h"
#include "foundations/points/UIViewBusiness.h"

#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/values/JsonReader.h"

LumoSharedRequest::Transfer UIViewControllerBusiness::aWardOfLoginWithEnterObjType(
    const std::string& enterObjType, const std::shared_ptr<kit::ViewController>& controller)
{
    return LumoSharedRequestForLottery::GetAwardOfLoginSuccess(
        foundation::bindWeak(controller,
            [enterObjType, weakController = std::weak_ptr<kit::ViewController>(controller)](
                const foundation::Json& answer) {
                // The award is read from the answer's "result" entry, and its activity id alone
                // decides whether there is a draw.
                const auto award = LumoActivityManagerItemInfo::subjectInfoWithDictionary(
                    foundation::JsonReader(answer)["result"].json());
                if (award->activityId.isNothing())
                    return;
                // The screen is locked only now, so the waiting request does not keep it alive.
                UIViewBusiness::showLotteryView(award, enterObjType, weakController.lock(), foundation::Number());
            }),
        [](const net::Error&, bool) {});
}
