/*
 * Asks the service for a newer version and, when the answer and the stored suppression allow it,
 * puts up an update alert in its own window. Automatic and manual checks meet in one request whose
 * answer goes to handleVersionAnswer, the place where a prompt is made. From then on the prompt
 * and its window refer to each other until exit() parts them. A button press either closes the
 * prompt or opens the download address, while the check box writes two user defaults that the next
 * automatic check reads. Those defaults hold a local-shifted time, so writing and comparing must
 * both use localShiftedNow.
 */
#include "shell/LumoCheckVersionViewController.h"

#include "api/LumoClientInfo.h"
#include "api/LumoSharedRequest.h"
#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalSettingConfig.h"
#include "storage/LumoUserDefaults.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/process/Terminator.h"
#include "platform/foundation/time/Calendar.h"
#include "platform/foundation/time/TimeZone.h"
#include "platform/kit/Application.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/net/Url.h"

namespace {

// Weak, so this record does not keep a prompt alive; once the prompt is gone, lock() gives null
// and a new one may be made.
std::weak_ptr<LumoCheckVersionViewController>& currentPrompt()
{
    static std::weak_ptr<LumoCheckVersionViewController> prompt;
    return prompt;
}

// The calendar day of a local-shifted time: read in GMT, it is the local day.
std::tuple<int, int, int> shiftedDay(foundation::Date shifted)
{
    const auto parts = foundation::Calendar(foundation::TimeZone::gmt()).components(shifted);
    return {parts.year, parts.month, parts.day};
}

// Both defaults are needed: without the flag, or with a time that is not a date, the prompt counts
// as not suppressed.
bool suppressed()
{
    if (LumoUserDefaults::objectForKey(LumoUserDefaults::kAutoShowUpdate).isEmptyValue())
        return false;
    const auto time = LumoUserDefaults::objectForKey(LumoUserDefaults::kAutoShowUpdateTime);
    if (!time.date())
        return false;
    return !LumoCheckVersionViewController::compareDate(*time.date());
}

void forgetSuppression()
{
    LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kAutoShowUpdate);
    LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kAutoShowUpdateTime);
}

// Only an https address with a host is opened to update.
bool isSafeDownloadAddress(const std::string& address)
{
    const auto url = net::Url::parse(address);
    return url && url->scheme() == "https" && !url->host().empty();
}

} // namespace

LumoCheckVersionViewController::LumoCheckVersionViewController(LumoCheckVersionInfo info) : info_(std::move(info)) {}

LumoNetworkRequest::Transfer LumoCheckVersionViewController::autoCheckVersionUpdate()
{
    auto& config = LumoConfig::sharedConfig();
    // Under a bundle identifier starting with "cn.com" the check also needs isMirel in the local
    // settings; other identifiers go straight to the first-page switch.
    if (LumoClientInfo::current().bundleIdentifier.starts_with("cn.com")) {
        const auto local = config.localConfig();
        if (!local || !local->localSettingConfig || !local->localSettingConfig->isMirel)
            return nullptr;
    }
    const auto firstPage = config.firstPageConfig();
    if (!firstPage || !firstPage->checkVersion)
        return nullptr;
    return checkVersionUpdateIsManual(false);
}

LumoNetworkRequest::Transfer LumoCheckVersionViewController::manualCheckVersionUpdate()
{
    return checkVersionUpdateIsManual(true);
}

// The callback captures just the manual flag, so no screen has to exist or stay alive while the
// request runs.
LumoNetworkRequest::Transfer LumoCheckVersionViewController::checkVersionUpdateIsManual(bool manual)
{
    // A failed check shows nothing, on demand too.
    return LumoSharedRequest::CheckVersionUpdateWithSuccess(
        [manual](const foundation::Json& answer) { handleVersionAnswer(answer, manual); },
        [](const net::Error&, bool) {});
}

void LumoCheckVersionViewController::handleVersionAnswer(const foundation::Json& answer, bool manual)
{
    LumoCheckVersionInfo info(answer);
    if (!info.hasNewVersion) {
        if (manual)
            LumoCommonMethod::alertDisappearMessage("已经是最新版本");
        return;
    }
    // The tests run from the answer to the stored state: an optional update ends an automatic
    // check here, before the defaults are read.
    if (info.updateType == LumoCheckVersionInfo::kOptional && !manual)
        return;
    if (!manual && suppressed())
        return;
    // One prompt at a time.
    if (current())
        return;

    auto prompt = std::make_shared<LumoCheckVersionViewController>(std::move(info));
    auto window = std::make_shared<kit::Window>(kit::Screen::main().bounds());
    window->setWindowLevel(kWindowLevel);
    window->setRootViewController(prompt);
    // The window and the record are set before the window is shown, so anything that showing it
    // sets off already finds window_ and current().
    prompt->window_ = window;
    currentPrompt() = prompt;
    window->makeKeyAndVisible();
}

