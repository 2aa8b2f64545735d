#pragma once

// The demo's walk through the real client's start-up, against the demo service, from a fresh app home: the
// launch screen while the organisation's first page is asked for, the custom launch screen, the entrance
// page (the enterprise ID screen), the demo organisation code typed there, the organisation's login tabs,
// the hint that a login with empty fields gets, a sign-in through the password login page (its progress
// overlay while the answer comes, then the tab bar), the recommend pages, the version prompt (the login
// award's board opened under it; closed with "取消"), every tab of the tab bar (the company tab's three
// pages, the class page with its search item and its classes: a joined class's detail, notices,
// questions, introduction and members, a class joined, a
// web page tab once its page has loaded, with the names of the cookies its load carried), the login award's
// lottery over the study tab (the board, its light running, the result side and the draw history it leads
// to), the course page (at rest, scrolled to the newest courses, a course's details, the ranking widget, a
// theme tile and the themes' "更多", the competency search from the title field with a competency's course
// list, and "全部课程"), the level game (the study tab swiped to "闯关": the game's home, its more-levels list
// and one game's details, a level's summary and its discussion, the level played from there: its course
// and question pages, its result page and an answer's analysis), the community tab (the circles page with
// the user's circles and all circles; a circle's detail, introduction and topic search; a pushed reply's
// red point on the topics page and the tab; my topics with its filter menu; a topic with pictures opened from the
// topics page, praised and commented, and a vote opened and voted; from the topics page's post button a topic with a
// picture from the demo photo library sent, then a vote with three options), the study tab's scan item (the home QR
// scanner, the demo class's QR code read by its camera, the sign-in and the history it leads to), remote
// notifications (a new
// task: the badge on the company tab and on its tasks segment, both gone once that segment is chosen), the
// task page that segment shows (the to-do and done tasks, a task's items, its form task and its feedback
// task filled and submitted), a course push (its stack opened, then closed with back), a beacon in range (its
// sign-in list over the tab bar, a sign-in and the class detail presented for it), a second launch of the same home straight to the tab
// bar, logout from the personal tab's profile page (with the cookies left in the shared store), the
// find-password screen and the trial registration. Before the second launch, the personal tab: the
// personal centre, the profile page and its nickname editor, the person-group switch and the
// rebuilt tab bar, feedback with a picture from the demo photo library and the help centre.
//
// Each step writes what the screen shows through the step writer; a step whose screen does not
// come in time is recorded as failed and the walk stops there, as the later steps stand on it.
// Main thread; the client's windows stay until the caller resets the kit.
#include "tools/demo/DemoService.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class DemoSteps;
class LumoEnterpriseModuleViewController;
class LumoLoginViewController;
class LumoMainManageClassViewController;
class LumoMyManageClassViewController;
class LumoTabBarController;
class AppDelegate;
namespace kit {
class NavigationController;
class TabBar;
} // namespace kit

class DemoStartup {
public:
    // The phone number and password the demo signs in with.
    static constexpr const char* kMobile = "13800000000";
    static constexpr const char* kPassword = "demo-password";
    // The organisation code typed on the enterprise ID screen.
    static constexpr const char* kOrganisationCode = "luming";
    // How long a step waits for its screen, in seconds.
    static constexpr double kStepTimeout = 20;

    // The walk after the tab bar comes in parts that each start from the tab bar, so that they can
    // also run one at a time, each in a process of its own (the tests run them side by side).
    static constexpr int kParts = 5;

