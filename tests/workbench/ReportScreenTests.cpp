// The report screens against the fake service: the daily report's sending screen (its form
// request, the title row, the check before sending, the persons in the chosen order, the save
// body, the success hook and failures that keep the input), the editing screen (no request on
// opening, the update body with the form's own objType) and the sent details' sheet (its
// indexes, recall and delete telling the list, a refused action changing nothing).
#include "tests/task/TaskScreenTest.h"
#include "tests/ui/FocusRounds.h"

#include "workbench/LumoDetailsJSONModel.h"
#include "workbench/LumoWorkbenchReportScreens.h"
#include "workbench/LumoWorkbenchTaskItems.h"
#include "workbench/reports/LumoWorkbenchEditorReportViewController.h"
#include "workbench/reports/LumoWorkbenchReportDetailsViewController.h"
#include "workbench/reports/LumoWorkbenchReportStartup.h"
#include "workbench/reports/LumoWorkbenchSendReportViewController.h"
#include "workbench/reports/LumoWorkbenchSendTaskViewController.h"

#include "app/session/LumoCreatorInfo.h"
#include "foundations/form/LumoCustomSendObjectView.h"

#include "platform/kit/Button.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace reportscreentest {

using foundation::Json;

// The same constants register, count and look up the routes. With a path spelled differently in
// one place, an expectation that nothing was requested would pass without proving anything.
constexpr const char* kFormPath = "task/getFormBySysFormType";
constexpr const char* kSavePath = "task/saveFormBySysFormType";
constexpr const char* kUpdatePath = "task/updateFormBySysFormType";
constexpr const char* kFullPath = "task/getFormFullInfoVoByUser";
constexpr const char* kCommentsPath = "newBasicCourse/getCommentLs";
constexpr const char* kRecallPath = "task/itemUser/recall";
constexpr const char* kDeletePath = "task/itemUser/delete";

// The daily report's form: one required text field, the form's own objType 88.
Json dailyForm()
{
    // The form says 88 while the screens are opened with 18, so the save body shows which of the
    // two it took. The listed person lets a report go out without choosing one.
    return {{"flag", true}, {"code", 0},
        {"result", {{"id", "501"}, {"name", "日报"}, {"objType", "88"}, {"feedbackUsers", Json::array({{{"userId", 2}, {"realName", "原"}}})},
                       {"containers", Json::array({{{"fieldType", "text"},
                                          {"field", {{"id", "61"}, {"label", "今日工作"}, {"type", "2"}, {"required", "1"}}}}})}}}};
}

// A filled report for the details, the editing and the task screen. It has no objId, so the 42
// found in update bodies comes from the item or the editor's argument. The title is only in
// taskItemObjName; the single container holds the work text.
Json sentReport()
{
    return {{"flag", true},
        {"result", {{"formExtendInfoVo", {{"userId", 3}, {"realName", "王芳"}, {"favour", 2}, {"hasAppraised", 0}}},
                       {"formDefinitionVo", {{"id", "777"}, {"objType", "18"}, {"taskItemId", 40}, {"taskItemUserId", 41},
                                                {"taskItemObjName", "周一日报"}, {"feedbackUsers", Json::array({{{"userId", 8}}})},
                                                {"containers", Json::array({{{"fieldType", "text"},
                                                                   {"field", {{"id", "61"}, {"label", "今日工作"}, {"type", "2"},
                                                                                 {"required", "1"}, {"defaultValue", "巡店"}}}}})}}}}}};
}

std::shared_ptr<LumoCreatorInfo> person(long long id, const char* name)
{
    auto info = std::make_shared<LumoCreatorInfo>();
    info->userId = id;
    info->realName = name;
    return info;
}

// The sent list as the details see it.
struct Listener : LumoWorkbenchReportDetailsViewControllerDelegate {
    void withdrawalTaskItem(const std::shared_ptr<LumoWorkbenchTaskItems>& item) override
    {
        // Keeps the kind of call together with the delivery's id, so a test sees which callback
        // came, for which item and how often: "recall 41".
        told.push_back("recall " + item->taskItemUserId.stringValue());
    }
    void deleteTaskItem(const std::shared_ptr<LumoWorkbenchTaskItems>& item) override
    {
        told.push_back("delete " + item->taskItemUserId.stringValue());
    }
    std::vector<std::string> told;
};

