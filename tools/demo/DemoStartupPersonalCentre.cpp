// The start-up walk's part on the personal tab, signed in: the personal centre (the header with
// its study buttons over the rows), the profile page from the header and its nickname editor, the
// profile left by its back item (the page asks for the profile again), the person-group switch
// and the tab bar rebuilt with the personal tab selected, feedback with a picture from the demo
// photo library, and the help centre from its row. The personal tab's stack is left at its root.
#include "tools/demo/DemoCentre.h"
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "foundations/personal/ChangeNickNameViewController.h"
#include "foundations/personal/PersonalCenterButton.h"
#include "foundations/personal/PersonalHeaderView.h"
#include "personal/centre/ClassifyAbilityViewController.h"
#include "personal/centre/PersonalCenterViewController.h"
#include "personal/centre/PersonalInformationViewController.h"
#include "personal/help/FeedbackViewController.h"
#include "personal/help/LumoHelpCenterViewController.h"

#include "shell/LumoTabBarController.h"

#include "platform/devices/photos/PhotoLibrary.h"
#include "platform/foundation/process/AppFolders.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/Driver.h"

#include <string>
#include <tuple>
#include <utility>

namespace {

// Drives the personal tab by taps and checks what appears, and supplies the demo_centre functions
// with which the walk finds that tab, its rows and its study buttons. The tab is recognised by the
// type of its root controller, not by its position. personalCentre() goes through its screens in a
// fixed order and stops at the first failed step. Choosing a person group replaces the whole tab
// bar, so every pointer into the old one is fetched again before the feedback part. Where a
// request must prove an action, its count is read before the action and waited for one higher.
constexpr const char* kCentreInfoPath = "personalCenter/myInfo";
constexpr const char* kCentreGroupsPath = "personalCenter/getMyPersonGrp";
constexpr const char* kCentreUploadPath = "sys/uploadImage";
// Has to match the nickname in the service's profile answer: the walk waits for this text in the
// header, both at the start and after the tab bar is rebuilt.
constexpr const char* kCentreNickname = "林晓雨";
// Tapped by its text, so it has to read exactly as the group does in the list.
constexpr const char* kCentreGroup = "产品经理";
constexpr const char* kCentreFeedback = "课程播放页希望能记住上次的播放进度，方便继续学习。";

} // namespace

namespace demo_centre {

// Gives the position and the controller of the first tab whose root is a personal centre, or -1
// and null. Callers that use the position as an index should test the pointer first, since -1
// turned into an unsigned index is a huge number.
std::pair<long, kit::NavigationController*> tab(LumoTabBarController& bar)
{
    const auto& tabs = bar.viewControllers();
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        auto* navigation = dynamic_cast<kit::NavigationController*>(tabs[index].get());
        if (navigation && page(*navigation))
            return {long(index), navigation};
    }
    return {-1, nullptr};
}

// Returns the personal tab's controller, popped to its root and tapped, or null when no tab has a
// personal centre. The clearing comes first, because the final tap has to reach the tab bar, which
// a presented screen, an overlay or a pushed screen could cover or hide.
kit::NavigationController* selectTab(LumoTabBarController& bar)
{
    // What the steps before left presented over the tab bar goes first.
    if (bar.presentedViewController()) {
        bar.dismissViewController(false);
        DemoService::runUntil([&bar] { return !bar.presentedViewController(); }, 5);
    }
    DemoService::runUntil([] { return kit::testing::overlays().empty(); }, 5);
    // Back out of what the tab on show has pushed: its screens may hide the tab bar.
    const auto& tabs = bar.viewControllers();
    // The selected index is optional and is also checked against the number of tabs before it is
    // used. A tab that is not a navigation controller has nothing to pop.
    if (const auto shown = bar.selectedIndex(); shown && *shown < tabs.size())
        if (auto* current = dynamic_cast<kit::NavigationController*>(tabs[*shown].get()))
            current->popToRootViewController(false);
    kit::testing::settle();
    const auto [index, navigation] = tab(bar);
    if (!navigation)
        return nullptr;
    // The personal tab may hold pushed screens of its own even when another tab was on show, so it
    // is popped separately.
    navigation->popToRootViewController(false);
    // The conversion of index is sound here: a non-null controller comes with a position of 0 or
    // more.
    kit::testing::tap(bar.tabBar(), bar.tabBar().slotFrame(std::size_t(index)).center());
    kit::testing::settle();
    return navigation;
}

// Looks at the bottom of the stack, not the top, so the centre is found even while other screens
// lie over it. An empty stack or another kind of root gives null.
PersonalCenterViewController* page(kit::NavigationController& navigation)
{
    const auto& screens = navigation.viewControllers();
    return screens.empty() ? nullptr : dynamic_cast<PersonalCenterViewController*>(screens.front().get());
}

