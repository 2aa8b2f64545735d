/*
 * Asks the service whether an entered object offers a draw and, if so, adds a floating entry to
 * the screen that opens the lottery board. showLotteryButton sends the request and builds the
 * entry when the answer comes; entryFrame works out where it goes. The entry's tap handler carries
 * the award and the object's type and id on to the board.
 */
#include "foundations/points/LumoLotteryManager.h"

#include "api/LumoSharedRequestForLottery.h"
#include "foundations/activity/LumoActivityManagerItemInfo.h"
#include "foundations/points/LumoLotterySuspensionView.h"
#include "foundations/points/UIViewBusiness.h"

#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Screen.h"

namespace {

// The entered object's id as the board sends it again with the draw.
foundation::Number lotteryManagerObjectId(const foundation::Value& value)
{
    if (const auto* number = value.number())
        return *number;
    // Text is turned into a number here. Empty text, or a value that is neither number nor text,
    // gives nothing, and showLotteryButton then sends no request.
    if (const auto* text = value.text(); text && !text->empty())
        return foundation::Number::fromText(*text);
    return {};
}

} // namespace

kit::Rect LumoLotteryManager::entryFrame(kit::Size viewSize, const kit::Rect& keepClear)
{
    const kit::Size screen = kit::Screen::main().size();
    // On a 375 x 667 screen x is 375 - 80 - 10 = 285 and y is (667 - 64 - 49) / 2 = 277.
    const kit::Rect standard{screen.width - kEntrySide - kEntryRightMargin,
        (screen.height - kNavigationBarHeight - kTabBarHeight) / 2, kEntrySide, kEntrySide};
    if (keepClear.isEmpty() || !standard.intersects(keepClear))
        return standard;
    // Only y changes. A kept-clear part ending at 350 puts the entry at 360 to 440; if the view is
    // less than 440 high, the standard place is used even though it overlaps.
    kit::Rect below = standard;
    below.origin.y = keepClear.maxY() + kEntryClearance;
    return below.maxY() <= viewSize.height ? below : standard;
}

LumoSharedRequest::Transfer LumoLotteryManager::showLotteryButton(
    const std::shared_ptr<kit::ViewController>& controller, const std::string& enterObjType,
    const foundation::Value& enterNumber, const kit::Rect& keepClear)
{
    // Without an object there is nothing to ask about.
    if (lotteryManagerObjectId(enterNumber).isNothing() || !controller)
        return {};
    return LumoSharedRequestForLottery::GetAwardOfObjectWithEnterObjId(enterNumber, enterObjType,
        foundation::bindWeak(controller,
            [enterObjType, enterNumber, keepClear, weakController = std::weak_ptr<kit::ViewController>(controller)](
                const foundation::Json& answer) {
                const foundation::JsonReader result = foundation::JsonReader(answer)["result"];
                // No dictionary, or an empty one, means there is no draw to offer, so the screen
                // stays as it is.
                if (!result.isDictionary() || result.count() == 0)
                    return;
                const auto award = LumoActivityManagerItemInfo::subjectInfoWithDictionary(result.json());
                const auto screen = weakController.lock();
                auto entry = LumoLotterySuspensionView::initWithSize({kEntrySide, kEntrySide});
                entry->setFrame(entryFrame(screen->view()->bounds().size, keepClear));
                // The entry owns this closure, so it captures the entry weakly; a shared pointer
                // would make the entry keep itself alive. The screen is weak for the same reason,
                // as it owns the entry through its view.
                entry->callBack = [award, enterObjType, enterNumber, weakController,
                                      weakEntry = std::weak_ptr<LumoLotterySuspensionView>(entry)] {
                    UIViewBusiness::showLotteryView(award, enterObjType, weakController.lock(),
                        lotteryManagerObjectId(enterNumber), weakEntry.lock());
                };
                screen->view()->addSubview(entry);
            }),
        [](const net::Error&, bool) {});
}
