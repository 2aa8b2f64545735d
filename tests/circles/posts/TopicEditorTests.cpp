/*
 * Exercises the posting editor for topics and class questions: opening modes, tool panels, input
 * checks, uploads, sending, drafts and the limit on fast posting. A test opens the editor with an
 * opener's arguments, fills it or calls its delegate methods directly, then reads the editor's
 * state or the request logged by the fake service. Delays of the screen are crossed with advance,
 * while answers of the service are awaited with waitForCount or waitUntil. The remembered circle,
 * the draft and the post times outlast an editor, so the order of editors within a test matters.
 */
#include "tests/circles/posts/PostingTest.h"
#include "tests/ui/FocusRounds.h"

#include "circles/posts/LUmoCirclesPostDraft.h"
#include "circles/posts/LumoCirclesCollectionCourseViewController.h"

#include "foundations/circles/LumoCirclesFriendViewController.h"

#include "app/common/LumoCommonMethod.h"
#include "media/pickers/LumoPhotoCountButton.h"
#include "shell/LumoViewControllerMediator.h"

#include "platform/kit/Button.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <gtest/gtest.h>

namespace postingtest {
namespace {

using Editor = LumoCirclesPostSubjectViewController;

class TopicEditorTest : public PostingTest {
protected:
    // Opens the editor as a circle's own page does, with circle 7 fixed by the arguments. This way
    // of opening also stores the circle as the remembered one, which later editors in the same
    // test will see.
    std::shared_ptr<Editor> fromCircle() { return openEditor({{"enterType", 3}, {"groupStr", "读书会"}, {"publishType", 1}, {"groupId_", 7}}); }

    // Taps "发送" (or the edit screen's "完成") in the navigation bar.
    void tapSend(const char* title = "发送")
    {
        kit::testing::Query query;
        query.text = title;
        // The title may also stand in a view that is no button, so the type is checked along with
        // the text.
        query.predicate = [](const kit::View& view) { return dynamic_cast<const kit::Button*>(&view) != nullptr; };
        auto* button = kit::testing::find(query, navigation->view().get());
        ASSERT_NE(button, nullptr) << title << "\n" << kit::testing::dumpScreen();
        // The overlay of the send comes up under the finger, so the tap's own answer says nothing.
        kit::testing::tap(*button);
        kit::testing::settle();
    }