// Taps the first left bar item that has a view of its own on the top screen. Going through the
// item instead of popping runs the screen's own way of leaving, on which the profile check relies.
// The result speaks for the tap alone, so callers wait for the screen to change.
bool tapBack(kit::NavigationController& navigation)
{
    if (navigation.viewControllers().empty())
        return false;
    for (const auto& item : navigation.viewControllers().back()->navigationItem().leftBarButtonItems())
        if (item->customView())
            return kit::testing::tap(*item->customView());
    return false;
}

// Finds the row by its configured name and taps its cell. The first match is used; an unknown name
// or a row without a cell gives false.
bool tapRow(PersonalCenterViewController& page, const std::string& name)
{
    const auto& configs = page.configs();
    for (std::size_t section = 0; section < configs.size(); ++section)
        for (std::size_t row = 0; row < configs[section].size(); ++row)
            if (foundation::JsonReader(configs[section][row])["Name"].stringValue() == name) {
                // The table's sections and rows follow the configuration's order: the third entry
                // of the second group is section 1, row 2.
                const kit::IndexPath path{long(section), long(row)};
                // The row is scrolled into view and settled before its cell is asked for, since a
                // table commonly keeps cells just for the rows on show.
                page.tableView()->scrollToRow(path, kit::TableViewScrollPosition::Middle, false);
                kit::testing::settle();
                auto cell = page.tableView()->cellForRow(path);
                return cell && kit::testing::tap(*cell);
            }
    return false;
}

// Taps the header's study button whose configuration has this code as its type. The table is first
// moved to its top, because the header scrolls away with the rows.
bool tapStudyButton(PersonalCenterViewController& page, const std::string& code)
{
    auto header = page.headerView();
    if (!header)
        return false;
    page.tableView()->setContentOffset({0, 0}, false);
    kit::testing::settle();
    const auto& configs = header->buttonConfigs();
    const auto& buttons = header->studyButtons();
    // Configurations and buttons are paired by position, and the loop ends with the shorter list:
    // with 5 configurations and 4 buttons it looks at positions 0 to 3.
    for (std::size_t index = 0; index < configs.size() && index < buttons.size(); ++index)
        if (configs[index].type == code)
            return kit::testing::tap(*buttons[index]);
    return false;
}

} // namespace demo_centre

