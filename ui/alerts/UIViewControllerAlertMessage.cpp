/*
 * Builds the alerts, tip dialogs and progress overlays that screens show, and hides the overlays
 * on request. The overlay methods all end in the three-argument hud_AlertMessage, which tags the
 * overlay, adds it to the key window and either schedules its hiding or records it in
 * waitingOverlays. hud_hide later searches the view trees for tagged overlays and uses that record
 * to choose one, so an overlay has to be shown through hud_AlertMessage to count as waiting.
 */
#include "ui/alerts/UIViewControllerAlertMessage.h"

#include "ui/alerts/UIViewAlertMessage.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/kit/Application.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The overlays that wait for hud_hide, while they exist. Main thread only.
std::vector<std::weak_ptr<kit::ProgressHUD>>& waitingOverlays()
{
    static std::vector<std::weak_ptr<kit::ProgressHUD>> overlays;
    // Entries are weak, so a record never keeps an overlay alive, and each access drops the dead
    // ones before the list is read or extended.
    std::erase_if(overlays, [](const auto& weak) { return weak.expired(); });
    return overlays;
}

bool isWaiting(const kit::ProgressHUD& hud)
{
    const auto& waiting = waitingOverlays();
    return std::any_of(waiting.begin(), waiting.end(), [&](const auto& weak) { return weak.lock().get() == &hud; });
}

// The tagged overlays still showing under the view, depth first (this view first).
void collectTagged(kit::View& view, std::vector<kit::ProgressHUD*>& found)
{
    // The tag alone does not prove the type, so the cast checks it; an overlay no longer showing
    // is skipped, and hud_hide does not spend its one hide on it.
    if (view.tag() == UIViewControllerAlertMessage::kOverlayTag)
        if (auto* hud = dynamic_cast<kit::ProgressHUD*>(&view); hud && hud->isShowing())
            found.push_back(hud);
    for (const auto& sub : view.subviews())
        collectTagged(*sub, found);
}

} // namespace

std::shared_ptr<kit::AlertController> UIViewControllerAlertMessage::alertMessage(std::string_view message)
{
    return UIViewAlertMessage::alertMessage(message);
}

std::shared_ptr<LumoCirlesDeleteView> UIViewControllerAlertMessage::tipeViewWithMes(std::string_view message)
{
    // The block is needed to construct the dialog, before any pointer to it exists, so it captures
    // an empty holder that is filled once the dialog is made and before it is shown.
    auto holder = std::make_shared<std::weak_ptr<LumoCirlesDeleteView>>();
    auto dialog = LumoCirlesDeleteView::initWithSize(kTipSize, LumoLocalizedString::localized("提示"),
        std::string(message), LumoLocalizedString::localized("知道了"), [holder] {
            // The dialog is held weakly: its own block must not keep it alive.
            if (const auto alive = holder->lock())
                alive->dismiss();
        });
    *holder = dialog;
    dialog->show();
    return dialog;
}

std::shared_ptr<LumoCirlesDeleteView> UIViewControllerAlertMessage::tipeViewWithMes(
    std::string_view message, std::function<void()> block)
{
    auto dialog = LumoCirlesDeleteView::initWithSize(kTipSize, LumoLocalizedString::localized("结果分析中..."),
        std::string(message), LumoLocalizedString::localized("知道了"), std::move(block));
    dialog->show();
    return dialog;
}

std::shared_ptr<kit::ProgressHUD> UIViewControllerAlertMessage::hud_AlertMessage(std::string_view message)
{
    return hud_AlertMessage(message, kMessageDuration);
}

std::shared_ptr<kit::ProgressHUD> UIViewControllerAlertMessage::hud_AlertMessage(
    std::string_view message, double hideAfter)
{
    return hud_AlertMessage(message, kit::ProgressHUD::Mode::Text, hideAfter);
}

std::shared_ptr<kit::ProgressHUD> UIViewControllerAlertMessage::hud_AlertMessage(
    std::optional<std::string_view> message, kit::ProgressHUD::Mode mode, double hideAfter)
{
    const auto window = kit::Application::shared().keyWindow();
    if (!window)
        return nullptr;
    auto hud = std::make_shared<kit::ProgressHUD>(*window);
    hud->setTag(kOverlayTag);
    window->addSubview(hud);
    if (message)
        hud->setDetailsLabelText(std::string(*message));
    hud->setDetailsLabelFont(graphics::Font::system(16));
    hud->setRemoveFromSuperViewOnHide(true);
    hud->setMode(mode);
    hud->show(true);
    // Only an overlay without a positive delay is recorded: 3 schedules its own hide, while 0 or
    // the -1 of hud_AlertLoading leaves it for hud_hide.
    if (hideAfter > 0)
        hud->hide(true, hideAfter);
    else
        waitingOverlays().push_back(hud);
    return hud;
}

std::shared_ptr<kit::ProgressHUD> UIViewControllerAlertMessage::hud_AlertLoading()
{
    return hud_AlertMessage(std::nullopt, kit::ProgressHUD::Mode::Indeterminate, -1);
}

void UIViewControllerAlertMessage::hud_hide()
{
    // First a spinner that waits, then any overlay that waits, in any window: the key window
    // may have changed since it came. Else the first overlay of the key window.
    std::vector<kit::ProgressHUD*> tagged;
    const auto windows = kit::Application::shared().windows();
    // Windows are walked from last to first, so with several matches the one in the later window
    // is found first.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        collectTagged(**it, tagged);
    const auto spinner = std::find_if(tagged.begin(), tagged.end(), [](kit::ProgressHUD* hud) {
        return hud->mode() == kit::ProgressHUD::Mode::Indeterminate && isWaiting(*hud);
    });
    const auto waiting = spinner != tagged.end()
        ? spinner
        : std::find_if(tagged.begin(), tagged.end(), [](kit::ProgressHUD* hud) { return isWaiting(*hud); });
    if (waiting != tagged.end()) {
        (*waiting)->hide(true);
        return;
    }
    const auto window = kit::Application::shared().keyWindow();
    if (!window)
        return;
    // No overlay found is waiting at this point, so the fallback may cut short one whose delay is
    // still running.
    tagged.clear();
    collectTagged(*window, tagged);
    if (!tagged.empty())
        tagged.front()->hide(true);
}
