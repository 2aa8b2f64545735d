#pragma once

// The feedback every screen gives: system alerts (UIViewAlertMessage), the tip dialog (a 250 x
// 180 LumoCirlesDeleteView with one "知道了" button), and the progress overlay laid over the key
// window, tagged kOverlayTag: text only (hidden after a delay) or a spinner that stays until
// hud_hide. Toasts have one entry, LumoCommonMethod::alertDisappearMessage. None of them reads the
// screen that asks, so they are class operations here. Main thread only.
//
// hud_hide hides one overlay: a spinner that waits for it when there is one anywhere on screen
// (a spinner never hides itself, so it must not be passed over for a message), then any other
// overlay that waits for it, else the first tagged overlay of the key window.
#include "ui/alerts/LumoCirlesDeleteView.h"

#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class UIViewControllerAlertMessage {
public:
    static constexpr int kOverlayTag = 9999999;
    static constexpr double kMessageDuration = 3;
    static constexpr kit::Size kTipSize{250, 180};

    static std::shared_ptr<kit::AlertController> alertMessage(std::string_view message);

    // The tip dialog titled "提示" whose button closes it.
    static std::shared_ptr<LumoCirlesDeleteView> tipeViewWithMes(std::string_view message);
    // The tip dialog titled "结果分析中..." whose button runs the block, which closes it.
    static std::shared_ptr<LumoCirlesDeleteView> tipeViewWithMes(std::string_view message, std::function<void()> block);

    // A text-only overlay hidden after 3 s.
    static std::shared_ptr<kit::ProgressHUD> hud_AlertMessage(std::string_view message);
    // A text-only overlay hidden after the delay (never by itself when it is not above 0).
    static std::shared_ptr<kit::ProgressHUD> hud_AlertMessage(std::string_view message, double hideAfter);
    // An overlay of the mode with the message as its detail text (none when absent), hidden
    // after the delay when it is above 0. Null without a key window.
    static std::shared_ptr<kit::ProgressHUD> hud_AlertMessage(
        std::optional<std::string_view> message, kit::ProgressHUD::Mode mode, double hideAfter);
    // A spinner without text that stays until hud_hide.
    static std::shared_ptr<kit::ProgressHUD> hud_AlertLoading();
    // Hides one tagged overlay, animated (see the class comment); nothing when there is none.
    static void hud_hide();
};
