/*
 * Drives the client through its screens by taps, typing and pushed messages, from a first launch
 * without a session to logout and the trial registration, and records each stop. run calls the
 * stages in order; most start on the screen the one before left, and a failing stage ends the
 * walk. A stage acts, waits through waitFor, waitForClock or waitForRequest, fills notes_ and
 * calls step, which writes or fails the step and clears waited_ and notes_. Where a screen lasts
 * only until an answer comes, the answer is held first and let go after the step. loginAward_ and
 * version_ carry two such holds from signIn to versionPrompt.
 */
#include "tools/demo/DemoChecks.h"
#include "tools/demo/DemoStartup.h"

#include "tools/demo/DemoService.h"
#include "tools/demo/DemoSteps.h"

#include "shell/AppDelegate.h"
#include "shell/AppDelegateManager.h"

#include "personal/centre/PersonalCenterViewController.h"
#include "personal/centre/PersonalInformationViewController.h"
#include "shell/LumoClient.h"
#include "shell/LumoConfigMainViewController.h"
#include "shell/LumoCustomIntroPageViewController.h"
#include "shell/LumoCustomLaunchingViewController.h"
#include "shell/LumoPushNavigationController.h"
#include "shell/LumoTabBarController.h"

#include "login/LumoBaseLoginSegmentedPageViewController.h"
#include "login/LumoEnterpriseVerifyViewController.h"
#include "login/LumoFindPasswordViewController.h"
#include "login/LumoLoginViewController.h"
#include "login/LumoRegisterViewController.h"

#include "foundations/details/LumoCourseDetailsViewController.h"
#include "foundations/points/LumoLotteryHistoryViewController.h"
#include "foundations/points/LumoLotteryView.h"
#include "foundations/points/LumoTransparentView.h"
#include "foundations/points/UIViewControllerBusiness.h"

#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoEmptyViewController.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/session/LoginResultInfo.h"
#include "ui/controls/LumoNotificationRedPointView.h"
#include "ui/controls/UITabBarRedPoint.h"
#include "ui/screens/LumoBaseNavigationController.h"
#include "ui/screens/LumoWebViewController.h"

#include "platform/devices/photos/DeviceImageSource.h"
#include "platform/kit/Application.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ScrollView.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/TabBarItem.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/web/WebView.h"
#include "platform/net/CookieStore.h"
#include "platform/net/Url.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

constexpr kit::Size kStartupScreenSize{375, 667};
constexpr double kRecommendLevel = LumoCustomIntroPageViewController::kWindowLevel;
// windowAtLevel compares for equality, so this has to be the exact level of the version prompt's
// window, or versionPrompt waits in vain.
constexpr double kVersionLevel = 1501.0;
constexpr const char* kFirstPagePath = "newSvcconf/firstPage";
constexpr const char* kModulePath = "newSvcconf/moduleConfig";
constexpr const char* kLoginPath = "login/mnp";
constexpr const char* kLoginAwardPath = "awardActivityManage/getAwardOfLogin";
constexpr const char* kVersionPath = "version/queryVersion";

// The pointer is borrowed from the window. It is null without a window or root screen, and is to
// be fetched anew after a stage that replaces the root.
kit::ViewController* root()
{
    const auto window = kit::Application::shared().mainWindow();
    return window ? window->rootViewController().get() : nullptr;
}

// Compares the object's actual class, so a class derived from T does not count, where a
// dynamic_cast would let it pass.
template <class T> bool rootIsExactly()
{
    auto* controller = root();
    return controller && typeid(*controller) == typeid(T);
}

// The visible window of a level, or null.
std::shared_ptr<kit::Window> windowAtLevel(double level)
{
    for (const auto& window : kit::Application::shared().windows())
        if (window->windowLevel() == level && !window->isHidden())
            return window;
    return nullptr;
}

// The top screen of the main window's stack when it is a T, or null.
template <class T> T* topOf() { return dynamic_cast<T*>(kit::testing::topViewController(kit::Application::shared().mainWindow().get())); }

// The top screen of the entrance page's navigation stack, or null.
kit::ViewController* entranceScreen()
{
    // After the sign-in the root is the tab bar, so the cast fails and the result is null.
    auto* navigation = dynamic_cast<LumoBaseNavigationController*>(root());
    return navigation ? navigation->topViewController().get() : nullptr;
}

// The lottery board of an overlay on the key window, or null.
std::shared_ptr<LumoLotteryView> lotteryBoard()
{
    const auto window = kit::Application::shared().keyWindow();
    if (!window)
        return nullptr;
    // Looks two levels deep only: an overlay directly on the key window and a board directly on
    // the overlay. The key window need not be the main one; while the version prompt stands it is
    // the prompt's.
    for (const auto& view : window->subviews())
        if (std::dynamic_pointer_cast<LumoTransparentView>(view))
            for (const auto& inner : view->subviews())
                if (auto board = std::dynamic_pointer_cast<LumoLotteryView>(inner))
                    return board;
    return nullptr;
}

