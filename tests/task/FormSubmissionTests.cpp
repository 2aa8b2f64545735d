// Submitting the form screen against the fake service: the required check, the photo fields
// uploaded one after another in row order (a field's photos together), the saved body against
// the golden file, an upload failure or an answer without an address saving nothing, a retry that
// saves no address twice, the save's answers; and a workbench report screen of the tests' own
// (its form in a wrapper, the report-to footer and chooser, its own save, popVC and the update
// notification).
#include "tests/task/FormScreenTesting.h"

#include "foundations/form/LumoChangeSendReportObjectViewController.h"
#include "foundations/form/LumoMixTaskFormWrapper.h"
#include "foundations/form/LumoMixTaskPersonnerView.h"

#include "app/session/LumoCreatorInfo.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"

#include "platform/foundation/loop/Activity.h"
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/values/JsonModel.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>

namespace formscreentest {
namespace {

using foundation::Json;
using testing::ElementsAre;
using testing::IsEmpty;

// The upload route: the address names the picture's width; a width may be answered late, with a
// failure or without an address.
class WidthUploads {
public:
    // Failure is an HTTP 500. NoAddress is an answer whose flag reports success but which has no
    // result, so a client that looks at the flag alone would take it for a finished upload.
    enum class Reply { Address, Failure, NoAddress };
    struct Rule {
        // The defaults make an empty Rule mean an immediate answer with an address. The retry test
        // uses this to take a failure back with `{}`.
        Reply reply = Reply::Address;
        // In seconds of real time, spent in the handler before the answer goes out.
        double delay = 0;
    };

    explicit WidthUploads(testsupport::FakeService& service)
    {
        // The handler holds its own share of the state. It stays registered with the service and
        // may outlive this object, for example when a test puts a new WidthUploads in place of the
        // old one.
        service.on("POST", kUploadPath, [state = state_](const testsupport::RecordedRequest& request) {
            const auto* file = request.part("file");
            // A request without a file part is recorded as width 0 instead of failing inside the
            // handler.
            const int width = file ? graphics::Image::decode(file->data).pixelWidth() : 0;
            Rule rule;
            {
                // The lock covers the record and the rule lookup and is released before the sleep.
                // If it were held during a delay, a slow picture would also stop the others from
                // being recorded.
                std::lock_guard lock(state->mutex);
                // Recorded before the delay and before the answer, so widths() tells which uploads
                // have started. The test of the field order depends on this.
                state->widths.push_back(width);
                if (const auto found = state->rules.find(width); found != state->rules.end())
                    rule = found->second;
            }
            if (rule.delay > 0) {
                // The activity is kept in a named variable so that it lasts until the sleep is
                // over; a temporary would be gone before the wait began.
                const auto held = foundation::Activity::begin(foundation::Activity::Kind::Held, request.path);
                std::this_thread::sleep_for(std::chrono::duration<double>(rule.delay));
            }
            switch (rule.reply) {
            case Reply::Failure:
                return testsupport::Reply::withStatus(500);
            case Reply::NoAddress:
                return testsupport::Reply::json({{"flag", true}, {"msg", ""}});
            case Reply::Address:
                break;
            }
            return testsupport::Reply::json({{"flag", true}, {"result", address(width)}});
        });
    }

    // The width becomes the file name, so 40 gives 40.jpg and a test can tell from a saved address
    // which picture it belongs to.
    static std::string address(int width) { return "https://files.example/" + std::to_string(width) + ".jpg"; }

