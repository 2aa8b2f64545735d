#pragma once

// System alerts whose tapped button index goes to a block or a signal. Buttons are numbered as
// the platform numbers them: the cancel button 0 when there is one, the others from there in
// order. Indexes arrive later from the main run loop, never during the tap.
//
// Lifetimes: the alert keeps the block (or the signal's subscriptions) and nothing else does,
// so they end with the alert: once it has been closed and its owner lets it go, the block and
// what it holds are released, and a subscriber still waiting for an index is completed.
#include "platform/foundation/loop/Signal.h"
#include "platform/kit/overlays/AlertController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIAlertViewManager {
public:
    // Shows the alert; every tap calls the block with the button's index.
    static std::shared_ptr<kit::AlertController> showAlertNextBlock(std::function<void(long)> nextBlock,
        const std::string& title, const std::string& message, const std::shared_ptr<kit::AlertDelegate>& delegate,
        const std::optional<std::string>& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles);
    // Shows the alert at once; each subscription gets the next tapped index and completes
    // (completes at once when the alert is already closed or gone).
    static foundation::Signal<long> signal_showAlertViewWithTitle(const std::string& title, const std::string& message,
        const std::shared_ptr<kit::AlertDelegate>& delegate, const std::optional<std::string>& cancelButtonTitle,
        const std::vector<std::string>& otherButtonTitles);

    // The tapped indexes of a shown alert or sheet: each subscription gets the next index (from
    // the main run loop) and completes, also when the alert goes without a tap.
    static foundation::Signal<long> nextIndexSignal(const std::shared_ptr<kit::AlertController>& alert);
};