bool DemoStartup::personalCentre()
{
    auto* bar = tabBar();
    auto* navigation = bar ? demo_centre::selectTab(*bar) : nullptr;
    if (!navigation)
        return step("personal-centre", "", false, "no personal tab");
    long index = demo_centre::tab(*bar).first;
    auto* page = dynamic_cast<PersonalCenterViewController*>(navigation->viewControllers().front().get());
    // The tab being selected is not enough: the expected nickname in the header shows that the
    // profile has arrived and been drawn.
    const bool shown = waitFor([&] {
        return bar->selectedIndex() == std::size_t(index) && page->headerView()
            && page->headerView()->nicknameLabel()->text() == kCentreNickname;
    });
    kit::testing::settle();
    waited_ = kCentreInfoPath;
    notes_ = "The profile from personalCenter/myInfo in the header, the study buttons of FUN_MINE_PAGE_STUDY_INFO, "
             "one row per FUN_MINE_PAGE_ function in three groups.";
    if (!step("personal-centre", "the personal tab: the header with the study buttons, the rows", shown))
        return false;

    // The profile page from the header, and its nickname editor.
    kit::testing::tap(*page->headerView()->editButton());
    const bool profiled = waitFor([&] { return demo_centre::top<PersonalInformationViewController>(*navigation) != nullptr; });
    notes_ = "Opened from the header's avatar area: ten rows from the shared profile, \"退出账号\" below.";
    if (!step("personal-profile", "the profile page: avatar, nickname, name, gender, signature, account rows", profiled))
        return false;
    kit::testing::tapText("昵称");
    const bool editing = waitFor([&] { return demo_centre::top<ChangeNickNameViewController>(*navigation) != nullptr; });
    notes_ = "The nickname row opens its editor with the current nickname and \"保存\".";
    if (!step("personal-nickname", "the nickname editor", editing))
        return false;
    // Leaves the editor without saving, so the nickname stays the one that the later waits compare
    // with.
    demo_centre::tapBack(*navigation);
    // The second back tap acts on whatever is on top, so the profile page has to be there again
    // first.
    waitFor([&] { return demo_centre::top<PersonalInformationViewController>(*navigation) != nullptr; });
    // Read between the two back taps, so that a request counts only if it comes after leaving the
    // profile page: with 2 so far, the third is waited for.
    const auto asked = service_->count(kCentreInfoPath);
    demo_centre::tapBack(*navigation);
    const bool refreshed = waitFor([&] { return navigation->viewControllers().size() == 1; })
        && waitForRequest(kCentreInfoPath, asked + 1);
    if (!refreshed)
        return step("personal-profile-back", "", false, "leaving the profile page asked for no profile");

    // The person-group switch; a choice rebuilds the tab bar with the personal tab selected.
    demo_centre::tapRow(*page, "切换人群");
    auto* groups = static_cast<ClassifyAbilityViewController*>(nullptr);
    const bool listed = waitFor([&] {
        groups = demo_centre::top<ClassifyAbilityViewController>(*navigation);
        // Four entries are the one for all groups plus the user's three; a list still loading or
        // only partly filled is not accepted.
        return groups && !groups->activityIndicatorView()->isAnimating() && groups->abilityInfos().size() == 4;
    });
    waited_ = kCentreGroupsPath;
    notes_ = "\"所有能力\" first, then the user's three groups from personalCenter/getMyPersonGrp.";
    if (!step("personal-group", "the person-group switch: all groups and the user's groups", listed))
        return false;
    // The login award was drawn at the sign-in: the new tab bar's course page is offered none.
    service_->on("GET", "awardActivityManage/getAwardOfLogin",
        net::testing::Reply::json({{"flag", true}, {"msg", ""}, {"result", nullptr}}));
    kit::testing::tapText(kCentreGroup);
    // Kept for comparing addresses and not followed, as the old tab bar may be gone by then.
    const auto* oldBar = bar;
    const bool rebuilt = waitFor([&] {
        auto* now = tabBar();
        // Without a personal tab in the new bar, tab() gives -1, whose unsigned value equals no
        // selected index, so the wait goes on.
        return now && now != oldBar && now->selectedIndex() && *now->selectedIndex() == std::size_t(demo_centre::tab(*now).first);
    });
    // The step shows the message that names the group chosen, still on screen over the new tab bar.
    notes_ = std::string("\"") + kCentreGroup + "\" chosen: stored as the person group; 0.5 s later a new tab bar, the personal tab selected, under the message naming the group.";
    if (!step("personal-group-tab-bar", "the tab bar rebuilt after the choice, on the personal tab", rebuilt))
        return false;
    // The message was wanted in the step above; now it has to go before the feedback screen is
    // opened and shown.
    waitForClock([] { return kit::testing::overlays().empty(); }, 5);

    // Feedback with a picture from the demo photo library.
    bar = tabBar();
    // The position, the controller and the page all belonged to the old tab bar. tab() is enough
    // here, without selectTab(), because the rebuilt bar already has the personal tab selected.
    std::tie(index, navigation) = demo_centre::tab(*bar);
    page = dynamic_cast<PersonalCenterViewController*>(navigation->viewControllers().front().get());
    waitFor([&] { return page->headerView() && page->headerView()->nicknameLabel()->text() == kCentreNickname; });
    auto& library = devices::PhotoLibrary::shared();
    if (library.loadFixtures(foundation::AppFolders::resources() / "demo" / "photo-library") > 0)
        library.setAuthorizationStatus(devices::AuthorizationStatus::Authorized);
    // Pushed directly instead of through a row. The shared pointer kept here is what the picture
    // button, the thumbnail and the text are reached by.
    auto feedback = std::make_shared<FeedbackViewController>();
    navigation->pushViewController(feedback, false);
    kit::testing::settle();
    const auto uploads = service_->count(kCentreUploadPath);
    kit::testing::tap(*feedback->pictureButton());
    kit::testing::settle();
    kit::testing::pressAlertButton("从手机相册选择");
    // Each link needs the one before it: the picker on screen, a picture taken from it, one more
    // upload request, then the thumbnail. The first that fails leaves picked false and skips the
    // rest.
    const bool picked = waitFor([] { return kit::testing::imagePicker() != nullptr; }, 5) && kit::testing::pickImage(2)
        && waitForRequest(kCentreUploadPath, uploads + 1)
        && waitFor([&] { return feedback->feekbackimageView() != nullptr; });
    feedback->contentTextView()->setText(kCentreFeedback);
    waitForClock([] { return kit::testing::overlays().empty(); }, 5);
    notes_ = "A photo from the demo library uploaded to sys/uploadImage?name=feedback, its thumbnail under the tools; the text typed.";
    if (!step("personal-feedback", "feedback: the text and the uploaded picture's thumbnail", picked))
        return false;
    navigation->popToRootViewController(false);
    kit::testing::settle();

    // The help centre from its row.
    demo_centre::tapRow(*page, "帮助中心");
    auto* help = static_cast<LumoHelpCenterViewController*>(nullptr);
    const bool helped = waitFor([&] {
        help = demo_centre::top<LumoHelpCenterViewController>(*navigation);
        // The title is checked as well as the screen's type, so an opened screen whose page has
        // not come up yet does not pass.
        return help && help->webTitle() == "帮助中心";
    });
    kit::testing::settle();
    // help is still null if no help screen came, so its address is read only behind this test.
    notes_ = "The page of HELP_CENTER_URL with the login cookies of its host: " + cookieNamesOfLastRequest(help ? help->urlString() : "") + ".";
    if (!step("personal-help", "the help centre: the organisation's help page", helped))
        return false;
    navigation->popToRootViewController(false);
    kit::testing::settle();
    return true;
}