    void set(int width, Rule rule)
    {
        // A rule replaces the earlier one for the same width and applies to requests that look it
        // up from now on. An upload already being delayed keeps the rule it copied.
        std::lock_guard lock(state_->mutex);
        state_->rules[width] = rule;
    }
    // The widths uploaded, in the order the requests came.
    std::vector<int> widths() const
    {
        // Returns a copy made under the lock, so the caller may sort it without disturbing the
        // record or racing with a handler.
        std::lock_guard lock(state_->mutex);
        return state_->widths;
    }

private:
    // Shared by this object and the registered handler. The mutex guards both the rules and the
    // widths, which the tests touch while uploads are being answered.
    struct State {
        mutable std::mutex mutex;
        std::map<int, Rule> rules;
        std::vector<int> widths;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class FormSubmissionTest : public FormScreenTest {
protected:
    void SetUp() override
    {
        FormScreenTest::SetUp();
        // The route goes in after the base has set up the service and before a test opens a
        // screen, so every test of this fixture has working uploads by default.
        uploads_ = std::make_unique<WidthUploads>(service);
    }

    // Two new photos in the shop photos row (40, 41) and three in the shelf photos row (50-52),
    // put in the row lists as the pickers do.
    void pickFivePhotos()
    {
        auto add = [this](long row, std::vector<int> widths) {
            // Starts from a copy of the row's present list. For the shop row the screen is thus
            // handed four images, the two stored ones followed by 40 and 41, and the stored photos
            // are not lost.
            auto images = screen_->imageCaches.at(std::size_t(row));
            for (int width : widths)
                images.emplace_back(picture(width));
            screen_->didChooseImagesAtIndexPath(images, fieldPath(row));
        };
        add(kShopPhotosRow, {40, 41});
        add(kShelfPhotosRow, {50, 51, 52});
        kit::testing::settle();
    }

    Json savedForm() { return service.last(std::string("/") + kSavePath).json(); }

    std::unique_ptr<WidthUploads> uploads_;
};

TEST_F(FormSubmissionTest, ARequiredFieldLeftEmptyStopsTheSubmission)
{
    open();
    // Written straight into the form's field. Spaces and line breaks alone count as empty, so this
    // value must stop the submission just as a missing one would.
    field(kNameRow).defaultValue = " \n ";
    submit();
    EXPECT_THAT(messages(), ElementsAre("您有必填项未完成"));
    EXPECT_EQ(service.count(std::string("/") + kSavePath), 0u);
    EXPECT_EQ(navigation_->topViewController(), screen_);
}

TEST_F(FormSubmissionTest, AFormWithoutNewPhotosIsSavedAtOnceAndTheScreenGoesBack)
{
    open();
    submit();
    EXPECT_EQ(service.count(std::string("/") + kUploadPath), 0u);
    ASSERT_EQ(service.count(std::string("/") + kSavePath), 1u);
    const auto request = service.last(std::string("/") + kSavePath);
    EXPECT_EQ(request.method, "POST");
    // Every container is sent, including the one whose field type the screen does not know;
    // otherwise saving would drop it from the form.
    EXPECT_EQ(savedForm()["containers"].size(), std::size_t(kRowCount));
    EXPECT_THAT(messages(), ElementsAre("提交成功"));
    ASSERT_EQ(succeeded.size(), 1u);
    EXPECT_EQ(succeeded.front(), screen_.get());
    advance(1);
    EXPECT_EQ(navigation_->topViewController(), root_);
}

TEST_F(FormSubmissionTest, PhotoFieldsUploadOneAfterAnotherAndTheSavedBodyIsTheGoldenForm)
{
    open();
    // The first field's second photo answers first; its first one keeps the next field waiting.
    uploads_->set(40, {WidthUploads::Reply::Address, 0.6});
    pickFivePhotos();
    ASSERT_EQ(texts(field(kShopPhotosRow).selectedItemsCache).size(), 2u);
    ASSERT_EQ(texts(field(kShelfPhotosRow).selectedItemsCache).size(), 3u);
    field(kSummaryRow).defaultValue = "货架整齐";
    // Enters a choice through the call that takes a picker's result, without opening the picker.
    screen_->saveTypeForSelectItems({"价格", "卫生"}, fieldPath(kProblemsRow));

    // Taps the button directly, because the test has to look at the screen while the uploads are
    // still running.
    ASSERT_TRUE(kit::testing::tap(*screen_->submitView()->submitButton()));
    // Both photos of the first field are on their way together, although the answer for 40 is
    // still being held.
    EXPECT_TRUE(service.waitForRequests(std::string("/") + kUploadPath, 2));
    // The 0.3 seconds of watching end well inside the 0.6 second delay. A third width in that time
    // would mean that the shelf field had started before the shop field was complete.
    EXPECT_FALSE(runUntil([this] { return uploads_->widths().size() > 2; }, 0.3)) << "the second field waits";
    // One spinner stands for the whole submission, not one for each photo or field.
    EXPECT_EQ(spinners(), 1u);
    EXPECT_TRUE(runUntil([] { return spinners() == 0; }, 15));
    kit::testing::settle();

    auto widths = uploads_->widths();
    ASSERT_EQ(widths.size(), 5u);
    // Each field's part is sorted on its own, since photos of one field may arrive in any order.
    // Arrivals 41, 40, 52, 50, 51 become 40, 41, 50, 51, 52 and pass; 40, 50, 41, 51, 52 keeps 50
    // in second place and fails, because the fields were mixed.
    std::sort(widths.begin(), widths.begin() + 2);
    std::sort(widths.begin() + 2, widths.end());
    EXPECT_THAT(widths, ElementsAre(40, 41, 50, 51, 52));
    ASSERT_EQ(service.count(std::string("/") + kSavePath), 1u);
    // The first field's addresses in the order they arrived, after its stored ones.
    EXPECT_THAT(texts(field(kShopPhotosRow).selectedItems), ElementsAre("/files/stored-1.jpg", "/files/stored-2.jpg",
                                                              WidthUploads::address(41), WidthUploads::address(40)));

    // The second field's three answers come in any order: the golden file holds them sorted.
    Json body = savedForm();
    // A reference into the body, so the sort below changes the body that is then compared with the
    // golden file.
    auto& shelf = body["containers"][kShelfPhotosRow]["field"]["selectedItems"];
    std::sort(shelf.begin(), shelf.end());
    EXPECT_EQ(body, formFile("form-every-field-saved.json"));
    EXPECT_THAT(messages(), ElementsAre("提交成功"));
    EXPECT_EQ(succeeded.size(), 1u);
}

TEST_F(FormSubmissionTest, AFailedUploadSavesNothingAndARetrySavesEachAddressOnce)
{
    struct Case {
        const char* name;
        WidthUploads::Reply reply;
    };
    const Case cases[] = {
        {"a failed upload", WidthUploads::Reply::Failure},
        {"an answer without an address", WidthUploads::Reply::NoAddress},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases count saves from zero, so the requests of the previous case are cleared
        // first.
        service.clearLog();
        uploads_ = std::make_unique<WidthUploads>(service);
        open();
        pickFivePhotos();
        // 51 is the middle photo of the second field. Its neighbours may well get their addresses,
        // so the retry has to cope with a field that was only partly uploaded.
        uploads_->set(51, {c.reply, 0});
        submit();
        EXPECT_THAT(messages(), testing::Contains("对不起，您当前网络状态不好，请稍后再试"));
        EXPECT_EQ(service.count(std::string("/") + kSavePath), 0u);
        EXPECT_THAT(succeeded, IsEmpty());
        EXPECT_EQ(navigation_->topViewController(), screen_);
        // No collected addresses may remain after the failure, or the next attempt would add them
        // to its own.
        EXPECT_THAT(screen_->jsons(), IsEmpty());
        // The first field completed before the failure.
        EXPECT_EQ(texts(field(kShopPhotosRow).selectedItems).size(), 4u);

        settleFor(UIViewControllerAlertMessage::kMessageDuration + 1);
        // Back to the default rule, so the same photo now gets its address.
        uploads_->set(51, {});
        submit();
        ASSERT_EQ(service.count(std::string("/") + kSavePath), 1u);
        const Json body = savedForm();
        const auto& shop = body["containers"][kShopPhotosRow]["field"]["selectedItems"];
        ASSERT_EQ(shop.size(), 4u) << shop.dump();
        EXPECT_EQ(shop[0], "/files/stored-1.jpg");
        EXPECT_EQ(shop[1], "/files/stored-2.jpg");
        // The order in which 40 and 41 arrived is not fixed here, so each address is counted
        // instead of being compared by position. A second copy would mean that the retry had added
        // the finished field again.
        EXPECT_EQ(std::count(shop.begin(), shop.end(), WidthUploads::address(40)), 1);
        EXPECT_EQ(std::count(shop.begin(), shop.end(), WidthUploads::address(41)), 1);
        // Three photos and three addresses. Any address kept from the failed attempt and added
        // again would make the list longer.
        EXPECT_EQ(body["containers"][kShelfPhotosRow]["field"]["selectedItems"].size(), 3u);
        EXPECT_EQ(succeeded.size(), 1u);
        // The list of successful screens belongs to the fixture and would otherwise carry this
        // success into the next case.
        succeeded.clear();
        settleFor(UIViewControllerAlertMessage::kMessageDuration + 1);
    }
}

TEST_F(FormSubmissionTest, TheSavesAnswerDecidesTheMessageAndWhetherTheScreenGoes)
{
    struct Case {
        const char* name;
        Json answer;
        const char* message;
        bool goes;
    };
    // The flag counts as true both as a boolean and as the number 1. On success the answer's own
    // text is shown, with a fixed one in its place if there is none; on a refusal the answer's
    // text is not shown, and the user gets the general message.
    const Case cases[] = {
        {"saved with a message", {{"flag", true}, {"msg", "已保存"}}, "已保存", true},
        {"saved without one", {{"flag", 1}}, "提交成功", true},
        {"refused", {{"flag", false}, {"msg", "表单已关闭"}}, "提交失败，请稍后再试", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setSaveAnswer(c.answer);
        succeeded.clear();
        open();
        submit();
        EXPECT_THAT(messages(), testing::Contains(c.message));
        EXPECT_EQ(succeeded.size(), c.goes ? 1u : 0u);
        advance(1);
        // Compares two truths: after a success the root screen must be on top, and after a refusal
        // it must not be, so that the user can try again.
        EXPECT_EQ(navigation_->topViewController() == root_, c.goes);
        settleFor(UIViewControllerAlertMessage::kMessageDuration + 1);
    }
}

// --- Workbench mode ------------------------------------------------------------------------------

// A workbench-like wrapper of the tests' own: the form under `formDefinitionVo`, submitted only
// with its required fields complete and a report-to person.
class TestDetailsModel : public foundation::Object, public LumoMixTaskFormWrapper {
    LUMO_OBJECT(TestDetailsModel)
public:
    std::shared_ptr<MixTaskResultJSONModel> form;
    std::shared_ptr<MixTaskResultJSONModel> formDefinitionVo() const override { return form; }
    // Puts the form into a temporary envelope to use the checks a task form goes through, then
    // asks for a report-to person. Either one missing refuses the submission, and the caller
    // cannot tell which it was.
    bool checkOnModelProperty() override
    {
        LumoMixTaskJSONModel envelope;
        envelope.result = form;
        return envelope.checkOnModelProperty() && envelope.isHasFeedbackUsers();
    }
};

Json person(long long id, const std::string& name)
{
    // Both name fields get the same text and everyone the same index key, so a test can find a
    // person by name whichever of the two is displayed.
    return {{"userId", id}, {"realName", name}, {"nickName", name}, {"indexKey", "A"}, {"sex", 1}};
}

// A report screen as the workbench makes them: its form in the wrapper, the footer, the bar's
// send replaced by its own save that records the form.
class TestReportScreen : public LumoMixTaskViewController {
public:
    // The ids stay empty because the form does not come from a request of this screen; adopt()
    // reads it from `answer`.
    TestReportScreen() : LumoMixTaskViewController(foundation::Value(), foundation::Value(), foundation::Value()) {}

    void viewDidLoad() override
    {
        LumoMixTaskViewController::viewDidLoad();
        // Switches the screen to workbench mode. The adoption of the form is posted to the main
        // loop, so it runs after viewDidLoad has returned and already sees this value.
        isMixTask = false;
    }
    // The first query runs on the list base's loading queue: the adoption goes to the main thread.
    void queryDataSourceIsLoadMore(bool isLoadMore) override
    {
        // The posted block holds the screen weakly: a screen closed before the block runs is
        // neither kept alive nor touched. shared_from_this() needs a shared owner, so the screen
        // has to be made with make_shared, as openReport() does.
        std::weak_ptr<TestReportScreen> weak = std::static_pointer_cast<TestReportScreen>(shared_from_this());
        foundation::RunLoop::main().post([weak, isLoadMore] {
            if (auto screen = weak.lock())
                screen->adopt(isLoadMore);
        });
    }
    void adopt(bool isLoadMore)
    {
        auto model = std::make_shared<TestDetailsModel>();
        model->form = foundation::JsonModel::fromJson<MixTaskResultJSONModel>(answer["result"]);
        processingResultForJson(model, isLoadMore);
        auto cache = std::make_shared<TestDetailsModel>();
        // Parsed a second time instead of sharing the first model, so that edits in the shown form
        // do not reach the cached one.
        cache->form = foundation::JsonModel::fromJson<MixTaskResultJSONModel>(answer["result"]);
        jsonCache = cache;
        // A form without a person list gets a footer with an empty list, which shows its prompt
        // instead of names.
        createTableFootViewByUsers(model->form->feedbackUsers.value_or(Users()));
        if (const auto& bar = submitView())
            bar->setHidden(false);
        // Passes an empty object because the form is already in place. The override of
        // parseResultWithJson below does nothing, so this call cannot overwrite it.
        successResultWithJson(Json::object(), isLoadMore);
    }
    void parseResultWithJson(const Json&, bool) override {}
    void saveReportObjects(const std::shared_ptr<Persons>& persons) override
    {
        LumoMixTaskViewController::saveReportObjects(persons);
        // emplace() puts a fresh list in place of the old one. The chooser hands back the complete
        // choice, so appending to the old list would name the earlier persons twice.
        auto& users = form()->feedbackUsers.emplace();
        for (const auto& chosen : *objects())
            users.push_back(foundation::objectCast<MixTaskFeedbackUsersJSONModel>(chosen->toUsersJSONModel()));
        // The footer keeps its own list, so it has to be told of the change as well as the form.
        footView->setUsers(users);
    }
    void submitTaskReportWithSuccess(std::function<void()> completion) override
    {
        // The form is turned into JSON at this moment, so later changes to the model do not alter
        // what counts as saved.
        saved.push_back(foundation::JsonModel::toJson(*form()));
        UIViewControllerAlertMessage::hud_hide();
        // Called after recording and after the progress display is hidden; from here the screen
        // goes on as after a successful save.
        completion();
    }

    Json answer;
    std::vector<Json> saved;
};

class ReportScreenTest : public FormSubmissionTest {
protected:
    TestReportScreen& openReport(const Json& users)
    {
        auto form = everyFieldForm();
        // Placed in the result before the screen gets its answer, since adopt() takes the footer's
        // persons from there.
        form["result"]["feedbackUsers"] = users;
        report_ = std::make_shared<TestReportScreen>();
        report_->answer = form;
        // The root screen of the stack is the report's popVC.
        return open<TestReportScreen>(report_);
    }
    std::shared_ptr<TestReportScreen> report_;
};

TEST_F(ReportScreenTest, ReportsNeedAReportToPersonAndTakeTheirTitleFromTheFirstRow)
{
    auto& screen = openReport(Json::array());
    ASSERT_TRUE(screen.footView);
    EXPECT_EQ(screen.footView->contentLabel()->text(), "需要汇报的对象");
    // The form's required fields are filled, as the same form is saved without complaint in task
    // mode. What is missing here is the person.
    submit();
    EXPECT_THAT(messages(), ElementsAre("您有必填项未完成"));
    EXPECT_THAT(screen.saved, IsEmpty());
    // The message takes the touches while it shows.
    settleFor(UIViewControllerAlertMessage::kMessageDuration + 1);

    auto* name = cellOf<LumoTaskConclusionCell>(kNameRow);
    ASSERT_TRUE(name);
    ASSERT_TRUE(kit::testing::typeInto(*name->textField()->textField(), "周报"));
    screen.inputEndEditing();
    // In a report the first row's text, 人民广场店 followed by the typed 周报, also becomes the title
    // when editing ends. A task form leaves the title unset in the same situation.
    EXPECT_EQ(screen.form()->taskItemObjName.str(), "人民广场店周报");

    // A choice made in workbench mode lands in the wrapper's form.
    screen.saveTypeForSelectItems({"差"}, fieldPath(kRatingRow));
    EXPECT_THAT(texts(field(kRatingRow).selectedItems), ElementsAre("差"));
}

TEST_F(ReportScreenTest, TheFooterOpensTheChooserWhoseChoiceBecomesTheReportsPersons)
{
    auto& screen = openReport(Json::array({person(5, "张三"), person(6, "李四")}));
    ASSERT_TRUE(screen.footView);
    EXPECT_EQ(screen.footView->contentLabel()->text(), "张三,李四");
    // The organisation's list has the two persons already chosen and a third, so the test can show
    // that a choice adds to the present ones.
    service.on("GET", LumoChangeSendReportObjectViewController::kOrgUsersPath, [](const testsupport::RecordedRequest&) {
        return testsupport::Reply::json({{"flag", true}, {"result", Json::array({person(5, "张三"), person(6, "李四"), person(8, "王五")})}});
    });
    screen.isCanSelectFootView = false;
    // didSelect() returns the footer's callback and the second pair of brackets runs it. The
    // switch is thereby tested in the callback itself, whether or not the button can be reached.
    screen.footView->didSelect()();
    advance(1);
    EXPECT_EQ(navigation_->topViewController(), report_) << "the footer is switched off";

    screen.isCanSelectFootView = true;
    table().scrollToRow(fieldPath(kDepartureRow), kit::TableViewScrollPosition::Bottom, false);
    kit::testing::settle();
    // The footer lies below the last row, so scrolling to that row is not enough. Content height
    // less table height is the offset at which the end of the content meets the table's lower
    // edge.
    table().setContentOffset({0, table().contentSize().height - table().frame().size.height});
    kit::testing::settle();
    ASSERT_TRUE(kit::testing::tap(*screen.footView->selectButton()));
    advance(1);
    auto chooser = std::dynamic_pointer_cast<LumoChangeSendReportObjectViewController>(navigation_->topViewController());
    ASSERT_TRUE(chooser);
    // The chooser gives its result to this delegate, so the choice comes back through the report's
    // own saveReportObjects().
    EXPECT_EQ(chooser->saveDelegate(), report_);
    ASSERT_TRUE(settleUntil([] { return kit::testing::findText("王五") != nullptr; }));
    ASSERT_TRUE(kit::testing::tapText("王五"));
    ASSERT_TRUE(kit::testing::tapText("确定"));
    advance(1);
    EXPECT_EQ(navigation_->topViewController(), report_);
    ASSERT_TRUE(screen.objects());
    // The two persons the report came with and 王五: they were selected when the chooser opened and
    // did not have to be tapped.
    EXPECT_EQ(screen.objects()->size(), 3u);
    EXPECT_EQ(screen.footView->contentLabel()->text(), "张三,李四,王五");
    EXPECT_EQ(screen.form()->usersToDictionarys().size(), 3u);
}

TEST_F(ReportScreenTest, TheChooserRefusesTheHundredAndFirstPerson)
{
    Json users = Json::array();
    // Ids 1000 to 1099, exactly the hundred allowed. The person offered by the service has id 8
    // and is therefore a new one, not a selected one being tapped again.
    for (int i = 0; i < 100; ++i)
        users.push_back(person(1000 + i, "同事" + std::to_string(i)));
    auto& screen = openReport(users);
    service.on("GET", LumoChangeSendReportObjectViewController::kOrgUsersPath, [](const testsupport::RecordedRequest&) {
        return testsupport::Reply::json({{"flag", true}, {"result", Json::array({person(8, "王五")})}});
    });
    screen.footView->didSelect()();
    advance(1);
    auto chooser = std::dynamic_pointer_cast<LumoChangeSendReportObjectViewController>(navigation_->topViewController());
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(settleUntil([] { return kit::testing::findText("王五") != nullptr; }));
    ASSERT_TRUE(kit::testing::tapText("王五"));
    kit::testing::settle();
    EXPECT_THAT(messages(), testing::Contains("最多只给100个人发送"));
    settleFor(UIViewControllerAlertMessage::kMessageDuration + 1);
    ASSERT_TRUE(kit::testing::tapText("确定"));
    advance(1);
    ASSERT_TRUE(screen.objects());
    // Still a hundred: the refused person was not added, and the refusal did not cost any of the
    // others their place.
    EXPECT_EQ(screen.objects()->size(), 100u);
}

TEST_F(ReportScreenTest, ASavedReportReturnsToPopVCAndAnnouncesTheUpdate)
{
    auto& screen = openReport(Json::array({person(5, "张三")}));
    // A second screen between the root and the report: the report returns past it.
    auto middle = std::make_shared<kit::ViewController>();
    // The report sits two levels above the root, so going back a single step would end at the
    // middle screen and fail the last check.
    navigation_->setViewControllers({root_, middle, report_}, false);
    kit::testing::settle();
    screen.setPopVC(root_);
    int updates = 0;
    auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        LumoMixTaskViewController::kUpdateResultNotification, [&](const foundation::Notification& note) {
            ++updates;
            EXPECT_TRUE(note.object.empty());
        });
    pickFivePhotos();
    submit();
    ASSERT_EQ(screen.saved.size(), 1u);
    // Reports upload their photos before saving too: the recorded form already holds the three
    // addresses of the shelf field.
    EXPECT_EQ(screen.saved[0]["containers"][kShelfPhotosRow]["field"]["selectedItems"].size(), 3u);
    EXPECT_EQ(updates, 1);
    advance(1);
    EXPECT_EQ(navigation_->topViewController(), root_);
    foundation::NotificationCenter::defaultCenter().removeObserver(token);
}

} // namespace
} // namespace formscreentest