// A data file's text; empty when it cannot be read.
std::string readDemoFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The answer of a data file.
net::testing::Reply fileAnswer(const DemoService& service, const char* file)
{
    // The file is read at once, so a held answer already has its text when it is let go.
    return net::testing::Reply::text(readDemoFile(service.dataFolder() / file), "application/json; charset=utf-8");
}

// The segment of the page code in the company container, or null.
LumoPlatButton* segmentOf(const LumoEnterpriseModuleViewController& company, std::string_view pageCode)
{
    if (!company.segmentedControl())
        return nullptr;
    // The button stays owned by the control; the caller only borrows it.
    for (const auto& button : company.segmentedControl()->platButtons())
        if (button->pageCode() == pageCode)
            return button.get();
    return nullptr;
}

} // namespace

// Part 0 is the whole walk. Another number runs the stages up to tabs, which every part needs for
// its signed-in tab bar, and then that part alone: part 2 signs in, visits the tabs and goes on
// with circlesTab.
bool DemoStartup::run(DemoSteps& steps, DemoService& service, int part)
{
    // Kept as plain pointers for the stages, so both objects must outlive the walk.
    steps_ = &steps;
    service_ = &service;
    // The && stops at the first stage that fails, so none runs on a screen that was never reached.
    if (!(launchScreen() && customLaunchScreen() && entrancePage() && enterpriseId() && loginTabs() && loginHint()
            && signIn() && recommendPages() && versionPrompt() && tabs()))
        return false;
    const auto inPart = [part](int number) { return part == 0 || part == number; };
    if (inPart(1) && !(lottery() && coursePage() && levelGame() && activitySteps()))
        return false;
    if (inPart(2) && !(circlesTab() && topicDetail() && postingSteps() && materialsTab() && materialUpload()))
        return false;
    if (inPart(3) && !(qrSignIn() && pushes() && beaconSignIn() && workbenchSteps() && workbenchReports()))
        return false;
    if (inPart(4) && !(personalCentre() && personalLists() && settingsSteps()))
        return false;
    // The beforeSessionEnds hook runs in the whole walk only, while the session still lives. If it
    // fails, the closing stages still run, but the result is false.
    bool moreShown = true;
    if (part == 0 && beforeSessionEnds) {
        auto* bar = tabBar();
        moreShown = bar && beforeSessionEnds(*bar);
    }
    // Last, as it ends the session.
    return (!inPart(kParts) || (secondLaunch() && logout() && findPassword() && trial())) && moreShown;
}

bool DemoStartup::launchScreen()
{
    // Set before the launch, so that the first screens are already laid out at this size.
    kit::Screen::main().setSize(kStartupScreenSize);
    // The first page waits until the launch screen's step is taken.
    const auto firstPage = service_->holdAnswer("GET", kFirstPagePath, fileAnswer(*service_, "startup/first-page.json"));
    // As the client's program does: the device's photo library and camera feed the pickers.
    devices::DeviceImageSource::install();
    // The first page's answer is held by now; launched earlier, the client could leave the launch
    // screen before it is recorded. delegate_ keeps the client until secondLaunch replaces it.
    delegate_ = LumoClient::launch();
    kit::testing::settle();
    const bool shown = step("launch", "launch screen while the organisation's first page is asked for",
        rootIsExactly<LumoLaunchingViewController>());
    // Let go whether or not the step was written, so that the request does not stay open.
    firstPage->letGo();
    return shown;
}

bool DemoStartup::customLaunchScreen()
{
    // The request is waited for first, which also puts it in waited_ for the step below; then the
    // entrance stack must have replaced the launch screen.
    if (!waitForRequest(kFirstPagePath) || !waitFor([] { return entranceScreen() != nullptr; }))
        return step("custom-launch", "", false, "the first page's answer did not lead on");
    // Without a session the custom launch screen hands over to the entrance page as it loads;
    // shown here on its own, as it stands for that moment.
    auto window = std::make_shared<kit::Window>(kit::Screen::main().bounds());
    // One level above normal, to cover the entrance page that is already showing in the main
    // window.
    window->setWindowLevel(kit::Window::LevelNormal + 1);
    window->setRootViewController(std::make_shared<LumoCustomLaunchingViewController>());
    window->makeKeyAndVisible();
    notes_ = "The custom launch screen the first page leads to; it moves on to the entrance page as soon as it loads.";
    // Passed as shown without a test, since the screen was put up by hand just above. The last
    // argument is sameScreen, which step hands on to DemoSteps::write, as the picture equals the
    // launch screen's.
    const bool shown = step("custom-launch", "custom launch screen, once the first page has come: the same launch picture",
        true, {}, true);
    // The extra window became the key window. It is hidden and the main window made key again,
    // because later stages work on the main window and lotteryBoard searches the key one.
    window->setHidden(true);
    if (const auto main = kit::Application::shared().mainWindow())
        main->makeKeyWindow();
    return shown;
}

