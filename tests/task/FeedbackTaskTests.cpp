// The feedback task screen against the fake service: the read-only cases, the slider, the text,
// photos from the camera stand-in up to ten, their parallel upload, the task/postTaskItem body
// with its comma-led imageUrlSet, the success and failure paths, and the mended retries (stored
// addresses kept, an abandoned upload round ignored, an upload answer without an address, an
// item without feedback).
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/task/FeedbackTaskTesting.h"
#include "tests/ui/ScreenTest.h"

#include "foundations/form/LumoFeedbackTaskDescriptionCell.h"
#include "foundations/form/LumoFeedbackTaskProgressView.h"
#include "foundations/form/LumoTaskConclusionCell.h"
#include "foundations/form/LumoTaskMediaTypeCell.h"
#include "task/LumoFeedbackTaskViewController.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/session/LoginResultInfo.h"

#include "platform/devices/capture/Camera.h"
#include "platform/devices/photos/DeviceImageSource.h"
#include "platform/devices/reset/Devices.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/overlays/ImagePickerController.h"
#include "platform/kit/testing/Driver.h"

#include <gmock/gmock.h>

namespace feedbacktasktest {
namespace {

using namespace formscreentest;
using foundation::Json;
using testing::ElementsAre;
using testing::IsEmpty;
using Screen = LumoFeedbackTaskViewController;

// Runs the real screen against the fake service with a signed-in user, and lets each test choose
// the load and submit answers. The usual course is to set the answers, call open(), act on the
// screen, call submit(), and then read postedFeedback() and messages().
class FeedbackTaskTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // User 42 and organisation 9 come back as userId and orgId in the load request, which one
        // of the tests checks.
        LoginResultInfo::sharedLoginResult()->userId = 42;
        chooseOrganisation(9);
        devices::resetAll();
        devices::DeviceImageSource::install();
        // The handler runs on the service's threads, so it shares ownership of the answers instead
        // of capturing the fixture. It reads them under the mutex at request time, so a test may
        // replace an answer at any point before the request.
        service.on("GET", kLoadPath, [answer = answer_](const testsupport::RecordedRequest&) {
            std::lock_guard lock(answer->mutex);
            return testsupport::Reply::json(answer->load);
        });
        service.on("POST", kSubmitPath, [answer = answer_](const testsupport::RecordedRequest&) {
            std::lock_guard lock(answer->mutex);
            return testsupport::Reply::json(answer->submit);
        });
        // Defaults that make both load and submission succeed; a test overrides what it needs
        // before open().
        setItem(feedbackItem());
        setSubmitAnswer({{"flag", true}, {"code", 0}, {"msg", "成功"}});
    }

    void TearDown() override
    {
        kit::ImagePickerController::setSource(nullptr);
        devices::resetAll();
        // Dropped here because a member would otherwise live until the fixture's destructor, after
        // the base tear-down.
        screen_.reset();
        ScreenTest::TearDown();
    }

    void setItem(const Json& item) { setLoadAnswer(envelope(item)); }
    void setLoadAnswer(Json answer)
    {
        std::lock_guard lock(answer_->mutex);
        answer_->load = std::move(answer);
    }
    void setSubmitAnswer(Json answer)
    {
        std::lock_guard lock(answer_->mutex);
        answer_->submit = std::move(answer);
    }

    // The screen pushed over a root screen, loaded.
    Screen& open()
    {
        root_ = std::make_shared<kit::ViewController>();
        navigation_ = present(root_);
        screen_ = Screen::initWithItemById(3012, 301);
        // Records which screen reported success, so tests can check both that it happened and that
        // it happened once.
        screen_->submitSuccess = [this](LumoBaseMixTaskViewController& screen) { succeeded.push_back(&screen); };
        navigation_->pushViewController(screen_, false);
        kit::testing::settle();
        // Two waits for two sides: waitForRequests covers the request reaching the service,
        // runUntil the answer being handled on the main loop, where the model appears. A load that
        // fails never sets the model, so tests of failure push the screen themselves.
        EXPECT_TRUE(service.waitForRequests(kLoadPath));
        EXPECT_TRUE(runUntil([this] { return screen_->feedbackTaskModel() != nullptr; }));
        kit::testing::settle();
        return *screen_;
    }