// SetUp() gives each route a good answer, and a test that needs another one registers the same
// route again. open() puts a screen over a plain root, press() works its bar buttons, and the
// tests then compare the top of navigation_ with root_ to see whether the screen went back.
class ReportScreenTest : public tasktest::TaskScreenTest {
protected:
    void SetUp() override
    {
        TaskScreenTest::SetUp();
        ASSERT_TRUE(LumoWorkbenchReportStartup::registered());
        service.on("GET", kFormPath, [](const testsupport::RecordedRequest&) { return testsupport::Reply::json(dailyForm()); });
        service.on("POST", kSavePath, [](const testsupport::RecordedRequest&) {
            // The 9 has no part in the saving; it lets a test recognise this very answer when the
            // hook receives it.
            return testsupport::Reply::json({{"flag", true}, {"msg", "ok"}, {"result", 9}});
        });
        service.on("GET", kFullPath, [](const testsupport::RecordedRequest&) { return testsupport::Reply::json(sentReport()); });
        service.on("GET", kCommentsPath, [](const testsupport::RecordedRequest&) {
            return testsupport::Reply::json({{"flag", true}, {"result", Json::array()}});
        });
    }


    // The screen pushed over a root screen, loaded until `ready`.
    template <class Screen>
    Screen& open(const std::shared_ptr<Screen>& screen, const std::function<bool()>& ready)
    {
        // Root and navigation controller are new on every call, so a test that loops over cases
        // starts each one with a fresh stack of two screens.
        root_ = std::make_shared<kit::ViewController>();
        navigation_ = present(root_, {375, 667});
        navigation_->pushViewController(screen, false);
        kit::testing::settle();
        // EXPECT and not ASSERT, because gtest's fatal assertions need a function returning void.
        // A screen that never loads is reported here, and the test still goes on with it.
        EXPECT_TRUE(settleUntil(ready)) << "the screen loads";
        // Only a reference: the caller keeps its own shared pointer for as long as it uses the
        // screen.
        return *screen;
    }

    void press(LumoBarButtonItemDelegate& screen, unsigned long type)
    {
        // A throwaway button is enough, since the screen is told by `type` which item was pressed.
        kit::Button button;
        screen.clickBarButtonItem(button, type);
        kit::testing::settle();
    }

    // The ids 40 and 41 are those in sentReport(). objId is set here alone, and sendUser is the
    // report's sender.
    std::shared_ptr<LumoWorkbenchTaskItems> item()
    {
        auto sent = std::make_shared<LumoWorkbenchTaskItems>();
        sent->taskItemId = 40;
        sent->taskItemUserId = 41;
        sent->objId = 42;
        sent->sendUser = 3;
        sent->type = 18;
        return sent;
    }

