#pragma once

// The version check and its prompt. A check asks the service whether there is a newer version;
// when the rules allow, a prompt screen is made in a window of its own at level 1501 above
// everything else, and shows the update alert with a "暂不提醒" check box.
//
// Guarantees:
// - at most one prompt is up at a time: a check while one shows makes no second window;
// - "暂不提醒" suppresses the automatic prompt until the next local calendar day only, and
//   unticking it removes the suppression; a manual check always prompts;
// - only an https address is opened to update; any other address is refused with a toast;
// - a forced update ends the process 1 s after its address was opened.
// A failed request shows nothing. Main thread only.
#include "api/LumoNetworkRequest.h"
#include "shell/LumoCheckVersionInfo.h"
#include "ui/controls/CheckBox.h"

#include "platform/foundation/time/Date.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/overlays/AlertController.h"

#include <memory>
#include <optional>

namespace kit {
class Window;
}

class LumoCheckVersionViewController : public kit::ViewController,
                                       public kit::AlertDelegate,
                                       public CheckBoxDelegate {
public:
    static constexpr double kWindowLevel = 1501.0;
    static constexpr int kCheckBoxTag = 100;
    static constexpr double kExitDelay = 1.0;

    explicit LumoCheckVersionViewController(LumoCheckVersionInfo info);

    // Each check answers its request (null when none was sent), which may be cancelled.
    // After a sign-in and on every return to the foreground.
    static LumoNetworkRequest::Transfer autoCheckVersionUpdate();
    // From the personal centre.
    static LumoNetworkRequest::Transfer manualCheckVersionUpdate();
    static LumoNetworkRequest::Transfer checkVersionUpdateIsManual(bool manual);
    // Handles a decoded answer of the check.
    static void handleVersionAnswer(const foundation::Json& answer, bool manual);
    // Whether a prompt suppressed at the stored (local-shifted) time is due again: on any other
    // local calendar day than today.
    static bool compareDate(foundation::Date storedTime);
    // The prompt that shows now, if any.
    static std::shared_ptr<LumoCheckVersionViewController> current();

    const std::shared_ptr<kit::Window>& window() const { return window_; }
    const LumoCheckVersionInfo& checkVersionInfo() const { return info_; }
    const std::shared_ptr<kit::AlertController>& alert() const { return alert_; }

    void viewDidLoad() override;
    void alertClickedButton(kit::AlertController& alert, long index) override;
    void handleAccordingIndex(long index, bool selected) override;

    // Opens the download address when it is a valid https address; otherwise a toast and the
    // prompt closes. True when it was opened.
    bool openUrl();
    // Takes the prompt and its window down.
    void exit();

private:
    LumoCheckVersionInfo info_;
    std::shared_ptr<kit::Window> window_;
    std::shared_ptr<kit::AlertController> alert_;
};
