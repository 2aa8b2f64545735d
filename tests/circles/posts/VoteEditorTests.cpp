/*
 * Drives the form for a new vote through its table rows, pickers and send method, against a fake
 * service that counts and keeps the requests. The fixture pushes the form over an empty root
 * screen, so a case can tell whether the form stayed on top or was popped. Options are section 1
 * of the table, with one more row behind them that adds another; the choice type is row 0 of
 * section 2. Cases fill the form first, call postVoteContent and then either read the refusal at
 * once or wait for the request and inspect its body.
 */
#include "tests/ui/FocusRounds.h"
#include "tests/circles/posts/PostingTest.h"

#include "circles/posts/LumoCirclesVoteItemCell.h"
#include "circles/posts/LumoCirclesVoteTableViewController.h"
#include "circles/posts/LumoVoteTypeViewController.h"

#include "ui/data/NSDateTimestamp.h"

#include "platform/kit/ImageView.h"
#include "platform/kit/controls/DatePicker.h"
#include "platform/kit/lists/TableView.h"

#include <gtest/gtest.h>

namespace postingtest {
namespace {

using Vote = LumoCirclesVoteTableViewController;

class VoteEditorTest : public PostingTest {
protected:
    // The form comes from the screen maker by its class name, with the arguments as JSON, so the
    // tests also cover how those arguments reach its fields. The root is pushed under it because a
    // successful post is expected to pop back to that screen. EXPECT does not stop a failed cast:
    // a null form is still pushed and returned.
    std::shared_ptr<Vote> openVote(const Json& arguments)
    {
        auto made = LumoScreenMakers::makeScreen("LumoCirclesVoteTableViewController", arguments);
        auto vote = std::dynamic_pointer_cast<Vote>(made);
        EXPECT_NE(vote, nullptr);
        root = std::make_shared<kit::ViewController>();
        navigation = present(root);
        navigation->pushViewController(vote, false);
        kit::testing::settle();
        return vote;
    }

    // Entry with the circle already known: groupId_ 7 ends up in disGrpId, so nothing has to be
    // picked before sending. Cases that need the circle missing or chosen by hand open with
    // enterType 1 instead.
    std::shared_ptr<Vote> fromCircle() { return openVote({{"enterType", 3}, {"publishType", 1}, {"groupId_", 7}}); }

    // What a tap does depends on the row: rows 0 and 1 ignore it, a later option is removed, and
    // the row just behind the last option adds one. Settling afterwards lets the table catch up
    // before its cells are read.
    static void tapRow(Vote& vote, long row)
    {
        vote.didSelectRow(*vote.tableView(), kit::IndexPath{1, row});
        kit::testing::settle();
    }

    // Types the option's text the way a user ends editing the field.
    static void typeOption(Vote& vote, long row, const std::string& text)
    {
        // The cell is looked up anew on each call, since adding or removing options can change
        // which cell stands at a row. The end of editing is reported by hand after setText, and
        // that is the step after which voteItemContents is expected to hold the text.
        auto cell = std::dynamic_pointer_cast<LumoCirclesVoteItemCell>(vote.tableView()->cellForRow(kit::IndexPath{1, row}));
        // A fatal assertion leaves only this helper, not the calling test, so the row is printed
        // to show which call failed.
        ASSERT_NE(cell, nullptr) << row;
        cell->textField()->setText(text);
        cell->textFieldDidEndEditing(*cell->textField());
    }