    // Measures the space under the tool row: 0 when the row sits at the bottom of the view, and
    // the panel's height when it rides on an open panel.
    double toolBottomGap(Editor& editor) const
    {
        return editor.view()->bounds().height() - editor.toolView()->frame().maxY();
    }
};

TEST_F(TopicEditorTest, EachOpenerMakesTheEditorByNameWithItsMode)
{
    // One row per way of opening the editor, with what must be visible in it. A groupId of 0
    // stands for an editor without a circle, as the check below turns a missing value into 0.
    struct Case {
        const char* name;
        Json arguments;
        const char* title;
        const char* titleHint;
        bool stripShown;
        long long groupId; // 0: none
        bool mentionShown;
    };
    const std::vector<Case> cases = {
        {"topics page", {{"enterType", 1}}, "发布话题", "请输入标题", true, 0, true},
        {"circle page", {{"enterType", 3}, {"groupStr", "读书会"}, {"publishType", 1}, {"groupId_", 7}}, "发布话题", "请输入标题", false, 7, true},
        {"circle topic list", {{"categoryId", 3}, {"groupId", 7}, {"viewType", 0}}, "发布话题", "请输入标题", true, 7, true},
        {"class question", {{"viewType", 1}, {"classId", 11}}, "发布问答", "填写问答主题", false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The circle page stores its circle as the remembered one. Without this removal the result
        // of a row would depend on the rows before it, and the topics page could start with a
        // circle although none is expected.
        LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kCirclePostGroup);
        auto editor = openEditor(c.arguments);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->title(), c.title);
        EXPECT_EQ(editor->titleTextField()->placeholder(), c.titleHint);
        EXPECT_EQ(!editor->selectGroupView()->isHidden(), c.stripShown);
        // Hiding the strip is not enough: its height must go to 0 too, or an empty band would
        // remain above the title.
        EXPECT_EQ(editor->selectGroupView()->frame().height(), c.stripShown ? Editor::kGroupStripHeight : 0);
        EXPECT_EQ(editor->groupId.hasValue() ? editor->groupId.integerValue() : 0, c.groupId);
        EXPECT_EQ(!editor->invittesCountButton()->isHidden(), c.mentionShown);
        EXPECT_EQ(!editor->courselinkCountButton()->isHidden(), c.mentionShown);
        EXPECT_EQ(!editor->anonymousViewButton()->isHidden(), c.mentionShown);
        EXPECT_EQ(kit::testing::topViewController(), editor.get());
    }
}

TEST_F(TopicEditorTest, TheTitleAndTheTextTakeTheFocusAgainAfterEveryWayOfLeavingThem)
{
    auto editor = fromCircle();
    ASSERT_NE(editor, nullptr);
    // Starts with no field focused, so that the first round already tests gaining the focus and
    // not merely keeping it.
    editor->view()->endEditing(true);
    const std::vector<uitest::FocusInput> inputs = {
        {"the title", editor->titleTextField().get(), editor->titleTextField().get()},
        {"the text", editor->contentTextView().get(), editor->contentTextView().get()},
    };
    uitest::expectFocusEveryTime(inputs,
        {{"the keyboard's done button", [&] { editor->returnKeyB(); }},
            {"the expression button", [&] {
                 // Opens the emoji panel in place of the keyboard and then closes it with the done
                 // button, which is a second way for a field to lose the focus. The ASSERT leaves
                 // this lambda only, not the test.
                 ASSERT_TRUE(kit::testing::tap(*editor->emojiButton()));
                 editor->returnKeyB();
             }}});
}

TEST_F(TopicEditorTest, TheAnonymousSwitchFollowsTheModuleAttribute)
{
    // The flag hides the switch only when it is N; an absent or empty one leaves it shown. Mode 1,
    // the class question, hides it even with Y.
    struct Case {
        std::optional<std::string> flag;
        long viewType;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{{std::nullopt, 0, true}, {"", 0, true}, {"Y", 0, true}, {"N", 0, false},
             {"Y", 1, false}}) {
        SCOPED_TRACE(c.flag.value_or("absent") + " mode " + std::to_string(c.viewType));
        // The configuration is shared between editors, so the row without a flag has to clear it
        // explicitly instead of relying on the state it finds.
        if (c.flag)
            allowAnonymous(*c.flag);
        else
            LumoConfig::sharedConfig().setAppConfig(nullptr);
        auto editor = openEditor({{"viewType", c.viewType}, {"groupId", 7}, {"classId", 11}});
        EXPECT_EQ(!editor->anonymousViewButton()->isHidden(), c.shown);
    }
    // Drops the flag left by the last row, so that the tap below works on an editor with the
    // default setting.
    LumoConfig::sharedConfig().setAppConfig(nullptr);
    auto editor = openEditor({{"groupId", 7}});
    kit::testing::tap(*editor->anonymousViewButton());
    EXPECT_TRUE(editor->isAnonymous);
    EXPECT_TRUE(editor->anonymousViewButton()->isSelected());
}

TEST_F(TopicEditorTest, ToolButtonsOpenTheirPanelsAndTheToolRowRidesOnThem)
{
    auto editor = openEditor({{"groupId", 7}});
    struct Case {
        kit::Button* button;
        kit::View* panel;
    };
    // The order matters for the end of the test: the course button is tapped last, and both the
    // scene value and the panel closed by hideSubView are checked against it.
    const std::vector<Case> cases = {{editor->emojiButton().get(), editor->emojiView().get()},
        {editor->invittesCountButton().get(), editor->inviteeUserView().get()},
        {editor->courselinkCountButton().get(), editor->selectedCrouseImageView().get()}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // The invitee panel is remade on changes; read the current one.
        for (int time = 0; time < 2; ++time) {
            // The second round taps a button that is already selected. The panel must then stay
            // open, as these buttons switch to their panel and do not toggle it.
            kit::testing::tap(*cases[i].button);
            EXPECT_TRUE(cases[i].button->isSelected());
            EXPECT_FALSE(cases[i].panel->isHidden());
            EXPECT_EQ(cases[i].panel->frame().height(), Editor::kPanelHeight);
            EXPECT_DOUBLE_EQ(toolBottomGap(*editor), Editor::kPanelHeight);
        }
        // Panels exclude each other: opening one hides the other two and takes the selection from
        // their buttons.
        for (std::size_t other = 0; other < cases.size(); ++other)
            if (other != i) {
                EXPECT_TRUE(cases[other].panel->isHidden());
                EXPECT_FALSE(cases[other].button->isSelected());
            }
    }
    EXPECT_EQ(editor->scene, 3u);
    // Closing the panel brings the tool row back to the bottom edge, so the gap falls from
    // kPanelHeight to 0.
    editor->hideSubView();
    EXPECT_DOUBLE_EQ(toolBottomGap(*editor), 0);
    EXPECT_TRUE(editor->selectedCrouseImageView()->isHidden());
}

TEST_F(TopicEditorTest, EmojiGoIntoTheFieldLastEditedAndTheTitleFallsBackToItsHint)
{
    auto editor = openEditor({{"groupId", 7}});
    auto& key = *editor->emojiButton();
    // The emoji panel has no field of its own. The editor notes which field last began editing, so
    // calling this delegate method directly is enough to aim the next emoji at the title.
    editor->textFieldShouldBeginEditing(*editor->titleTextField());
    editor->clickAddEmojiButton(key, "[微笑]");
    editor->clickAddEmojiButton(key, "[大哭]");
    EXPECT_EQ(editor->titleTextField()->text(), "[微笑][大哭]");
    // Deleting takes a whole bracketed emoji and not a single character: "[微笑][大哭]" becomes
    // "[微笑]", and the next delete empties the title.
    editor->clickDelEmojiButton(key);
    EXPECT_EQ(editor->titleTextField()->text(), "[微笑]");
    editor->clickDelEmojiButton(key);
    // Empty again: the hint stands in the line, grey, and the next emoji replaces it.
    EXPECT_EQ(editor->titleTextField()->text(), "请输入标题");
    EXPECT_EQ(editor->titleTextField()->textColor(), graphics::Color::white(0.8));
    // The hint is now real text in the field, yet a delete must not eat into it.
    editor->clickDelEmojiButton(key);
    EXPECT_EQ(editor->titleTextField()->text(), "请输入标题");
    editor->clickAddEmojiButton(key, "[酷]");
    EXPECT_EQ(editor->titleTextField()->text(), "[酷]");

    // Aims the emoji at the text instead. The text grows to "[酷][酷]好"; the first delete takes the
    // plain character 好, the second one whole emoji, which leaves a single "[酷]".
    editor->textViewShouldBeginEditing(*editor->contentTextView());
    editor->clickAddEmojiButton(key, "[酷]");
    editor->clickAddEmojiButton(key, "[酷]");
    editor->contentTextView()->setText(editor->contentTextView()->text() + "好");
    editor->clickDelEmojiButton(key);
    editor->clickDelEmojiButton(key);
    EXPECT_EQ(editor->contentTextView()->text(), "[酷]");
}

TEST_F(TopicEditorTest, InvitationsNeedACircleThatIsNotOpenToThePlatform)
{
    auto editor = openEditor({{"enterType", 1}});
    editor->LumoInviteeAddUserView(*editor->inviteeUserView());
    EXPECT_TRUE(showsMessage("请先选择圈子"));
    EXPECT_EQ(editor->friendVC(), nullptr);

    // Type 3 marks a circle open to the whole platform. It is refused with a message of its own,
    // and as in the case without a circle no member picker is made.
    editor = openEditor({{"enterType", 3}, {"publishType", 3}, {"groupId_", 8}});
    editor->LumoInviteeAddUserView(*editor->inviteeUserView());
    EXPECT_TRUE(showsMessage("本圈子在平台完全公开，暂时不可用此功能"));
    EXPECT_EQ(editor->friendVC(), nullptr);

    // The picker asks for the circle's members as soon as it opens, so the answer has to be
    // registered before the third editor gets that far.
    service.on("GET", "discussSubject/getColleagueListInGroup", Reply::json(ok(Json::array())));
    editor = fromCircle();
    editor->LumoInviteeAddUserView(*editor->inviteeUserView());
    kit::testing::settle();
    ASSERT_NE(editor->friendVC(), nullptr);
    EXPECT_EQ(kit::testing::topViewController(), editor->friendVC().get());
    EXPECT_EQ(editor->friendVC()->groupId().integerValue(), 7);

    // The picker's answer: ids, badge and a new panel; removing them all records every id.
    auto chosen = std::make_shared<Editor::Members>();
    for (long long id : {21, 22}) {
        auto member = std::make_shared<LumoCreatorInfo>();
        member->userId = id;
        member->nickName = "同事" + std::to_string(id);
        chosen->push_back(member);
    }
    // The third argument lists members taken away, and is empty for a first choice. The ids, the
    // badge and the panel's labels must all follow from this single call.
    editor->circlesFriend(*editor->friendVC(), chosen, std::make_shared<Editor::Members>());
    ASSERT_EQ(editor->inviteeUserIds.size(), 2u);
    EXPECT_EQ(editor->inviteeUserIds[1].integerValue(), 22);
    EXPECT_EQ(editor->invittesCountButton()->label()->text(), "2");
    EXPECT_EQ(editor->inviteeUserView()->labelArray().size(), 2u);
    // Handing over the editor's complete member list removes everybody. The members move to
    // removeInfos, which must then hold both of them.
    editor->LumoInviteeUserView(*editor->inviteeUserView(), editor->memberAddedinfos);
    EXPECT_TRUE(editor->inviteeUserIds.empty());
    EXPECT_TRUE(editor->memberAddedinfos->empty());
    EXPECT_EQ(editor->removeInfos.size(), 2u);
}

TEST_F(TopicEditorTest, TheCircleStripTicksTheRememberedCircleAndANewCircleDropsTheInvitees)
{
    // From a circle's page the circle is remembered before the list comes.
    auto editor = fromCircle();
    EXPECT_EQ(foundation::Value(LumoUserDefaults::dictionaryForKey(LumoUserDefaults::kCirclePostGroup))["id"].integerValue(), 7);
    ASSERT_TRUE(waitUntil([&] { return editor->selectGroupView()->dataSources().size() == 2; }));
    EXPECT_TRUE(editor->selectGroupView()->dataSources()[0]->hasSelect);

    // On the topics page the remembered circle comes back through the strip.
    editor = openEditor({{"enterType", 1}});
    // This editor was opened without a circle. It gets number 7 only when the list has arrived and
    // the strip finds the remembered circle in it, hence the wait.
    ASSERT_TRUE(waitUntil([&] { return editor->groupId.hasValue(); }));
    EXPECT_EQ(editor->groupId.integerValue(), 7);
    EXPECT_EQ(editor->publishType, 1);
    auto member = std::make_shared<LumoCreatorInfo>();
    member->userId = 21;
    // A null list of removed members is accepted here and means that nobody was taken away.
    editor->circlesFriend(*std::make_shared<LumoCirclesFriendViewController>(),
        std::make_shared<Editor::Members>(Editor::Members{member}), nullptr);
    // Picking the other circle drops the invitees; picking it again clears the choice.
    auto& strip = *editor->selectGroupView();
    // Row 1 is circle 8, whose APB00 becomes publish type 3. The invitees belonged to circle 7, so
    // they must not be carried over to the new circle.
    strip.didSelectItem(*strip.collectionView(), kit::IndexPath{0, 1});
    EXPECT_EQ(editor->groupId.integerValue(), 8);
    EXPECT_EQ(editor->publishType, 3);
    EXPECT_TRUE(editor->inviteeUserIds.empty());
    EXPECT_EQ(editor->invittesCountButton()->label()->text(), "0");
    EXPECT_FALSE(strip.dataSources()[0]->hasSelect);
    // Choosing the ticked circle again works as a toggle: the editor is left without a circle, and
    // the remembered entry goes as well, so the next editor does not bring it back.
    strip.didSelectItem(*strip.collectionView(), kit::IndexPath{0, 1});
    EXPECT_FALSE(editor->groupId.hasValue());
    EXPECT_TRUE(LumoUserDefaults::dictionaryForKey(LumoUserDefaults::kCirclePostGroup).empty());
}

TEST_F(TopicEditorTest, ChecksRefuseWithTheirMessagesAndSendNothing)
{
    struct Case {
        const char* name;
        long viewType;
        std::string title;
        std::string content;
        const char* message; // nullptr: sent
    };
    // The rows sit on both sides of each limit: titles of 5 to 50 characters and texts from 15 are
    // accepted. Characters count, not bytes: 字 takes three bytes in UTF-8, so a title of 4 has 12
    // bytes and is still too short, while one of 50 has 150 and passes. The hint standing in the
    // title field counts as an empty title.
    const std::vector<Case> cases = {
        {"title of 4", 0, chars(4), "", "标题最少要输入5个字哦"},
        {"title of 5", 0, chars(5), "", nullptr},
        {"title of 50", 0, chars(50), "", nullptr},
        {"title of 51", 0, chars(51), "", "标题最多只能输入50个字哦"},
        {"content of 14", 0, "", chars(14), "内容最少要输入15个字哦"},
        {"content of 15", 0, "", chars(15), nullptr},
        {"both empty", 0, "", "", "标题和内容不能同时为空"},
        {"the hint as title", 0, "请输入标题", "", "标题和内容不能同时为空"},
        {"question without title", 1, "", chars(20), "问答标题不能为空"},
        {"question with the hint as title", 1, "填写问答主题", chars(20), "问答标题不能为空"},
        {"question, both empty", 1, "", "", "问答标题不能为空"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearLog();
        auto editor = openEditor({{"viewType", c.viewType}, {"groupId", 7}, {"classId", 11}});
        fill(*editor, c.title, c.content);
        // Calls the check by itself, so a row that passes does not start a send.
        EXPECT_EQ(editor->postConditionWhetherPass(), c.message == nullptr);
        if (c.message)
            EXPECT_TRUE(showsMessage(c.message)) << c.message;
        // Gives the message time to disappear, so that the next row cannot find the one left by
        // this row.
        advance(2);
    }
    // A remembered circle would come back through the strip and satisfy the check for a circle.
    // The title of 6 characters is valid, so the missing circle is the only reason left to refuse.
    LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kCirclePostGroup);
    auto editor = openEditor({{"enterType", 1}});
    fill(*editor, chars(6), "");
    EXPECT_FALSE(editor->postConditionWhetherPass());
    EXPECT_TRUE(showsMessage("请先选择圈子"));
    EXPECT_EQ(service.count("discussGroup/postSubject"), 0u);
}

TEST_F(TopicEditorTest, ATopicIsPostedWithItsListsAndTheScreenReturns)
{
    int refreshes = 0;
    // The observer counts into a local variable by reference, so it has to be removed before the
    // test ends.
    const auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        Editor::kRefreshNotification, [&](const foundation::Notification&) { ++refreshes; });
    // The stored draft must fill the new editor. It is then overwritten by an empty title and a
    // text of 16 characters, which is enough to post without a title.
    LUmoCirclesPostDraft::setCirclesPostDraftWithTitle("旧标题", "旧内容");
    auto editor = openEditor({{"groupId", 7}});
    EXPECT_EQ(editor->titleTextField()->text(), "旧标题");
    fill(*editor, "", chars(16));
    tapSend();
    // The sending state starts with the tap and not with the request, and this is what keeps the
    // second tap from posting the topic twice.
    EXPECT_TRUE(editor->isSending());
    tapSend(); // a second tap while sending does nothing
    ASSERT_TRUE(waitForCount("discussGroup/postSubject"));
    ASSERT_TRUE(waitUntil([&] { return showsMessage("发布成功，正在返回"); }));
    EXPECT_FALSE(spinnerTurns());
    EXPECT_EQ(service.count("discussGroup/postSubject"), 1u);
    const auto sent = service.last("discussGroup/postSubject");
    EXPECT_EQ(sent.param("disGrpId"), "7");
    EXPECT_EQ(sent.param("userId"), "42");
    const Json body = sent.json();
    // Empty parts are left out of a topic's body: neither the title nor the three lists appear as
    // keys, while categoryId and anonymousFlag are sent as 0.
    EXPECT_FALSE(body.contains("title"));
    EXPECT_EQ(body["categoryId"], 0);
    EXPECT_EQ(body["anonymousFlag"], 0);
    for (const char* key : {"imgURLs", "inviteeUserIds", "attachCourses"})
        EXPECT_FALSE(body.contains(key)) << key;
    EXPECT_EQ(kit::testing::topViewController(), editor.get());
    // Until the delay is over the editor stays on top with its message. Then it leaves, having
    // announced the refresh exactly once and cleared the draft.
    advance(Editor::kSuccessPopDelay + 0.5);
    kit::testing::settle();
    EXPECT_EQ(kit::testing::topViewController(), root.get());
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(LUmoCirclesPostDraft::getPostDraft().empty());
    foundation::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(TopicEditorTest, PicturesAreUploadedSideBySideAndSentInTheOrderPicked)
{
    // The first picture's upload ends last.
    std::atomic<int> seen = 0;
    // Replaces the fixture's upload answer. The address carries the size of the file, which lets
    // the test recognise a picture later, and the upload that arrives first is answered last,
    // after 0.4 seconds instead of 0.05.
    service.on("POST", "sys/uploadFile", [&](const testsupport::RecordedRequest& request) {
        const auto* file = request.part("file");
        const std::string size = file ? std::to_string(file->data.size()) : "0";
        const int arrival = ++seen;
        return Reply::json(ok("http://pictures.test/" + size + ".png")).after(arrival == 1 ? 0.4 : 0.05);
    });
    auto editor = openEditor({{"groupId", 7}, {"courseInfos", nullptr}});
    fill(*editor, chars(6), "");
    auto picker = std::make_shared<LumoImagePickerController>();
    // The pictures come in two goes, and the second pick must be added to the first instead of
    // replacing it.
    editor->imagePickerController(*picker, {photo(40), photo(400, graphics::Color::rgb(10, 200, 90))}, false);
    editor->imagePickerController(*picker, std::vector{photo(120, graphics::Color::rgb(20, 20, 220))}, false);
    ASSERT_EQ(editor->imagesUpload.size(), 3u);
    tapSend();
    ASSERT_TRUE(waitForCount("discussGroup/postSubject"));
    ASSERT_EQ(service.count("sys/uploadFile"), 3u);
    const Json addresses = service.last("discussGroup/postSubject").json()["imgURLs"];
    ASSERT_EQ(addresses.size(), 3u);
    // Each address names its file's size; the picked order is 40, 400, 120 points.
    auto size = [&](std::size_t i) { return std::stoul(addresses[i].get<std::string>().substr(21)); };
    EXPECT_LT(size(0), size(2));
    EXPECT_LT(size(2), size(1));
}

TEST_F(TopicEditorTest, AFailedUploadPostsNothingAndTheNextSendUploadsEverythingAgain)
{
    std::atomic<int> calls = 0;
    service.on("POST", "sys/uploadFile", [&](const testsupport::RecordedRequest&) {
        // Only the second upload to arrive fails, and 0.3 seconds late, so the others have been
        // answered by then. The counter runs on into the next attempt, where no call is number 2
        // any more and all succeed.
        if (++calls == 2)
            return Reply::json({{"flag", false}, {"msg", "上传失败"}}).after(0.3);
        return Reply::json(ok("http://pictures.test/" + std::to_string(calls.load()) + ".png"));
    });
    auto editor = openEditor({{"groupId", 7}});
    fill(*editor, chars(6), "");
    auto picker = std::make_shared<LumoImagePickerController>();
    editor->imagePickerController(*picker, {photo(40), photo(60), photo(80)}, false);
    tapSend();
    ASSERT_TRUE(waitForCount("sys/uploadFile", 3));
    ASSERT_TRUE(waitUntil([&] { return showsMessage("上传失败"); }));
    letSettle();
    EXPECT_EQ(service.count("discussGroup/postSubject"), 0u);
    // The editor still counts as sending while the failure is on show. It can be sent again only
    // after kFailureHideDelay, so a tap before that would be ignored.
    EXPECT_TRUE(editor->isSending());
    advance(Editor::kFailureHideDelay + 0.5);
    kit::testing::settle();
    EXPECT_FALSE(editor->isSending());
    EXPECT_FALSE(showsMessage("发布中..."));
    advance(2); // the toast goes too
    tapSend();
    ASSERT_TRUE(waitForCount("discussGroup/postSubject"));
    // Three uploads of the failed attempt plus three of the new one: addresses that did arrive the
    // first time are not reused.
    EXPECT_EQ(service.count("sys/uploadFile"), 6u);
    // Only the second attempt's addresses, in the pictures' order of that attempt.
    const Json addresses = service.last("discussGroup/postSubject").json()["imgURLs"];
    ASSERT_EQ(addresses.size(), 3u);
    for (const auto& address : addresses)
        for (const char* earlier : {"/1.png", "/2.png", "/3.png"})
            EXPECT_EQ(address.get<std::string>().find(earlier), std::string::npos) << address;
}

TEST_F(TopicEditorTest, AQuestionGoesToItsClassWithTheHintNeverSentAsTitle)
{
    auto editor = openEditor({{"viewType", 1}, {"classId", 11}});
    fill(*editor, "班级问题标题", chars(15));
    tapSend();
    ASSERT_TRUE(waitForCount("courseitem/createclassquestion"));
    ASSERT_TRUE(waitUntil([&] { return showsMessage("发布成功，正在返回"); }));
    EXPECT_FALSE(spinnerTurns());
    const auto sent = service.last("courseitem/createclassquestion");
    EXPECT_EQ(sent.param("classId"), "11");
    EXPECT_EQ(sent.json()["title"], "班级问题标题");
    // Unlike a topic, a question sends its picture list even when it is empty.
    EXPECT_EQ(sent.json()["imgURLs"], Json::array());
    advance(Editor::kSuccessPopDelay + 0.5);
    kit::testing::settle();
    EXPECT_EQ(kit::testing::topViewController(), root.get());
    // A question changes neither the rate limit nor the draft.
    EXPECT_TRUE(LumoUserDefaults::dictionaryForKey(LumoUserDefaults::kPostCommentTime).empty());
}

TEST_F(TopicEditorTest, TheRateLimitHoldsOnTheCirclePagesOnlyAndSurvivesAComment)
{
    // Opens a fresh editor and runs only the checks, so these calls send nothing and leave the
    // recorded post as it is.
    auto post = [&](const Json& arguments, const std::string& title) {
        auto editor = openEditor(arguments);
        fill(*editor, title, "");
        return editor->postConditionWhetherPass();
    };
    const Json circlePage = {{"enterType", 3}, {"publishType", 1}, {"groupId_", 7}};
    // One topic really has to be sent first, as the limit is measured from a successful post.
    auto editor = openEditor(circlePage);
    fill(*editor, "第一个话题标题", "");
    tapSend();
    ASSERT_TRUE(waitForCount("discussGroup/postSubject"));
    ASSERT_TRUE(waitUntil([&] { return showsMessage("发布成功，正在返回"); }));
    EXPECT_FALSE(spinnerTurns());
    advance(Editor::kSuccessPopDelay + 0.5);
    kit::testing::settle();
    // A comment sent now keeps the topic's entry.
    LumoCommonMethod::setTimeCache("commentLimiteTime", LumoUserDefaults::kPostCommentTime);
    EXPECT_FALSE(post(circlePage, "第二个话题标题"));
    EXPECT_TRUE(showsMessage("你发的速度太快了,歇会吧!"));
    // The limit depends on the way the editor was opened: enterType 1 and 3 are held back, while
    // an editor opened without enterType may post at once.
    EXPECT_FALSE(post({{"enterType", 1}, {"groupId", 7}}, "第二个话题标题"));
    EXPECT_TRUE(post({{"groupId", 7}}, "第二个话题标题"));
    // Two limits are at work. Eleven more seconds are enough for a new title, but the title
    // already posted is still refused at that point and passes only after another 300 seconds.
    advance(11);
    EXPECT_TRUE(post(circlePage, "第二个话题标题"));
    EXPECT_FALSE(post(circlePage, "第一个话题标题"));
    advance(300);
    EXPECT_TRUE(post(circlePage, "第一个话题标题"));
}

TEST_F(TopicEditorTest, TheDraftIsKeptPerUserOnBackInNewTopicModeOnly)
{
    auto editor = openEditor({{"groupId", 7}});
    fill(*editor, "草稿标题", "草稿内容");
    // The handler is called directly; the emoji button merely serves as the sender argument.
    // Leaving this way in new topic mode stores the draft.
    editor->clickBackBarButtonItem(*editor->emojiButton());
    kit::testing::settle();
    EXPECT_EQ(kit::testing::topViewController(), root.get());
    // A question is filled from the topic's draft, but going back from it must not overwrite that
    // draft. One entry with the old title therefore remains.
    editor = openEditor({{"viewType", 1}, {"classId", 11}});
    EXPECT_EQ(editor->titleTextField()->text(), "草稿标题");
    EXPECT_EQ(editor->contentTextView()->text(), "草稿内容");
    fill(*editor, "问题", "问题内容");
    editor->clickBackBarButtonItem(*editor->emojiButton());
    ASSERT_EQ(LUmoCirclesPostDraft::getPostDraft().size(), 1u);
    EXPECT_EQ(LUmoCirclesPostDraft::getPostDraft()[0].title.str(), "草稿标题");
    // Another user sees none of it.
    LoginResultInfo::sharedLoginResult()->userId = 43;
    // The draft of user 42 is still stored at this point, so an empty title shows that drafts are
    // looked up by the signed-in user.
    editor = openEditor({{"groupId", 7}});
    EXPECT_EQ(editor->titleTextField()->text(), "");
}

TEST_F(TopicEditorTest, CollectedCoursesComeThroughTheMediatorAndBackIntoTheStrip)
{
    service.on("GET", "personalCenter/myFavoritedCourses",
        Reply::json({{"flag", true}, {"size", 2}, {"result", Json::array({{{"courseId", 1}, {"title", "课程1"}}, {{"courseId", 2}, {"title", "课程2"}}})}}));
    auto editor = openEditor({{"groupId", 7}});
    editor->pushToImagePickerView();
    ASSERT_NE(editor->actionSheet(), nullptr);
    ASSERT_TRUE(kit::testing::pressAlertButton("从我的收藏选择"));
    kit::testing::settle();
    // A plain pointer to a screen held by the navigation stack. It is not used again after the
    // picker has been confirmed and closed.
    auto picker = dynamic_cast<LumoCirclesCollectionCourseViewController*>(kit::testing::topViewController());
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(waitUntil([&] { return picker->courseInfos.size() == 2; }));
    // Marks the second course, and the bar button then hands the choice back. The editor must
    // receive course 2 only, not the whole list.
    picker->courseCellWithInfo(picker->courseInfos[1]);
    picker->clickBarButtonItem(*editor->emojiButton(), 6);
    kit::testing::settle();
    ASSERT_EQ(editor->courseInfos.size(), 1u);
    EXPECT_EQ(editor->courseInfos[0]->courseId.integerValue(), 2);
    EXPECT_EQ(editor->courselinkCountButton()->label()->text(), "1");
    fill(*editor, chars(6), "");
    tapSend();
    ASSERT_TRUE(waitForCount("discussGroup/postSubject"));
    // The course was answered without a smallIcon, yet the attached entry still carries that key.
    EXPECT_EQ(service.last("discussGroup/postSubject").json()["attachCourses"],
        Json::array({{{"courseId", 2}, {"title", "课程2"}, {"smallIcon", ""}}}));
}

} // namespace
} // namespace postingtest