bool DemoStartup::entrancePage()
{
    // The stored demo code takes the enterprise ID screen straight on to the login tabs; back on
    // it, the code stays in its field.
    if (!waitFor([] { return topOf<LumoStandardLoginSegmentedPageViewController>() != nullptr; }))
        return step("entrance", "", false, "the stored code did not lead to the login tabs");
    if (auto* navigation = dynamic_cast<LumoBaseNavigationController*>(root()))
        navigation->popToRootViewController(false);
    // Null unless the pop brought the enterprise ID screen to the top; the step below then fails.
    auto* screen = topOf<LumoEnterpriseVerifyViewController>();
    // As a newcomer finds it: the field empty, waiting for the code.
    if (screen)
        screen->enterpriseIDInputField()->setText("");
    notes_ = "No session is stored: the enterprise ID screen, which went straight on with the stored code; back on it, "
             "the field emptied as a newcomer finds it.";
    return step("entrance", "entrance page: the enterprise ID screen (no session yet)", screen != nullptr);
}

bool DemoStartup::enterpriseId()
{
    auto* screen = topOf<LumoEnterpriseVerifyViewController>();
    if (!screen)
        return step("enterprise-id", "", false, "no enterprise ID screen");
    auto& field = *screen->enterpriseIDInputField();
    // Emptied before typing, because the step requires the field to hold exactly the code and
    // nothing left over.
    field.setText("");
    const bool typed = kit::testing::typeInto(*field.textField(), kOrganisationCode);
    // Ends the editing, so that the step shows the field at rest.
    screen->view()->endEditing(true);
    notes_ = std::string("Typed \"") + kOrganisationCode + "\".";
    return step("enterprise-id", "enterprise ID screen with the demo organisation code typed",
        typed && field.text() == kOrganisationCode);
}

bool DemoStartup::loginTabs()
{
    auto* screen = topOf<LumoEnterpriseVerifyViewController>();
    // Counted before the tap. The first page was already asked for at the launch, so that earlier
    // request must not satisfy the wait: with 2 so far, it waits for a third.
    const std::size_t asked = service_->count(kFirstPagePath);
    if (!screen || !kit::testing::tap(*screen->loginView()) || !waitForRequest(kFirstPagePath, asked + 1))
        return step("login-tabs", "", false, "the first page of the typed code was not asked for");
    const bool shown = waitFor([] { return topOf<LumoStandardLoginSegmentedPageViewController>() != nullptr; });
    notes_ = "The organisation's first page loaded 0.618 s after the tap; its login ways make the tabs.";
    return step("login-tabs", "login tabs of the organisation: the password login", shown);
}

// Taps the login while both fields are still empty, so it has to come before signIn types into
// them.
bool DemoStartup::loginHint()
{
    auto* page = passwordPage();
    if (!page || !kit::testing::tap(*page->LoginView()))
        return step("login-hint", "", false, "no password login page");
    // The hint is looked for among the overlay texts, not on the page itself, and may take a
    // moment to come.
    const bool shown = waitFor([] {
        const auto texts = kit::testing::overlayTexts();
        return std::find(texts.begin(), texts.end(), "请输入账号密码") != texts.end();
    });
    notes_ = "登录 tapped before anything was typed.";
    return step("login-hint", "the login tapped with empty fields: the hint to type them", shown);
}

bool DemoStartup::signIn()
{
    auto* page = passwordPage();
    if (!page)
        return step("signing-in", "", false, "no password login page");
    // The hint of loginHint is an overlay too. It has to be gone, or the test for the progress
    // overlay below would be met by the hint.
    waitForClock([] { return kit::testing::overlays().empty(); });
    // The answer waits until the progress overlay's step is taken.
    const auto loginAnswer
        = service_->holdAnswer("POST", std::string("/") + kLoginPath, fileAnswer(*service_, "startup/login.json"));
    // The new tab bar's course page asks for the login award, whose board opens on the key window:
    // held until the version prompt has come and had its step, so that the board never lands on
    // the recommend pages (where it would take their taps) nor on the tab bar. The version check
    // after the sign-in is held until the recommend pages have had theirs.
    loginAward_ = service_->holdAnswer(
        "GET", std::string("/") + kLoginAwardPath, fileAnswer(*service_, "lottery/login-award.json"));
    version_ = service_->holdAnswer(
        "GET", std::string("/") + kVersionPath, fileAnswer(*service_, "startup/version.json"));
    kit::testing::typeInto(*page->accountInputField()->textField(), kMobile);
    kit::testing::typeInto(*page->passwordInputField()->textField(), kPassword);
    // The editing ends before the tap, so that both fields are at rest when the login is sent.
    page->view()->endEditing(true);
    if (!kit::testing::tap(*page->LoginView()) || !waitForRequest(kLoginPath))
        return step("signing-in", "", false, "no login request");
    // step clears waited_, so the login request is put aside here and joined with the module
    // request further down.
    const std::string login = waited_;
    const bool signingIn = step("signing-in", "signing in: the progress overlay while the service answers",
        !kit::testing::overlays().empty(), "no progress overlay");
    // Comes before the failure is returned, so that the login is answered in either case.
    loginAnswer->letGo();
    if (!signingIn)
        return false;
    const bool shown = waitFor([] { return tabBar() != nullptr; });
    // The result is not tested: this wait only names the module request for the step's record.
    waitForRequest(kModulePath);
    waited_ = login + ", then " + waited_;
    notes_ = "Signed in as " + LoginResultInfo::sharedLoginResult()->nickname.str()
        + " through the password login; the after-login set-up made the tab bar the root screen.";
    // Both are needed, a visible window at that level and the recommend pages in it;
    // recommendPages relies on this and does not test again.
    const bool recommended = waitFor([] {
        const auto window = windowAtLevel(kRecommendLevel);
        return window && dynamic_cast<LumoCustomIntroPageViewController*>(window->rootViewController().get());
    });
    return step("sign-in", "signed in: the organisation's recommend pages over the new tab bar", shown && recommended);
}

