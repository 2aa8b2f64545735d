// The start-up walk's part on activities, after the level game: from the study tab's course page
// the activity shortcut ("活动": 全部, then 我的参与), a joined activity's detail with its comments,
// a course-page banner that opens an activity (the banners answered with an activity banner for
// that step, then as before); the company tab's "资讯" page with an item of each type opened (the
// service's news page with the user's token, a text announcement, an outside page); and the launch
// advert through the shell's gate, as a new sign-in meets it (the last showing forgotten, as
// logout forgets it), shown with its ring and closed on the clock, the tab bar back as the root.
// Each tab and page is left as it was found.
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "activity/InformationViewController.h"
#include "activity/LumoActivityDetailViewController.h"
#include "activity/LumoActivityModelViewController.h"
#include "activity/LumoAdvertViewController.h"
#include "course/page/LumoCourseViewController.h"
#include "course/page/LumoStudyModuleViewController.h"
#include "shell/LumoConfigMainViewController.h"
#include "shell/LumoTabBarController.h"

#include "app/common/LumoShellHooks.h"
#include "app/config/LumoEntranceConfig.h"
#include "storage/LumoUserDefaults.h"
#include "ui/lists/BannerLoopView.h"
#include "ui/pagers/LumoPlatButton.h"
#include "ui/pagers/LumoPlatSegmentedControl.h"
#include "ui/screens/LumoWebViewController.h"

#include "platform/kit/Application.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/controls/SegmentedControl.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/web/WebView.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Drives the live screens by taps and direct calls, and reports each stage through step(), giving
// up as soon as one is refused. The helpers above the walk build replies from demo files, find a
// label by its place on screen and dig the course page out of its containers. Each stage acts,
// waits for a condition on the screens, settles, sets notes_ and often waited_, and then reports.
// Screens found by one stage are used by the next, and the navigation stacks are brought back to
// their root in between, so the stages cannot be reordered freely. Replies swapped on service_ for
// a stage are replaced again once it has passed.
constexpr const char* kActivityWidget = "活动";
constexpr const char* kActivityBannersPath = "/basicCourse/getActivityLs";
constexpr const char* kActivityAdvertPath = "/activityManage/getAdvPage";
constexpr const char* kActivityNewsPageCode = "MODEL_CONFIG_COMPANY_MESSAGE_PAGE";

// Reads the whole file, puts the service's own base address in place of each mark and wraps the
// result as a JSON reply. A file that cannot be opened gives an empty body rather than an error,
// so a wrong name shows up only later, as a wait that is not met.
net::testing::Reply activityDemoFile(const DemoService& service, const char* file)
{
    std::ifstream in(service.dataFolder() / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    // The demo's files name the running service as {{service}}.
    const std::string mark = "{{service}}";
    // One trailing slash is dropped because the mark may be followed by a slash in the file: with
    // a base of "host/", the text "{{service}}/a" would otherwise turn into "host//a" instead of
    // "host/a".
    std::string base = service.baseUrl();
    if (!base.empty() && base.back() == '/')
        base.pop_back();
    // The search goes on behind the inserted address, not at its start, so inserted text is not
    // scanned again and the loop must end. With the 11-character mark found at 5 and a base of 20
    // characters, the next search starts at 25.
    for (auto at = body.find(mark); at != std::string::npos; at = body.find(mark, at + base.size()))
        body.replace(at, mark.size(), base);
    return net::testing::Reply::text(body, "application/json; charset=utf-8");
}

// The view is tested first, so the indicator is asked for only once the view exists. The row count
// is a lower limit: a list with more rows than asked for passes too.
bool activityListLoaded(const LumoActivityModelViewController& list, std::size_t rows)
{
    return list.isViewLoaded() && !list.activityIndicatorView()->isAnimating() && list.activityCount() >= rows;
}

// A view showing the text whose centre lies inside the key window, or null.
kit::View* activityLabelOnScreen(const std::string& text)
{
    const auto window = kit::Application::shared().keyWindow();
    if (!window)
        return nullptr;
    kit::testing::Query query;
    query.text = text;
    for (kit::View* view : kit::testing::findAll(query, window.get())) {
        // The centre is converted to window coordinates because bounds() is in the view's own
        // space. A label whose centre has scrolled out of the window is passed over, even when an
        // edge of it still shows.
        const kit::Point centre = view->convertPointTo(view->bounds().center(), window.get());
        if (window->bounds().contains(centre) && kit::testing::isVisible(*view))
            return view;
    }
    return nullptr;
}

// Searches depth first: the screen itself, then its children in order, each with their own
// subtree, and the first match wins. The null test lets callers hand in the result of get()
// unchecked. The returned pointer owns nothing; the page lives as long as its parents hold it.
LumoCourseViewController* activityCoursePageIn(kit::ViewController* screen)
{
    if (!screen)
        return nullptr;
    if (auto* page = dynamic_cast<LumoCourseViewController*>(screen))
        return page;
    for (const auto& child : screen->childViewControllers())
        if (auto* page = activityCoursePageIn(child.get()))
            return page;
    return nullptr;
}

} // namespace

