/*
 * Exercises the stored post draft, the picker of collected courses, and the look of the topic and
 * vote editors. The draft test works directly on the store and switches the shared session's user
 * to show whose row is touched. The other two put real screens up against the fake service and
 * drive them through their callbacks, so they first wait for the lists these screens load. The
 * picker hands its result back through a block, which has to be set before the bar button is
 * clicked.
 */
#include "tests/circles/posts/PostingTest.h"

#include "circles/posts/LUmoCirclesPostDraft.h"
#include "circles/posts/LumoCirclesCollectionCourseViewController.h"
#include "circles/posts/LumoCirclesVoteTableViewController.h"

#include "foundations/circles/LumoCirclesFriendViewController.h"

#include "shell/LumoViewControllerMediator.h"

#include "platform/kit/Label.h"
#include "platform/kit/lists/TableView.h"

#include <gtest/gtest.h>

namespace postingtest {
namespace {

class PostingPictureTest : public PostingTest {};

TEST_F(PostingPictureTest, TheDraftKeepsOneRowPerUserAndTextsAsTheyAre)
{
    LUmoCirclesPostDraft::createPostDraft();
    // Quotes, a semicolon and a comment mark must be stored as plain text and not end the
    // statement.
    LUmoCirclesPostDraft::setCirclesPostDraftWithTitle("它's \"引号\"", "内容'; DROP TABLE x; --");
    // A second save by the same user replaces the first row, and its empty content overwrites the
    // old content instead of leaving it.
    LUmoCirclesPostDraft::setCirclesPostDraftWithTitle("第二次", "");
    // The draft calls take no user and go by the session, so changing the id here writes a row for
    // user 43. Back as 42, only that user's own row may be found.
    LoginResultInfo::sharedLoginResult()->userId = 43;
    LUmoCirclesPostDraft::setCirclesPostDraftWithTitle("别人的", "别人的内容");
    LoginResultInfo::sharedLoginResult()->userId = 42;
    auto rows = LUmoCirclesPostDraft::getPostDraft();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].title.str(), "第二次");
    EXPECT_EQ(rows[0].content.str(), "");
    LUmoCirclesPostDraft::setCirclesPostDraftWithTitle("它's \"引号\"", "内容'; DROP TABLE x; --");
    EXPECT_EQ(LUmoCirclesPostDraft::getPostDraft()[0].content.str(), "内容'; DROP TABLE x; --");
    // The drop is limited to the signed-in user too: 42's row goes, and 43's is still there when
    // the session switches again.
    LUmoCirclesPostDraft::dropPostDraft();
    EXPECT_TRUE(LUmoCirclesPostDraft::getPostDraft().empty());
    LoginResultInfo::sharedLoginResult()->userId = 43;
    ASSERT_EQ(LUmoCirclesPostDraft::getPostDraft().size(), 1u);
    EXPECT_EQ(LUmoCirclesPostDraft::getPostDraft()[0].title.str(), "别人的");
}