    std::shared_ptr<kit::ViewController> root_;
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(ReportScreenTest, DailyReportFormGetsAnEditableTitleRowFirst)
{
    auto screen = LumoWorkbenchSendReportViewController::initWithTitle("日报", 18);
    auto& shown = open(screen, [&] { return screen->containers() != nullptr; });
    // The name passed in is 日报; the screen puts 发 in front for its title. The type 18 goes out as
    // the request's sysFormType.
    EXPECT_EQ(shown.title(), "发日报");
    EXPECT_EQ(service.last(kFormPath).param("sysFormType"), "18");
    const auto& rows = *shown.containers();
    // The form brings one container, and the title row makes it two.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->field->label, std::string("标题"));
    EXPECT_TRUE(rows[0]->field->getRequired());
    EXPECT_FALSE(rows[0]->field->getReadonly());
    // A copy made before the title row was put in would hold one container.
    EXPECT_EQ(shown.dataCache->result->containers->size(), 2u) << "the untouched copy holds the title row";
    EXPECT_EQ(shown.tableView()->numberOfRows(0), 2);
}

TEST_F(ReportScreenTest, TheReportRowsTakeTheFocusAgainAfterEveryWayOfLeavingThem)
{
    auto screen = LumoWorkbenchSendReportViewController::initWithTitle("日报", 18);
    auto& shown = open(screen, [&] { return screen->containers() != nullptr; });
    std::vector<uitest::FocusInput> inputs;
    for (long row = 0; row < 2; ++row) {
        auto* cell = dynamic_cast<LumoTaskConclusionCell*>(shown.tableView()->cellForRow({0, row}).get());
        ASSERT_TRUE(cell) << row;
        // A row has either a text field or a text view, so the one that exists is taken. Both are
        // cast to View because the two branches need a common type.
        kit::View* input = cell->textField() ? static_cast<kit::View*>(cell->textField()->textField().get())
                                             : static_cast<kit::View*>(cell->textView().get());
        inputs.push_back({"row " + std::to_string(row), input, input});
    }
    // Focus has to come back to each row after the screen itself ended the editing, not only the
    // first time.
    uitest::expectFocusEveryTime(inputs, {{"the screen's end of editing", [&] { shown.inputEndEditing(); }}});
}

TEST_F(ReportScreenTest, MissingTitleFieldOrPersonSendsNothing)
{
    // `persons` true keeps the person that came with the form; false replaces the list with an
    // empty one.
    struct Case {
        const char* name;
        const char* title;
        const char* work;
        bool persons;
    };
    // Each case leaves out exactly one thing, so each of the three checks has to stop the sending
    // by itself. The blank title consists of spaces, which must not count as text.
    const Case cases[] = {{"blank title", "  ", "巡店", true}, {"blank field", "周一", "", true}, {"no person", "周一", "巡店", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = LumoWorkbenchSendReportViewController::initWithTitle("日报", 18);
        auto& shown = open(screen, [&] { return screen->containers() != nullptr; });
        shown.updateDatasForContent(c.title, {0, 0});
        shown.updateDatasForContent(c.work, {0, 1});
        if (!c.persons) {
            shown.saveReportObjects(std::make_shared<LumoWorkbenchSendReportViewController::Persons>());
            EXPECT_EQ(shown.footView->contentLabel()->text(), "需要汇报的对象") << "the footer follows an empty choice";
        }
        press(shown, LumoWorkbenchSendReportViewController::kSendItemType);
        // The three cases share one message, and it is expected once.
        EXPECT_EQ(messages(), std::vector<std::string>({"您有必填项未完成"}));
        drain();
        // The request list covers the whole test, so it must still be empty in the last case;
        // drain() comes first to let a request on its way arrive.
        EXPECT_TRUE(service.requests(kSavePath).empty());
        // Lets the message run out, so the next case sees its own message only.
        advance(5);
        kit::testing::settle();
    }
}

TEST_F(ReportScreenTest, ChosenPersonsReplaceTheFormsAndTheSaveBodyFollowsTheForm)
{
    // The page's hook (a stand-in for the two-tab page) receives the save answer.
    std::vector<Json> answers;
    // Goes through the makers, as a page would: the hook is handed over as an argument and the
    // result is a general screen, which has to be cast before the test can use it.
    auto made = LumoWorkbenchReportScreens::makers().sendReport("日报", 18, [&](const Json& answer) { answers.push_back(answer); });
    auto screen = std::dynamic_pointer_cast<LumoWorkbenchSendReportViewController>(made);
    ASSERT_TRUE(screen);
    auto& shown = open(screen, [&] { return screen->containers() != nullptr; });
    // The ids 8, 3, 5 are in no sorted order, so a list that gets sorted on the way is noticed.
    // The form's own person, 2, must be gone afterwards.
    shown.saveReportObjects(std::make_shared<LumoWorkbenchSendReportViewController::Persons>(
        LumoWorkbenchSendReportViewController::Persons{person(8, "王芳"), person(3, "李雷"), person(5, "韩梅")}));
    // The names are checked in the form, which is what gets sent, and in the footer, which is what
    // the user sees; the two must not drift apart.
    EXPECT_EQ(LumoMixTaskPersonnerView::setContentByUsers(*shown.form()->feedbackUsers), "王芳,李雷,韩梅");
    EXPECT_EQ(shown.footView->contentLabel()->text(), "王芳,李雷,韩梅");
    shown.updateDatasForContent("周一日报", {0, 0});
    shown.updateDatasForContent("巡店三家", {0, 1});
    press(shown, LumoWorkbenchSendReportViewController::kSendItemType);
    waitForAnswers(kSavePath);

    const Json body = service.last(kSavePath).json();
    const Json expected = {{"id", "501"}, {"objType", 88}, {"taskItemObjName", "周一日报"},
        {"feedbackUsers", Json::array({{{"userId", 8}, {"realName", "王芳"}}, {{"userId", 3}, {"realName", "李雷"}},
                              {{"userId", 5}, {"realName", "韩梅"}}})},
        {"containers", Json::array({{{"field", {{"type", "1"}, {"label", "标题"}, {"defaultValue", "周一日报"}, {"required", "1"}, {"readonly", "0"}}}, {"fieldType", ""}},
                           {{"fieldType", "text"}, {"field", {{"id", "61"}, {"label", "今日工作"}, {"type", "2"}, {"required", "1"}, {"defaultValue", "巡店三家"}}}}})}};
    EXPECT_EQ(body["objType"], 88) << "the form's own objType, not the screen's type";
    // The typed title travels twice: as the report's name here and as the value of the first
    // container below.
    EXPECT_EQ(body["taskItemObjName"], expected["taskItemObjName"]);
    EXPECT_EQ(body["containers"][0]["field"]["defaultValue"], "周一日报");
    EXPECT_EQ(body["containers"][1]["field"]["defaultValue"], "巡店三家");
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(body["feedbackUsers"][i]["userId"], expected["feedbackUsers"][i]["userId"]);
    // The hook must run once, with the service's answer passed on: 9 is the result set in SetUp().
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["result"], 9);
    // The way back may take a moment, so the test waits for the root and does not look just once.
    EXPECT_TRUE(settleUntil([&] { return navigation_->topViewController() == root_; })) << "back one step";
}

TEST_F(ReportScreenTest, RefusedSaveKeepsTheInput)
{
    // Takes the place of the good answer registered in SetUp(), for this test only.
    service.on("POST", kSavePath, [](const testsupport::RecordedRequest&) {
        return testsupport::Reply::json({{"flag", false}, {"msg", "服务忙"}});
    });
    bool succeeded = false;
    auto screen = LumoWorkbenchSendReportViewController::initWithTitle("日报", 18);
    // Set on the screen before it is opened, and it must stay unused: a refused save is an answer
    // too, but not a success.
    screen->sendReportSuccess = [&](const Json&) { succeeded = true; };
    auto& shown = open(screen, [&] { return screen->containers() != nullptr; });
    shown.updateDatasForContent("周一日报", {0, 0});
    shown.updateDatasForContent("巡店三家", {0, 1});
    press(shown, LumoWorkbenchSendReportViewController::kSendItemType);
    waitForAnswers(kSavePath);
    EXPECT_FALSE(succeeded);
    // A refusal must leave the user on the screen with the typed text, so that sending can be
    // tried again.
    EXPECT_EQ(navigation_->topViewController(), screen);
    EXPECT_EQ(shown.containers()->at(0)->field->defaultValue, std::string("周一日报"));
}

TEST_F(ReportScreenTest, EditingSendsTheFormsObjTypeAndReturnsToPositionOne)
{
    service.on("POST", kUpdatePath, [](const testsupport::RecordedRequest&) {
        return testsupport::Reply::json({{"flag", true}, {"msg", "修改成功"}});
    });
    auto report = LumoDetailsJSONModel::fromAnswer(sentReport());
    // toMixTaskJSONModel() turns the first container into the title row. Without this extra one in
    // front, the report's only field would be replaced and 巡店 would be missing from the update.
    report->result->formDefinitionVo->containers->insert(report->result->formDefinitionVo->containers->begin(),
        MixTaskContainersJSONModel::initWithTitle("周一日报", 1, 1));
    // The type passed is -1, yet the body must carry 18, so objType has to come from the form. The
    // 42 is the objId, which the report itself lacks.
    auto editor = LumoWorkbenchEditorReportViewController::initWithEditorByDataModel(report->result->toMixTaskJSONModel(), -1, 42);
    root_ = std::make_shared<kit::ViewController>();
    navigation_ = present(root_, {375, 667});
    // The stack becomes root 0, page 1, details 2, editor 3. A plain step back would land on the
    // details, so only a return to position 1 leaves `page` on top.
    auto page = std::make_shared<kit::ViewController>();
    auto details = std::make_shared<kit::ViewController>();
    navigation_->pushViewController(page, false);
    navigation_->pushViewController(details, false);
    navigation_->pushViewController(editor, false);
    kit::testing::settle();
    drain();
    // The editor works on the form it was given. Opening it must not load anything that could
    // replace that form.
    EXPECT_EQ(service.requests().size(), 0u) << "no request on opening";
    EXPECT_EQ(editor->title(), "编辑");
    EXPECT_TRUE(editor->containers()->front()->field->getReadonly());
    press(*editor, LumoWorkbenchSendReportViewController::kSendItemType);
    waitForAnswers(kUpdatePath);
    const Json body = service.last(kUpdatePath).json();
    EXPECT_EQ(body["objType"], 18);
    EXPECT_EQ(body["objId"], 42);
    // This id comes from the report's form; the editor was given no item.
    EXPECT_EQ(body["taskItemUserId"], 41);
    EXPECT_EQ(body["containers"][1]["field"]["defaultValue"], "巡店");
    EXPECT_TRUE(settleUntil([&] { return navigation_->topViewController() == page; })) << "position 1 of the stack";
}

TEST_F(ReportScreenTest, SentDetailsSheetRecallsAndDeletes)
{
    // `told` is what the list hears and `shown` the messages on the screen. A null path means that
    // the choice must send nothing.
    struct Case {
        const char* name;
        long index;
        const char* path;
        Json flag; // null: the answer carries no flag
        std::vector<std::string> told;
        std::vector<std::string> shown;
    };
    // The sheet's indexes: 0 编辑, 1 撤回, 2 取消, 3 删除.
    const Case cases[] = {
        {"cancel", 2, nullptr, true, {}, {}},
        {"recall", 1, kRecallPath, true, {"recall 41"}, {"完成"}},
        {"delete", 3, kDeletePath, true, {"delete 41"}, {"完成"}},
        // The network core shows a refusal's own message.
        {"refused recall", 1, kRecallPath, false, {}, {"完成"}},
        {"delete without a flag", 3, kDeletePath, Json(), {}, {"不可撤回"}},
    };
    // The routes are registered once and share this value, so each case changes the answer by
    // writing to it. The handlers hold the shared pointer, which keeps the value alive with them.
    auto flag = std::make_shared<Json>(true);
    for (const char* path : {kRecallPath, kDeletePath})
        service.on("POST", path, [flag](const testsupport::RecordedRequest&) {
            // The answer carries two texts, so the message shown tells which one was used: msg
            // when there is a flag, true or false, and errorDetail when there is none.
            Json answer = {{"msg", "完成"}, {"errorDetail", "不可撤回"}};
            // A null here leaves the key out; the answer does not carry a null flag.
            if (!flag->is_null())
                answer["flag"] = *flag;
            return testsupport::Reply::json(answer);
        });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        *flag = c.flag;
        auto listener = std::make_shared<Listener>();
        // The service counts over all cases, so the totals are taken beforehand. The refused
        // recall, for example, finds one recall already made and has to wait for the second.
        const std::size_t recalls = service.requests(kRecallPath).size();
        const std::size_t deletes = service.requests(kDeletePath).size();
        auto screen = LumoWorkbenchReportDetailsViewController::initWithWorkbenchType(18, item());
        screen->setDelegate(listener);
        auto& shown = open(screen, [&] { return screen->report() != nullptr; });
        EXPECT_EQ(shown.title(), "日报详情");
        EXPECT_FALSE(shown.isMyReceivedDetails) << "no scoring here";
        shown.sheetIndexChosen(c.index);
        if (c.path)
            waitForAnswers(c.path, (std::string(c.path) == kRecallPath ? recalls : deletes) + 1);
        drain();
        EXPECT_EQ(listener->told, c.told);
        EXPECT_EQ(messages(), c.shown);
        // The list is told through the delegate; the details screen must not fetch it again
        // itself.
        EXPECT_TRUE(service.requests("task/getSendTaskItemsByType").empty());
        // Cancel sends neither action, so the sum of both totals stays where it was.
        if (!c.path)
            EXPECT_EQ(service.requests(kRecallPath).size() + service.requests(kDeletePath).size(), recalls + deletes);
        // An untold list and a screen that stays go together: this branch holds for cancel, for
        // the refusal and for the answer without a flag. Only a confirmed action goes back.
        if (c.told.empty())
            EXPECT_EQ(navigation_->topViewController(), screen) << "the screen stays";
        else
            EXPECT_TRUE(settleUntil([&] { return navigation_->topViewController() == root_; }));
        // The message has to be gone before the next case reads messages().
        advance(5);
        kit::testing::settle();
    }
}