// Later stages dereference what earlier waits filled in, such as lists, mine and news, without a
// null test. This rests on step() returning false when its condition is false, so a new stage has
// to return on a refused step in the same way.
bool DemoStartup::activitySteps()
{
    auto* bar = tabBar();
    if (!bar || bar->viewControllers().empty())
        return step("activity-all", "", false, "no tab bar");
    // Slot 0 is tapped and the front controller is taken as its stack, so the first slot and the
    // first controller must belong together.
    kit::testing::tap(bar->tabBar(), bar->tabBar().slotFrame(0).center());
    kit::testing::settle();
    auto study = std::dynamic_pointer_cast<kit::NavigationController>(bar->viewControllers().front());
    // The search starts at the root of the stack, not at its top. A tab that is no navigation
    // stack, an empty stack and a root without the page all end as null, and one report covers the
    // three.
    LumoCourseViewController* coursePage = study && !study->viewControllers().empty()
        ? activityCoursePageIn(study->viewControllers().front().get())
        : nullptr;
    if (!coursePage)
        return step("activity-all", "", false, "the study tab shows no course page");

    // 1. The course page's activity shortcut: 全部.
    if (coursePage->tableView())
        coursePage->tableView()->setContentOffset({0, 0});
    // The scroll must have taken effect before the label is looked up, since
    // activityLabelOnScreen() judges by the position in the window.
    kit::testing::settle();
    auto* widget = activityLabelOnScreen(kActivityWidget);
    if (!widget)
        return step("activity-all", "", false, std::string("no “") + kActivityWidget + "” shortcut on the course page");
    kit::testing::tap(*widget);
    LumoActivityManageViewController* shortcut = nullptr;
    LumoActivityViewController* lists = nullptr;
    // Both outer pointers are assigned anew on each poll and keep the values of the last one, so
    // after a successful wait they point at the screens that met it. The path goes from the top
    // screen to its current page and from there to the first of that page's lists, which needs at
    // least four activities.
    const bool listed = waitFor([&] {
        shortcut = dynamic_cast<LumoActivityManageViewController*>(study->topViewController().get());
        lists = shortcut ? dynamic_cast<LumoActivityViewController*>(shortcut->currentViewController().get()) : nullptr;
        auto* all = lists && !lists->viewControllers().empty()
            ? dynamic_cast<LumoActivityModelViewController*>(lists->viewControllers().front().get())
            : nullptr;
        return all && activityListLoaded(*all, 4);
    });
    kit::testing::settle();
    waited_ = service_->lastRequestTo("activityManage/getAllActivity");
    notes_ = "Opened by the course page's “活动” shortcut (FUN_STUDY_COURSE_PAGE_SHOTCUT_ZXHD); the joined activity "
             "shows its join time.";
    if (!step("activity-all", "the activity shortcut: all activities (全部)", listed))
        return false;

    // 2. 我的参与.
    if (lists->segmentedControl()) {
        auto& control = *lists->segmentedControl();
        // Three quarters of the width is the middle of the right-hand one of two equal segments:
        // in a control 200 wide the tap lands at 150, within 100 to 200.
        kit::testing::tap(control, {control.bounds().width() * 0.75, control.bounds().height() / 2});
    }
    LumoActivityModelViewController* mine = nullptr;
    const bool joined = waitFor([&] {
        // Asking for the current page, not for a fixed index, makes the wait prove that the
        // segment really switched. The cast to the narrower class also keeps the list of all
        // activities from passing as this one. A single row is enough here.
        mine = dynamic_cast<LumoMyJoinActivityViewController*>(lists->currentViewController().get());
        return mine && activityListLoaded(*mine, 1);
    });
    kit::testing::settle();
    waited_ = service_->lastRequestTo("activityManage/getMyAttendActivity");
    notes_ = "The “我的参与” segment: the activities the user joined.";
    if (!step("activity-mine", "the activities the user joined (我的参与)", joined))
        return false;

    // 3. The joined activity's detail with its comments.
    if (mine->tableView())
        kit::testing::tap(*mine->tableView(), mine->tableView()->rectForRow({0, 0}).center());
    LumoActivityDetailViewController* detail = nullptr;
    // The wait also holds until no overlay is left, so that the page stands uncovered when it is
    // reported and when the way back begins.
    const bool detailed = waitFor([&] {
        detail = dynamic_cast<LumoActivityDetailViewController*>(study->topViewController().get());
        return detail && detail->isViewLoaded() && detail->commentCount() >= 3 && kit::testing::overlays().empty();
    });
    kit::testing::settle();
    waited_ = service_->lastRequestTo("newBasicCourse/getCommentLs");
    notes_ = "Opened by the row's tap after its detail (activityManage/getActivityDetail, ACTLIST) came back: the "
             "header with join and share, then the activity's comments (target type 6).";
    // The numbers are the stack depths to return to: the detail lies at 3, the activity lists at 2
    // and the course page at 1. The returns run only after the step has passed, and one at a time.
    if (!step("activity-detail", "an activity's detail with its comments", detailed)
        || !coursePageBack(*study, 2, "activity-detail") || !coursePageBack(*study, 1, "activity-all"))
        return false;

    // 4. A course-page banner that opens an activity.
    service_->on("GET", kActivityBannersPath, activityDemoFile(*service_, "activity/banners.json"));
    // The count is taken before the reload, so the wait below can be met only by a request made
    // after this point. If 2 were counted, it waits for the third. The changed reply has to be
    // registered before the reload as well.
    const std::size_t banners = service_->count("basicCourse/getActivityLs");
    coursePage->queryDataSourceIsLoadMore(false);
    // A single entry with target type 4 tells the swapped banner from the three the page has
    // otherwise. If the request never comes, the second wait is skipped and the tap below is not
    // made.
    const bool bannerShown = waitForRequest("basicCourse/getActivityLs", banners + 1) && waitFor([coursePage] {
        return coursePage->activityInfos.size() == 1 && coursePage->activityInfos.front()->targetType == 4;
    });
    kit::testing::settle();
    if (bannerShown && coursePage->bannerView())
        kit::testing::tap(*coursePage->bannerView());
    // The pointer still holds the page left in stage 3, so each poll assigns it from the top of
    // the stack before reading anything through it.
    const bool bannerOpened = bannerShown && waitFor([&] {
        detail = dynamic_cast<LumoActivityDetailViewController*>(study->topViewController().get());
        return detail && detail->lumoExamBackTypeTag == 5 && detail->isViewLoaded() && kit::testing::overlays().empty();
    });
    kit::testing::settle();
    waited_ = service_->lastRequestTo("activityManage/getActivityDetail");
    notes_ = "The course page's banners answered with an activity banner (target type 4) for this step; its tap asked "
             "for the activity's detail with the entry kind BANNER and opened the running activity.";
    if (!step("activity-banner", "a course-page banner opening its activity", bannerOpened)
        || !coursePageBack(*study, 1, "activity-banner"))
        return false;
    // Changing the reply touches later requests only; the page would keep the one banner until it
    // asks again, hence the reload.
    service_->on("GET", kActivityBannersPath, activityDemoFile(*service_, "courses/page-banners.json"));
    coursePage->queryDataSourceIsLoadMore(false);
    // The result is not used: the wait gives the three banners time to return, but a timeout does
    // not fail the walk.
    waitFor([coursePage] { return coursePage->activityInfos.size() == 3; });

    // 5. The company tab's "资讯" page, and an item of each type opened.
    std::size_t companyIndex = bar->viewControllers().size();
    LumoEnterpriseModuleViewController* company = nullptr;
    // Only the root of each tab's stack is looked at. The index starts one past the end and is
    // used only after a company page was found, when it holds a real position.
    for (std::size_t index = 0; index < bar->viewControllers().size(); ++index) {
        auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(bar->viewControllers()[index]);
        if (navigation && !navigation->viewControllers().empty())
            if (auto* found = dynamic_cast<LumoEnterpriseModuleViewController*>(navigation->viewControllers().front().get())) {
                company = found;
                companyIndex = index;
            }
    }
    if (!company || !company->segmentedControl())
        return step("company-news", "", false, "no company tab");
    kit::testing::tap(bar->tabBar(), bar->tabBar().slotFrame(companyIndex).center());
    kit::testing::settle();
    // The page the tab shows now, shown again afterwards.
    long shownSegment = 0;
    // If the third page is current, this gives 2, which gotoPageIndex() gets at the end of the
    // stage. Without a match it stays 0, the first page.
    for (std::size_t index = 0; index < company->viewControllers().size(); ++index)
        if (company->viewControllers()[index] == company->currentViewController())
            shownSegment = static_cast<long>(index);
    LumoPlatButton* newsSegment = nullptr;
    // The segment is matched by page code, so neither its title nor its place in the row matters.
    for (const auto& button : company->segmentedControl()->platButtons())
        if (button->pageCode().str() == kActivityNewsPageCode)
            newsSegment = button.get();
    if (newsSegment)
        kit::testing::tap(*newsSegment);
    auto companyStack = std::dynamic_pointer_cast<kit::NavigationController>(bar->viewControllers()[companyIndex]);
    InformationViewController* news = nullptr;
    // Without the segment the wait is skipped and the step is reported as failed at once. Exactly
    // three items are required, because rows 0 to 2 are opened below.
    const bool newsShown = newsSegment && waitFor([&] {
        news = dynamic_cast<InformationViewController*>(company->currentViewController().get());
        return news && news->isViewLoaded() && !news->activityIndicatorView()->isAnimating()
            && news->Informations.size() == 3;
    });
    kit::testing::settle();
    waited_ = service_->lastRequestTo("information/getNews");
    notes_ = "The company tab's “资讯” segment: a news item with three pictures, a text announcement and an outside "
             "page's news.";
    if (!step("company-news", "the company tab's news and announcements (资讯)", newsShown))
        return false;

    // One entry for each row to open. The name serves both the step and the way back, and web
    // chooses which class of page the wait asks for.
    struct Opening {
        long row;
        const char* name;
        const char* heading;
        bool web;
    } openings[] = {
        {0, "company-news-page", "a news item of type 1: the service's news page, with the user's token", true},
        {1, "company-news-text", "an announcement of type 2: its text page", false},
        {2, "company-news-link", "a news item of type 3: its outside address, without the token", true},
    };
    for (const auto& opening : openings) {
        if (news->tableView())
            kit::testing::tap(*news->tableView(), news->tableView()->rectForRow({0, opening.row}).center());
        // The depth must be exactly 2, the root and the opened page. Rows 0 and 2 open the same
        // class of page, so the return to depth 1 at the end of each round keeps an earlier page
        // from passing as the next one.
        const bool opened = waitFor([&] {
            auto* top = companyStack->topViewController().get();
            if (companyStack->viewControllers().size() != 2 || !top)
                return false;
            if (!opening.web)
                return dynamic_cast<infoDetailViewController*>(top) != nullptr;
            auto* web = dynamic_cast<LumoWebViewController*>(top);
            // The class alone would match before anything has loaded, so a title and a current
            // snapshot are required too, and the step shows a drawn page.
            return web && !web->webTitle().empty() && web->webView() && web->webView()->hasCurrentSnapshot();
        });
        kit::testing::settle();
        if (auto* web = dynamic_cast<LumoWebViewController*>(companyStack->topViewController().get()))
            notes_ = std::string("Opened at ") + web->urlString() + (web->isWithToken() ? ", the token on every load." : ".");
        if (!step(opening.name, opening.heading, opened) || !coursePageBack(*companyStack, 1, opening.name))
            return false;
    }
    company->gotoPageIndex(shownSegment);
    kit::testing::tap(bar->tabBar(), bar->tabBar().slotFrame(0).center());
    kit::testing::settle();

    // 6. The launch advert through the shell's gate, as a new sign-in meets it.
    const auto window = kit::Application::shared().keyWindow();
    // Taken before the advert becomes the root. The copy keeps the tab bar alive while the window
    // holds another controller, and serves for the comparison at the end.
    const auto tabBarRoot = window ? window->rootViewController() : nullptr;
    LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kAdvertShowTime);
    service_->on("GET", kActivityAdvertPath, activityDemoFile(*service_, "activity/advert.json"));
    // The forgotten showing, the reply and this count all have to be in place before showAdvert()
    // runs, since it may ask the service straight away.
    const std::size_t adverts = service_->count("activityManage/getAdvPage");
    bool left = false;
    // The advert's end is noticed only through this callback: it sets the flag polled further down
    // and puts the tab bar back as the root itself.
    LumoShellHooks::showAdvert([window, tabBarRoot, &left] {
        left = true;
        if (window)
            window->setRootViewController(tabBarRoot);
    });
    LumoAdvertViewController* advert = nullptr;
    const bool advertShown = waitForRequest("activityManage/getAdvPage", adverts + 1) && waitFor([&] {
        advert = window ? dynamic_cast<LumoAdvertViewController*>(window->rootViewController().get()) : nullptr;
        return advert != nullptr;
    });
    kit::testing::settle();
    notes_ = "The after-login set-up's gate with the stored showing forgotten (as logout forgets it): the "
             "organisation's advert fills the window for five seconds, its ring counting down; "
             "“点击查看详情 >>” opens the advert's page.";
    if (!step("launch-advert", "the launch advert with its skip ring", advertShown))
        return false;
    // The wait ends as soon as the callback has set the flag; the limit matters only when the
    // advert stays open.
    const bool closed = waitForClock([&left] { return left; }, 10);
    kit::testing::settle();
    notes_ = "The ring filled on the clock: the advert closed and the set-up went on; the tab bar is the root again.";
    // A reply with a null result carries no advert for later requests. It is set before the last
    // step is reported, so it is in place whatever that step's outcome.
    service_->on("GET", kActivityAdvertPath, net::testing::Reply::json({{"flag", true}, {"msg", ""}, {"result", nullptr}}));
    // The flag alone would not prove that the root was exchanged, so the window is asked as well.
    // The comparison is by identity: it must be the same tab bar object as before, not just one of
    // its class.
    return step("launch-advert-closed", "the advert closed on the clock, the tab bar back", closed && window
        && window->rootViewController() == tabBarRoot);
}