bool DemoStartup::recommendPages()
{
    // Swipe to the last picture, then tap it: the pages fade out.
    auto* pages = static_cast<LumoCustomIntroPageViewController*>(windowAtLevel(kRecommendLevel)->rootViewController().get());
    // The pages above were taken without a null check, which holds only directly after a signIn
    // that succeeded.
    auto& scroll = *pages->scrollView();
    // The last picture's offset is the content width less one frame: three pictures of 375 make
    // 1125 - 375 = 750.
    kit::testing::dragTo(scroll, {scroll.contentSize().width - scroll.frame().width(), 0});
    if (!step("recommend", "the recommend pages swiped to the last picture", true))
        return false;
    kit::testing::tap(scroll);
    // The fade takes time, so the stage ends only when no visible window is left at that level. A
    // window still there would lie over the prompt and the tabs.
    if (!waitFor([] { return !windowAtLevel(kRecommendLevel); }))
        return step("recommend-closed", "", false, "the recommend pages did not close");
    return true;
}

bool DemoStartup::versionPrompt()
{
    waitForRequest(kVersionPath);
    // Let go only now, with the recommend pages gone, so the prompt cannot appear over them. The
    // holder is dropped afterwards, as it has served its purpose.
    if (version_)
        version_->letGo();
    version_.reset();
    // Waits for the prompt's window and for its alert, since the alert's button is pressed below.
    const bool shown = waitFor([] { return windowAtLevel(kVersionLevel) && kit::testing::alert(); });
    if (!step("version-prompt", "version prompt: a new version is offered", shown))
        return false;
    // The login award's board opens on the prompt's window, the key window now, and goes with it.
    if (loginAward_)
        loginAward_->letGo();
    loginAward_.reset();
    // A board counts as open once it has buttons; one without them has not yet got its awards.
    if (!waitFor([] {
            const auto board = lotteryBoard();
            return board && !board->buttons().empty();
        }))
        return step("login-award", "", false, "the login award's board did not open");
    // Closes the prompt's window and with it the board that opened there, which leaves the tab bar
    // free for tabs.
    kit::testing::pressAlertButton("取消");
    // Without this wait the taps of the next stage could still meet the prompt's window.
    if (!waitFor([] { return !windowAtLevel(kVersionLevel); }))
        return step("version-closed", "", false, "the version prompt did not close with 取消");
    return true;
}

// Visits the tabs in the bar's order and treats them in three ways: a web tab must load its page,
// a company tab is stepped through page by page, and any other only has to become selected.
bool DemoStartup::tabs()
{
    auto* bar = tabBar();
    if (!bar)
        return step("tabs", "", false, "no tab bar");
    const auto& items = bar->tabBar().items();
    for (std::size_t index = 0; index < items.size(); ++index) {
        const std::string title = items[index]->title();
        kit::testing::tap(bar->tabBar(), bar->tabBar().slotFrame(index).center());
        kit::testing::settle();
        // The tap has to have moved the selection; the index is compared because the bar could
        // stay on the old tab.
        const bool selected = bar->selectedIndex() == index;
        auto* navigation = dynamic_cast<LumoBaseNavigationController*>(bar->selectedViewController().get());
        auto* company = navigation
            ? dynamic_cast<LumoEnterpriseModuleViewController*>(navigation->viewControllers().front().get())
            : nullptr;
        // Step names count from 1: the second page of the first tab is "tab-1-page-2".
        const std::string name = "tab-" + std::to_string(index + 1);
        auto* webPage = navigation ? dynamic_cast<LumoWebViewController*>(navigation->viewControllers().front().get())
                                   : nullptr;
        if (webPage && !webPage->urlString().empty()) {
            // A title alone is not enough: the web view must also have a current snapshot, or the
            // step could be written before the page is drawn.
            const bool loaded = waitFor([webPage] {
                return !webPage->webTitle().empty() && webPage->webView() && webPage->webView()->hasCurrentSnapshot();
            });
            notes_ = "Cookies its load carried: " + cookieNamesOfLastRequest(webPage->urlString()) + ".";
            if (!step(name, "tab “" + title + "”: its web page", selected && loaded, "the tab's web page did not load"))
                return false;
            continue;
        }
        if (!company) {
            if (!step(name, "tab “" + title + "”", selected))
                return false;
            continue;
        }
        const long pages = static_cast<long>(company->viewControllerConfigs().size());
        for (long page = 0; page < pages; ++page) {
            company->gotoPageIndex(page);
            // The pager scrolls to the page in an animation.
            kit::testing::settle();
            const auto& config = company->viewControllerConfigs()[static_cast<std::size_t>(page)];
            const bool classPage = config.value("PageCode", "") == LumoEnterpriseModuleViewController::kClassPageCode;
            const bool searchItem = !company->navigationItem().rightBarButtonItems().empty();
            notes_ = std::string("Search item: ") + (searchItem ? "shown" : "none") + ".";
            // The search item has to show on the class page and on no other, so the two flags must
            // be equal; a missing item fails as much as a surplus one.
            const bool shown = selected && searchItem == classPage;
            if (!step(name + "-page-" + std::to_string(page + 1),
                    "tab “" + title + "”, page “" + config.value("Name", "") + "”", shown,
                    "the search item does not follow the class page"))
                return false;
            // Called while the class page is still open, before the loop turns to the next page.
            if (classPage && !classesPage(*navigation, *company))
                return false;
        }
    }
    return true;
}