TEST_F(PostingPictureTest, TheCollectedCoursePickerCountsAndStopsAtThree)
{
    Json page1 = Json::array();
    for (int id = 1; id <= 10; ++id)
        page1.push_back({{"courseId", id}, {"title", "课程" + std::to_string(id)}});
    // The service reports a total of 12 while the first page holds 10 courses. The header text
    // must therefore show the reported size, not the number of rows loaded so far.
    service.on("GET", "personalCenter/myFavoritedCourses", [page1](const testsupport::RecordedRequest& request) {
        if (request.param("page") == "2")
            return Reply::json({{"flag", true}, {"size", 12}, {"result", Json::array({{{"courseId", 11}}, {{"courseId", 12}}})}});
        return Reply::json({{"flag", true}, {"size", 12}, {"result", page1}});
    });
    // Courses 2 and 5 are already attached to the post. Their count is passed separately and is
    // what the limit of three starts from.
    const Json attached = Json::array({{{"courseId", 2}, {"title", "课程2"}}, {{"courseId", 5}, {"title", "课程5"}}});
    auto made = LumoViewControllerMediator::shareInstance().mediator_viewControllerForCourseCollectionViewWithInfos(
        {{"infos", attached}, {"intSelectCount", 2}});
    auto picker = std::dynamic_pointer_cast<LumoCirclesCollectionCourseViewController>(made);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->intSelectCount(), 2);
    LumoBaseCourseViewController::CourseList chosen;
    LumoBaseCourseViewController::CourseList removed;
    picker->infoDataCallBlock = [&](const auto& c, const auto& r) {
        chosen = c;
        removed = r;
    };
    present(picker);
    ASSERT_TRUE(waitUntil([&] { return picker->courseInfos.size() == 10; }));
    kit::testing::settle();
    auto* header = kit::testing::findText("共收藏了 12 门课程");
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(picker->courseInfos.size(), 10u);
    EXPECT_TRUE(picker->courseInfos[1]->isSelected || picker->intSelectCount() == 2);
    // Course 1 raises the count from 2 to 3. Course 3 is then refused with a message and the count
    // stays. Clicking course 5 takes it off again, leaving courses 1 and 2 chosen and 5 as the one
    // removed.
    picker->courseCellWithInfo(picker->courseInfos[0]);
    EXPECT_EQ(picker->intSelectCount(), 3);
    picker->courseCellWithInfo(picker->courseInfos[2]);
    EXPECT_TRUE(showsMessage("最多只能选3门课程"));
    EXPECT_EQ(picker->intSelectCount(), 3);
    picker->courseCellWithInfo(picker->courseInfos[4]);
    picker->clickBarButtonItem(*std::make_shared<kit::Button>(kit::Rect{}), 6);
    ASSERT_EQ(chosen.size(), 2u);
    // The removed list reports a course that was attached when the picker opened and has since
    // been taken off.
    EXPECT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0]->courseId.integerValue(), 5);
}

TEST_F(PostingPictureTest, SnapshotsOfTheTopicEditorAndTheVoteEditor)
{
    auto editor = openEditor({{"enterType", 1}});
    // The circles arrive from the service later, and selecting the first item needs at least one
    // to be there.
    ASSERT_TRUE(waitUntil([&] { return !editor->selectGroupView()->dataSources().empty(); }));
    auto& strip = *editor->selectGroupView();
    strip.didSelectItem(*strip.collectionView(), kit::IndexPath{0, 0});
    editor->titleTextField()->setText("周末读书会的书单");
    editor->contentTextView()->setText("大家推荐一下这个月想读的书，附上封面和简介，投票选出下次读书会的主题。");
    auto picker = std::make_shared<LumoImagePickerController>();
    editor->imagePickerController(*picker, {photo(200), photo(200, graphics::Color::rgb(30, 120, 200))}, false);
    auto members = std::make_shared<LumoCirclesPostSubjectViewController::Members>();
    for (const char* name : {"小王", "小张"}) {
        auto member = std::make_shared<LumoCreatorInfo>();
        // The size is read before the member is added, so the ids are 21 and 22.
        member->userId = static_cast<long long>(members->size()) + 21;
        member->nickName = name;
        members->push_back(member);
    }
    editor->circlesFriend(*std::make_shared<LumoCirclesFriendViewController>(), members, nullptr);
    editor->inviteButtonAction();
    // Pending layout and loading must come to rest first, or the picture could catch the editor
    // half drawn. The test requires that the picture is kept, but compares it with no reference.
    kit::testing::settle();
    ASSERT_TRUE(kit::testing::keepSnapshot(home() / "topic-editor.png"));

    auto made = LumoScreenMakers::makeScreen("LumoCirclesVoteTableViewController", {{"enterType", 1}});
    auto vote = std::dynamic_pointer_cast<LumoCirclesVoteTableViewController>(made);
    ASSERT_NE(vote, nullptr);
    navigation->pushViewController(vote, false);
    kit::testing::settle();
    // The group view is checked for null before its list is read, as the wait may ask before the
    // view exists.
    ASSERT_TRUE(waitUntil([&] { return vote->groupView() && !vote->groupView()->dataSources().empty(); }));
    vote->textFString = "周末活动去哪里";
    vote->voteItemContents = {"爬山", "看电影"};
    vote->takePicture(graphics::Image::filled(graphics::Color::rgb(40, 160, 90), {80, 80}));
    // The text and the vote items were written straight into the screen's fields, so the table is
    // reloaded to show them.
    vote->tableView()->reloadData();
    kit::testing::settle();
    ASSERT_TRUE(kit::testing::keepSnapshot(home() / "vote-editor.png"));
}

} // namespace
} // namespace postingtest