namespace postingtest {
namespace {

class TopicEditorFaultTest : public PostingTest {};

TEST_F(TopicEditorFaultTest, FailedPostsKeepEveryInputAndAllowAnotherSend)
{
    // The fault is a function because it must strike late: the editor is opened and filled against
    // the working service, and only then does the fault replace an answer, the time limit or the
    // server.
    struct Case {
        const char* name;
        std::function<void()> fault;
    };
    const std::vector<Case> cases = {
        {"failure envelope", [this] { service.on("POST", "discussGroup/postSubject", Reply::json({{"flag", false}, {"msg", "服务繁忙"}})); }},
        {"not JSON", [this] { service.on("POST", "discussGroup/postSubject", Reply::text("<html>busy</html>", "text/html")); }},
        {"time-out", [this] {
             // The limit of 0.3 seconds runs out long before the answer, which is held back for 3.
             LumoNetworkRequest::networkManager().setTimeoutInterval(0.3);
             service.on("POST", "discussGroup/postSubject", Reply::json(ok()).after(3));
         }},
        {"no connection", [] { useServer("http://127.0.0.1:9/", ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = openEditor({{"groupId", 7}});
        fill(*editor, "保留的标题", chars(15));
        editor->imagePickerController(*std::make_shared<LumoImagePickerController>(), std::vector{photo(40)}, false);
        c.fault();
        editor->postSubjectWithItem();
        // The progress message is the first one, so a second is the sign that the failure has been
        // shown. Its wording is left open, as it differs from fault to fault.
        ASSERT_TRUE(waitUntil([] { return messages().size() >= 2; })) << "no failure shown";
        advance(LumoCirclesPostSubjectViewController::kFailureHideDelay + 0.5);
        kit::testing::settle();
        EXPECT_FALSE(editor->isSending());
        EXPECT_EQ(kit::testing::topViewController(), editor.get());
        EXPECT_EQ(editor->titleTextField()->text(), "保留的标题");
        EXPECT_EQ(editor->contentTextView()->text(), chars(15));
        // The picture stays in the form along with title and text, so the user can send again
        // without picking it anew.
        EXPECT_EQ(editor->imagesUpload.size(), 1u);
        advance(2);
        // Undoes all three kinds of fault after every row. The network manager is shared, so a
        // short time limit left behind would also reach the following rows and tests.
        useServer(service.baseUrl(), "");
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        service.on("POST", "discussGroup/postSubject", Reply::json(ok()));
    }
}

} // namespace
} // namespace postingtest
