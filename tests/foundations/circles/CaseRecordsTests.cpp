// Discussion cases, their winners and winning comments.
#include "foundations/circles/LumoDiscussCaseInfo.h"
#include "foundations/circles/LumoDiscussCaseWinnerInfo.h"
#include "foundations/circles/LumoDiscussWinnerAndCommentInfo.h"

#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

namespace {

using foundation::Json;
using foundation::Number;

// Turns dictionaries into discussion cases, case winners and winning comments and checks the value
// each field ends up with. Numbers sent as text are read as numbers, a null becomes the empty
// value of its field, and a key that was not sent leaves an optional value absent. A nested
// category, user or comment becomes a record of its own, while image and reply lists are kept as
// the JSON that came. The tests share no state, and each builds its records from its own
// dictionary.
class CaseRecordsTest : public testsupport::AppTest { };

TEST_F(CaseRecordsTest, ACaseTakesItsKeys)
{
    // Several values come in an unexpected form on purpose, such as "1" for favorited, 13.7 for
    // awesomeCount and 1 for isClosed, so the conversions are tested along with the key names.
    const auto discussCase = LumoDiscussCaseInfo::caseInfoWithDictionary(Json::parse(R"({
        "groupId": 12, "subjectId": 9001, "title": "第12期：受限空间作业", "content": "某厂清罐作业中……",
        "publishDate": 1700000000000, "createDate": 1699990000000, "favorited": "1", "hot": 3,
        "Id": 55, "id": 66, "recommended": "2", "winnersInfo": "一等奖：林晓雨",
        "category": {"id": 4, "name": "案例"}, "user": {"userId": 8, "nickName": "安全办"},
        "countOfComments": "21", "lastPostDate": 1700000900000, "awesomeCount": 13.7, "isTop": true,
        "caseNo": "12", "isClosed": 1, "endTime": 1700600000000, "imgURLs": ["c.png"],
        "imgURL": "cover.png", "shareURL": "https://share/case/9001"})"));
    EXPECT_EQ(discussCase->groupId, Number(12));
    EXPECT_EQ(discussCase->subjectId, Number(9001));
    EXPECT_EQ(discussCase->title, "第12期：受限空间作业");
    EXPECT_EQ(discussCase->content, "某厂清罐作业中……");
    EXPECT_EQ(discussCase->publishDate, Number(1700000000000LL));
    EXPECT_EQ(discussCase->createDate, Number(1699990000000LL));
    EXPECT_EQ(discussCase->favorited, 1);
    EXPECT_EQ(discussCase->hot, 3);
    // Both spellings are in the dictionary with different numbers, 55 and 66, so reading the wrong
    // one would show.
    EXPECT_EQ(discussCase->Id, Number(55)) << "a case's record id comes from Id";
    EXPECT_EQ(discussCase->recommended, 2);
    EXPECT_EQ(discussCase->winnersInfo, "一等奖：林晓雨");
    ASSERT_TRUE(discussCase->category);
    EXPECT_EQ(discussCase->category->name, "案例");
    ASSERT_TRUE(discussCase->user);
    EXPECT_EQ(discussCase->user->nickName, "安全办");
    EXPECT_EQ(discussCase->countOfComments, 21);
    EXPECT_EQ(discussCase->lastPostDate, Number(1700000900000LL));
    // A fraction is cut off, not rounded: 13.7 gives 13.
    EXPECT_EQ(discussCase->awesomeCount, 13);
    EXPECT_TRUE(discussCase->isTop);
    EXPECT_EQ(discussCase->caseNo, 12);
    EXPECT_TRUE(discussCase->isClosed);
    EXPECT_EQ(discussCase->endTime, Number(1700600000000LL));
    EXPECT_EQ(discussCase->imgURLs.json(), Json::parse(R"(["c.png"])"));
    EXPECT_EQ(discussCase->imgURL, "cover.png");
    EXPECT_EQ(discussCase->shareURL, "https://share/case/9001");

    // The same count sent as a number and as text must give equal fields.
    EXPECT_EQ(LumoDiscussCaseInfo(Json::parse(R"({"favorited": 7})")).favorited,
        LumoDiscussCaseInfo(Json::parse(R"({"favorited": "7"})")).favorited);
}

TEST_F(CaseRecordsTest, PinnedAndClosedAreTheTruthOfTheirValues)
{
    // A null pointer as the value means the key is left out, which differs from the text "null",
    // where the key is sent with a JSON null. Both must read as false.
    struct Case {
        const char* value;
        bool mark;
    } cases[] = {
        {"true", true}, {"1", true}, {"\"1\"", true}, {"false", false}, {"0", false}, {"null", false},
        {nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(missing)");
        // Starts from an empty object, so the row without a value really tests a dictionary that
        // lacks both keys.
        Json dictionary = Json::object();
        if (c.value) {
            dictionary["isTop"] = Json::parse(c.value);
            dictionary["isClosed"] = Json::parse(c.value);
        }
        const LumoDiscussCaseInfo discussCase(dictionary);
        EXPECT_EQ(discussCase.isTop, c.mark);
        EXPECT_EQ(discussCase.isClosed, c.mark);
    }
}

TEST_F(CaseRecordsTest, MissingPartsStayEmptyAndNullsBecomeEmptyValues)
{
    const LumoDiscussCaseInfo bare(Json::parse(R"({"subjectId": 9001})"));
    EXPECT_FALSE(bare.category);
    EXPECT_FALSE(bare.user);
    // Absent and empty are two states: a missing key is absent, while a null, tested below, gives
    // an empty text.
    EXPECT_TRUE(bare.imgURL.isAbsent()) << "no value at all, which is not \"no picture\"";
    EXPECT_TRUE(bare.imgURLs.isAbsent());

    const LumoDiscussCaseInfo nulls(Json::parse(R"({"imgURL": null, "imgURLs": null, "title": null,
        "publishDate": null, "caseNo": null, "category": null, "user": null})"));
    EXPECT_EQ(nulls.imgURL, "") << "no picture";
    EXPECT_EQ(nulls.imgURLs.json(), Json::array());
    // A null list counts as a value that is empty, so hasValue() tells it from the absent list
    // above.
    EXPECT_TRUE(nulls.imgURLs.hasValue());
    EXPECT_EQ(nulls.title, "");
    EXPECT_EQ(nulls.publishDate, Number(0));
    EXPECT_EQ(nulls.caseNo, 0);
    // Nested records do not follow the rule for plain fields: a null builds no record at all, so
    // callers must check the pointer.
    EXPECT_FALSE(nulls.category);
    EXPECT_FALSE(nulls.user);

    const LumoDiscussCaseInfo emptyCategory(Json::parse(R"({"category": {}})"));
    // Even an empty object builds the record, whose own fields then stay absent. Only a missing or
    // null category leaves the pointer empty.
    ASSERT_TRUE(emptyCategory.category) << "a sent category always gives a record";
    EXPECT_TRUE(emptyCategory.category->name.isAbsent());
}

TEST_F(CaseRecordsTest, AWinnerWithItsWinningComment)
{
    const auto winner = LumoDiscussCaseWinnerInfo::caseWinnerInfoWithDictionary(Json::parse(R"({
        "userId": 1024, "nickName": "林晓雨", "avasterURL": "a.png", "note": "分析到位", "id": 3,
        "level": "6", "ranking": 1, "comment": {"id": 41, "content": "先通风检测再进入",
        "hasReaded": false, "followComments": {"id": 40}}})"));
    EXPECT_EQ(winner->userId, Number(1024));
    EXPECT_EQ(winner->nickName, "林晓雨");
    EXPECT_EQ(winner->avasterURL, "a.png");
    EXPECT_EQ(winner->note, "分析到位");
    // A winner's record id is read from the lower-case id, unlike a case, which takes Id.
    EXPECT_EQ(winner->Id, Number(3));
    EXPECT_EQ(winner->level, 6);
    EXPECT_EQ(winner->ranking, 1);
    ASSERT_TRUE(winner->comment);
    EXPECT_EQ(winner->comment->content, "先通风检测再进入");
    EXPECT_FALSE(winner->comment->hasReaded);
    // The winning comment can carry another comment inside it, which is built as a record in the
    // same way and here has only its id.
    ASSERT_TRUE(winner->comment->followComments);
    EXPECT_EQ(winner->comment->followComments->Id, Number(40));

    // Without a comment key there is no record, so a winner's comment must be checked before it is
    // used.
    EXPECT_FALSE(LumoDiscussCaseWinnerInfo(Json::parse(R"({"userId": 1})")).comment);
}

TEST_F(CaseRecordsTest, AWinningCommentKeepsItsRepliesAsSent)
{
    const auto comment = LumoDiscussWinnerAndCommentInfo::winnerAndCommentInfoWithDictionary(Json::parse(R"({
        "commentId": 501, "userPhotoURL": "p.png", "userName": "林晓雨", "userId": 1024, "level": 6,
        "commentRemark": "先通风检测再进入", "hits": "18", "createTime": 1700000000000, "comtReplyCount": 1,
        "note": "一等奖", "ranking": "1", "comtReplyLs": [{"replyComment": "赞同", "userId": 7}]})"));
    EXPECT_EQ(comment->commentId, Number(501));
    EXPECT_EQ(comment->userPhotoURL, "p.png");
    EXPECT_EQ(comment->userName, "林晓雨");
    EXPECT_EQ(comment->userId, Number(1024));
    EXPECT_EQ(comment->level, 6);
    EXPECT_EQ(comment->commentRemark, "先通风检测再进入");
    EXPECT_EQ(comment->hits, 18);
    EXPECT_EQ(comment->createTime, Number(1700000000000LL));
    EXPECT_EQ(comment->comtReplyCount, 1);
    EXPECT_EQ(comment->note, "一等奖");
    EXPECT_EQ(comment->ranking, 1);
    // The replies are compared as JSON because this class does not turn them into records; their
    // keys stay exactly as sent.
    EXPECT_EQ(comment->comtReplyLs.json(), Json::parse(R"([{"replyComment": "赞同", "userId": 7}])"));

    const LumoDiscussWinnerAndCommentInfo nulls(Json::parse(R"({"comtReplyLs": null, "note": null})"));
    // A null reply list reads as an empty array, so it can be walked like a list without replies.
    EXPECT_EQ(nulls.comtReplyLs.json(), Json::array());
    EXPECT_EQ(nulls.note, "");
}

} // namespace
