/*
 * Creates an action sheet with its delegate in place, shows it, and then connects the block to its
 * button signal; the sheet is returned to the caller.
 */
#include "ui/alerts/UIActionSheetSignals.h"

std::shared_ptr<kit::AlertController> UIActionSheetSignals::showSheetNextBlock(std::function<void(long)> nextBlock,
    const kit::View*, const std::string& title, const std::shared_ptr<kit::AlertDelegate>& delegate,
    const std::optional<std::string>& cancelButtonTitle, const std::optional<std::string>& destructiveButtonTitle,
    const std::vector<std::string>& otherButtonTitles)
{
    auto sheet = kit::AlertController::actionSheet(title, cancelButtonTitle, destructiveButtonTitle, otherButtonTitles);
    sheet->setDelegate(delegate);
    sheet->show();
    // Held by the sheet's signal only, so the block goes with the sheet.
    sheet->buttonClickedSignal().deliverOnMain().subscribe([block = std::move(nextBlock)](long index) {
        // Calling an empty std::function throws, so a caller without a block is allowed for here.
        if (block)
            block(index);
    });
    return sheet;
}
