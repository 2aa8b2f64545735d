// The start-up walk's part on the company tab's class page, once the page shows: a joined class
// from "我的班级" opens its detail (its stages, the badges of new notices and answers), and from its
// widget bar the notices, the question board (and a question's detail, when that screen is in
// the client), the introduction and from there the members; the "统计" item opens the class
// statistics when that screen is in the client. Then a class not joined, from "所有班级", opens
// its introduction and is joined. The tab's stack is left at its root and the page on its first
// segment.
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "circles/posts/LumoCirclesDiscussDetailViewController.h"

#include "shell/LumoConfigMainViewController.h"

#include "training/LumoAllManageClassViewController.h"
#include "training/LumoMainManageClassViewController.h"
#include "training/LumoManageClassDetailViewController.h"
#include "training/LumoManageClassInfo.h"
#include "training/LumoManageClassInfoViewController.h"
#include "training/LumoManageClassInterlocutionViewController.h"
#include "training/LumoManageClassMembersViewController.h"
#include "training/LumoManageClassNoticeViewController.h"
#include "training/LumoManageClassStatisticsViewController.h"
#include "training/LumoMyManageClassViewController.h"


#include "platform/kit/NavigationController.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/controls/SegmentedControl.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/Driver.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kDetailPath = "classes/queryTrainingClassInfo";
constexpr const char* kNoticesPath = "classes/queryNotices";
constexpr const char* kBoardPath = "courseitem/classrecendminds";
constexpr const char* kDescPath = "classes/queryTrainingClasseDesc";
constexpr const char* kMembersPath = "classes/getStudents";
constexpr const char* kJoinPath = "classes/joinTrainingClasses";
constexpr const char* kJoinedClass = "新任店长训练营第12期";
constexpr const char* kOpenClass = "班组长安全领导力";
constexpr const char* kAppliedFile = "classes/desc-5104-applied.json";

bool classesListLoaded(const RefreshTableViewController& list)
{
    return list.isViewLoaded() && !list.activityIndicatorView()->isAnimating();
}

// The row of a list whose cell shows the text, tapped; false when no such row shows.
bool classesTapRow(kit::TableView& table, const std::string& text)
{
    for (long row = 0; row < table.numberOfRows(0); ++row) {
        const kit::IndexPath path{0, row};
        table.scrollToRow(path, kit::TableViewScrollPosition::Middle, false);
        kit::testing::settle();
        auto cell = table.cellForRow(path);
        if (cell && kit::testing::findText(text, cell.get()))
            return kit::testing::tap(*cell);
    }
    return false;
}

template <class T> T* classesTopOf(kit::NavigationController& navigation)
{
    return navigation.viewControllers().empty() ? nullptr
                                                : dynamic_cast<T*>(navigation.viewControllers().back().get());
}

void classesSegment(LumoMainManageClassViewController& page, double fraction)
{
    if (!page.segmentedControl())
        return;
    auto& control = *page.segmentedControl();
    const kit::Rect bounds = control.bounds();
    kit::testing::tap(control, {bounds.width() * fraction, bounds.height() / 2});
}

std::string classesBadge(const LumoManageClassWidgetButton& button)
{
    const auto& badge = button.tipsNumberImageView();
    auto* label = badge ? kit::testing::findOf<kit::Label>(badge.get(), false) : nullptr;
    return label ? label->text() : "none";
}

net::testing::Reply classesFileAnswer(const DemoService& service, const char* file)
{
    std::ifstream in(service.dataFolder() / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return net::testing::Reply::text(text.str(), "application/json; charset=utf-8");
}

} // namespace

bool DemoStartup::classesPage(kit::NavigationController& navigation, LumoEnterpriseModuleViewController& company)
{
    auto* page = dynamic_cast<LumoMainManageClassViewController*>(company.currentViewController().get());
    if (!page || page->viewControllers().size() < 2)
        return step("class-detail", "", false, "the class page shows no class lists");
    auto* mine = dynamic_cast<LumoMyManageClassViewController*>(page->viewControllers()[0].get());
    const bool listed = mine && waitFor([mine] { return classesListLoaded(*mine) && !mine->classInfos.empty(); });
    if (!listed)
        return step("class-detail", "", false, "my classes did not load");
    const bool walked = classDetail(navigation, *mine) && classJoin(navigation, *page);
    navigation.popToRootViewController(false);
    classesSegment(*page, 0.25);
    kit::testing::settle();
    return walked;
}

