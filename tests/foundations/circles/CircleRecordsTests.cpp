// Circles, categories, topics and class questions from their dictionaries.
#include "foundations/circles/LumoCategoryInfo.h"
#include "foundations/circles/LumoCirclesTopicInfo.h"
#include "foundations/circles/LumoDiscussGroupInfo.h"
#include "foundations/circles/LumoDiscussSubjectInfo.h"

#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using foundation::Json;
using foundation::Number;

// Reads circles, categories, topics and class questions from dictionaries and checks which key
// feeds which field. Many dictionaries carry a second, similar key with a different value, so that
// a field reading the wrong one fails. The classes differ in how they treat nested parts: a circle
// builds its category and creator only when they are sent, a topic has both in any case, and a
// class question keeps its category as plain JSON but has an author record even when none is sent.
// Codes for group, publishing and topic type go through tables in which an unknown code gives
// zero.
class CircleRecordsTest : public testsupport::AppTest { };

TEST_F(CircleRecordsTest, ACircleTakesItsKeys)
{
    // The dictionary sends joinStatus 2 next to status 1, and hasSelect as true, to show which
    // keys a circle reads and which it ignores.
    const auto circle = LumoDiscussGroupInfo::groupInfoWithDictionary(Json::parse(R"({
        "id": 5, "groupId": 12, "name": "安全生产交流圈", "desc": "一线经验", "remark": "请文明发言",
        "iconURL": "demo/pictures/cover-fire.png", "createDate": 1700000000000, "joined": "1",
        "joinStatus": 2, "membersCount": "36", "subjectsCount": 8.9, "groupType": "AD02",
        "publishType": "APB00", "hasSelect": true, "status": 1,
        "category": {"id": 3, "code": "SAFE", "name": "安全", "title": "安全类", "orderSeqNo": "4"},
        "user": {"id": 9, "userId": 1024, "nickName": "林晓雨", "level": "6", "sex": 2}})"));
    EXPECT_EQ(circle->Id, Number(5));
    EXPECT_EQ(circle->groupId, Number(12));
    EXPECT_EQ(circle->name, "安全生产交流圈");
    EXPECT_EQ(circle->desc, "一线经验");
    EXPECT_EQ(circle->remark, "请文明发言");
    EXPECT_EQ(circle->iconURL, "demo/pictures/cover-fire.png");
    EXPECT_EQ(circle->createDate, Number(1700000000000LL));
    EXPECT_EQ(circle->joined, 1);
    EXPECT_EQ(circle->status, LumoDiscussGroupInfo::kStatusJoined) << "from joinStatus, not status";
    EXPECT_EQ(circle->membersCount, 36);
    // The fraction is dropped, so 8.9 becomes 8 and not 9.
    EXPECT_EQ(circle->subjectsCount, 8);
    // The text code is stored as its number in the table, here 1 for AD02.
    EXPECT_EQ(circle->groupType, 1u);
    EXPECT_EQ(circle->publishType, LumoDiscussGroupInfo::kPublishTypePublic);
    EXPECT_FALSE(circle->hasSelect) << "the picker's mark never comes from the answer";
    ASSERT_TRUE(circle->category);
    EXPECT_EQ(circle->category->Id, Number(3));
    EXPECT_EQ(circle->category->code, "SAFE");
    EXPECT_EQ(circle->category->name, "安全");
    EXPECT_EQ(circle->category->title, "安全类");
    EXPECT_EQ(circle->category->orderSeqNo, 4);
    ASSERT_TRUE(circle->user);
    EXPECT_EQ(circle->user->userId, Number(1024));
    EXPECT_EQ(circle->user->nickName, "林晓雨");
    EXPECT_EQ(circle->user->level, 6);
}

