/*
 * Assembles the lottery screen: it makes an overlay, puts a board in it, wires the board's
 * callbacks and opens the overlay. The callbacks hold the overlay, the screen and the floating
 * entry weakly, so a board that outlives them does nothing to those already gone.
 */
#include "foundations/points/UIViewBusiness.h"

#include "foundations/points/LumoLotteryHistoryViewController.h"
#include "foundations/points/LumoLotteryView.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

std::shared_ptr<LumoTransparentView> UIViewBusiness::showLotteryView(
    const std::shared_ptr<LumoActivityManagerItemInfo>& info, const std::string& enterObjType,
    const std::shared_ptr<kit::ViewController>& controller, const foundation::Number& enterNumber,
    const std::shared_ptr<kit::View>& floatingEntry)
{
    auto overlay = std::make_shared<LumoTransparentView>();
    overlay->hideCloseButton = false;

    auto board = LumoLotteryView::initWithActivityManagerInfo(info, enterObjType);
    // The anchor is the middle of the board's top edge: on a screen 375 wide that point lands at x
    // 187.5, y 50.
    UIViewFrame::setPosition(*board, {kit::Screen::main().size().width / 2, kBoardTop}, {0.5, 0});
    board->enterObjId = enterNumber;
    // The overlay holds the board and the board holds this callback, so a strong overlay pointer
    // here would close a cycle.
    board->lotteryBack = [weakOverlay = std::weak_ptr<LumoTransparentView>(overlay),
                             weakController = std::weak_ptr<kit::ViewController>(controller)] {
        if (auto shown = weakOverlay.lock())
            shown->close();
        const auto screen = weakController.lock();
        if (!screen || !screen->navigationController())
            return;
        screen->navigationController()->pushViewController(std::make_shared<LumoLotteryHistoryViewController>(), true);
    };
    if (floatingEntry) {
        board->removeLotteryView = [weakEntry = std::weak_ptr<kit::View>(floatingEntry)] {
            if (auto entry = weakEntry.lock())
                entry->removeFromSuperview();
        };
    }
    overlay->addSubview(board);
    overlay->open();
    return overlay;
}