bool DemoStartup::classDetail(kit::NavigationController& navigation, LumoMyManageClassViewController& mine)
{
    // 1. The detail of a joined class.
    const std::size_t asked = service_->count(kDetailPath);
    classesTapRow(*mine.tableView(), kJoinedClass);
    LumoManageClassDetailViewController* detail = nullptr;
    const bool detailed = waitForRequest(kDetailPath, asked + 1) && waitFor([&detail, &navigation] {
        detail = classesTopOf<LumoManageClassDetailViewController>(navigation);
        return detail && classesListLoaded(*detail) && !detail->classDetailSectionInfos().empty()
            && detail->widgetView()->noticeButton()->tipsNumberImageView();
    });
    if (!detailed)
        return step("class-detail", "", false, "the joined class's detail did not load");
    const auto& bar = *detail->widgetView();
    notes_ = std::string("Opened by the row of “") + kJoinedClass + "” in “我的班级”. Badges: notices "
        + classesBadge(*bar.noticeButton()) + ", answers " + classesBadge(*bar.askButton())
        + "; the first stage open, the later ones folded.";
    if (!step("class-detail", "a joined class's detail: its stages and the badges of new notices and answers", true))
        return false;
    const auto backToDetail = [&navigation, detail, this] {
        navigation.popToViewController(detail, false);
        return waitFor([&navigation, detail] { return navigation.viewControllers().back().get() == detail; });
    };

    // 2. The notices.
    const std::size_t noticesAsked = service_->count(kNoticesPath);
    kit::testing::tap(*bar.noticeButton());
    LumoManageClassNoticeViewController* notices = nullptr;
    const bool noticed = waitForRequest(kNoticesPath, noticesAsked + 1) && waitFor([&] {
        notices = classesTopOf<LumoManageClassNoticeViewController>(navigation);
        return notices && classesListLoaded(*notices) && !notices->noticeDetails().empty();
    });
    notes_ = "Opened by the widget bar's “通知”; its badge is gone on return (now "
        + classesBadge(*bar.noticeButton()) + "). A long notice folds at four lines behind its button.";
    if (!step("class-notices", "the class notices", noticed) || !backToDetail())
        return false;

    // 3. The question board, and a question's detail when the client has that screen.
    const std::size_t boardAsked = service_->count(kBoardPath);
    kit::testing::tap(*bar.askButton());
    LumoManageClassInterlocutionViewController* board = nullptr;
    const bool boarded = waitForRequest(kBoardPath, boardAsked + 1) && waitFor([&] {
        board = classesTopOf<LumoManageClassInterlocutionViewController>(navigation);
        return board && classesListLoaded(*board) && !board->circlesTopicInfos().empty();
    });
    kit::testing::settle();
    notes_ = "Opened by the widget bar's “问答”.";
    if (!step("class-questions", "the class question board", boarded))
        return false;
    const std::string title = board->circlesTopicInfos().front()->title.str();
    classesTapRow(*board->tableView(), title);
    const bool opened = waitFor([&navigation] {
        auto* question = dynamic_cast<LumoCirclesDiscussDetailViewController*>(navigation.viewControllers().back().get());
        return question && question->tableView() && question->tableView()->tableHeaderView()
            && question->tableView()->numberOfSections() > 0;
    });
    kit::testing::settle();
    notes_ = "Opened by the question “" + title + "”.";
    if (!step("class-question-detail", "a class question's detail", opened))
        return false;
    if (!backToDetail())
        return false;

    // 4. The introduction, and from it the members.
    const std::size_t descAsked = service_->count(kDescPath);
    kit::testing::tap(*bar.introButton());
    LumoManageClassInfoViewController* introduction = nullptr;
    const bool introduced = waitForRequest(kDescPath, descAsked + 1) && waitFor([&] {
        introduction = classesTopOf<LumoManageClassInfoViewController>(navigation);
        return introduction && introduction->classInfo() && classesListLoaded(*introduction);
    });
    notes_ = "Opened by the widget bar's “简介”: a member sees the member count with “学员列表” and no join bar.";
    if (!step("class-introduction", "a joined class's introduction", introduced))
        return false;
    auto* membersButton = kit::testing::findText("学员列表", introduction->view().get());
    const std::size_t membersAsked = service_->count(kMembersPath);
    if (membersButton)
        kit::testing::tap(*membersButton);
    LumoManageClassMembersViewController* members = nullptr;
    const bool listedMembers = membersButton && waitForRequest(kMembersPath, membersAsked + 1) && waitFor([&] {
        members = classesTopOf<LumoManageClassMembersViewController>(navigation);
        return members && classesListLoaded(*members) && !members->memberInfos().empty();
    });
    kit::testing::settle();
    notes_ = "Opened by “学员列表” on the introduction.";
    if (!step("class-members", "the class members", listedMembers) || !backToDetail())
        return false;

    // 5. The statistics: the sign-ins' bars and the stages' rings.
    auto* item = kit::testing::findText("统计", navigation.view().get());
    if (item)
        kit::testing::tap(*item);
    const bool counted = item && waitFor([&navigation] {
        auto* statistics = dynamic_cast<LumoManageClassStatisticsViewController*>(navigation.viewControllers().back().get());
        return statistics && !statistics->signStatisticsInfos().empty() && !statistics->studyStatisticsInfos().empty();
    });
    kit::testing::settle();
    notes_ = "Opened by the detail's “统计” item.";
    if (!step("class-statistics", "the class statistics", counted))
        return false;
    return backToDetail();
}

