#pragma once

// Action sheets whose tapped button index goes to a block. Buttons are numbered as the
// platform numbers a sheet's: the destructive button first, then the others, the cancel button
// last. Indexes arrive later from the main run loop. The sheet keeps the block and nothing else
// does, so it ends with the sheet.
#include "platform/kit/View.h"
#include "platform/kit/overlays/AlertController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIActionSheetSignals {
public:
    // The sheet shows over the whole screen in a window of its own; `view` names where the
    // caller shows it and is not otherwise needed.
    static std::shared_ptr<kit::AlertController> showSheetNextBlock(std::function<void(long)> nextBlock,
        const kit::View* showInView, const std::string& title, const std::shared_ptr<kit::AlertDelegate>& delegate,
        const std::optional<std::string>& cancelButtonTitle, const std::optional<std::string>& destructiveButtonTitle,
        const std::vector<std::string>& otherButtonTitles);
};