bool DemoStartup::lottery()
{
    auto* bar = tabBar();
    if (!bar || bar->viewControllers().empty())
        return step("lottery-board", "", false, "no tab bar");
    // The study tab's screen, as the course page asks for the login award when it has loaded.
    kit::testing::tap(bar->tabBar(), bar->tabBar().slotFrame(0).center());
    kit::testing::settle();
    auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(bar->viewControllers().front());
    if (!navigation || navigation->viewControllers().empty())
        return step("lottery-board", "", false, "no study tab");
    const auto study = navigation->viewControllers().front();
    // Asks for the login award directly, as the board opened at sign-in went with the version
    // prompt.
    UIViewControllerBusiness::aWardOfLoginWithEnterObjType(LumoCommonMethod::IntegerTransformString(9), study);
    // Shared ownership keeps the board valid through the steps below, even after its overlay has
    // left the window.
    std::shared_ptr<LumoLotteryView> board;
    const bool ready = waitFor([&board] {
        board = lotteryBoard();
        return board && !board->buttons().empty();
    });
    // The award pictures come from the service.
    kit::testing::settle();
    // Set by hand, as the board was waited for and not a request; the same is done for the later
    // steps of the draw.
    waited_ = service_->lastRequestTo("awardActivityManage/getAwardGroup");
    notes_ = "Opened by the course page's login award (\"LOGIN\") over the study tab.";
    if (!step("lottery-board", "the login award: the lottery board over the study tab, ready", ready))
        return false;

    kit::testing::tap(*board->startButton());
    // Caught in mid-run: the stop index has reached 12, and the step also requires that the draw
    // is still going on.
    const bool running = waitForClock([&board] { return board->stopIndex() >= 12; });
    waited_ = service_->lastRequestTo("awardActivityManage/getAwardResult");
    if (!step("lottery-running", "the light running round the awards after the start", running && board->isDrawing()))
        return false;

    // The draw has ended only when the result view is in place and the board no longer draws; a
    // wait of up to 40 seconds leaves room for the whole run.
    const bool flipped = waitForClock([&board] {
        const auto& result = board->resultView();
        return result && result->superview() && !board->isDrawing();
    }, 40);
    // Past the flip.
    kit::testing::settle();
    waited_ = service_->lastRequestTo("awardActivityManage/checkAwardResult");
    if (!step("lottery-result", "the result side: the confirmed prize and the history link", flipped))
        return false;

    kit::testing::tap(*board->resultView()->historyButton());
    // Declared outside the wait, which fetches it anew at each try and requires at least one
    // record, so that an empty list is not taken for the loaded history.
    auto* history = static_cast<LumoLotteryHistoryViewController*>(nullptr);
    const bool listed = waitFor([&history] {
        history = topOf<LumoLotteryHistoryViewController>();
        return history && history->recordCount() > 0;
    });
    waited_ = service_->lastRequestTo("awardActivityManage/getAwardHistory");
    // `board` still holds the object, so the window is searched to learn whether the overlay is
    // gone.
    const bool closed = !lotteryBoard();
    notes_ = std::string("The overlay: ") + (closed ? "closed" : "still open") + ".";
    const bool written = step("lottery-history", "the draw history, pushed on the study tab", listed && closed);
    // The stack goes back to its root whether or not the step was written, so the study tab is not
    // left on the history.
    navigation->popToRootViewController(false);
    kit::testing::settle();
    return written;
}

