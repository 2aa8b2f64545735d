// The report screens while the service fails: a refusal envelope, a page that is not JSON, an
// answer after the time-out and the network going away. Sending keeps every input and the
// screen, the hook is not run; a recall leaves the list untold and the screen in place; a score
// leaves the field unscored. One clear message and no spinner each time.
#include "tests/hardening/network/FaultTest.h"
#include "tests/task/TaskScreenTest.h"

#include "workbench/LumoDetailsJSONModel.h"
#include "workbench/reports/LumoWorkbenchMyReceiveViewController.h"
#include "workbench/reports/LumoWorkbenchReportDetailsViewController.h"
#include "workbench/reports/LumoWorkbenchReportStartup.h"
#include "workbench/reports/LumoWorkbenchScoreView.h"
#include "workbench/reports/LumoWorkbenchSendReportViewController.h"
#include "workbench/LumoWorkbenchTaskItems.h"

#include "app/session/LumoCreatorInfo.h"

#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/lists/TableView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace reportfaulttest {

using foundation::Json;
using testsupport::Reply;
using testsupport::ServiceFault;

// One way for a request to fail. An empty `fault` sends fail() and waitForEnd() down their refusal
// branch; a value is played and ended through the base fixture.
struct Fault {
    const char* name;
    std::optional<ServiceFault> fault; // none: a refusal envelope
};

// Both tests walk this table on one fixture, so request totals grow from entry to entry and each
// entry has to bring the routes back before the next one starts.
const Fault kFaults[] = {{"refusal", std::nullopt}, {"not JSON", ServiceFault::HtmlPage},
    {"time-out", ServiceFault::PastTimeout}, {"no network", ServiceFault::NetworkGone}};

// The single field ends up at row 1 on the sending screen, since a title row goes in front of it.
// One person is listed, so the check before sending does not stop on an empty person list.
Json form()
{
    return {{"flag", true},
        {"result", {{"id", "501"}, {"objType", "88"}, {"feedbackUsers", Json::array({{{"userId", 2}, {"realName", "原"}}})},
                       {"containers", Json::array({{{"fieldType", "text"}, {"field", {{"id", "61"}, {"label", "今日工作"}, {"type", "2"}}}}})}}}};
}

// A report with one photo field that carries no formElementsItemsRecordVo, so it starts out
// unscored. The ids 40, 41 and 42 are the ones item() uses.
Json report()
{
    return {{"flag", true},
        {"result", {{"formExtendInfoVo", {{"userId", 3}, {"realName", "王芳"}}},
                       {"formDefinitionVo", {{"id", "777"}, {"objType", "14"}, {"taskItemId", 40}, {"taskItemUserId", 41}, {"objId", 42},
                                                {"taskItemObjName", "陈列"}, {"containers", Json::array({{{"field", {{"id", "71"}, {"label", "照片"}, {"type", "8"}}}}})}}}}}};
}

// Each round goes the same way: fail() sets up the fault, push() opens the screen, the action
// runs, waitForEnd() sees it through, and takeFaultBack() restores the route that the next screen
// opens with.
class ReportFaultTest : public faulttest::FaultTestOver<tasktest::TaskScreenTest> {
protected:
    void SetUp() override
    {
        FaultTestOver::SetUp();
        // A fatal failure here makes gtest skip the test body, so no test runs without the report
        // screens registered.
        ASSERT_TRUE(LumoWorkbenchReportStartup::registered());
        service.on("GET", "task/getFormBySysFormType", Reply::json(form()));
        service.on("GET", "task/getFormFullInfoVoByUser", Reply::json(report()));
        service.on("GET", "newBasicCourse/getCommentLs", Reply::json({{"flag", true}, {"result", Json::array()}}));
    }

    // Plays the fault (or the refusal) on the route in place of `good`.
    void fail(const Fault& f, const std::string& method, const std::string& path, const Reply& good)
    {
        // A refusal is an ordinary JSON answer with flag false, so it needs no playing and leaves
        // `good` unused.
        if (f.fault)
            playFault(*f.fault, method, path, good);
        else
            service.on(method, path, Reply::json({{"flag", false}, {"msg", "服务忙"}}));
    }

    // Waits for the request and its end, past the client's time-out.
    void waitForEnd(const std::string& path, std::size_t count, const Fault& f)
    {
        // `count` is the total for this path since the test began, not the number in this round:
        // the third fault waits for the third request. A failed ASSERT leaves only this helper,
        // and the calling test goes on.
        ASSERT_TRUE(service.waitForRequests(path, count));
        runUntil([] { return spinners() == 0; }, 10);
        // Only a played fault has something to end; after a refusal it is enough to let the screen
        // settle.
        if (f.fault)
            faultEnds(*f.fault);
        else
            kit::testing::settle();
    }

    std::shared_ptr<LumoWorkbenchTaskItems> item()
    {
        auto sent = std::make_shared<LumoWorkbenchTaskItems>();
        sent->taskItemId = 40;
        sent->taskItemUserId = 41;
        sent->objId = 42;
        sent->type = 14;
        return sent;
    }