    LumoTaskMediaTypeCell* photoCell() { return kit::testing::findOf<LumoTaskMediaTypeCell>(); }
    // The summary row, scrolled into view.
    LumoTaskConclusionCell* showTextRow()
    {
        // The cell is looked up after the scroll has run, since a row out of view may have no cell
        // yet. Callers check for null.
        screen_->scrollToRowAtIndexPath(Screen::kTextRow);
        advance(1);
        return kit::testing::findOf<LumoTaskConclusionCell>();
    }

    // Takes a picture with the camera stand-in through the photo row's add button.
    bool takePhoto(int width)
    {
        // Returns false at the first step that does not go as expected. The width is the picture's
        // identity: Uploads picks its rule by pixel width and puts the width in the address, so
        // tests give each picture a different one.
        auto* cell = photoCell();
        if (!cell || !kit::testing::tap(*cell->mediaView()->addImageButton()))
            return false;
        advance(1);
        if (!kit::testing::imagePicker())
            return false;
        // The picture is handed to the camera before the pick, which takes what the camera holds.
        devices::Camera::shared().handIn(picture(width));
        const bool picked = kit::testing::pickImage();
        advance(1);
        // Success also requires that the picker has closed.
        return picked && !kit::testing::imagePicker();
    }

    // Taps "提交" and waits until the submission's outcome has been handled.
    void submit()
    {
        // A failed ASSERT leaves this helper only; the calling test runs on.
        ASSERT_TRUE(screen_->submitView());
        ASSERT_TRUE(kit::testing::tap(*screen_->submitView()->submitButton()));
        // No spinner left means the uploads and the post have ended, in success or failure. The 15
        // seconds are an upper limit, far above the longest upload delay used here, 0.6 seconds.
        EXPECT_TRUE(runUntil([] { return spinners() == 0; }, 15)) << "the loading overlay stays";
        kit::testing::settle();
    }

    // The log holds paths with a leading slash, while the route constants have none.
    Json postedFeedback() { return service.last(std::string("/") + kSubmitPath).json(); }

    // The photos the screen holds, addresses as they are and images as "image".
    std::vector<std::string> photos() const
    {
        // A photo is either a stored address or an image not yet uploaded; naming both as text
        // lets a test compare the whole list in order.
        std::vector<std::string> shown;
        for (const auto& photo : screen_->photos())
            shown.push_back(std::holds_alternative<std::string>(photo) ? std::get<std::string>(photo) : "image");
        return shown;
    }

    std::vector<LumoBaseMixTaskViewController*> succeeded;
    std::shared_ptr<Screen> screen_;
    std::shared_ptr<kit::ViewController> root_;
    std::shared_ptr<LumoBaseNavigationController> navigation_;

private:
    // Shared between the test's thread and the service's threads; load and submit are touched only
    // under the mutex.
    struct Answers {
        std::mutex mutex;
        Json load;
        Json submit;
    };
    std::shared_ptr<Answers> answer_ = std::make_shared<Answers>();
};

// Read-only and locked photos are separate expectations: a task in state 2 or 3 hides the submit
// bar but keeps the add button, while a rate of 100 takes away both.
struct ReadOnlyCase {
    const char* label;
    Json completionRate; // null: absent
    int taskState;
    bool readOnly;
    bool photosLocked;
};

// Lets GoogleTest print the label in failure messages instead of the raw bytes of the struct.
void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.label; }

class FeedbackReadOnlyTest : public FeedbackTaskTest, public testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(FeedbackReadOnlyTest, ShowsTheSubmitBarOnlyWhileTheFeedbackCanChange)
{
    const auto& c = GetParam();
    Json item = feedbackItem();
    item["state"] = c.taskState;
    // The key is removed, not set to null, so the screen meets a record that lacks the field.
    if (c.completionRate.is_null())
        item["taskItemUserVo"].erase("completionRate");
    else
        item["taskItemUserVo"]["completionRate"] = c.completionRate;
    setItem(item);
    auto& screen = open();

    EXPECT_EQ(screen.title(), "反馈任务详情");
    EXPECT_EQ(screen.tableView()->numberOfSections(), 2);
    EXPECT_EQ(screen.isReadOnly(), c.readOnly);
    ASSERT_TRUE(screen.submitView());
    EXPECT_EQ(screen.submitView()->isHidden(), c.readOnly);
    // 667 - 64, less the bar's 53 while it may be used.
    EXPECT_EQ(screen.tableView()->frame().height(), c.readOnly ? 603 : 550);
    auto* cell = photoCell();
    ASSERT_TRUE(cell);
    // The add button is expected to have no superview when locked, so its presence in the view
    // tree is what counts, not a hidden flag.
    EXPECT_EQ(cell->mediaView()->addImageButton()->superview() == nullptr, c.photosLocked);
    EXPECT_EQ(cell->mediaView()->images().size(), 2u);
    EXPECT_EQ(screen.completions(), c.completionRate.is_null() ? 0 : c.completionRate.get<int>());
}