// Days are compared, not elapsed hours: a box ticked at 23:50 is due again at 00:00, ten minutes
// later. A clock set back to an earlier day also makes it due.
bool LumoCheckVersionViewController::compareDate(foundation::Date storedTime)
{
    return shiftedDay(storedTime) != shiftedDay(LumoCommonMethod::localShiftedNow());
}

std::shared_ptr<LumoCheckVersionViewController> LumoCheckVersionViewController::current()
{
    return currentPrompt().lock();
}

void LumoCheckVersionViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    // The screen only carries the alert; what lies below stays visible.
    view()->setBackgroundColor(graphics::Color::clear());
    alert_ = kit::AlertController::alert(LumoLocalizedString::localized("发现新版本"), "\n" + info_.desc,
        LumoLocalizedString::localized("取消"), {LumoLocalizedString::localized("点击更新")});

    auto accessory = std::make_shared<kit::View>(kit::Rect{0, 0, 270, 30});
    accessory->setBackgroundColor(graphics::Color::clear());
    auto checkBox = std::make_shared<CheckBox>(kit::Rect{30, 0, 100, 20});
    checkBox->setTag(kCheckBoxTag);
    checkBox->setTitle("暂不提醒");
    // shared_from_this() needs a shared owner, which handleVersionAnswer provides with
    // make_shared; it could not be called in the constructor.
    checkBox->setDelegate(std::static_pointer_cast<LumoCheckVersionViewController>(shared_from_this()));
    accessory->addSubview(checkBox);
    // A half-transparent disc over the box's left end: radius 8 is half of 16, and 2 above plus 16
    // leaves 2 below in the box's height of 20.
    auto mark = std::make_shared<kit::View>(kit::Rect{31, 2, 16, 16});
    mark->setBackgroundColor(graphics::Color::white());
    mark->setAlpha(0.5);
    mark->layer().setCornerRadius(8);
    accessory->addSubview(mark);
    alert_->setAccessoryView(accessory);

    alert_->setDelegate(std::static_pointer_cast<LumoCheckVersionViewController>(shared_from_this()));
    alert_->show();
}

void LumoCheckVersionViewController::alertClickedButton(kit::AlertController&, long index)
{
    // Keeps the prompt alive to the end of this call, since exit() may release the last other
    // owner.
    auto self = shared_from_this();
    if (info_.updateType != LumoCheckVersionInfo::kForced) {
        if (index == 1)
            openUrl();
        // After a refused address openUrl() has already closed the prompt; this second call finds
        // no window and returns.
        exit();
        return;
    }
    // A forced update: either button updates; an address that cannot be opened has already
    // closed the prompt and the application goes on.
    if (openUrl())
        foundation::DispatchQueue::main().asyncAfter(kExitDelay, [] { foundation::Terminator::exit(0); });
}

bool LumoCheckVersionViewController::openUrl()
{
    auto& application = kit::Application::shared();
    if (isSafeDownloadAddress(info_.downloadUrl) && application.canOpenURL(info_.downloadUrl)) {
        application.openURL(info_.downloadUrl);
        // Updating overrides a box ticked in the same alert, so the next automatic check may
        // prompt again.
        forgetSuppression();
        return true;
    }
    LumoCommonMethod::alertDisappearMessage("无效的下载地址");
    exit();
    return false;
}

void LumoCheckVersionViewController::exit()
{
    auto self = shared_from_this();
    if (!window_)
        return;
    // Moving the window out first makes a repeated call return early, and the local pointer keeps
    // the window alive while it is detached and hidden.
    auto window = std::move(window_);
    window->setRootViewController(nullptr);
    window->setHidden(true);
    // The record is cleared just when it still names this prompt.
    if (currentPrompt().lock() == self)
        currentPrompt().reset();
}

void LumoCheckVersionViewController::handleAccordingIndex(long, bool selected)
{
    // Unticking takes the suppression back at once.
    if (!selected) {
        forgetSuppression();
        return;
    }
    LumoUserDefaults::setObject(foundation::Value(true), LumoUserDefaults::kAutoShowUpdate);
    LumoUserDefaults::setObject(foundation::Value(LumoCommonMethod::localShiftedNow()), LumoUserDefaults::kAutoShowUpdateTime);
}