    template <class Screen>
    void push(const std::shared_ptr<Screen>& screen, const std::function<bool()>& ready)
    {
        // The plain screen underneath gives the pushed one somewhere to go back to; without it,
        // finding the screen still on top would prove nothing.
        navigation_ = present(std::make_shared<kit::ViewController>(), {375, 667});
        navigation_->pushViewController(screen, false);
        ASSERT_TRUE(settleUntil(ready));
        drain();
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(ReportFaultTest, FailedSendKeepsTheInputAndTheScreen)
{
    // Raised once a round, just before the wait, because the service keeps counting requests
    // across rounds.
    std::size_t count = 0;
    for (const auto& f : kFaults) {
        SCOPED_TRACE(f.name);
        fail(f, "POST", "task/saveFormBySysFormType", Reply::json({{"flag", true}}));
        bool hooked = false;
        auto screen = LumoWorkbenchSendReportViewController::initWithTitle("日报", 18);
        screen->sendReportSuccess = [&](const Json&) { hooked = true; };
        push(screen, [&] { return screen->containers() != nullptr; });
        // Both rows are filled so that the check before sending lets the request out. A blank
        // title would send nothing, and the wait for the request could not be met.
        screen->updateDatasForContent("周一日报", {0, 0});
        screen->updateDatasForContent("巡店", {0, 1});
        kit::Button button;
        // The button is a mere argument; the item type picks the action.
        screen->clickBarButtonItem(button, LumoWorkbenchSendReportViewController::kSendItemType);
        waitForEnd("task/saveFormBySysFormType", ++count, f);
        expectClearEnd(true);
        EXPECT_FALSE(hooked);
        EXPECT_EQ(navigation_->topViewController(), screen);
        // The inputs are read from the screen's own records, so a reload of the form after the
        // failure would show up here as lost text.
        EXPECT_EQ(screen->containers()->at(0)->field->defaultValue, std::string("周一日报"));
        EXPECT_EQ(screen->containers()->at(1)->field->defaultValue, std::string("巡店"));
        // The next round's screen opens with the form request, so that is the route brought back.
        takeFaultBack("GET", "task/getFormBySysFormType", Reply::json(form()));
        letMessagesGo();
    }
}

TEST_F(ReportFaultTest, FailedRecallAndScoreChangeNothing)
{
    // Recall and delete count into the same number, so told == 0 rules out both callbacks at once.
    struct Listener : LumoWorkbenchReportDetailsViewControllerDelegate {
        void withdrawalTaskItem(const std::shared_ptr<LumoWorkbenchTaskItems>&) override { ++told; }
        void deleteTaskItem(const std::shared_ptr<LumoWorkbenchTaskItems>&) override { ++told; }
        int told = 0;
    };
    std::size_t count = 0;
    for (const auto& f : kFaults) {
        SCOPED_TRACE(f.name);
        // One count serves both halves, since each round sends one recall and one score.
        ++count;
        fail(f, "POST", "task/itemUser/recall", Reply::json({{"flag", true}}));
        auto listener = std::make_shared<Listener>();
        auto sent = LumoWorkbenchReportDetailsViewController::initWithWorkbenchType(14, item());
        sent->setDelegate(listener);
        push(sent, [&] { return sent->report() != nullptr; });
        // Picks the action by its index, without showing the sheet.
        sent->sheetIndexChosen(LumoWorkbenchReportDetailsViewController::kRecallIndex);
        waitForEnd("task/itemUser/recall", count, f);
        expectClearEnd(true);
        EXPECT_EQ(listener->told, 0);
        EXPECT_EQ(navigation_->topViewController(), sent);
        // Needed in the middle of the round as well: the received report below loads through the
        // same route.
        takeFaultBack("GET", "task/getFormFullInfoVoByUser", Reply::json(report()));
        letMessagesGo();

        fail(f, "POST", "task/setFormElementsItemsScore", Reply::json({{"flag", true}}));
        auto received = LumoWorkbenchMyReceiveViewController::initWithWorkbenchType(14, item());
        push(received, [&] { return received->report() != nullptr; });
        // Row 1 is the photo field; it is also the container read after the failed score.
        auto* cell = dynamic_cast<kit::TableViewCell*>(received->tableView()->cellForRow({0, 1}).get());
        ASSERT_TRUE(cell);
        received->didSelectedScoreButtonSendObject(*cell);
        kit::testing::settle();
        // The panel is looked up only after the score button was used and the screen settled, as
        // that is what brings it up.
        auto panels = kit::testing::findAllOf<LumoWorkbenchScoreView>();
        ASSERT_FALSE(panels.empty());
        // A score is chosen before submitting, so the request that fails is a real one.
        panels.front()->didSelectItem(*panels.front()->collectionView(), kit::IndexPath::forItem(1, 0));
        ASSERT_TRUE(kit::testing::tap(*panels.front()->submitButton()));
        waitForEnd("task/setFormElementsItemsScore", count, f);
        expectClearEnd(true);
        EXPECT_FALSE(received->containers()->at(1)->field->formElementsItemsRecordVo) << "still unscored";
        EXPECT_FALSE(received->isEvaluate);
        takeFaultBack("GET", "task/getFormFullInfoVoByUser", Reply::json(report()));
        letMessagesGo();
    }
}

} // namespace reportfaulttest