    static void addOptions(Vote& vote, std::size_t total)
    {
        // With n options the add row has index n, so tapping row optionCount() grows the form by
        // one each time: from 2 to 4 it taps rows 2 and 3. The total must not exceed 20, because
        // the count stops there and the loop would not end.
        while (vote.optionCount() < total)
            tapRow(vote, static_cast<long>(vote.optionCount()));
    }
};

TEST_F(VoteEditorTest, ANewFormShowsTwoOptionsSingleChoiceAndTomorrow)
{
    auto vote = fromCircle();
    EXPECT_EQ(vote->title(), "发起投票");
    // Two options plus the add row make three; row 2 is the add row and differs in placeholder and
    // item type.
    EXPECT_EQ(vote->tableView()->numberOfRows(1), 3);
    for (long row = 0; row < 3; ++row) {
        auto cell = std::dynamic_pointer_cast<LumoCirclesVoteItemCell>(vote->tableView()->cellForRow(kit::IndexPath{1, row}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->textField()->placeholder(), row == 2 ? "添加选项" : "选项" + std::to_string(row + 1));
        EXPECT_EQ(cell->voteItemType(), row == 2 ? LumoCirclesVoteItemCell::kAdd : LumoCirclesVoteItemCell::kFixed);
        // A typed option reads dark like the title typed above it, not grey like the placeholders.
        EXPECT_EQ(cell->textField()->textColor(), graphics::Color::rgb(51, 51, 51));
    }
    EXPECT_EQ(vote->typeText(), "单选");
    EXPECT_EQ(vote->endTimeText(), NSDateTimestamp::stringFromDate(NSDateTimestamp::nextDay(), "yyyy/MM/dd HH:mm"));
    EXPECT_EQ(vote->disGrpId.integerValue(), 7);
    // The fixed rows stay.
    tapRow(*vote, 0);
    EXPECT_EQ(vote->optionCount(), 2u);
}

TEST_F(VoteEditorTest, OptionsGrowToTwentyAndEachTextStaysWithItsRow)
{
    auto vote = fromCircle();
    addOptions(*vote, 20);
    EXPECT_EQ(vote->optionCount(), 20u);
    // Twenty options fill rows 0 to 19, so row 20 is the add row. Tapping it must leave the count
    // alone and show the limit's message.
    tapRow(*vote, 20);
    EXPECT_EQ(vote->optionCount(), 20u);
    EXPECT_TRUE(showsMessage("选项不能超过20个"));

    vote = fromCircle();
    addOptions(*vote, 4);
    // Out of order, then a row emptied, then a row removed.
    typeOption(*vote, 3, "丁");
    typeOption(*vote, 0, "甲");
    typeOption(*vote, 2, "丙");
    typeOption(*vote, 1, "乙");
    // Emptying a text keeps its slot as an empty string; only a tap removes the row. Otherwise 丁
    // would slide from index 3 to 2 while its field still stood in row 3.
    typeOption(*vote, 2, "");
    EXPECT_EQ(vote->voteItemContents, (std::vector<std::string>{"甲", "乙", "", "丁"}));
    tapRow(*vote, 2);
    EXPECT_EQ(vote->voteItemContents, (std::vector<std::string>{"甲", "乙", "丁"}));
    auto cell = std::dynamic_pointer_cast<LumoCirclesVoteItemCell>(vote->tableView()->cellForRow(kit::IndexPath{1, 2}));
    ASSERT_NE(cell, nullptr);
    // After the removal 丁 has moved from row 3 to row 2, so that row's field must carry index 2
    // and the placeholder numbered 3. A stale index would store the next typed text under the
    // wrong option.
    EXPECT_EQ(cell->textField()->index, 2);
    EXPECT_EQ(cell->textField()->placeholder(), "选项3");
}

TEST_F(VoteEditorTest, TheOptionFieldsTakeTheFocusAgainAfterEveryWayOfLeavingThem)
{
    auto vote = fromCircle();
    std::vector<uitest::FocusInput> inputs;
    for (long row = 0; row < 2; ++row) {
        auto cell = std::dynamic_pointer_cast<LumoCirclesVoteItemCell>(vote->tableView()->cellForRow(kit::IndexPath{1, row}));
        ASSERT_NE(cell, nullptr);
        // Only raw pointers are kept here while the local cell pointer ends with each pass, so the
        // table has to keep both cells alive until the focus rounds are over.
        inputs.push_back({"option " + std::to_string(row + 1), cell->textField().get(), cell->textField().get()});
    }
    uitest::expectFocusEveryTime(inputs,
        {{"the return key", [] { ASSERT_TRUE(kit::testing::pressReturn()); }},
            {"the screen's end of editing", [&] { vote->view()->endEditing(true); }}});
}

TEST_F(VoteEditorTest, TheTypePickerOffersAMaximumPerOptionAndItIsClampedAfterRemovals)
{
    auto vote = fromCircle();
    addOptions(*vote, 5);
    vote->didSelectRow(*vote->tableView(), kit::IndexPath{2, 0});
    kit::testing::settle();
    auto* picker = dynamic_cast<LumoVoteTypeViewController*>(kit::testing::topViewController());
    ASSERT_NE(picker, nullptr);
    // Five options give five entries: single choice first, then maximums of 2 to 5. Entry i
    // therefore stands for at most i + 1 choices, and entry 4 for five.
    ASSERT_EQ(picker->objConfigs.size(), 5u);
    EXPECT_EQ(picker->objConfigs[0]["Name"], "单选");
    EXPECT_EQ(picker->objConfigs[4]["Name"], "多选，最多选5项");
    picker->didSelectRow(*picker->tableView(), kit::IndexPath{0, 4});
    kit::testing::settle();
    EXPECT_EQ(kit::testing::topViewController(), vote.get());
    EXPECT_EQ(vote->voteTypeIntger, 2);
    EXPECT_EQ(vote->voteNumIntger, 5);
    // The order matters: once row 4 is gone, four options remain and row 4 is the add row, so the
    // second removal has to tap row 3. Three options are left, and the maximum of 5 has to come
    // down to 3.
    tapRow(*vote, 4);
    tapRow(*vote, 3);
    EXPECT_EQ(vote->voteNumIntger, 3);
    EXPECT_EQ(vote->typeText(), "多选，最多选3项");
    EXPECT_EQ(LumoVoteTypeViewController::configsFor(21).size(), 20u);
}

TEST_F(VoteEditorTest, ChecksRefuseWithTheirMessages)
{
    struct Case {
        const char* name;
        std::string title;
        std::vector<std::string> options;
        bool circle;
        const char* message;
    };
    // Each case breaks one rule and keeps the others. The titles of 5 and 50 characters in the
    // later cases show that both ends of the range are accepted, while 4 and 51 are refused. Two
    // equal texts get the same message as an empty option.
    const std::vector<Case> cases = {
        {"no option", "投票的主题内容", {"", ""}, true, "选项不能为空"},
        {"title of 4", chars(4), {"甲", "乙"}, true, "标题长度5-50个字"},
        {"title of 51", chars(51), {"甲", "乙"}, true, "标题长度5-50个字"},
        {"an empty option", chars(50), {"甲", ""}, true, "选项不能为空"},
        {"the same text twice", chars(5), {"甲", "甲"}, true, "选项不能为空"},
        {"no circle", chars(5), {"甲", "乙"}, false, "请选择圈子"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto vote = c.circle ? fromCircle() : openVote({{"enterType", 1}});
        vote->textFString = c.title;
        for (std::size_t row = 0; row < c.options.size(); ++row)
            typeOption(*vote, static_cast<long>(row), c.options[row]);
        vote->postVoteContent();
        // Nothing is awaited between the call and this check, so a refusal has to show its message
        // synchronously and must not leave the form marked as sending.
        EXPECT_TRUE(showsMessage(c.message)) << c.message;
        EXPECT_FALSE(vote->isSending());
        advance(2);
    }
    // Counted once after the loop, so it covers all the cases: no refused form may have reached
    // the service.
    EXPECT_EQ(service.count("discussGroup/postVoteSubject"), 0u);
}

TEST_F(VoteEditorTest, AVoteIsPostedWithItsPictureTypeAndEndTime)
{
    int refreshes = 0;
    const auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        LumoCirclesPostSubjectViewController::kRefreshNotification, [&](const foundation::Notification&) { ++refreshes; });
    auto vote = fromCircle();
    vote->textFString = "周末活动去哪里";
    addOptions(*vote, 3);
    for (long row = 0; row < 3; ++row)
        typeOption(*vote, row, "选择" + std::to_string(row));
    vote->takePicture(graphics::Image::filled(graphics::Color::rgb(40, 160, 90), {80, 80}));
    // The end time picked on the wheel, a week ahead.
    vote->showEndTimePicker();
    kit::testing::settle();
    ASSERT_NE(vote->datePicker(), nullptr);
    // Seven days of 86400 seconds, far enough from the default of one day that an ignored pick
    // would fail the check below.
    const foundation::Date week = foundation::Date::now().adding(7 * 86400);
    ASSERT_TRUE(kit::testing::pickDate(*vote->datePicker(), week));
    ASSERT_TRUE(kit::testing::pressAlertButton("确定"));
    const std::string end = vote->endTimeStr;
    // endTimeStr holds milliseconds since 1970 as text. The tolerance of 60'000 is one minute,
    // which leaves room for a picker that drops the seconds.
    EXPECT_NEAR(std::stod(end), week.timeIntervalSince1970() * 1000, 60'000);
    vote->postVoteContent();
    vote->postVoteContent(); // no second send while one runs
    ASSERT_TRUE(waitForCount("discussGroup/postVoteSubject"));
    // The request is counted before its reply has been handled, so the refresh notification is
    // awaited separately; the success message and the stopped spinner are read only after it.
    ASSERT_TRUE(waitUntil([&] { return refreshes == 1; }));
    EXPECT_TRUE(showsMessage("发布成功，正在返回"));
    EXPECT_FALSE(spinnerTurns());
    EXPECT_EQ(service.count("sys/uploadFile"), 1u);
    EXPECT_EQ(service.count("discussGroup/postVoteSubject"), 1u);
    const auto sent = service.last("discussGroup/postVoteSubject");
    EXPECT_EQ(sent.param("disGrpId"), "7");
    const Json body = sent.json();
    EXPECT_EQ(body["title"], "周末活动去哪里");
    EXPECT_EQ(body["voteType"], 1);
    // Single choice is voteType 1 and sends no maximum at all, rather than a voteNum of 1.
    EXPECT_FALSE(body.contains("voteNum"));
    EXPECT_EQ(body["voteItems"], Json::array({"选择0", "选择1", "选择2"}));
    EXPECT_EQ(body["endTime"], end);
    // The address comes from the upload's reply, so the upload has to finish before the post's
    // body can be built.
    EXPECT_EQ(body["imgURL"], "http://pictures.test/1.png");
    EXPECT_EQ(refreshes, 1);
    // The form stays up for kSuccessPopDelay so that the message can be read, then pops; the extra
    // half second takes the clock past that moment.
    advance(Vote::kSuccessPopDelay + 0.5);
    kit::testing::settle();
    EXPECT_EQ(kit::testing::topViewController(), root.get());
    // The observer refers to the local counter, so it has to be gone before the counter is.
    foundation::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(VoteEditorTest, WithoutAPickedTimeTheVoteEndsADayLaterAndMultipleChoiceSendsItsMaximum)
{
    auto vote = openVote({{"enterType", 1}});
    // The circles of the strip arrive by a request of their own; selecting item 0 before they are
    // there would have nothing to pick.
    ASSERT_TRUE(waitUntil([&] { return !vote->groupView()->dataSources().empty(); }));
    auto& strip = *vote->groupView();
    strip.didSelectItem(*strip.collectionView(), kit::IndexPath{0, 0});
    EXPECT_EQ(vote->disGrpId.integerValue(), 7);
    vote->textFString = "周末活动去哪里";
    typeOption(*vote, 0, "甲");
    typeOption(*vote, 1, "乙");
    vote->voteTypeIntger = 2;
    vote->voteNumIntger = 2;
    vote->takePicture(graphics::Image::filled(graphics::Color::rgb(40, 160, 90), {80, 80}));
    // The view passed in is a fresh one that was never on the form, so removing the picture must
    // work without recognising it. The post must then go out with neither an upload nor an imgURL.
    vote->didSelectCancelImageForObject(*std::make_shared<LumoMixTaskShowImageView>(kit::Rect{}));
    const double sentAt = foundation::Date::now().timeIntervalSince1970() * 1000;
    vote->postVoteContent();
    ASSERT_TRUE(waitForCount("discussGroup/postVoteSubject"));
    const Json body = service.last("discussGroup/postVoteSubject").json();
    EXPECT_EQ(body["voteNum"], 2);
    EXPECT_FALSE(body.contains("imgURL"));
    EXPECT_EQ(service.count("sys/uploadFile"), 0u);
    // One day is 86400'000 milliseconds, compared with the time read just before sending; five
    // seconds are allowed for the run of the test.
    EXPECT_NEAR(std::stod(body["endTime"].get<std::string>()), sentAt + 86400'000.0, 5'000);
}

TEST_F(VoteEditorTest, AFailedPostKeepsTheForm)
{
    service.on("POST", "discussGroup/postVoteSubject", Reply::json({{"flag", false}, {"msg", "服务繁忙"}}));
    auto vote = fromCircle();
    vote->textFString = "周末活动去哪里";
    typeOption(*vote, 0, "甲");
    typeOption(*vote, 1, "乙");
    vote->postVoteContent();
    ASSERT_TRUE(waitForCount("discussGroup/postVoteSubject"));
    // A request that has been counted may still be waiting for its reply. The form is examined
    // once sending has ended, when a wrong pop or a cleared option would show.
    ASSERT_TRUE(waitUntil([&] { return !vote->isSending(); }));
    EXPECT_EQ(kit::testing::topViewController(), vote.get());
    EXPECT_EQ(vote->voteItemContents, (std::vector<std::string>{"甲", "乙"}));
}

} // namespace
} // namespace postingtest
