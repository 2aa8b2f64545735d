// Snapshots of the detail: a topic with pictures, invitees, an attached course and the praise
// strip; a vote's form; a vote's counted result.
#include "tests/circles/posts/DetailTest.h"

#include "circles/posts/LumoCirclesDiscussDetailHeadView.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace detailtest {
namespace {

namespace driver = kit::testing;

// Reads the whole file as raw bytes into the string. A file that cannot be opened gives an empty
// string and no error here, so a wrong LUMO_DEMO_PICTURES_DIR shows up only later, as pictures
// without data.
std::string demoPicture(const char* name)
{
    std::ifstream in(std::filesystem::path(LUMO_DEMO_PICTURES_DIR) / "pictures" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Builds the one-question answer that serves both vote requests. With counted false every number
// is 0. With counted true the counts 6, 14 and 5 add up to the fixed total of 25, giving shares of
// 0.24, 0.56 and 0.2. Changing a count means changing the 25 in all three places too.
Json votePaper(bool counted)
{
    const char* names[] = {"桌面推演", "全员实地疏散演练", "分班组轮流演练"};
    const int counts[] = {6, 14, 5};
    Json options = Json::array();
    for (int i = 0; i < 3; ++i)
        options.push_back({{"id", 88111 + i}, {"probId", 8811}, {"type", 1}, {"content", names[i]},
            {"answerCount", counted ? counts[i] : 0}, {"totalCount", counted ? 25 : 0},
            {"percent", counted ? counts[i] / 25.0 : 0}, {"absPercent", counted ? counts[i] / 25.0 : 0}});
    return Json{{"flag", true}, {"result", Json::array({{{"examResultId", 58801}, {"groupId", 1}, {"probId", 8811},
        {"examQuestionVo", {{"id", 8811}, {"questionTypeId", 1}, {"content", "你更希望采用哪种演练方式？"},
            {"examQuestionOptionVos", options}}}}})}};
}

class SnapshotTest : public DetailTest {
protected:
    // Reads the picture files once, when the answers are registered, so the screens load them over
    // the fake service like any other address. A picture used in a test must be named in this list
    // as well.
    void SetUp() override
    {
        DetailTest::SetUp();
        for (const char* name : {"cover-team.png", "cover-fire.png", "cover-law.png", "teacher-1.png", "teacher-6.png"})
            service.on("GET", std::string("pictures/") + name, testsupport::Reply::bytes(demoPicture(name), "image/png"));
    }

    std::string picture(const char* name) const { return service.url(std::string("pictures/") + name); }

    // Lets answers and image loads finish, moves time on by a second and settles again before
    // drawing, so that the snapshot is taken of a screen at rest. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    void keep(const char* name)
    {
        letSettle();
        advance(1);
        driver::settle();
        const auto path = home() / name;
        ASSERT_TRUE(driver::keepSnapshot(path));
        EXPECT_TRUE(std::filesystem::exists(path));
    }
};

TEST_F(SnapshotTest, TopicWithPicturesInviteesCourseAndPraiseStrip)
{
    topic_ = topic(11);
    topic_["title"] = "叉车倒车盲区怎么防？";
    topic_["content"] = "仓库里叉车倒车时后方行人经常看不到，大家班组有什么好办法？";
    topic_["imgURLs"] = Json::array({picture("cover-team.png"), picture("cover-fire.png")});
    topic_["user"]["avasterURL"] = picture("teacher-1.png");
    topic_["inviteeUsers"] = Json::array({{{"nickName", "林晓雨"}}, {{"nickName", "陈志强"}}});
    topic_["attachCourses"] = Json::array({{{"courseId", 3001}, {"title", "安全生产法规解读"}, {"smallIcon", picture("cover-law.png")}}});
    topic_["awasomCount"] = 8;
    topic_["shareURL"] = "https://lumodemo.example/share/subject/11";
    praises_ = praiseUsers(8);
    praises_[0]["avatarUrl"] = picture("teacher-6.png");
    comments_ = comments(2);
    useTopicAttributes({{"SUBJECT_COLLECT_BUTTON", "Y"}, {"DISCUSS_SUBJECT_OFFER_BUTTON", "Y"}});
    auto detail = openLoaded({{"subjectId", 11}, {"viewType", 0}, {"info", topic_}}, {375, 812});
    ASSERT_NE(detail, nullptr);
    keep("topic_detail.png");
    // Scrolled to the header's end: the button row and the praise strip over the comments.
    const auto& strip = *detail->headerView()->praiseView();
    // Leaves 300 points above the strip's top, enough to get the button row into the same picture.
    detail->tableView()->setContentOffset({0, strip.frame().y() - 300});
    keep("topic_detail_praise.png");
}

TEST_F(SnapshotTest, VoteFormAndVoteResult)
{
    // Both rounds register the same two answers, the zeroed form and the counted result. Only
    // finishFlag differs, so it is the topic that decides which of the two the detail shows.
    for (bool voted : {false, true}) {
        SCOPED_TRACE(voted);
        topic_ = topic(12, "VT03");
        topic_["title"] = "本季度消防演练方式投票";
        topic_["content"] = "下季度的消防演练，你更希望采用哪种方式？";
        topic_["imgURL"] = picture("cover-fire.png");
        topic_["objId"] = 8801;
        topic_["objType"] = 1;
        topic_["objStage"] = 2;
        topic_["finishFlag"] = voted ? 1 : 0;
        service.on("GET", kStartExamPath, testsupport::Reply::json(votePaper(false)));
        service.on("GET", kLatestResultPath, testsupport::Reply::json(votePaper(true)));
        auto detail = openLoaded({{"subjectId", 12}, {"viewType", 0}, {"info", topic_}}, {375, 812});
        ASSERT_NE(detail, nullptr);
        // The vote part of the header appears once its answer has been handled, so the snapshot
        // has to wait for the view that belongs to this round.
        ASSERT_TRUE(runUntil([&] {
            return voted ? detail->headerView()->resultCell() != nullptr : detail->headerView()->voteView() != nullptr;
        }));
        keep(voted ? "vote_result.png" : "vote_form.png");
    }
}

} // namespace
} // namespace detailtest
