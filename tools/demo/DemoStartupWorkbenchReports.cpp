// The start-up walk's part on the workbench reports, signed in: a daily report filled in (its
// title and today's work typed), sent to two colleagues ticked in the report-to chooser, and then
// on top of the sent list; a display report received from a colleague opened, praised,
// commented on (the comment on top of its comments) and its photo scored in the scoring panel;
// yesterday's daily report opened from the sent list and recalled through its "more" sheet, and
// marked recalled in the list. From the workbench's reports page the walk goes as a user does;
// without it the report screens are pushed onto the current tab's stack. Afterwards that stack
// is as it was.
#include "tools/demo/DemoChecks.h"
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoServiceDates.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "workbench/LumoWorkbenchReportScreens.h"
#include "workbench/LumoWorkbenchTaskItems.h"
#include "workbench/lists/LumoBaseWorkbenchSearchViewController.h"
#include "workbench/lists/LumoBaseWorkbenchSegmentedPageViewController.h"
#include "workbench/reports/LumoWorkbenchMyReceiveViewController.h"
#include "workbench/reports/LumoWorkbenchReportDetailsViewController.h"
#include "workbench/reports/LumoWorkbenchScoreView.h"
#include "workbench/reports/LumoWorkbenchSendReportViewController.h"

#include "foundations/circles/LumoCirclesFriendAndCollCell.h"
#include "foundations/form/LumoBaseMixTaskCell.h"
#include "foundations/form/LumoChangeSendReportObjectViewController.h"
#include "foundations/form/LumoContainerScrollTextView.h"
#include "foundations/form/LumoTaskConclusionCell.h"
#include "shell/LumoTabBarController.h"

#include "platform/foundation/process/Clock.h"
#include "platform/foundation/values/Class.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/ActivityIndicator.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The request paths the walk counts at the service. A count is read before an action and the walk
// then waits for it to grow, so a request left over from an earlier step cannot pass for this one:
// with 2 already counted, it waits for 3.
constexpr const char* kReportsFormPath = "task/getFormBySysFormType";
constexpr const char* kReportsOrgUsersPath = "personalCenter/getOrgUser";
constexpr const char* kReportsSavePath = "task/saveFormBySysFormType";
constexpr const char* kReportsFullPath = "task/getFormFullInfoVoByUser";
constexpr const char* kReportsCommentsPath = "newBasicCourse/getCommentLs";
constexpr const char* kReportsPraisePath = "task/userAppraise";
constexpr const char* kReportsPublishPath = "task/publishComment";
constexpr const char* kReportsScorePath = "task/setFormElementsItemsScore";
constexpr const char* kReportsRecallPath = "task/itemUser/recall";
constexpr const char* kReportsSentPath = "task/getSendTaskItemsByType";
// Yesterday's daily report in the sent list (workbench/sent-1.json), the one recalled.
constexpr long long kReportsRecalledItem = 9300;
// The workbench page's classes; once one is on top the reports start from it.
const char* const kReportsWorkbenchPages[] = {"LumoBaseWorkbenchSegmentedPageViewController", "LumoWorkbenchReportViewController",
    "LumoWorkbenchStoreViewController", "LumoWorkbenchStorePatrolViewController", "LumoWorkbenchSalesViewController",
    "LumoWorkbenchRegularMeetingViewController", "LumoWorkbenchDailyViewController", "LumoWorkbenchSignInViewController"};
// The report's title names the walk's day ("12月18日日报").
constexpr const char* kReportsReportTitle = "{{date:now}}日报";
constexpr const char* kReportsReportWork = "人民广场店、南京路店巡店，补货两次。";
constexpr const char* kReportsComment = "新品陈列很到位，灯光再亮一点会更好。";
constexpr const char* kReportsRemark = "堆头醒目，价签整齐。";
// Compared letter for letter with the name label of a chooser cell. The walk expects exactly two
// ticks and two persons on the form, so a change in the number of names means changing those
// conditions as well.
const char* const kReportsColleagues[] = {"王建国", "赵敏"};

// The sent list as the details tell it; the walk only listens.
struct reportsDemoSentList : LumoWorkbenchReportDetailsViewControllerDelegate {
    // Raises the flag for whichever item is passed and nothing lowers it again, so one object
    // serves one recall.
    void withdrawalTaskItem(const std::shared_ptr<LumoWorkbenchTaskItems>&) override { recalled = true; }
    void deleteTaskItem(const std::shared_ptr<LumoWorkbenchTaskItems>&) override {}
    bool recalled = false;
};