// 99 sits just below the limit of 100 and must stay editable. States 2 and 3 are tried with an
// unfinished rate of 50, so the state alone makes them read-only.
INSTANTIATE_TEST_SUITE_P(Cases, FeedbackReadOnlyTest,
    testing::Values(ReadOnlyCase{"Complete", 100, 1, true, true}, ReadOnlyCase{"AlmostComplete", 99, 1, false, false},
        ReadOnlyCase{"TaskDone", 50, 2, true, false}, ReadOnlyCase{"TaskDoneLate", 50, 3, true, false},
        ReadOnlyCase{"NoRate", nullptr, 1, false, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(FeedbackTaskTest, SubmittingUnchangedSendsTheRecordAsLoadedThenReportsAndGoesBack)
{
    open();
    submit();

    // The post carries a subset of the loaded item: fields such as objTypeName, usertaskId,
    // startTime and finishTime are left out, while the ids, rate, remarks, addresses and location
    // go back unchanged.
    EXPECT_EQ(postedFeedback(),
        Json({{"id", 3012}, {"taskId", 301}, {"objType", 12}, {"objId", 55}, {"objName", "门店拍照"},
            {"taskItemUserVo",
                {{"id", 9001}, {"itemId", 3012}, {"completionRate", 80}, {"remarks", "已完成大部分"},
                    {"imageUrlSet", ",http://img/a.jpg,http://img/b.jpg"}, {"address", "上海市 浦东"}}}}));
    // Both photos are stored addresses already, so nothing is uploaded.
    EXPECT_EQ(service.count(std::string("/") + kUploadPath), 0u);
    EXPECT_THAT(messages(), ElementsAre("提交成功"));
    // Success is reported while the screen is still held by the fixture; the return to the root
    // screen is checked after its animation has had time to run.
    EXPECT_THAT(succeeded, ElementsAre(screen_.get()));
    advance(1);
    EXPECT_EQ(navigation_->topViewController().get(), root_.get());
}

TEST_F(FeedbackTaskTest, TheLoadAsksForTheItemAndAnAbsentTaskIdIsZero)
{
    root_ = std::make_shared<kit::ViewController>();
    navigation_ = present(root_);
    // An empty value stands for the absent task id. The screen is pushed without open() because
    // the request is all this test looks at.
    screen_ = Screen::initWithItemById(3012, foundation::Value());
    navigation_->pushViewController(screen_, false);
    ASSERT_TRUE(service.waitForRequests(kLoadPath));
    const auto request = service.last(std::string("/") + kLoadPath);
    EXPECT_EQ(request.param("taskItemId"), "3012");
    EXPECT_EQ(request.param("taskId"), "0");
    EXPECT_EQ(request.param("userId"), "42");
    EXPECT_EQ(request.param("orgId"), "9");
}

TEST_F(FeedbackTaskTest, TheSliderAndTheTextGoIntoTheSubmission)
{
    // Without a stored rate the slider starts at zero, so the drag below begins at a known end.
    Json item = feedbackItem();
    item["taskItemUserVo"].erase("completionRate");
    setItem(item);
    open();
    auto* progress = kit::testing::findOf<LumoFeedbackTaskProgressView>();
    ASSERT_TRUE(progress);
    const auto& slider = *progress->slider();
    // The drag starts at the thumb's middle and covers half the slider's width. Where it lands
    // depends on the thumb's size, hence the wide range of 31 to 69; the exact value is read from
    // the screen and compared with the posted one.
    const kit::Rect thumb = slider.thumbRect();
    kit::testing::drag(*progress->slider(), {thumb.midX(), LumoCustomSlider::kTrackHeight / 2},
        {slider.bounds().width() * 0.5, 0});
    const long long moved = screen_->completions();
    EXPECT_GT(moved, 30);
    EXPECT_LT(moved, 70);

    auto* text = showTextRow();
    ASSERT_TRUE(text && text->textView());
    // The typed text is added after the stored remarks, as the posted value at the end shows.
    ASSERT_TRUE(kit::testing::typeInto(*text->textView(), "，剩余明天完成"));
    EXPECT_EQ(screen_->indexPath(), Screen::kTextRow);
    // The keyboard leaves the table its room and the row being typed in stays in view.
    advance(1);
    // 387 points: the 603 of the read-only layout less 216. The submit bar's 53 are not taken off
    // as well.
    EXPECT_EQ(screen_->tableView()->frame().height(), 667 - 216 - 64);
    EXPECT_THAT(screen_->tableView()->indexPathsForVisibleRows(), testing::Contains(Screen::kTextRow));
    screen_->inputEndEditing();
    kit::testing::settle();
    submit();

    const auto feedback = postedFeedback()["taskItemUserVo"];
    EXPECT_EQ(feedback["completionRate"], moved);
    EXPECT_EQ(feedback["remarks"], "已完成大部分，剩余明天完成");
}

// A missing rate must be posted as an explicit 0, not left out of the record.
TEST_F(FeedbackTaskTest, AFeedbackWithoutRateSubmitsZero)
{
    Json item = feedbackItem();
    item["taskItemUserVo"].erase("completionRate");
    setItem(item);
    open();
    submit();
    EXPECT_EQ(postedFeedback()["taskItemUserVo"]["completionRate"], 0);
}

TEST_F(FeedbackTaskTest, TakesPhotosUpToTenAndRefusesTheEleventhBeforeTheCameraOpens)
{
    Json item = feedbackItem();
    std::string urls;
    for (int i = 0; i < 8; ++i)
        urls += ",http://img/" + std::to_string(i) + ".jpg";
    item["taskItemUserVo"]["imageUrlSet"] = urls;
    setItem(item);
    open();
    ASSERT_EQ(photos().size(), 8u);

    ASSERT_TRUE(takePhoto(40));
    EXPECT_TRUE(kit::testing::alerts().empty()) << "the camera opens without the action sheet";
    EXPECT_EQ(screen_->indexPath(), Screen::kPhotoRow);
    ASSERT_TRUE(takePhoto(50));
    EXPECT_EQ(photos().size(), 10u);
    EXPECT_EQ(photos().back(), "image");
    EXPECT_EQ(photoCell()->mediaView()->images().size(), 10u);

    // The add button is still there at ten photos; the tap is answered with a message and the
    // picker does not open.
    ASSERT_TRUE(kit::testing::tap(*photoCell()->mediaView()->addImageButton()));
    advance(1);
    EXPECT_FALSE(kit::testing::imagePicker());
    EXPECT_THAT(messages(), ElementsAre("最多只能选择十张照片"));
    EXPECT_EQ(photos().size(), 10u);
}

TEST_F(FeedbackTaskTest, DeletingEveryPhotoSubmitsAnEmptyImageUrlSet)
{
    open();
    for (int i = 0; i < 2; ++i) {
        // Fetched anew on each pass, because the deletion changes the list and the next photo
        // moves to the front.
        auto thumbnails = photoCell()->mediaView()->images();
        ASSERT_FALSE(thumbnails.empty());
        // The tap lands three points below the top edge and three short of the strip height
        // across, on the corner that deletes.
        ASSERT_TRUE(kit::testing::tap(*thumbnails.front(), {LumoTaskMediaTypeCell::kStripHeight - 3, 3}));
        // Waits out the fade and a little more, so the next pass sees the photo gone.
        advance(LumoTaskMediaTypeCell::kFadeDuration + 0.1);
    }
    EXPECT_THAT(photos(), IsEmpty());
    submit();
    EXPECT_EQ(postedFeedback()["taskItemUserVo"]["imageUrlSet"], "");
}

TEST_F(FeedbackTaskTest, NewPhotosUploadTogetherAndFollowTheStoredAddressInAnswerOrder)
{
    Uploads uploads(service);
    // The first picture answers late: the second one's address comes first.
    uploads.set(40, {UploadReply::Address, 0.6});
    // One stored address is enough to show that stored ones come before the new ones.
    Json item = feedbackItem();
    item["taskItemUserVo"]["imageUrlSet"] = ",http://img/a.jpg";
    setItem(item);
    open();
    ASSERT_TRUE(takePhoto(40));
    ASSERT_TRUE(takePhoto(50));
    submit();

    ASSERT_EQ(service.count(std::string("/") + kUploadPath), 2u);
    for (const auto& request : service.requests(std::string("/") + kUploadPath))
        EXPECT_EQ(request.part("name")->data, "community");
    const std::string set = postedFeedback()["taskItemUserVo"]["imageUrlSet"];
    // The order to prove is 50 before 40, the order of the answers, although 40 was taken first.
    // The trailing number counts arrivals at the route; the two uploads run at the same time, so
    // either may be 1 or 2.
    EXPECT_THAT(set, testing::MatchesRegex(",http://img/a\\.jpg,https://files\\.example/50-[12]\\.jpg,"
                                            "https://files\\.example/40-[12]\\.jpg"));
    EXPECT_THAT(messages(), ElementsAre("提交成功"));
}

// Two ways an upload fails: an error status, and a successful answer that carries no address.
struct UploadFailureCase {
    const char* label;
    UploadReply reply;
};

void PrintTo(const UploadFailureCase& c, std::ostream* os) { *os << c.label; }

class FeedbackUploadFailureTest : public FeedbackTaskTest, public testing::WithParamInterface<UploadFailureCase> {};

TEST_P(FeedbackUploadFailureTest, FailsTheRoundThenASecondTapUploadsAgainFromZero)
{
    Uploads uploads(service);
    // The 50 wide picture fails at once while the 40 wide one is held for 0.4 seconds, so the
    // round is given up with one upload still running.
    uploads.set(50, {GetParam().reply, 0});
    // The good upload of the failed round answers after the failure: it must not count later.
    uploads.set(40, {UploadReply::Address, 0.4});
    open();
    ASSERT_TRUE(takePhoto(40));
    ASSERT_TRUE(takePhoto(50));
    submit();
    // A failed request also shows the network core's own message.
    EXPECT_THAT(messages(), testing::Contains("对不起，您当前网络状态不好，请稍后再试"));
    EXPECT_EQ(service.count(std::string("/") + kSubmitPath), 0u);
    // Addresses gathered in the failed round are dropped, while the pictures stay in the photo
    // list as images, so the second tap has all of them to upload again.
    EXPECT_THAT(screen_->uploadCaches(), IsEmpty());
    EXPECT_THAT(photos(), ElementsAre("http://img/a.jpg", "http://img/b.jpg", "image", "image"));
    advance(5);

    uploads.set(50, {UploadReply::Address, 0});
    uploads.set(40, {UploadReply::Address, 0});
    // Clears the request log, so the count of two below covers the second round. The numbers in
    // the addresses come from the counter inside Uploads, which goes on from 2 to 3 and 4.
    service.clearLog();
    submit();
    ASSERT_EQ(service.count(std::string("/") + kUploadPath), 2u);
    const std::string set = postedFeedback()["taskItemUserVo"]["imageUrlSet"];
    // The stored addresses, then each new picture once, from the second round (requests 3 and 4).
    EXPECT_THAT(set, testing::MatchesRegex(",http://img/a\\.jpg,http://img/b\\.jpg"
                                            "(,https://files\\.example/(40|50)-[34]\\.jpg){2}"));
    // The pattern alone would accept the same width twice. With exactly two new addresses, finding
    // both widths proves each picture is there once.
    EXPECT_NE(set.find("/40-"), std::string::npos);
    EXPECT_NE(set.find("/50-"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, FeedbackUploadFailureTest,
    testing::Values(
        UploadFailureCase{"Failed", UploadReply::Failure}, UploadFailureCase{"NoAddress", UploadReply::NoAddress}),
    [](const auto& info) { return std::string(info.param.label); });

// A submit answer the screen must not take as success, with the messages it is expected to show,
// in order.
struct RefusalCase {
    const char* label;
    Json answer;
    std::vector<std::string> shown;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.label; }

class FeedbackRefusalTest : public FeedbackTaskTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(FeedbackRefusalTest, StaysOpenAndARetryStillSendsTheStoredAddresses)
{
    const auto& c = GetParam();
    setSubmitAnswer(c.answer);
    open();
    submit();
    EXPECT_EQ(messages(), c.shown);
    // The stored photos need no upload, and a refused post must not undo that state; the retry
    // relies on it.
    EXPECT_TRUE(screen_->isUploadCompletion());
    EXPECT_THAT(succeeded, IsEmpty());
    EXPECT_EQ(navigation_->topViewController().get(), screen_.get());
    advance(5);

    // A flag of true with no code is enough for success.
    setSubmitAnswer({{"flag", true}});
    submit();
    // The log is not cleared between the attempts, so two counts the refused post and the retry;
    // postedFeedback() reads the later one.
    ASSERT_EQ(service.count(std::string("/") + kSubmitPath), 2u);
    EXPECT_EQ(postedFeedback()["taskItemUserVo"]["imageUrlSet"], ",http://img/a.jpg,http://img/b.jpg");
    EXPECT_THAT(succeeded, ElementsAre(screen_.get()));
}

// The first two answers have no flag and fail by their code of 1: a result text is shown as it is,
// and without one the screen uses its own sentence.
INSTANTIATE_TEST_SUITE_P(Cases, FeedbackRefusalTest,
    testing::Values(RefusalCase{"ResultText", {{"code", 1}, {"result", "任务已关闭"}}, {"任务已关闭"}},
        RefusalCase{"NoText", {{"code", 1}}, {"提交失败，请稍后再试"}},
        // Refused with flag false: the network core shows the server's message.
        RefusalCase{"FlagFalse", {{"flag", false}, {"msg", "不能提交"}}, {"不能提交"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(FeedbackTaskTest, AnItemWithoutFeedbackShowsEmptyAndSubmitsAnEmptyRecordWithTheUsersEntries)
{
    Json item = feedbackItem();
    item.erase("taskItemUserVo");
    setItem(item);
    open();
    EXPECT_EQ(screen_->completions(), 0);
    EXPECT_THAT(photos(), IsEmpty());
    auto* text = showTextRow();
    ASSERT_TRUE(text && text->textView());
    EXPECT_EQ(text->textView()->text(), "");
    ASSERT_TRUE(kit::testing::typeInto(*text->textView(), "第一次反馈"));
    screen_->inputEndEditing();
    submit();

    // With no record loaded there is no id or itemId to send back; the post holds just the four
    // fields the screen fills itself.
    EXPECT_EQ(postedFeedback()["taskItemUserVo"],
        Json({{"completionRate", 0}, {"remarks", "第一次反馈"}, {"imageUrlSet", ""}, {"address", ""}}));
    EXPECT_THAT(messages(), ElementsAre("提交成功"));
}

TEST_F(FeedbackTaskTest, AFailedLoadLeavesTheScreenEmptyWithoutBar)
{
    setLoadAnswer({{"flag", false}, {"msg", "任务不存在"}});
    // open() would fail here, as it waits for a model that a refused load never delivers.
    root_ = std::make_shared<kit::ViewController>();
    navigation_ = present(root_);
    screen_ = Screen::initWithItemById(3012, 301);
    navigation_->pushViewController(screen_, false);
    ASSERT_TRUE(service.waitForRequests(kLoadPath));
    // The message is the sign that the refusal has been handled; before it, an empty table would
    // prove nothing.
    ASSERT_TRUE(runUntil([] { return !messages().empty(); }));
    EXPECT_EQ(screen_->tableView()->numberOfSections(), 0);
    EXPECT_TRUE(screen_->submitView()->isHidden());
}

TEST_F(FeedbackTaskTest, ALoadStillRunningWhenTheScreenGoesIsCancelled)
{
    testsupport::AnswerGate gate;
    // Replaces the route from SetUp. The answer stays at the gate, so the load is certain to be
    // running when the screen is popped.
    service.on("GET", kLoadPath, gate.hold(testsupport::Reply::json(envelope(feedbackItem()))));
    root_ = std::make_shared<kit::ViewController>();
    navigation_ = present(root_);
    auto screen = Screen::initWithItemById(3012, 301);
    // The screen is kept in a local and watched through a weak pointer, not in screen_, which
    // would keep it alive. After the reset the navigation controller holds it, and the pop must
    // lead to its release.
    std::weak_ptr<Screen> gone = screen;
    navigation_->pushViewController(screen, false);
    screen.reset();
    ASSERT_TRUE(service.waitForRequests(kLoadPath));
    navigation_->popViewController(false);
    kit::testing::settle();
    // The cancelled load lets its screen go on the main loop.
    EXPECT_TRUE(runUntil([&] { return gone.expired(); }, 5));
    advance(1);
    // Opened after the screen has gone, so the late answer meets a cancelled load; it must neither
    // crash nor show a message.
    gate.open();
    kit::testing::settle();
    EXPECT_THAT(messages(), IsEmpty());
}

TEST_F(FeedbackTaskTest, DrawsTheFeedbackTask)
{
    // The result is dropped on purpose: it empties the list of names noted earlier, so the check
    // below covers this screen's images alone.
    LumoBundleImage::takeMissingNames();
    open();
    ASSERT_TRUE(takePhoto(60));
    EXPECT_THAT(LumoBundleImage::takeMissingNames(), IsEmpty());
    ASSERT_TRUE(kit::testing::keepSnapshot(home() / "feedback-task.png"));
}

} // namespace
} // namespace feedbacktasktest
