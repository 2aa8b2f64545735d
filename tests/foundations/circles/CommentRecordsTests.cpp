// Circle comments: discussion comment chains, comments in context, participation entries.
#include "foundations/circles/LumoCirclesCommentInfo.h"
#include "foundations/circles/LumoCirclesCommentReplyInfo.h"
#include "foundations/circles/LumoCirclesMyJoinInfo.h"
#include "foundations/circles/LumoDiscussCommentAndContextInfo.h"
#include "foundations/circles/LumoDiscussCommentInfo.h"

#include "platform/foundation/values/Nesting.h"

#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using foundation::Json;
using foundation::Number;

// Literal JSON is parsed into the discussion and circle comment records, partly through their
// factory functions and partly through their constructors, and the resulting fields are compared
// with what was sent. The cases concentrate on where the wire form and the field differ: numbers
// sent as text, flags sent as 0 or 1, nulls and missing keys. They also pin which nested records
// are built regardless and which stay null, since calling code may dereference only the former
// without a check. The fixture adds nothing of its own, so the tests share no state here.
class CommentRecordsTest : public testsupport::AppTest { };

TEST_F(CommentRecordsTest, ADiscussionCommentAndTheOneItFollows)
{
    // The counts arrive in two forms, "3" as text and 1 as a number, and both must come out as
    // plain integers. The read mark is sent as 1, not as true.
    const auto comment = LumoDiscussCommentInfo::commentInfoWithDictionary(Json::parse(R"({
        "id": 41, "content": "同意，补充一点", "optTime": 1700000000000, "hasReaded": 1,
        "followedUser": {"userId": 7, "nickName": "王工"}, "awesomeCount": "3", "followCount": 1,
        "followComments": {"id": 40, "content": "倒车要鸣笛", "optTime": 1699990000000}})"));
    EXPECT_EQ(comment->Id, Number(41));
    EXPECT_EQ(comment->content, "同意，补充一点");
    EXPECT_EQ(comment->optTime, Number(1700000000000LL));
    EXPECT_TRUE(comment->hasReaded);
    ASSERT_TRUE(comment->followedUser);
    EXPECT_EQ(comment->followedUser->nickName, "王工");
    EXPECT_EQ(comment->awesomeCount, 3);
    EXPECT_EQ(comment->followCount, 1);

    // The chain ends at the first comment without a followed one: exactly two records.
    ASSERT_TRUE(comment->followComments);
    // The inner object goes through the same parsing as the outer one, so record 40 is a full
    // comment with its own id and text.
    const auto& followed = *comment->followComments;
    EXPECT_EQ(followed.Id, Number(40));
    EXPECT_EQ(followed.content, "倒车要鸣笛");
    EXPECT_FALSE(followed.followComments);
    // The inner JSON has no followedUser, yet the user record exists with an absent nickName.
    // followComments behaves the other way and stays null, and that null is what ends a walk along
    // the chain.
    ASSERT_TRUE(followed.followedUser) << "always built";
    EXPECT_TRUE(followed.followedUser->nickName.isAbsent());

    // A missing key and an explicit null must both leave the pointer null. A record built from
    // null would add an empty comment to the end of the chain.
    EXPECT_FALSE(LumoDiscussCommentInfo(Json::parse(R"({"id": 1})")).followComments);
    EXPECT_FALSE(LumoDiscussCommentInfo(Json::parse(R"({"id": 1, "followComments": null})")).followComments);
}