// Builds just enough of a task item for a details screen to open without a list behind it. The two
// other ids are derived from the item's own: 9200 gives 9201 for taskItemUserId and 9202 for
// objId.
std::shared_ptr<LumoWorkbenchTaskItems> reportsDemoItem(long long type, long long taskItemId, long long sendUser)
{
    auto item = std::make_shared<LumoWorkbenchTaskItems>();
    item->type = type;
    item->taskItemId = taskItemId;
    item->taskItemUserId = taskItemId + 1;
    item->objId = taskItemId + 2;
    item->sendUser = sendUser;
    return item;
}

// The cell of a row, scrolled into view.
kit::TableViewCell* reportsRowCell(kit::TableView& table, long section, long row)
{
    // A row outside the visible part may have no cell yet, so the table is scrolled without
    // animation and left to settle before it is asked. The result is a bare pointer and can be
    // null; callers fetch it again after a reload instead of keeping it.
    table.scrollToRow({section, row}, kit::TableViewScrollPosition::Middle, false);
    kit::testing::settle();
    return table.cellForRow({section, row}).get();
}

// The button showing the text under the view, or null.
kit::Button* reportsButtonWithText(const kit::View* root, const std::string& text)
{
    // The title has to match in full, and the first match wins when several buttons carry the same
    // text. Callers therefore pass the narrowest root that holds the button, such as the
    // navigation bar for "发送".
    for (auto* button : kit::testing::findAllOf<kit::Button>(root))
        if (button->currentTitle() == text)
            return button;
    return nullptr;
}

bool reportsWorkbenchPageOnTop(const kit::NavigationController& navigation)
{
    // Both casts of doubt end in false: an empty stack or a controller that is no foundation
    // object gives null here, and a class name that is not registered is skipped in the loop.
    const auto* top = dynamic_cast<const foundation::Object*>(navigation.topViewController().get());
    if (!top)
        return false;
    for (const char* name : kReportsWorkbenchPages)
        if (const auto* page = foundation::Class::named(name); page && top->isKindOf(*page))
            return true;
    return false;
}

// Looks the panel up afresh in the key window on each call, null when there is none. That lets the
// same function tell both that the panel has appeared and that it has gone.
LumoWorkbenchScoreView* reportsShownPanel()
{
    auto window = kit::Application::shared().keyWindow();
    auto panels = kit::testing::findAllOf<LumoWorkbenchScoreView>(window.get());
    return panels.empty() ? nullptr : panels.front();
}

} // namespace