    // Runs the walk: from the launch to the tab bar, then every part, or only the given one
    // (1 to kParts); false when a step failed or its files could not be written.
    bool run(DemoSteps& steps, DemoService& service, int part = 0);
    // Called with the step's name after each step that showed is written (the monkey plays
    // there); false ends the walk there.
    std::function<bool(const std::string& step)> afterStep;
    // Walks more on the signed-in client's tab bar before the last part ends the session (the
    // whole walk only); false when what it showed failed. The walk goes on either way.
    std::function<bool(LumoTabBarController& signedIn)> beforeSessionEnds;

private:
    bool launchScreen();
    bool customLaunchScreen();
    bool entrancePage();
    bool enterpriseId();
    bool loginTabs();
    bool loginHint();
    bool signIn();
    bool recommendPages();
    bool versionPrompt();
    bool tabs();
    bool lottery();
    bool coursePage();
    bool levelGame();
    // Activities: the course page's activity shortcut, a detail, a banner's activity, the company
    // news with an item of each type, and the launch advert through the shell's gate.
    bool activitySteps();
    bool circlesTab();
    // Posting from the topics page: a topic with a picture, then a vote with three options.
    bool postingSteps();
    // DemoStartupUpload.cpp: a picture and a voice material uploaded.
    bool materialUpload();
    // From the circles page on top of the community tab's stack: a circle's detail, its
    // introduction and a search of its topics, each left with back.
    bool circleDetail(kit::NavigationController& navigation);
    // From the community tab's topics page: a topic with pictures opened, praised and commented;
    // a vote opened and voted. The tab is left on its circles page.
    bool topicDetail();
    // The materials tab: the library filtered, a picture and a video material opened, the own
    // materials, the ranking with a contributor's page and a search; left on the library page.
    bool materialsTab();
    // Taps the back button of the study tab's top screen (a course's details are left with "确定")
    // and waits for the stack to hold `depth` screens; records `name`-back as failed otherwise.
    bool coursePageBack(kit::NavigationController& study, std::size_t depth, const std::string& name);
    // The study tab's scan item: the home QR scanner, a class's QR code before its camera, the
    // sign-in and the history it shows as the result; the tab's stack is left at its root.
    bool qrSignIn();
    bool pushes();
    // The company tab's task page on its tasks segment: the to-do tasks (a task not yet started
    // tapped), the done tasks, a started task's items, then its form task and its feedback task,
    // each filled and submitted from the items; the tab's stack is left at its root.
    bool tasksPage();
    bool taskForm(kit::NavigationController& navigation);
    bool taskFeedback(kit::NavigationController& navigation);
    // With the tab bar up: a demo beacon handed to the ranging stand-in, its sign-in list over the
    // tab bar, a sign-in and the class detail the tab bar presents for it.
    bool beaconSignIn();
    // The workbench reports: a daily report sent to two colleagues, a received display report
    // praised, commented on and scored, a sent report recalled.
    bool workbenchReports();
    // The workbench tab: its grid with the red counts, a clock-in at a scripted demo position and
    // its history, the reports page's two lists and filter panel; the reports page stays on top.
    bool workbenchSteps();
    // The personal centre's lists made by class name and pushed on the personal tab's stack: the
    // study statistics, the favourites and their course search, the user's comments (a long entry
    // folded), the system messages and the studied courses; the tab's stack is left at its root.
    bool personalLists();
    // The company tab's class page, once it shows: a joined class's detail with its notices,
    // question board, introduction, members and statistics, then a class not joined joined from
    // its introduction; the tab's stack is left at its root.
    bool classesPage(kit::NavigationController& navigation, LumoEnterpriseModuleViewController& company);
    bool classDetail(kit::NavigationController& navigation, LumoMyManageClassViewController& mine);
    bool classJoin(kit::NavigationController& navigation, LumoMainManageClassViewController& page);
    // The personal tab's settings page: the font size changed, the image cache cleared, the bind
    // form counting down and the about page.
    bool settingsSteps();
    // The personal tab: the personal centre, the profile page and its nickname editor, the
    // person-group switch and the rebuilt tab bar, feedback with a picture, the help centre.
    bool personalCentre();
    bool secondLaunch();
    bool logout();
    bool findPassword();
    bool trial();

    // Writes the step when it shows (`sameScreen`: it shows the picture of the step before on
    // purpose), else records it as failed with the reason; false when it failed.
    bool step(const std::string& name, const std::string& heading, bool shown, const std::string& why = {},
        bool sameScreen = false);
    bool waitFor(const std::function<bool()>& condition, double seconds = kStepTimeout);
    // As waitFor, for what only the client's timers and clock bring (DemoService::runUntilOnTheClock).
    bool waitForClock(const std::function<bool()>& condition, double seconds = kStepTimeout);
    // Waits for `count` requests to the path and remembers the last as what the step waited for.
    bool waitForRequest(std::string_view path, std::size_t count = 1);
    static LumoTabBarController* tabBar();
    // Whether the tab shows a badge that stays (one fading out does not count).
    static bool hasBadge(const kit::TabBar& bar, long index);
    // The password page of the login tabs on top, or null.
    static LumoLoginViewController* passwordPage();
    // The names of the cookies the service's last request for the address carried, sorted and
    // joined by ", "; "none" when it carried none.
    std::string cookieNamesOfLastRequest(const std::string& url) const;

    DemoSteps* steps_ = nullptr;
    DemoService* service_ = nullptr;
    std::shared_ptr<AppDelegate> delegate_;
    std::string waited_;
    std::string notes_;
    // The login award's answer, held from the sign-in until the version prompt has had its step,
    // and the version check's, held until the recommend pages have had theirs.
    std::shared_ptr<DemoService::Hold> loginAward_;
    std::shared_ptr<DemoService::Hold> version_;
};