TEST_F(CommentRecordsTest, TheReadMarkIsTheTruthOfItsValue)
{
    // The flag may be sent as a boolean, a number or text, so one row covers each form. Null and a
    // missing key both count as unread.
    struct Case {
        const char* json;
        bool read;
    } cases[] = {
        {R"({"hasReaded": true})", true},
        {R"({"hasReaded": 1})", true},
        {R"({"hasReaded": "1"})", true},
        {R"({"hasReaded": false})", false},
        {R"({"hasReaded": 0})", false},
        {R"({"hasReaded": null})", false},
        {R"({})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(LumoDiscussCommentInfo(Json::parse(c.json)).hasReaded, c.read);
    }
}

TEST_F(CommentRecordsTest, AChainTooDeepForAnyAnswerStopsAtTheNestingLimit)
{
    Json chain = Json::object();
    // Each pass wraps the chain so far in a new outer comment. After 400 passes id 399 is
    // outermost and id 0 innermost, and id 0 holds the empty object the chain began with.
    for (int i = 0; i < 400; ++i)
        chain = Json{{"id", i}, {"followComments", std::move(chain)}};
    const LumoDiscussCommentInfo comment(chain);
    // The count starts at 1 for the outermost record, and the loop adds one for each followed
    // comment it reaches.
    int length = 1;
    for (const auto* c = &comment; c->followComments; c = c->followComments.get())
        ++length;
    // The bound is the outermost comment plus at most kMaxNestingDepth followed ones. It is an
    // upper limit only, so parsing may stop earlier without failing the test.
    EXPECT_LE(length, foundation::kMaxNestingDepth + 1);
}

TEST_F(CommentRecordsTest, AContextHoldsOnlyThePartsSent)
{
    // The flags name the parts expected to be non-null. The last row sends "subject": null, which
    // must count as not sent.
    struct Case {
        const char* json;
        bool subject, comment, following, followed;
    } cases[] = {
        {R"({})", false, false, false, false},
        {R"({"subject": {"subjectId": 701, "title": "叉车盲区"}, "comment": {"id": 41}})", true, true, false, false},
        {R"({"followingComment": {"id": 42}, "followedComment": {"id": 40}, "subject": null})", false, false, true,
            true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto context = LumoDiscussCommentAndContextInfo::commentAndContextInfoWithDictionary(Json::parse(c.json));
        EXPECT_EQ(context->subject != nullptr, c.subject);
        EXPECT_EQ(context->comment != nullptr, c.comment);
        EXPECT_EQ(context->followingComment != nullptr, c.following);
        EXPECT_EQ(context->followedComment != nullptr, c.followed);
    }
    const LumoDiscussCommentAndContextInfo context(Json::parse(R"({"subject": {"subjectId": 701,
        "type": "UR01"}, "followedComment": {"id": 40, "content": "倒车要鸣笛"}})"));
    EXPECT_EQ(context.subject->subjectId, Number(701));
    // The record type is derived from the sent code: "UR01" has to come out as kTypeTopic.
    EXPECT_EQ(context.subject->circlesType, LumoDiscussSubjectInfo::kTypeTopic);
    // No user was sent with the subject, so this pointer can only come from the subject's own
    // construction.
    ASSERT_TRUE(context.subject->user) << "a topic record, built as the topic lists build it";
    EXPECT_EQ(context.followedComment->content, "倒车要鸣笛");
}

TEST_F(CommentRecordsTest, AParticipationEntryAlwaysHasItsThreeComments)
{
    // relSubject is left out on purpose and relComment carries only an id, so the entry covers a
    // full, a nearly empty and a missing part at once.
    const auto entry = LumoCirclesMyJoinInfo::myJoinInfoWithDictionary(Json::parse(R"({
        "comment": {"commentId": 501, "userName": "林晓雨", "userId": 1024, "level": "6",
            "commentRemark": "学到了[微笑]", "imgURLs": null, "voiceUrl": "v.m4a", "hits": 2,
            "createTime": 1700000000000, "comtReplyCount": 2, "anonymousFlag": 1,
            "comtReplyLs": [{"replyComment": "谢谢", "userName": "王工"}, {"replyComment": "+1"}]},
        "relComment": {"commentId": 500}})"));
    ASSERT_TRUE(entry->comment);
    ASSERT_TRUE(entry->relComment);
    ASSERT_TRUE(entry->relSubject) << "built without relSubject";
    // Since the pointer is set either way, an absent commentId is how a caller can tell that no
    // subject was sent.
    EXPECT_TRUE(entry->relSubject->commentId.isAbsent());
    EXPECT_EQ(entry->relComment->commentId, Number(500));

    const auto& comment = *entry->comment;
    EXPECT_EQ(comment.commentId, Number(501));
    EXPECT_EQ(comment.userName, "林晓雨");
    EXPECT_EQ(comment.userId, Number(1024));
    EXPECT_EQ(comment.level, 6);
    EXPECT_EQ(comment.commentRemark, "学到了[微笑]");
    // A null list becomes an empty array that counts as having a value, so code looping over the
    // pictures needs no null case.
    EXPECT_EQ(comment.imgURLs.json(), Json::array());
    EXPECT_TRUE(comment.imgURLs.hasValue());
    EXPECT_EQ(comment.voiceUrl, "v.m4a");
    EXPECT_EQ(comment.hits, 2);
    EXPECT_EQ(comment.createTime, Number(1700000000000LL));
    EXPECT_EQ(comment.comtReplyCount, 2);
    EXPECT_TRUE(comment.anonymousFlag);
    // The replies are kept as raw JSON, not turned into reply records: the second one still has
    // only its replyComment key.
    EXPECT_EQ(comment.comtReplyLs.json(),
        Json::parse(R"([{"replyComment": "谢谢", "userName": "王工"}, {"replyComment": "+1"}])"))
        << "the replies stay as sent";

    // Null, 0 and a missing key all mean the comment is not anonymous.
    for (const char* json : {R"({"anonymousFlag": null})", R"({"anonymousFlag": 0})", R"({})"}) {
        SCOPED_TRACE(json);
        EXPECT_FALSE(LumoCirclesCommentInfo(Json::parse(json)).anonymousFlag);
    }
    EXPECT_EQ(LumoCirclesCommentInfo(Json::parse(R"({"comtReplyLs": null})")).comtReplyLs.json(), Json::array());
}

TEST_F(CommentRecordsTest, AReplyTakesItsKeys)
{
    // The values are sent in awkward forms: userId as text, level as 3.0 and replyComment as null.
    // They must read as 7, 3 and a value equal to the empty string.
    const auto reply = LumoCirclesCommentReplyInfo::commentReplyInfoWithDictionary(Json::parse(R"({
        "userPhotoURL": "p.png", "userName": "王工", "userId": "7", "level": 3.0, "replyComment": null,
        "createTime": 1700000000000})"));
    EXPECT_EQ(reply->userPhotoURL, "p.png");
    EXPECT_EQ(reply->userName, "王工");
    EXPECT_EQ(reply->userId, Number(7));
    EXPECT_EQ(reply->level, 3);
    EXPECT_EQ(reply->replyComment, "");
    EXPECT_EQ(reply->createTime, Number(1700000000000LL));
}

} // namespace