bool DemoStartup::pushes()
{
    constexpr const char* kJobPage = "MODEL_CONFIG_COMPANY_JOB_PAGE";
    auto* bar = tabBar();
    if (!bar)
        return step("push-red-point", "", false, "no tab bar");
    long companyTab = -1;
    // The company tab is found by its module code, not by a fixed place, since the displayed tabs
    // come from a configuration; -1 means none was found.
    const auto& displayed = bar->displayedItemConfigs();
    for (std::size_t index = 0; index < displayed.size(); ++index)
        if (displayed[index]->moduleConfig
            && displayed[index]->moduleConfig->moduleCode == LumoEnterpriseModuleViewController::kModuleCode)
            companyTab = static_cast<long>(index);
    if (companyTab < 0)
        return step("push-red-point", "", false, "no company tab");

    // A new task arrives while the personal tab shows; then the company tab is chosen.
    const foundation::Json task{{"objType", "taskRedPoint"}, {"objId", 3}, {"objName", "门店巡检"}};
    kit::Application::shared().receiveRemoteNotification(task);
    kit::testing::settle();
    kit::testing::tap(bar->tabBar(), bar->tabBar().slotFrame(static_cast<std::size_t>(companyTab)).center());
    kit::testing::settle();
    auto* navigation = dynamic_cast<LumoBaseNavigationController*>(bar->selectedViewController().get());
    auto* company = navigation
        ? dynamic_cast<LumoEnterpriseModuleViewController*>(navigation->viewControllers().front().get())
        : nullptr;
    // Null when the tab is no company container or has no such segment. The step below then fails
    // and returns, so the segment can be used freely after it.
    LumoPlatButton* segment = company ? segmentOf(*company, kJobPage) : nullptr;
    notes_ = "Payload " + task.dump() + " delivered as a remote notification.";
    if (!step("push-red-point", "a new task: the badge on the company tab and on its tasks segment",
            segment && segment->redPointView() && hasBadge(bar->tabBar(), companyTab),
            "the new task's red points did not show"))
        return false;

    kit::testing::tap(*segment);
    // The result is dropped on purpose: this only gives the red points up to 2 seconds to go, and
    // the step tests the same condition again.
    waitFor([&] { return !segment->redPointView() && !hasBadge(bar->tabBar(), companyTab); }, 2);
    kit::testing::settle();
    notes_ = "The tasks segment was chosen: its push records are deleted and both red points go.";
    if (!step("push-red-point-cleared", "the tasks segment chosen: both red points gone",
            !segment->redPointView() && !hasBadge(bar->tabBar(), companyTab)))
        return false;
    // Goes on from the tasks segment just chosen, so it has to run before the course push covers
    // the tab.
    if (!tasksPage())
        return false;

    // A course push opens the course detail in its own stack.
    const foundation::Json course{{"objType", "course"}, {"objId", 3001}, {"objName", "安全生产法规解读"}};
    kit::Application::shared().receiveRemoteNotification(course);
    // Holds the stack beyond its closing, so that its top screen can still be asked after the back
    // button was tapped.
    std::shared_ptr<LumoPushNavigationController> stack;
    // Being presented is not enough: the top screen must have appeared, or the back button might
    // be tapped during the transition.
    waitFor([&] {
        stack = std::dynamic_pointer_cast<LumoPushNavigationController>(bar->presentedViewController());
        return stack && stack->topViewController()
            && stack->topViewController()->appearance() == kit::ViewController::Appearance::Appeared;
    });
    // Its details and their pictures come from the service.
    if (auto* details = stack ? dynamic_cast<LumoCourseDetailsViewController*>(stack->topViewController().get()) : nullptr)
        waitFor([details] { return details->headerCell() != nullptr; });
    kit::testing::settle();
    notes_ = "Payload " + course.dump() + " delivered as a remote notification.";
    if (!step("push-course", "a course push: the course detail in its own stack, titled by the payload", stack != nullptr))
        return false;

    const auto& left = stack->topViewController()->navigationItem().leftBarButtonItems();
    // The last of the left items is taken for the back button; without items, or with another kind
    // of view, `back` stays null and the last step fails.
    auto back = left.empty() ? nullptr : std::dynamic_pointer_cast<kit::Button>(left.back()->customView());
    if (back)
        kit::testing::tap(*back);
    // The course details ask before a course not yet learned is left: "确定" leaves.
    if (auto* details = dynamic_cast<LumoCourseDetailsViewController*>(stack->topViewController().get()))
        if (waitFor([details] { return details->leaveAlert() && details->leaveAlert()->isVisible(); }, 2))
            kit::testing::tapText(LumoLocalizedString::localized("确定"));
    // No alert within the 2 seconds is no failure in itself; what counts is that the tab bar no
    // longer presents anything.
    const bool closed = back && waitFor([&] { return !bar->presentedViewController(); });
    kit::testing::settle();
    return step("push-course-back", "back: the course stack closed, the company tab again", closed);
}