// Runs the steps in order and returns at the first one that does not succeed, because each step
// works on the screen the one before it left. The text in notes_ is set before the step call it
// belongs to.
bool DemoStartup::workbenchReports()
{
    auto* bar = tabBar();
    if (!bar)
        return step("workbench-send-form", "", false, "no tab bar");
    waitForClock([] { return kit::testing::overlays().empty(); }, 5);
    // What an earlier step presented over the tab bar goes first.
    if (bar->presentedViewController()) {
        // Dismissed without animation, but the walk still waits until the tab bar reports nothing
        // presented, since pushes made underneath a presented screen would not be seen.
        bar->dismissViewController(false);
        waitFor([bar] { return !bar->presentedViewController(); });
    }
    auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(bar->selectedViewController());
    const auto& makers = LumoWorkbenchReportScreens::makers();
    // The three makers are tested before anything is pushed, so a walk without the report screens
    // ends here with the stack untouched.
    if (!navigation || !makers.sendReport || !makers.receivedDetails || !makers.sentDetails)
        return step("workbench-send-form", "", false, "no tab stack or no report screens");
    // The yardstick for every later "back again" test: after sending and after recalling, the
    // stack must have this size once more, and the details opened from the sent list make it depth
    // + 1.
    const std::size_t depth = navigation->viewControllers().size();
    const bool fromPage = reportsWorkbenchPageOnTop(*navigation);

    // 1. "发日报": the daily report's form with its title row; the title and today's work typed.
    auto answered = std::make_shared<bool>(false);
    // Null even on a workbench page if that page is one of the other listed classes; the form is
    // then pushed directly.
    auto page = fromPage
        ? std::dynamic_pointer_cast<LumoBaseWorkbenchSegmentedPageViewController>(navigation->topViewController())
        : nullptr;
    // The page's sent list, when the walk came through the page.
    LumoBaseWorkbenchSearchViewController* sentList = page && page->viewControllers().size() == 2
        ? dynamic_cast<LumoBaseWorkbenchSearchViewController*>(page->viewControllers()[1].get())
        : nullptr;
    // Both counts are read before the form opens. The one for the sent list is used only in step
    // 3b, after the report has gone out.
    const auto forms = service_->count(kReportsFormPath);
    const auto sentLists = service_->count(kReportsSentPath);
    std::shared_ptr<kit::ViewController> made;
    if (page && sentList) {
        // The post menu's "日报": the page pushes the form and, once it is sent, shows it on top
        // of its sent list.
        page->pushViewControllerForNavicationItemTitle("日报", 18);
        // The page builds the form itself and hands nothing back, so the form is taken from the
        // top of the stack. It is kept in made to recognise the return from the chooser later.
        made = navigation->topViewController();
    } else {
        made = makers.sendReport("日报", 18, [answered](const foundation::Json&) { *answered = true; });
        navigation->pushViewController(made, true);
    }
    auto send = std::dynamic_pointer_cast<LumoWorkbenchSendReportViewController>(made);
    waitForRequest(kReportsFormPath, forms + 1);
    // The answered request is not enough: the form is usable only once its containers and its foot
    // view exist.
    const bool loaded = send && waitFor([send] { return send->containers() && send->footView; });
    bool typed = false;
    if (loaded) {
        auto& table = *send->tableView();
        auto* title = dynamic_cast<LumoTaskConclusionCell*>(reportsRowCell(table, 0, 0));
        // The chain stops at the first missing part, so a row of another kind leaves typed false
        // and the step fails instead of dereferencing null.
        typed = title && title->textField() && title->textField()->textField()
            && kit::testing::typeInto(*title->textField()->textField(),
                DemoServiceDates::fill(kReportsReportTitle, foundation::Clock::now()));
        // Fetched only after the title is typed, because scrolling to row 1 may reuse cells; the
        // title cell is not touched again.
        auto* work = dynamic_cast<LumoTaskConclusionCell*>(reportsRowCell(table, 0, 1));
        typed = typed && work && work->textView() && kit::testing::typeInto(*work->textView(), kReportsReportWork);
        // Editing ends and the table goes back to its top, so that the step's picture begins with
        // the title row rather than wherever typing left it.
        send->inputEndEditing();
        kit::testing::settle();
        table.setContentOffset({0, 0}, false);
        kit::testing::settle();
    }
    notes_ = std::string(fromPage ? "From the workbench page's post menu" : "Pushed onto the current tab's stack")
        + ": the daily report form (system form type 18) with the required \"标题\" row on top; the title and "
          "today's work typed.";
    // The code below uses send without testing it. That holds because loaded is false for a null
    // send and the walk ends here.
    if (!step("workbench-send-form", "发日报: the daily report's form, its title and today's work typed", loaded && typed))
        return false;

    // 2. The report-to chooser: two colleagues ticked.
    const auto users = service_->count(kReportsOrgUsersPath);
    if (send->footView && send->footView->selectButton())
        kit::testing::tap(*send->footView->selectButton());
    std::shared_ptr<LumoChangeSendReportObjectViewController> chooser;
    waitForRequest(kReportsOrgUsersPath, users + 1);
    // The condition also fills chooser, which stays null until the new screen is on top. An idle
    // indicator alone would pass before any users are shown, hence the demand for at least one
    // cell.
    const bool listed = waitFor([&] {
        chooser = std::dynamic_pointer_cast<LumoChangeSendReportObjectViewController>(navigation->topViewController());
        return chooser && !chooser->activityIndicatorView()->isAnimating()
            && !kit::testing::findAllOf<LumoCirclesFriendAndCollCell>(chooser->tableView().get()).empty();
    });
    // Each name counts once at most: the break leaves the inner loop after the first successful
    // tap, and the cells are collected anew for the next name. If only one colleague is found the
    // count is 1 and the step fails.
    std::size_t ticked = 0;
    if (listed)
        for (const char* name : kReportsColleagues)
            for (auto* cell : kit::testing::findAllOf<LumoCirclesFriendAndCollCell>(chooser->tableView().get()))
                if (cell->realNameLabel()->text() == name && kit::testing::tap(*cell->selectBtn())) {
                    ++ticked;
                    kit::testing::settle();
                    break;
                }
    kit::testing::settle();
    notes_ = "\"搜索汇报对象\": the organisation's users; 王建国 and 赵敏 ticked, shown in the strip along the bottom.";
    if (!step("workbench-report-persons", "the report-to chooser: two colleagues ticked", ticked == 2))
        return false;
    if (auto* confirm = reportsButtonWithText(navigation->view().get(), "确定"))
        kit::testing::tap(*confirm);
    // Being back on the form is not sufficient; the form itself must hold the two persons, which
    // shows that the choice was handed over.
    const bool chosen = waitFor([&] {
        return navigation->topViewController() == made && send->form() && send->form()->feedbackUsers
            && send->form()->feedbackUsers->size() == 2;
    });
    kit::testing::settle();
    notes_ = "\"确定\": the two colleagues are the report's persons, named in the footer.";
    if (!step("workbench-send-persons", "the daily report ready to send to two colleagues", chosen))
        return false;

    // 3. "发送": saved, back to where the screen was opened.
    const auto saves = service_->count(kReportsSavePath);
    if (auto* sendButton = reportsButtonWithText(&navigation->navigationBar(), "发送"))
        kit::testing::tap(*sendButton);
    waitForRequest(kReportsSavePath, saves + 1);
    // Without the page the callback has to have run. With the page nothing sets that flag, so the
    // sent list stands in for it and the stack's size decides.
    const bool sent = waitFor([&] {
        return (*answered || sentList) && navigation->viewControllers().size() == depth;
    });
    notes_ = "\"发送\": task/saveFormBySysFormType with the title row first and the two persons; \"发送成功！\", and the "
             "sending screen goes back.";
    if (!step("workbench-report-sent", "the daily report sent: \"发送成功！\"", sent))
        return false;
    waitForClock([] { return kit::testing::overlays().empty(); }, 5);

    // 3b. The page on its sent list: the report just sent on top.
    if (sentList) {
        waitForRequest(kReportsSentPath, sentLists + 1);
        // The indicator may also be idle before the new request starts, so the content is tested
        // too: three reports, the first of them not 9300. An old list still headed by yesterday's
        // report does not pass.
        const bool onTop = waitFor([&] {
            return !sentList->activityIndicatorView()->isAnimating() && sentList->datas().size() == 3
                && sentList->datas().front()->taskItemId.integerValue() != kReportsRecalledItem;
        });
        kit::testing::settle();
        notes_ = "Back on the reports page, which turns to its sent list and asks for it again: today's daily report, "
                 "just sent to 王建国 and 赵敏, heads the list.";
        if (!step("workbench-sent-list-new", "the sent list: the report just sent on top", onTop))
            return false;
    }

    // 4. A display report received from 王建国: the sender, the report read-only, comments.
    auto receivedScreen = makers.receivedDetails(14, reportsDemoItem(14, 9200, 1031));
    auto received = std::dynamic_pointer_cast<LumoWorkbenchMyReceiveViewController>(receivedScreen);
    // Read before the push, since opening the screen is what sends the request.
    const auto reports = service_->count(kReportsFullPath);
    navigation->pushViewController(receivedScreen, true);
    waitForRequest(kReportsFullPath, reports + 1);
    // The report and its comments are both awaited, as the later steps rely on the rows of each. A
    // maker that returned another kind of screen gives null and fails the step.
    const bool opened = received && waitFor([received] { return received->report() && received->comments().size() == 2; });
    kit::testing::settle();
    notes_ = "\"陈列详情\": 王建国's display report, every field read-only, its photo with \"点评\", the thumbs-up row "
             "and two comments.";
    if (!step("workbench-received-report", "a received display report", opened))
        return false;

    // 5. Praised.
    auto& table = *received->tableView();
    // The thumbs-up row is the last of section 0, so its index follows from the number of rows:
    // with 6 rows it is row 5.
    const long footRow = table.numberOfRows(0) - 1;
    auto* foot = dynamic_cast<LumoWorkbenchMySendDetailsFootCell*>(reportsRowCell(table, 0, footRow));
    const auto praises = service_->count(kReportsPraisePath);
    if (foot && foot->footView())
        kit::testing::tap(*foot->footView()->praiseButton());
    waitForRequest(kReportsPraisePath, praises + 1);
    // The request going out is only half of it; the button must also turn to its praised state,
    // which is what the picture shows.
    const bool praised = foot && waitFor([foot] { return foot->footView()->praiseButton()->isPraised(); });
    kit::testing::settle();
    notes_ = "The thumbs-up tapped: task/userAppraise (object type 9); the count becomes 5.";
    if (!step("workbench-received-praised", "the received report praised", praised))
        return false;

    // 6. Commented through the comment bar.
    kit::testing::tap(*received->commentTextField());
    kit::testing::settle();
    waitFor([received] { return !received->commentView()->isHidden(); }, 2);
    const bool written = kit::testing::typeInto(*received->commentView()->textView(), kReportsComment);
    LumoCommentInputView::forgetLastSend();
    const auto posts = service_->count(kReportsPublishPath);
    // A sent comment makes the screen ask for its comments again. That second request, counted
    // from before the tap on send, is the sign that publishing was answered.
    const auto lists = service_->count(kReportsCommentsPath);
    received->commentView()->clickSendButton();
    waitForRequest(kReportsPublishPath, posts + 1);
    const bool commented = written && waitFor([&] { return service_->count(kReportsCommentsPath) > lists; });
    // The comments in view.
    kit::testing::settle();
    // Section 1 holds the comments. Scrolling to its row 0 is valid only if it has one.
    if (table.numberOfRows(1) > 0) {
        table.scrollToRow({1, 0}, kit::TableViewScrollPosition::Top, false);
        kit::testing::settle();
    }
    // "提交成功" goes before the new comment is shown.
    waitForClock([] { return kit::testing::overlays().empty(); }, 5);
    kit::testing::settle();
    notes_ = "The comment bar tapped, a comment typed and sent: task/publishComment with parentId 0; \"提交成功\" and the "
             "comments again, the new one last among the hottest, with no praise yet (the service keeps it).";
    if (!step("workbench-received-commented", "a comment on the received report", commented))
        return false;

    // 7. The photo scored: the panel, the best grade and a remark.
    auto* photo = dynamic_cast<LumoBaseMixTaskCell*>(reportsRowCell(table, 0, 2));
    if (photo && photo->scoreButton())
        kit::testing::tap(*photo->scoreButton());
    LumoWorkbenchScoreView* panel = nullptr;
    // Full alpha marks the end of the panel's fade-in; tapping or taking the picture earlier would
    // catch it half shown.
    waitFor([&] {
        panel = reportsShownPanel();
        return panel && panel->windowView()->alpha() == 1;
    });
    bool graded = false;
    if (panel) {
        auto& grades = *panel->collectionView();
        // Laid out first, because a collection view has no cells to give before its layout has
        // run. Item 2, the third counting from 0, is the grade the step chooses.
        grades.layoutIfNeeded();
        if (auto cell = grades.cellForItem(kit::IndexPath::forItem(2, 0)))
            graded = kit::testing::tap(*cell);
        kit::testing::settle();
        graded = graded && kit::testing::typeInto(*panel->textView(), kReportsRemark);
        kit::testing::settle();
    }
    notes_ = "\"点评\" on the photo: the scoring panel \"评分\" with the best grade (10) chosen and a remark typed.";
    // The order of the two operands matters: graded can be true only with a panel, so a null panel
    // is never dereferenced here or at the submit below.
    if (!step("workbench-score-panel", "the scoring panel of a display photo", graded && panel->submitButton()->isEnabled()))
        return false;
    const auto scores = service_->count(kReportsScorePath);
    kit::testing::tap(*panel->submitButton());
    waitForRequest(kReportsScorePath, scores + 1);
    // The old panel pointer is not used after submitting. Panel and row are looked up again on
    // each try, because the row may get a new cell when the score arrives.
    const bool scored = waitFor([&] {
        auto* row = dynamic_cast<LumoBaseMixTaskCell*>(reportsRowCell(table, 0, 2));
        return !reportsShownPanel() && row && row->scoreButton() && row->scoreButton()->currentTitle() == "已点评";
    });
    notes_ = "\"提交\": task/setFormElementsItemsScore with the grade 10 and the remark; the photo now reads \"已点评\".";
    if (!step("workbench-received-scored", "the photo scored: \"已点评\"", scored))
        return false;
    waitForClock([] { return kit::testing::overlays().empty(); }, 5);
    // Takes the received report off without animation, which brings the stack back to its starting
    // depth before the sent report is opened.
    navigation->popViewController(false);
    kit::testing::settle();

    // 8. Yesterday's daily report from the sent list, recalled through "more".
    auto list = std::make_shared<reportsDemoSentList>();
    const auto sentReports = service_->count(kReportsFullPath);
    // Doubles as the switch between the two routes: -1 means the report is not in a reachable list
    // and its details are pushed directly, 0 or more means its row is tapped. Since step 3b found
    // three reports with another one in front, the match is expected at row 1 or 2.
    long recalledRow = -1;
    if (sentList)
        for (std::size_t row = 0; row < sentList->datas().size(); ++row)
            if (sentList->datas()[row]->taskItemId.integerValue() == kReportsRecalledItem)
                recalledRow = static_cast<long>(row);
    std::shared_ptr<LumoWorkbenchReportDetailsViewController> sentDetails;
    if (recalledRow >= 0) {
        if (auto* row = reportsRowCell(*sentList->tableView(), 0, recalledRow))
            kit::testing::tap(*row);
        // Until the stack has grown by one, the top controller is still the page and the cast
        // below would give null.
        waitFor([&] { return navigation->viewControllers().size() == depth + 1; }, 5);
        sentDetails = std::dynamic_pointer_cast<LumoWorkbenchReportDetailsViewController>(navigation->topViewController());
    } else {
        auto sentScreen = makers.sentDetails(18, reportsDemoItem(18, kReportsRecalledItem, 1001), list);
        sentDetails = std::dynamic_pointer_cast<LumoWorkbenchReportDetailsViewController>(sentScreen);
        navigation->pushViewController(sentScreen, true);
    }
    waitForRequest(kReportsFullPath, sentReports + 1);
    // The "more" button sits among the bar items, so the wait covers them as well as the report.
    const bool sentOpened = sentDetails && waitFor([sentDetails] {
        return sentDetails->report() && !sentDetails->navigationItem().rightBarButtonItems().empty();
    });
    // Bar items without a button as custom view are passed over. The loop does not stop at a
    // match, so with several the last one is tapped.
    kit::Button* more = nullptr;
    if (sentOpened)
        for (const auto& barItem : sentDetails->navigationItem().rightBarButtonItems())
            if (auto* custom = dynamic_cast<kit::Button*>(barItem->customView().get()))
                more = custom;
    if (more)
        kit::testing::tap(*more);
    const bool sheet = waitFor([] { return kit::testing::alert() != nullptr; });
    kit::testing::settle();
    notes_ = "\"日报详情\" of the user's own report; \"more\" tapped: \"编辑\", \"撤回\", \"删除\" and \"取消\".";
    if (!step("workbench-sent-sheet", "a sent report's actions", sentOpened && sheet))
        return false;
    // Both counts are read before "撤回" is pressed, as the recall sets off the second request as
    // well.
    const auto recalls = service_->count(kReportsRecallPath);
    const auto relists = service_->count(kReportsSentPath);
    kit::testing::pressAlertButton("撤回");
    waitForRequest(kReportsRecallPath, recalls + 1);
    bool recalled = false;
    if (recalledRow >= 0) {
        // The list asks for its first page again: the recalled report reads "已撤回".
        waitForRequest(kReportsSentPath, relists + 1);
        // Three things must hold together: the details closed, the list idle, and item 9300 in
        // state 4, the recalled one. If the item is missing from the list, the wait goes on until
        // it gives up.
        recalled = waitFor([&] {
            if (navigation->viewControllers().size() != depth || sentList->activityIndicatorView()->isAnimating())
                return false;
            for (const auto& item : sentList->datas())
                if (item->taskItemId.integerValue() == kReportsRecalledItem)
                    return item->getTaskState() == 4;
            return false;
        });
        waitForClock([] { return kit::testing::overlays().empty(); }, 5);
        kit::testing::settle();
    } else {
        // No list is on screen on this route, so the delegate's flag takes the place of the item's
        // state.
        recalled = waitFor([&] { return list->recalled && navigation->viewControllers().size() == depth; });
    }
    notes_ = recalledRow >= 0
        ? "\"撤回\": task/itemUser/recall; \"撤回成功\", the details closed and the sent list asked for again: "
          "yesterday's report now reads \"已撤回\"."
        : "\"撤回\": task/itemUser/recall; \"撤回成功\", the sent list told and the details closed.";
    // Kept in a variable instead of returned at once, so that the overlays are cleared for
    // whatever runs next, even when this step fails.
    const bool shown = step("workbench-report-recalled", "the sent report recalled: marked \"已撤回\" in the sent list",
        recalled);
    waitForClock([] { return kit::testing::overlays().empty(); }, 5);
    return shown;
}