bool DemoStartup::classJoin(kit::NavigationController& navigation, LumoMainManageClassViewController& page)
{
    navigation.popToRootViewController(false);
    classesSegment(page, 0.75);
    auto* all = dynamic_cast<LumoAllManageClassViewController*>(page.viewControllers()[1].get());
    const bool listed = all && waitFor([all, &page] {
        return page.currentViewController().get() == all && classesListLoaded(*all) && !all->classInfos.empty();
    });
    const std::size_t asked = service_->count(kDescPath);
    if (listed)
        classesTapRow(*all->tableView(), kOpenClass);
    LumoManageClassInfoViewController* introduction = nullptr;
    const bool introduced = listed && waitForRequest(kDescPath, asked + 1) && waitFor([&] {
        introduction = classesTopOf<LumoManageClassInfoViewController>(navigation);
        return introduction && introduction->classInfo() && introduction->joinButton()
            && introduction->joinButton()->isEnabled();
    });
    notes_ = std::string("Opened by the row of “") + kOpenClass + "” in “所有班级”: not joined, so the join bar shows.";
    if (!step("class-join-introduction", "a class not joined: its introduction with “加入班级”", introduced))
        return false;

    // The service now holds the application for review.
    service_->on("GET", "/classes/queryTrainingClasseDesc", classesFileAnswer(*service_, kAppliedFile));
    const std::size_t described = service_->count(kDescPath);
    kit::testing::tap(*introduction->joinButton());
    // The message leaves on its timer, which a slow machine may reach before the class's reload
    // is asked for: it counts once seen.
    bool messageSeen = false;
    const bool joined = waitForRequest(kJoinPath) && waitFor([&] {
        messageSeen = messageSeen || !kit::testing::overlayTexts().empty();
        return messageSeen && service_->count(kDescPath) > described && introduction->isJoinedSuccess()
            && introduction->joinButton() && !introduction->joinButton()->isEnabled();
    });
    notes_ = "“加入班级” tapped: the service's message, both class lists told to reload, and the class loaded again "
             "as the service reports it (waiting for review).";
    const bool written
        = step("class-joined", "after joining: the service's message and the class waiting for review", joined);
    // The message takes the taps while it shows: the next steps tap the tab bar.
    waitForClock([] { return kit::testing::overlays().empty(); }, 5);
    return written;
}