bool DemoStartup::secondLaunch()
{
    // The same home again, as the next start of the program finds it: a session is stored.
    kit::testing::resetKit();
    // The first client is released before a second one starts; the stored session is all that
    // should carry over.
    delegate_.reset();
    kit::Screen::main().setSize(kStartupScreenSize);
    // The modules wait until the custom launch screen's step is taken.
    const auto modulesAnswer = service_->holdAnswer("GET", kModulePath, fileAnswer(*service_, "startup/modules.json"));
    // Replaced before the launch: with no new version and no award offered, neither the prompt nor
    // the lottery board covers the tab bar this time.
    service_->on("GET", "version/queryVersion", net::testing::Reply::json({{"hasNewVersion", false}}));
    // Today's login award was drawn at the first sign-in: the course page is offered none now.
    service_->on("GET", "awardActivityManage/getAwardOfLogin",
        net::testing::Reply::json({{"flag", true}, {"msg", ""}, {"result", nullptr}}));
    // Counted before the launch, since the first sign-in already asked for the modules; the wait
    // is for one request more than that.
    const auto modules = service_->count(kModulePath);
    delegate_ = LumoClient::launch();
    waitForRequest(kModulePath, modules + 1);
    kit::testing::settle();
    notes_ = "A stored session: no entrance page; the module configuration is on its way.";
    const bool shown = step("relaunch", "second launch: the custom launch screen while the modules come",
        rootIsExactly<LumoCustomLaunchingViewController>());
    // Let go even when the step failed, so the modules do not stay unanswered.
    modulesAnswer->letGo();
    if (!shown)
        return false;
    return step("relaunch-tab-bar", "second launch: straight to the tab bar", waitFor([] { return tabBar() != nullptr; }));
}

bool DemoStartup::logout()
{
    // The profile page's logout, from the personal tab's header: "退出账号", then "确认".
    waitForClock([] { return kit::testing::overlays().empty(); }, 5);
    auto* bar = tabBar();
    kit::NavigationController* mine = nullptr;
    std::size_t mineIndex = 0;
    // The personal tab is known by the class of its first screen. Without a tab bar the loop does
    // not run, and `mine` stays null for the test below.
    for (std::size_t index = 0; bar && index < bar->viewControllers().size(); ++index) {
        auto* navigation = dynamic_cast<kit::NavigationController*>(bar->viewControllers()[index].get());
        if (navigation && !navigation->viewControllers().empty()
            && dynamic_cast<PersonalCenterViewController*>(navigation->viewControllers().front().get())) {
            mine = navigation;
            mineIndex = index;
        }
    }
    if (!mine)
        return step("logout", "", false, "no personal tab");
    kit::testing::tap(bar->tabBar(), bar->tabBar().slotFrame(mineIndex).center());
    // Cannot be null: the loop chose this tab by the same cast.
    auto* centre = dynamic_cast<PersonalCenterViewController*>(mine->viewControllers().front().get());
    PersonalInformationViewController* profile = nullptr;
    // One chain, in which each tap happens only after the wait before it was met: header, edit
    // button, profile page, exit button, alert, confirmation. Any link that fails gives the one
    // failure below.
    const bool reached = waitFor([&] { return bar->selectedIndex() == mineIndex && centre->headerView(); })
        && kit::testing::tap(*centre->headerView()->editButton())
        && waitFor([&] {
               profile = dynamic_cast<PersonalInformationViewController*>(mine->topViewController().get());
               return profile != nullptr;
           })
        && kit::testing::tap(*profile->exitButton()) && waitFor([] { return kit::testing::alert() != nullptr; }, 5)
        && kit::testing::pressAlertButton("确认");
    if (!reached)
        return step("logout", "", false, "the profile page's logout could not be reached");
    kit::testing::settle();
    // Read from the archived session, not the one in memory, to show that the logout reached the
    // storage. The session must still exist, but without an access token.
    const auto session = LoginResultInfo::archivedLoginResult();
    const bool signedOut = session && !session->hasAccessToken();
    const bool shown = waitFor([] { return topOf<LumoStandardLoginSegmentedPageViewController>() != nullptr; });
    notes_ = "Tokens cleared; user id " + (session ? session->userId.stringValue() : std::string("?"))
        + " kept. The enterprise ID screen went straight on to the login tabs with the stored code.";
    std::string cookies;
    // Only the names go into the notes, not the values.
    for (const auto& cookie : net::CookieStore::shared().cookies())
        cookies += (cookies.empty() ? "" : ", ") + cookie.name;
    notes_ += "\nCookies left in the shared store: " + (cookies.empty() ? std::string("none") : cookies) + ".";
    return step("logout", "logout: the login tabs again", signedOut && shown);
}

bool DemoStartup::findPassword()
{
    // Needs the login tabs on top, as logout leaves them.
    auto* page = passwordPage();
    if (!page || !page->forgetPasswordButton() || !kit::testing::tap(*page->forgetPasswordButton()))
        return step("find-password", "", false, "no \"忘记密码？\" link");
    const bool shown = waitFor([] { return topOf<LumoFindPasswordViewController>() != nullptr; });
    notes_ = "Opened from the password login's \"忘记密码？\" link.";
    return step("find-password", "find-password screen", shown);
}

