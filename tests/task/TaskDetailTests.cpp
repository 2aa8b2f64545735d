// The task detail list against the fake service: the item record's readings, the row's mark,
// tag, name and colours as a table, the request and title, a reply without a true flag, marking
// items done on NotificationRefreshTaskDetailState without a request, and the maker as push
// routing calls it.
#include "tests/task/TaskScreenTest.h"

#include "foundations/form/LumoBaseMixTaskViewController.h"
#include "task/LumoTaskStartup.h"
#include "task/TaskDetailCell.h"
#include "task/TaskDetailInfo.h"
#include "task/TaskDetailListViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "foundations/course/records/LumoCourseNotifications.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"

#include <gmock/gmock.h>

namespace tasktest {
namespace {

using graphics::Color;

// The expected name colours are written out here instead of being taken from the cell, so a
// changed colour in the cell fails the tests. The light one also serves to count the greyed rows.
constexpr Color kDetailDark = Color::rgb(51, 51, 51);
constexpr Color kDetailLight = Color::rgb(170, 170, 170);

class TaskDetailTest : public TaskScreenTest {
protected:
    // Has to be called before the list is shown, because showing it starts the request. A later
    // call replaces the reply for the requests that follow.
    void serveItems(Json rows)
    {
        service.on("GET", kTaskItemsPath, testsupport::Reply::json(listAnswer(std::move(rows))));
    }

    std::shared_ptr<TaskDetailListViewController> openList(long long taskId, bool isCompletion = false)
    {
        auto list = TaskDetailListViewController::initWithTaskId(taskId);
        // Set before the list is presented, since the colour of finished rows depends on it.
        list->isCompletion = isCompletion;
        navigation_ = present(list, {375, 667});
        return list;
    }