// Unlike the test by index, this one opens the sheet from the bar and presses its buttons by
// title, so a button wired to another button's action is noticed. No delegate is set, and recall
// and delete must still send their requests.
TEST_F(ReportScreenTest, SheetButtonsReachTheirActions)
{
    service.on("POST", kRecallPath, [](const testsupport::RecordedRequest&) {
        return testsupport::Reply::json({{"flag", true}, {"msg", "已撤回"}});
    });
    service.on("POST", kDeletePath, [](const testsupport::RecordedRequest&) {
        return testsupport::Reply::json({{"flag", true}, {"msg", "已删除"}});
    });
    struct Case {
        const char* button;
        const char* path;
    };
    const Case cases[] = {{"取消", nullptr}, {"撤回", kRecallPath}, {"删除", kDeletePath}, {"编辑", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Taken before the press, since requests of earlier cases remain counted; cancel and edit
        // must not add to the sum.
        const std::size_t actions = service.requests(kRecallPath).size() + service.requests(kDeletePath).size();
        auto screen = LumoWorkbenchReportDetailsViewController::initWithWorkbenchType(18, item());
        auto& shown = open(screen, [&] { return screen->report() != nullptr; });
        // The button is looked for only after the report has loaded, and press() below calls the
        // same action directly.
        ASSERT_FALSE(shown.navigationItem().rightBarButtonItems().empty()) << "the more button once loaded";
        press(shown, LumoWorkbenchReportDetailsViewController::kMoreItemType);
        // Gives the sheet time to appear before it is looked for.
        advance(0.5);
        ASSERT_TRUE(kit::testing::alert());
        if (std::string(c.button) == "取消")
            ASSERT_TRUE(kit::testing::keepSnapshot(home() / "workbench-sent-sheet.png"));
        ASSERT_TRUE(kit::testing::pressAlertButton(c.button));
        advance(0.5);
        drain();
        if (c.path) {
            // Each path belongs to one case, so the total for the whole test is 1.
            EXPECT_EQ(service.requests(c.path).size(), 1u);
            EXPECT_EQ(service.last(c.path).json()["taskItemUserId"], 41);
        } else {
            EXPECT_EQ(service.requests(kRecallPath).size() + service.requests(kDeletePath).size(), actions);
        }
        if (std::string(c.button) == "编辑") {
            // Edit sends nothing; it opens the editor on top of the details.
            auto editor = std::dynamic_pointer_cast<LumoWorkbenchEditorReportViewController>(navigation_->topViewController());
            ASSERT_TRUE(editor);
            // Set while the editor is open. It has to be cleared again on the way back, even when
            // nothing was saved, as checked after the pop.
            EXPECT_TRUE(shown.isEvaluate);
            const auto& rows = *editor->containers();
            ASSERT_EQ(rows.size(), 2u);
            // The title row is filled from taskItemObjName and the report's own field follows it
            // unchanged.
            EXPECT_EQ(rows[0]->field->defaultValue, std::string("周一日报"));
            EXPECT_EQ(rows[1]->field->defaultValue, std::string("巡店"));
            EXPECT_FALSE(rows[1]->field->getReadonly()) << "editable, though shown read-only in the details";
            EXPECT_FALSE(editor->isTaskTimeOut());
            // Leaves the editor without saving, which is the way back that no answer from the
            // service announces.
            navigation_->popViewController(false);
            kit::testing::settle();
            EXPECT_FALSE(shown.isEvaluate) << "back without saving: the composers work again";
        }
        advance(5);
        kit::testing::settle();
    }
}

TEST_F(ReportScreenTest, SnapshotOfTheSendingScreenWithPersons)
{
    auto screen = LumoWorkbenchSendReportViewController::initWithTitle("日报", 18);
    auto& shown = open(screen, [&] { return screen->containers() != nullptr; });
    shown.saveReportObjects(std::make_shared<LumoWorkbenchSendReportViewController::Persons>(
        LumoWorkbenchSendReportViewController::Persons{person(8, "王芳"), person(3, "李雷")}));
    shown.updateDatasForContent("周一日报", {0, 0});
    shown.updateDatasForContent("巡店三家，补货两次", {0, 1});
    // The texts were set in the screen's data and not typed into the rows, so the rows are loaded
    // again to show them in the picture.
    shown.tableView()->reloadData();
    drain();
    ASSERT_TRUE(kit::testing::keepSnapshot(home() / "workbench-send-report.png"));
}

TEST_F(ReportScreenTest, SendTaskKeepsItsTitleAndUpdates)
{
    // `withDelivery` decides whether the report carries a taskItemUserId, and `back` whether the
    // screen is left afterwards.
    struct Case {
        const char* name;
        bool withDelivery;
        Json answer;
        std::vector<std::string> shown;
        bool back;
    };
    const Case cases[] = {
        {"delivered", true, {{"flag", true}, {"msg", "ok"}}, {"发送成功！"}, true},
        {"no delivery", false, {{"flag", true}}, {"发送成功！"}, true},
        {"refused", true, {{"flag", false}, {"msg", "服务忙"}}, {"提交失败，请稍后再试", "服务忙"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json answer = sentReport();
        // Only the report loses the id; item() still has 41. The body must then go without the
        // key, so the id has to be taken from the report and not from the item.
        if (!c.withDelivery)
            answer["result"]["formDefinitionVo"].erase("taskItemUserId");
        // The answer is captured by value, because the handler stays registered after this round's
        // variable is gone.
        service.on("GET", kFullPath, [answer](const testsupport::RecordedRequest&) { return testsupport::Reply::json(answer); });
        service.on("POST", kUpdatePath, [reply = c.answer](const testsupport::RecordedRequest&) {
            return testsupport::Reply::json(reply);
        });
        const std::size_t updates = service.requests(kUpdatePath).size();
        bool hooked = false;
        auto made = LumoWorkbenchReportScreens::makers().sendTask("报告详情", item());
        auto screen = std::dynamic_pointer_cast<LumoWorkbenchSendTaskViewController>(made);
        ASSERT_TRUE(screen);
        // Set only to show that it stays unused: this screen shares the sending screen's actions,
        // but a successful update must not run the hook.
        screen->sendReportSuccess = [&](const Json&) { hooked = true; };
        auto& shown = open(screen, [&] { return screen->containers() != nullptr; });
        EXPECT_EQ(shown.title(), "报告详情");
        const auto& rows = *shown.containers();
        ASSERT_EQ(rows.size(), 2u);
        // The report has one container, so the second row on this screen is the title put in
        // front, filled with the task's name.
        EXPECT_EQ(rows[0]->field->defaultValue, std::string("周一日报"));
        EXPECT_TRUE(rows[0]->field->getReadonly()) << "the task's title cannot be changed";
        EXPECT_FALSE(shown.isCanSelectFootView);
        press(shown, LumoWorkbenchSendReportViewController::kSendItemType);
        waitForAnswers(kUpdatePath, updates + 1);
        const Json body = service.last(kUpdatePath).json();
        EXPECT_EQ(body["taskItemId"], 40);
        EXPECT_EQ(body["id"], "777");
        // The report has no objId, so this one can only come from the item.
        EXPECT_EQ(body["objId"], 42);
        EXPECT_EQ(body["objType"], 18);
        EXPECT_EQ(body.contains("taskItemUserId"), c.withDelivery);
        // A refusal shows two messages, the screen's own first and then the service's; a success
        // shows one fixed text, whatever msg says.
        EXPECT_EQ(messages(), c.shown);
        EXPECT_FALSE(hooked) << "the hook is the send screen's";
        if (c.back)
            EXPECT_TRUE(settleUntil([&] { return navigation_->topViewController() == root_; }));
        else
            EXPECT_EQ(navigation_->topViewController(), screen);
        advance(5);
        kit::testing::settle();
    }
}

TEST_F(ReportScreenTest, EditingReturnsOnlyForAConfirmedSave)
{
    struct Case {
        const char* name;
        Json answer;
        std::size_t beneath; // screens beneath the editor
        long landing;        // stack position shown afterwards; -1: the editor stays
        std::vector<std::string> shown;
    };
    // A missing flag is not a confirmation: its msg is shown and the editor stays, as after a
    // refusal. With a single screen beneath there is no position 1 to return to, so a confirmed
    // save lands on position 0.
    const Case cases[] = {
        {"no flag", {{"msg", "已收到"}}, 3, -1, {"已收到"}},
        {"refused", {{"flag", false}, {"msg", "服务忙"}}, 3, -1, {"提交失败，请稍后再试", "服务忙"}},
        {"only a root beneath", {{"flag", true}}, 1, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.on("POST", kUpdatePath, [reply = c.answer](const testsupport::RecordedRequest&) {
            return testsupport::Reply::json(reply);
        });
        const std::size_t updates = service.requests(kUpdatePath).size();
        auto report = LumoDetailsJSONModel::fromAnswer(sentReport());
        // A title container goes in front for the conversion to replace, which keeps the report's
        // own field.
        report->result->formDefinitionVo->containers->insert(report->result->formDefinitionVo->containers->begin(),
            MixTaskContainersJSONModel::initWithTitle("周一日报", 1, 1));
        auto editor = LumoWorkbenchEditorReportViewController::initWithEditorByDataModel(report->result->toMixTaskJSONModel(), 18, 42);
        // Holds the screens by their position in the stack, so that `landing` can be used directly
        // as an index; the root is position 0.
        std::vector<std::shared_ptr<kit::ViewController>> stack{std::make_shared<kit::ViewController>()};
        navigation_ = present(stack[0], {375, 667});
        // Starts at 1 because the root is already there: `beneath` 3 pushes two more screens,
        // `beneath` 1 pushes none.
        for (std::size_t k = 1; k < c.beneath; ++k) {
            stack.push_back(std::make_shared<kit::ViewController>());
            navigation_->pushViewController(stack.back(), false);
        }
        navigation_->pushViewController(editor, false);
        kit::testing::settle();
        press(*editor, LumoWorkbenchSendReportViewController::kSendItemType);
        waitForAnswers(kUpdatePath, updates + 1);
        EXPECT_EQ(messages(), c.shown);
        // -1 has to be dealt with before the cast to size_t below, where it would become a huge
        // index.
        if (c.landing < 0)
            EXPECT_EQ(navigation_->topViewController(), editor);
        else
            EXPECT_TRUE(settleUntil([&] { return navigation_->topViewController() == stack[std::size_t(c.landing)]; }));
        advance(5);
        kit::testing::settle();
    }
}

TEST_F(ReportScreenTest, PersonStripScrollsToTheLastPerson)
{
    struct Case {
        std::size_t persons;
        double contentWidth;
    };
    navigation_ = present(std::make_shared<kit::ViewController>(), {375, 667});
    // Neighbours are 45 apart and the last person adds 30, so n persons need 45 * (n - 1) + 30:
    // 120 for three and 45 * 11 + 30 = 525 for twelve. The first fits into the width of 375, the
    // second does not.
    for (const auto& c : {Case{3, 45 * 2 + 30}, Case{12, 525}}) {
        SCOPED_TRACE(c.persons);
        LumoCustomSendObjectView::Items items;
        for (std::size_t k = 0; k < c.persons; ++k)
            items.push_back(person(static_cast<long long>(k + 1), "同事"));
        auto strip = LumoCustomSendObjectView::initWithFrame({0, 0, 375, 64}, items);
        navigation_->topViewController()->view()->addSubview(strip);
        // Lets the layout and any scrolling come to rest before the offset is read.
        advance(1);
        kit::testing::settle();
        const auto& scroll = *strip->scrollView();
        EXPECT_EQ(scroll.contentSize().width, c.contentWidth);
        // The width of the scroll view itself, which need not be that of the whole strip.
        const double visible = scroll.frame().width();
        // Three persons would give a negative difference, so the offset stays 0. For twelve it is
        // what exceeds the visible width; if that were 375, the offset would be 525 - 375 = 150.
        EXPECT_DOUBLE_EQ(scroll.contentOffset().x, std::max(0.0, c.contentWidth - visible)) << "the last person shows";
        // Both cases use the same screen, so the strip is taken away before the next one is added.
        strip->removeFromSuperview();
    }
}

TEST_F(ReportScreenTest, FormWithoutAPersonListTakesTheChosenPersons)
{
    Json answer = dailyForm();
    // The key is removed altogether, not left as an empty list, so there is no list to write the
    // choice into and saving the persons has to make one.
    answer["result"].erase("feedbackUsers");
    service.on("GET", kFormPath, [answer](const testsupport::RecordedRequest&) { return testsupport::Reply::json(answer); });
    auto screen = LumoWorkbenchSendReportViewController::initWithTitle("日报", 18);
    auto& shown = open(screen, [&] { return screen->containers() != nullptr; });
    shown.saveReportObjects(std::make_shared<LumoWorkbenchSendReportViewController::Persons>(
        LumoWorkbenchSendReportViewController::Persons{person(8, "王芳")}));
    // Checked first and fatally, because the next line reads the size through this pointer.
    ASSERT_TRUE(shown.form()->feedbackUsers);
    ASSERT_EQ(shown.form()->feedbackUsers->size(), 1u);
    EXPECT_EQ(shown.footView->contentLabel()->text(), "王芳");
}

} // namespace reportscreentest