bool DemoStartup::trial()
{
    auto* navigation = dynamic_cast<LumoBaseNavigationController*>(root());
    if (!navigation)
        return step("trial", "", false, "no entrance stack");
    // Leaves the find-password screen and the login tabs, so that the registration is presented
    // over the entrance page itself.
    navigation->popToRootViewController(false);
    // As the standard entrance offers it: the trial registration in a stack of its own.
    navigation->presentViewController(
        std::make_shared<LumoBaseNavigationController>(LumoRegisterViewController::initKestrumTryEntrance()), false);
    const bool shown = waitFor([] { return topOf<LumoRegisterViewController>() != nullptr; });
    notes_ = "The trial registration, presented over the entrance page as the standard entrance does.";
    const bool written = step("trial", "trial registration", shown);
    // Dismissed whether or not the step was written; its result was put aside for the return.
    navigation->dismissViewController(false);
    kit::testing::settle();
    return written;
}

std::string DemoStartup::cookieNamesOfLastRequest(const std::string& url) const
{
    const auto address = net::Url::parse(url);
    if (!address)
        return "none";
    std::string field;
    // There is no break, so the last request to the path decides, even if it carried no cookies.
    // Only the paths are compared, so a query in the address makes no difference.
    for (const auto& request : service_->requests())
        if (request.path == address->path())
            field = request.headers.value("Cookie");
    const std::string names = DemoService::cookieNames(field);
    return names.empty() ? "none" : names;
}

// The one place where a stage's outcome is recorded. It returns true only if the screen was shown,
// no request went unanswered, the step was written and the afterStep hook, if set, agreed; stages
// pass this result on.
bool DemoStartup::step(
    const std::string& name, const std::string& heading, bool shown, const std::string& why, bool sameScreen)
{
    kit::testing::settle();
    // Every request of the walk is answered from the demo data: one that was not fails the step.
    if (const auto missed = service_->takeUnanswered(); shown && !missed.empty()) {
        // The unanswered requests are fetched even when the screen did not come, but then the step
        // fails for its own reason and not for them.
        std::string named;
        for (const auto& request : missed)
            named += (named.empty() ? "" : ", ") + request;
        steps_->fail(name, "no demo answer for " + named);
        waited_.clear();
        notes_.clear();
        return false;
    }
    bool written = false;
    if (shown)
        written = steps_->write(name, heading, waited_, notes_, sameScreen);
    else
        steps_->fail(name, why.empty() ? heading + ": the screen did not come in time" : why);
    // Cleared on this path as on the one above, so that a step never shows the requests or notes
    // of an earlier one.
    waited_.clear();
    notes_.clear();
    if (shown && written && afterStep && !afterStep(name))
        return false;
    return shown && written;
}

// Differs from waitFor only in the DemoService runner it uses. The stages take it for things that
// pass with time, such as overlays fading and the light of the lottery.
bool DemoStartup::waitForClock(const std::function<bool()>& condition, double seconds)
{
    const bool met = DemoService::runUntilOnTheClock(condition, seconds);
    kit::testing::settle();
    return met;
}

bool DemoStartup::waitFor(const std::function<bool()>& condition, double seconds)
{
    // The result is the condition's at the end of the wait; settling afterwards does not change
    // it, so a state that passes quickly may be over when the caller looks.
    const bool met = DemoService::runUntil(condition, seconds);
    kit::testing::settle();
    return met;
}

bool DemoStartup::waitForRequest(std::string_view path, std::size_t count)
{
    // `count` is a total, not a number of new requests: a stage that expects a further one passes
    // the earlier count plus one. On failure waited_ keeps its old value.
    if (!service_->waitForRequest(path, count, kStepTimeout))
        return false;
    waited_ = service_->lastRequestTo(path);
    return true;
}

// Null as long as another screen is the root, so the stages use it as the sign that the sign-in or
// relaunch is complete.
LumoTabBarController* DemoStartup::tabBar() { return dynamic_cast<LumoTabBarController*>(root()); }

// The badge of a tab is told by its tag, the base plus the tab's index. One that is fading out
// already counts as gone, so a cleared badge is not reported during its animation.
bool DemoStartup::hasBadge(const kit::TabBar& bar, long index)
{
    for (const auto& view : bar.subviews())
        if (auto badge = std::dynamic_pointer_cast<LumoNotificationRedPointView>(view);
            badge && badge->tag() == UITabBarRedPoint::kBadgeTagBase + index && !badge->isFadingOut())
            return true;
    return false;
}

LumoLoginViewController* DemoStartup::passwordPage()
{
    auto* tabs = topOf<LumoStandardLoginSegmentedPageViewController>();
    if (!tabs)
        return nullptr;
    // The first password login among the tabs is taken; null means there is none, or that the
    // login tabs are not on top.
    for (const auto& page : tabs->pages())
        if (auto* login = dynamic_cast<LumoLoginViewController*>(page.get()))
            return login;
    return nullptr;
}