TEST_F(CircleRecordsTest, ACircleBuildsItsCategoryAndCreatorOnlyWhenSent)
{
    // The flag covers category and user together, since each row sends both in the same form. An
    // empty object counts as sent, a null does not.
    struct Case {
        const char* json;
        bool built;
    } cases[] = {
        {R"({"groupId": 1})", false},
        {R"({"groupId": 1, "category": null, "user": null})", false},
        {R"({"groupId": 1, "category": {}, "user": {}})", true},
        {R"({"groupId": 1, "category": {"name": "安全"}, "user": {"nickName": "王"}})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const LumoDiscussGroupInfo circle(Json::parse(c.json));
        EXPECT_EQ(circle.category != nullptr, c.built);
        EXPECT_EQ(circle.user != nullptr, c.built);
    }
}

TEST_F(CircleRecordsTest, JoinStatusReadsNumbersAndTexts)
{
    // A status sent as text is read as its number, and a null, a text without a number or a
    // missing key all give 0. A 3 passes through unchanged.
    struct Case {
        const char* json;
        unsigned long long status;
    } cases[] = {
        {R"({"joinStatus": 2})", 2},
        {R"({"joinStatus": "2"})", 2},
        {R"({"joinStatus": "1"})", 1},
        {R"({"joinStatus": 3})", 3},
        {R"({"joinStatus": null})", 0},
        {R"({"joinStatus": "已加入"})", 0},
        {R"({})", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(LumoDiscussGroupInfo(Json::parse(c.json)).status, c.status);
    }
}

TEST_F(CircleRecordsTest, CodesMapThroughTheirTablesAndAnythingElseIsZero)
{
    // Each row sets one key and lists the expected result for all three tables, so it also shows
    // that a code under one key does not leak into another field. The match is exact: "ad02" in
    // lower case and "AD02 " with a trailing space both give 0, and so does a plain number such as
    // 1, even though 1 is what AD02 maps to.
    struct Case {
        const char* key;
        Json code; // null here: the key is left out
        long long groupType;
        long long publishType;
        long long circlesType;
    } cases[] = {
        {"groupType", "AT00", 0, 0, 0},
        {"groupType", "AD02", 1, 0, 0},
        {"groupType", "FR01", 2, 0, 0},
        {"groupType", "ad02", 0, 0, 0},
        {"groupType", "AD02 ", 0, 0, 0},
        {"groupType", 1, 0, 0, 0},
        {"groupType", nullptr, 0, 0, 0},
        {"publishType", "OPB01", 0, 1, 0},
        {"publishType", "OPV02", 0, 2, 0},
        {"publishType", "APB00", 0, 3, 0},
        {"publishType", "OPB02", 0, 0, 0},
        {"publishType", 3, 0, 0, 0},
        {"publishType", nullptr, 0, 0, 0},
        {"type", "UR01", 0, 0, LumoDiscussSubjectInfo::kTypeTopic},
        {"type", "VT03", 0, 0, LumoDiscussSubjectInfo::kTypeVote},
        {"type", "VT02", 0, 0, 0},
        {"type", 2, 0, 0, 0},
        {"type", nullptr, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.code.dump());
        Json dictionary = Json::object();
        // A row with a null code tests a missing key, not a key sent with null.
        if (!c.code.is_null())
            dictionary[c.key] = c.code;
        // The circle and the topic are built from the same dictionary because both read
        // publishType and must agree on its codes.
        const LumoDiscussGroupInfo circle(dictionary);
        const LumoDiscussSubjectInfo topic(dictionary);
        // The circle holds its codes unsigned and the topic holds them signed, hence the casts on
        // the circle's two lines only.
        EXPECT_EQ(circle.groupType, static_cast<unsigned long long>(c.groupType));
        EXPECT_EQ(circle.publishType, static_cast<unsigned long long>(c.publishType));
        EXPECT_EQ(topic.publishType, c.publishType);
        EXPECT_EQ(topic.circlesType, c.circlesType);
    }
}

TEST_F(CircleRecordsTest, ATopicTakesItsKeysUnderTheirOwnNames)
{
    // Pairs of similar keys carry different values here: awasomCount 15 and awesomeCount 3, isTop
    // 1 and topFlag 2, invitee true and isInvitee false.
    const auto topic = LumoDiscussSubjectInfo::subjectInfoWithDictionary(Json::parse(R"({
        "id": 77, "subjectId": 701, "groupId": 12, "groupName": "安全生产交流圈", "title": "叉车盲区",
        "content": "倒车时请鸣笛", "imgURL": "v.png", "imgURLs": ["a.png", "b.png"],
        "createDate": 1700000000000, "endDate": 1700086400000, "lastPostDate": 1700000500000,
        "anonymousFlag": 1, "awasomCount": "15", "awesomeCount": 3, "countOfComments": 4, "favorited": 1,
        "hot": 2, "recommended": 1, "shareURL": "https://share/701", "isTop": 1, "topFlag": 2,
        "doYouAwesomed": true, "doYouFavorite": "1", "doYouOffered": 0, "offeredCoinNums": "20",
        "invitee": true, "isInvitee": false, "publishType": "OPV02", "type": "VT03",
        "objId": 88, "objType": "5", "objStage": 2, "finishFlag": 1, "praiseInfos": [{"userId": 1}],
        "inviteeUsers": [{"userId": 1, "nickName": "甲"}, {"userId": 2, "nickName": "乙"}],
        "attachCourses": [{"courseId": 3001, "title": "安全生产法规解读"}]})"));
    EXPECT_EQ(topic->Id, Number(77));
    EXPECT_EQ(topic->subjectId, Number(701));
    EXPECT_EQ(topic->groupId, Number(12));
    EXPECT_EQ(topic->groupName, "安全生产交流圈");
    EXPECT_EQ(topic->title, "叉车盲区");
    EXPECT_EQ(topic->content, "倒车时请鸣笛");
    EXPECT_EQ(topic->imgURL, "v.png");
    EXPECT_EQ(topic->imgURLs.json(), Json::parse(R"(["a.png", "b.png"])"));
    EXPECT_EQ(topic->lastPostDate, Number(1700000500000LL));
    EXPECT_EQ(topic->anonymousFlag, Number(1));
    EXPECT_EQ(topic->awasomCount, 15) << "the cards' count comes from awasomCount";
    // A separate field from the one above, filled from its own key, so the two counts may differ
    // within one topic.
    EXPECT_EQ(topic->awesomeCount, Number(3));
    EXPECT_EQ(topic->countOfComments, 4);
    EXPECT_EQ(topic->favorited, 1);
    EXPECT_EQ(topic->hot, 2);
    EXPECT_EQ(topic->recommended, Number(1));
    EXPECT_EQ(topic->shareURL, "https://share/701");
    // The pinned mark and the flag below are independent: isTop is read as a truth value, while
    // topFlag keeps its number 2.
    EXPECT_TRUE(topic->isTop);
    EXPECT_EQ(topic->topFlag, 2);
    EXPECT_TRUE(topic->doYouAwesomed);
    EXPECT_TRUE(topic->doYouFavorite);
    EXPECT_FALSE(topic->doYouOffered);
    // This amount stays text, unlike the counts above, so it has to be converted before any
    // arithmetic.
    EXPECT_EQ(topic->offeredCoinNums, "20");
    EXPECT_TRUE(topic->isInvitee) << "from invitee; isInvitee is not read";
    EXPECT_EQ(topic->publishType, 2);
    EXPECT_EQ(topic->circlesType, LumoDiscussSubjectInfo::kTypeVote);
    EXPECT_EQ(topic->objId, Number(88));
    EXPECT_EQ(topic->objType, 5u);
    EXPECT_EQ(topic->objStage, 2u);
    EXPECT_EQ(topic->finishFlag, 1);
    // The dictionary does send one praise entry, and the constructor must still leave the list
    // empty.
    EXPECT_TRUE(topic->praiseInfos.empty()) << "filled by the topic detail only";
    ASSERT_EQ(topic->inviteeUsers.size(), 2u);
    // The records keep the order in which the users were sent.
    EXPECT_EQ(topic->inviteeUsers[0]->nickName, "甲");
    EXPECT_EQ(topic->inviteeUsers[1]->nickName, "乙");
    ASSERT_EQ(topic->attachCourses.size(), 1u);
    EXPECT_EQ(topic->attachCourses[0]->courseId, Number(3001));
    EXPECT_EQ(topic->attachCourses[0]->title, "安全生产法规解读");

    // Sends the ignored key alone, so the false here comes from the missing invitee.
    EXPECT_FALSE(LumoDiscussSubjectInfo(Json::parse(R"({"isInvitee": true})")).isInvitee);
}

TEST_F(CircleRecordsTest, ATopicAlwaysHasItsCategoryAuthorAndLists)
{
    // Covers missing keys, nulls and values of the wrong kind. In the last row the users are a
    // text and the courses a single object instead of a list; neither may produce an entry, not
    // even the object that looks like one course.
    for (const char* json : {R"({})", R"({"category": null, "user": null, "inviteeUsers": null,
             "attachCourses": null})", R"({"inviteeUsers": "甲", "attachCourses": {"courseId": 1}})"}) {
        SCOPED_TRACE(json);
        const LumoDiscussSubjectInfo topic(Json::parse(json));
        // Unlike a circle's, these pointers are set even when nothing was sent, so a topic's
        // category and author can be read without a null check. Their fields then hold nothing.
        ASSERT_TRUE(topic.category);
        EXPECT_TRUE(topic.category->Id.isNothing());
        EXPECT_TRUE(topic.category->name.isNothing());
        ASSERT_TRUE(topic.user);
        EXPECT_TRUE(topic.user->nickName.isNothing());
        EXPECT_TRUE(topic.user->userId.isNothing());
        EXPECT_TRUE(topic.inviteeUsers.empty());
        EXPECT_TRUE(topic.attachCourses.empty());
    }
    const LumoDiscussSubjectInfo topic(Json::parse(R"({"category": {"id": 4, "name": "案例"},
        "user": {"userId": 1024, "nickName": "林晓雨"}})"));
    EXPECT_EQ(topic.category->name, "案例");
    EXPECT_EQ(topic.user->nickName, "林晓雨");
}

TEST_F(CircleRecordsTest, NullsBecomeTheEmptyValueOfTheirFieldAndAbsentStaysAbsent)
{
    // Each null must become the empty value of its own field's kind: 0 for a number, an empty
    // text, an empty list or false.
    const LumoDiscussSubjectInfo nulls(Json::parse(R"({"id": null, "title": null, "content": null,
        "imgURLs": null, "anonymousFlag": null, "awesomeCount": null, "offeredCoinNums": null,
        "awasomCount": null, "isTop": null})"));
    EXPECT_EQ(nulls.Id, Number(0));
    EXPECT_EQ(nulls.title, "");
    EXPECT_EQ(nulls.content, "");
    EXPECT_TRUE(nulls.imgURLs.hasValue());
    EXPECT_EQ(nulls.imgURLs.json(), Json::array());
    EXPECT_EQ(nulls.anonymousFlag, Number(0)) << "a null flag shows the author";
    EXPECT_EQ(nulls.awesomeCount, Number(0));
    EXPECT_EQ(nulls.offeredCoinNums, "");
    EXPECT_EQ(nulls.awasomCount, 0);
    EXPECT_FALSE(nulls.isTop);

    // The same fields without their keys stay absent, so a reader can still tell "not sent" from
    // "sent as null".
    const LumoDiscussSubjectInfo absent(Json::object());
    EXPECT_TRUE(absent.title.isAbsent());
    EXPECT_TRUE(absent.imgURLs.isAbsent());
    EXPECT_TRUE(absent.anonymousFlag.isAbsent());

    // A circle follows the same rule: the three nulls become empty values, while desc, which is
    // not sent, stays absent.
    const LumoDiscussGroupInfo circle(Json::parse(R"({"id": null, "name": null, "createDate": null})"));
    EXPECT_EQ(circle.Id, Number(0));
    EXPECT_EQ(circle.name, "");
    EXPECT_EQ(circle.createDate, Number(0));
    EXPECT_TRUE(circle.desc.isAbsent());

    const LumoCategoryInfo category(Json::parse(R"({"code": null, "title": null, "orderSeqNo": null})"));
    EXPECT_EQ(category.code, "");
    EXPECT_EQ(category.title, "");
    // This is a plain number with no absent state, so a null and a zero look the same here.
    EXPECT_EQ(category.orderSeqNo, 0);
}

TEST_F(CircleRecordsTest, AClassQuestionReadsItsAuthorFromUserAndItsPraiseFromAwasomCount)
{
    // The two praise counts are sent as 11 and 99 so that the source of the field can be told, and
    // lastPostDate is sent as text to show that it still becomes a number.
    const LumoCirclesTopicInfo question(Json::parse(R"({"subjectId": 31, "groupId": 9, "title": "怎样报告隐患？",
        "content": "流程是什么", "imgURL": null, "imgURLs": ["q.png"], "createDate": 1700000000000,
        "lastPostDate": "1700000100000", "category": {"id": 2, "name": "问答"}, "countOfComments": 6,
        "awasomCount": 11, "awesomeCount": 99, "favorited": 1,
        "user": {"userId": 1024, "nickName": "林晓雨", "avasterURL": "a.png", "sex": 2}})"));
    EXPECT_EQ(question.subjectId, Number(31));
    EXPECT_EQ(question.groupId, Number(9));
    EXPECT_EQ(question.title, "怎样报告隐患？");
    EXPECT_EQ(question.content, "流程是什么");
    EXPECT_EQ(question.imgURL, "");
    EXPECT_EQ(question.imgURLs.json(), Json::parse(R"(["q.png"])"));
    EXPECT_EQ(question.createDate, Number(1700000000000LL));
    EXPECT_EQ(question.lastPostDate, Number(1700000100000LL));
    // The category is compared with JSON because a class question holds it unparsed; its name has
    // to be looked up by key, not through a category record.
    EXPECT_EQ(question.category, Json::parse(R"({"id": 2, "name": "问答"})")) << "kept as sent";
    EXPECT_EQ(question.countOfComments, Number(6));
    EXPECT_EQ(question.awesomeCount, Number(11)) << "from awasomCount, not awesomeCount";
    // Held as a truth value here, whereas a topic keeps favorited as a number.
    EXPECT_TRUE(question.favorited);
    ASSERT_TRUE(question.pblisher);
    EXPECT_EQ(question.pblisher->userId, Number(1024));
    EXPECT_EQ(question.pblisher->nickName, "林晓雨");
    EXPECT_EQ(question.pblisher->avasterURL, "a.png");
    EXPECT_EQ(question.pblisher->sex, Number(2));

    // Sends an author under the field's own name, which is not a key the class reads. The record
    // is still built, since there is one for every question, but its name stays absent because
    // user was not sent.
    const LumoCirclesTopicInfo bare(Json::parse(R"({"pblisher": {"nickName": "甲"}, "countOfComments": null})"));
    ASSERT_TRUE(bare.pblisher) << "always built";
    EXPECT_TRUE(bare.pblisher->nickName.isAbsent());
    EXPECT_EQ(bare.countOfComments, Number(0));
    EXPECT_FALSE(bare.favorited);
}

} // namespace