    // The first and last rows share the item id 3011 but have different objects, which lets the
    // notification test check that every row of an item changes. The states are 1, 2, 3 and 0, so
    // two rows are finished and two are open.
    static Json items()
    {
        return Json::array({itemJson(3011, 900, "门店巡检表", 13, "表单", 1), itemJson(3012, 55, "门店拍照", 12, "反馈", 2, 2),
            itemJson(3013, 71, "安全知识考试", 2, "考试", 3), itemJson(3011, 901, "重复的一项", 1, "课程", 0, 0)});
    }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

TEST_F(TaskDetailTest, ReadsTheItem)
{
    struct Case {
        const char* name;
        Json record;
        bool required;
        unsigned long type;
        unsigned long state;
        bool finished;
    };
    // Of the levels used here only 1 reads as required; 2 and 0 do not. States 2 and 3 both count
    // as finished. Digits sent as texts read like numbers, and nulls fall back to 0 and false.
    const std::vector<Case> cases = {
        {"required, open", itemJson(1, 2, "a", 13, "表单", 1), true, 13, 1, false},
        {"optional, done", itemJson(1, 2, "a", 12, "反馈", 2, 2), false, 12, 2, true},
        {"done after the end", itemJson(1, 2, "a", 2, "考试", 3, 0), false, 2, 3, true},
        {"digits as texts", {{"id", "1"}, {"objId", "2"}, {"requireLevel", "1"}, {"objType", "8"}, {"state", "3"}}, true, 8,
            3, true},
        {"nulls", {{"id", nullptr}, {"objName", nullptr}, {"requireLevel", nullptr}, {"objType", nullptr}, {"state", nullptr}},
            false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto item = TaskDetailInfo::initWithDictionary(c.record);
        EXPECT_EQ(item->isRequired, c.required);
        EXPECT_EQ(item->examinationType, c.type);
        EXPECT_EQ(item->taskDetailStateType, c.state);
        EXPECT_EQ(item->isFinished(), c.finished);
    }
    // The item id and the object id differ, so a mix-up of the two fields would be noticed.
    const auto item = TaskDetailInfo::initWithDictionary(itemJson(3011, 900, "门店巡检表", 13, "表单", 1));
    EXPECT_EQ(item->taskItemId.integerValue(), 3011);
    EXPECT_EQ(item->objcetId.integerValue(), 900);
    EXPECT_EQ(item->objectName.str(), "门店巡检表");
    EXPECT_EQ(item->typeName.str(), "表单");
}

TEST_F(TaskDetailTest, TheRowShowsMarkNameAndTagAndGreysFinishedItemsOfAnIncompleteTask)
{
    show(std::make_shared<kit::ViewController>(), {375, 667});
    struct Case {
        const char* name;
        Json record;
        bool taskComplete;
        Color nameColor;
    };
    // A name turns light only when the item is finished and the task is not complete. In a
    // complete task, finished and open items alike stay dark.
    const std::vector<Case> cases = {
        {"open item", itemJson(1, 2, "课程一", 1, "课程", 1), false, kDetailDark},
        {"finished item", itemJson(1, 2, "课程一", 1, "课程", 2), false, kDetailLight},
        {"finished late", itemJson(1, 2, "课程一", 1, "课程", 3, 0), false, kDetailLight},
        {"finished item of a complete task", itemJson(1, 2, "课程一", 1, "课程", 2), true, kDetailDark},
        {"open item of a complete task", itemJson(1, 2, "课程一", 1, "课程", 0, 0), true, kDetailDark},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto info = TaskDetailInfo::initWithDictionary(c.record);
        const auto cell = TaskDetailCell::initWithEnterpriseNewTaskDetail(*info, c.taskComplete);
        EXPECT_EQ(cell->frame(), (kit::Rect{0, 0, 375, 50}));
        EXPECT_EQ(cell->nameLabel()->textColor(), c.nameColor);
        EXPECT_EQ(cell->nameLabel()->text(), "课程一");
        EXPECT_EQ(cell->typeLabel()->text(), "课程");
        // The tag keeps 15 points from the right edge, so it starts at x 320. Its 18 points are
        // centred in the 50-point row: (50 - 18) / 2 = 16.
        EXPECT_EQ(cell->typeLabel()->frame(), (kit::Rect{375 - 15 - 40, 16, 40, 18}));
        // The name ends at 310, 10 points before the tag.
        EXPECT_EQ(cell->nameLabel()->frame().maxX(), 375 - 15 - 40 - 10);
        if (info->isRequired) {
            ASSERT_NE(cell->requiredView(), nullptr);
            EXPECT_EQ(cell->requiredView()->frame(), (kit::Rect{15, 16, 18, 18}));
            // The name starts after the mark: 15 + 18 + 10 = 43.
            EXPECT_EQ(cell->nameLabel()->frame().x(), 43);
        } else {
            // An optional item gets no mark view at all, not a hidden one, and its name moves left
            // to the margin of 15.
            EXPECT_EQ(cell->requiredView(), nullptr);
            EXPECT_EQ(cell->nameLabel()->frame().x(), 15);
        }
    }
}

TEST_F(TaskDetailTest, LoadsTheItemsOfTheTaskUnderItsTitle)
{
    serveItems(items());
    auto list = openList(301);
    ASSERT_TRUE(settleUntil([&] { return list->taskDetailInfos.size() == 4; }));
    const auto request = service.last(kTaskItemsPath);
    EXPECT_EQ(request.param("taskId"), "301");
    EXPECT_EQ(request.param("page"), "1");
    EXPECT_EQ(request.param("pageSize"), "10");
    // The test passes only the task id to the list, so the user and company ids must come from the
    // signed-in session.
    EXPECT_EQ(request.param("userId"), "7");
    EXPECT_EQ(request.param("companyId"), "9");
    EXPECT_EQ(list->title(), "任务详情");
    // Two of the four rows share an item id, so this also shows that duplicates are kept.
    EXPECT_EQ(kit::testing::findAllOf<TaskDetailCell>().size(), 4u);
    EXPECT_EQ(list->heightForRow(*list->tableView(), {0, 0}), 50);
}

TEST_F(TaskDetailTest, AReplyWithoutATrueFlagShowsItsMessageAndNoRows)
{
    // The flag is missing altogether and rows are sent all the same, so an empty list proves that
    // the rows were ignored rather than absent.
    service.on("GET", kTaskItemsPath,
        testsupport::Reply::json({{"msg", "任务已撤回"}, {"result", items()}}));
    auto list = openList(301);
    // The list is empty from the start, so waiting for emptiness would prove nothing. The wait is
    // for the request and for the indicator to stop.
    ASSERT_TRUE(settleUntil([&] { return service.count(kTaskItemsPath) == 1 && !list->activityIndicatorView()->isAnimating(); }));
    drain();
    EXPECT_TRUE(list->taskDetailInfos.empty());
    EXPECT_THAT(messages(), testing::Contains("任务已撤回"));
}

TEST_F(TaskDetailTest, TheNotificationMarksEveryRowOfTheItemDoneWithoutARequest)
{
    serveItems(items());
    auto list = openList(301);
    ASSERT_TRUE(settleUntil([&] { return list->taskDetailInfos.size() == 4; }));
    // Drops the first load from the log, so that the count of 0 at the end speaks only of the time
    // after the notifications.
    service.clearLog();

    auto& center = foundation::NotificationCenter::defaultCenter();
    // An id that no row has comes first, to show that the handler compares ids and does not mark
    // everything.
    center.post(NotificationRefreshTaskDetailState, {}, Json{{"taskItemId", 9999}});
    kit::testing::settle();
    EXPECT_EQ(list->taskDetailInfos[0]->taskDetailStateType, 1u) << "no row of that item";
    EXPECT_EQ(list->taskDetailInfos[3]->taskDetailStateType, 0u);

    center.post(NotificationRefreshTaskDetailState, {}, Json{{"taskItemId", 3011}});
    kit::testing::settle();
    EXPECT_EQ(list->taskDetailInfos[0]->taskDetailStateType, 2u);
    EXPECT_EQ(list->taskDetailInfos[3]->taskDetailStateType, 2u) << "both rows of the item";
    EXPECT_EQ(list->taskDetailInfos[1]->taskDetailStateType, 2u);
    // The neighbouring row keeps state 3; a handler that set all rows to 2 would fail here.
    EXPECT_EQ(list->taskDetailInfos[2]->taskDetailStateType, 3u);
    int light = 0;
    for (auto* cell : kit::testing::findAllOf<TaskDetailCell>())
        if (cell->nameLabel()->textColor() == kDetailLight)
            ++light;
    EXPECT_EQ(light, 4) << "every finished row of the incomplete task is grey";
    // Lets pending work run first, so that a request started late would still be counted.
    drain();
    EXPECT_EQ(service.count(kTaskItemsPath), 0u);
}

TEST_F(TaskDetailTest, ARowOpensItsItemAndASubmittedFormReloadsTheFirstPage)
{
    serveItems(items());
    auto list = openList(301);
    ASSERT_TRUE(settleUntil([&] { return list->taskDetailInfos.size() == 4; }));
    auto cells = kit::testing::findAllOf<TaskDetailCell>();
    ASSERT_EQ(cells.size(), 4u);
    ASSERT_TRUE(kit::testing::tap(*cells[0]));
    ASSERT_TRUE(settleUntil([&] { return navigation_->viewControllers().size() == 2; }));
    auto form = std::dynamic_pointer_cast<LumoBaseMixTaskViewController>(navigation_->viewControllers().back());
    ASSERT_NE(form, nullptr);
    // The list has to set this block when it opens the form; it is the only link back to the list
    // that the test uses.
    ASSERT_TRUE(form->submitSuccess);
    // The form's own load is answered first.
    ASSERT_TRUE(settleUntil([&] { return service.count("task/getTaskItemForm") > 0; }));
    drain();

    // The new reply has a single row, so the size tells replacing from appending: a fresh first
    // page gives 1, an appended page would give 5.
    serveItems(Json::array({itemJson(3011, 900, "门店巡检表", 13, "表单", 2)}));
    service.clearLog();
    list->reloadTableViewDataSourceIsLoadMore(true); // page 2 first, so that page 1 is asked for again
    ASSERT_TRUE(settleUntil([&] { return service.count(kTaskItemsPath) == 1; }));
    // Calls the block directly, as a submitted form would, without filling in and sending a form.
    form->submitSuccess(*form);
    ASSERT_TRUE(settleUntil([&] { return list->taskDetailInfos.size() == 1; }));
    EXPECT_EQ(service.last(kTaskItemsPath).param("page"), "1");
    EXPECT_EQ(list->taskDetailInfos[0]->taskDetailStateType, 2u);
}

TEST_F(TaskDetailTest, TheMakerTakesThePushsTaskId)
{
    // The maker is found by its name, so the task screens must be registered before makeScreen()
    // can build one.
    ASSERT_TRUE(LumoTaskStartup::registered());
    serveItems(items());
    auto screen = LumoScreenMakers::makeScreen("TaskDetailListViewController", Json{{"taskId", 302}});
    auto list = std::dynamic_pointer_cast<TaskDetailListViewController>(screen);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->taskId.integerValue(), 302);
    // The push carries only the task id, so the task counts as not complete.
    EXPECT_FALSE(list->isCompletion);
    navigation_ = present(list, {375, 667});
    ASSERT_TRUE(settleUntil([&] { return list->taskDetailInfos.size() == 4; }));
    EXPECT_EQ(service.last(kTaskItemsPath).param("taskId"), "302");
    int light = 0;
    for (auto* cell : kit::testing::findAllOf<TaskDetailCell>())
        if (cell->nameLabel()->textColor() == kDetailLight)
            ++light;
    // Of the states 1, 2, 3 and 0, just 2 and 3 are finished, which gives two light names.
    EXPECT_EQ(light, 2) << "a task from a push shows its finished items grey";
}

} // namespace
} // namespace tasktest
