// Comment records read from the comment lists' dictionaries: lists always present, the quoted
// comment always built, the anonymous and praise marks, null replacement.
#include "foundations/comment/LumoCommentInfo.h"

#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using foundation::Json;
using foundation::Number;

// Feeds JSON dictionaries to the comment, reply and quote records and checks the fields that come
// out, with no service or screen involved. The tests go from a complete comment to absent, null
// and empty values, which the records keep apart: a null is replaced by an empty value, while an
// absent key stays absent. Lists and the quoted comment can be read without a null check, and the
// folded state belongs to the record alone and not to the dictionary.
class CommentRecordsTest : public testsupport::AppTest { };

// Several fields change their name on the way in: userPhotoURL becomes userImageUrl, commentRemark
// becomes comment, hits becomes appraiseNumber and newParentCommentVo becomes parentCommentInfo.
TEST_F(CommentRecordsTest, AFullCommentKeepsItsValuesAsSent)
{
    const auto info = LumoCommentInfo::initWithDictionary(Json::parse(R"({
        "commentId": 901, "userPhotoURL": "/photo/7.png", "userName": "李老师", "level": 3,
        "commentRemark": "讲得好[赞]", "hits": 12, "createTime": 1700000000000, "userId": 7, "orgId": 2,
        "curUserId": 8, "curOrgId": 2, "hasAppraised": true, "parentId": 800, "anonymousFlag": 0,
        "imgURLs": ["/a.png", "/b.png"], "terPosition": "讲师", "userSex": 2,
        "newParentCommentVo": {"commentId": 800, "userName": "小王", "commentRemark": "请教", "hits": 1},
        "comtReplyLs": [{"commentId": 902, "userName": "小张", "replyComment": "同意", "anonymousFlag": 1},
                        {"commentId": 903, "userName": "小赵", "replyComment": "+1", "anonymousFlag": "0"}],
        "attachCourses": [{"courseId": 31, "title": "沟通的艺术"}]})"));
    EXPECT_EQ(info->commentId, Number(901));
    EXPECT_EQ(info->userImageUrl, "/photo/7.png");
    EXPECT_EQ(info->comment, "讲得好[赞]");
    EXPECT_EQ(info->appraiseNumber, Number(12));
    EXPECT_EQ(info->createTime, Number(1700000000000LL));
    EXPECT_EQ(info->curUserId, Number(8));
    EXPECT_TRUE(info->isAppraised);
    EXPECT_TRUE(info->isNamed());
    EXPECT_EQ(info->imageAddresses(), (std::vector<std::string>{"/a.png", "/b.png"}));
    EXPECT_EQ(info->terPosition, "讲师");
    EXPECT_EQ(info->userSex, Number(2));
    ASSERT_TRUE(info->parentCommentInfo);
    EXPECT_EQ(info->parentCommentInfo->commentId, Number(800));
    EXPECT_EQ(info->parentCommentInfo->comment, "请教");
    ASSERT_EQ(info->commentReplyInfos.size(), 2u);
    EXPECT_EQ(info->commentReplyInfos[0]->replyComment, "同意");
    EXPECT_TRUE(info->commentReplyInfos[0]->anonymousFlag);
    // The mark arrives here as the string "0", which must read as false just as the number would.
    EXPECT_FALSE(info->commentReplyInfos[1]->anonymousFlag) << "a reply's mark is the truth of its value";
    ASSERT_EQ(info->attachCourses.size(), 1u);
    EXPECT_EQ(info->attachCourses[0]->title, "沟通的艺术");
    EXPECT_FALSE(info->isExpand);
}

// The anonymous mark has three outcomes: 1 is anonymous, 0 and null are named, and an absent key
// is neither. Code that treats "not anonymous" as named would therefore be wrong for a comment
// without the key.
TEST_F(CommentRecordsTest, FixturesOfMissingAndNullFields)
{
    struct Case {
        const char* json;
        bool praised;
        // 1 anonymous, 0 named, -1 neither.
        int anonymity;
    } cases[] = {
        {R"({})", false, -1},
        {R"({"hasAppraised": 1, "anonymousFlag": 1})", true, 1},
        {R"({"hasAppraised": true, "anonymousFlag": null})", true, 0},
        {R"({"hasAppraised": 0, "anonymousFlag": 0})", false, 0},
        {R"({"hasAppraised": false})", false, -1},
        {R"({"hasAppraised": null, "comtReplyLs": null, "attachCourses": null, "newParentCommentVo": null})", false, -1},
        {R"({"comtReplyLs": [], "attachCourses": [], "commentRemark": null, "imgURLs": null})", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const LumoCommentInfo info(Json::parse(c.json));
        EXPECT_EQ(info.isAppraised, c.praised);
        EXPECT_EQ(info.isAnonymous(), c.anonymity == 1);
        EXPECT_EQ(info.isNamed(), c.anonymity == 0);
        // Absent, null and empty lists all end up as empty lists, so callers can loop over them
        // directly.
        EXPECT_TRUE(info.commentReplyInfos.empty());
        EXPECT_TRUE(info.attachCourses.empty());
        ASSERT_TRUE(info.parentCommentInfo) << "a quote record is always there";
        // The quote record exists even when nothing is quoted; its absent commentId is what tells
        // the two apart.
        EXPECT_TRUE(info.parentCommentInfo->commentId.isAbsent());
        EXPECT_FALSE(info.isExpand);
        EXPECT_TRUE(info.imageAddresses().empty());
    }
    const LumoCommentInfo nulls(Json::parse(R"({"commentRemark": null, "hits": null, "imgURLs": null})"));
    EXPECT_EQ(nulls.comment, "") << "a null text becomes the empty text";
    EXPECT_EQ(nulls.appraiseNumber, Number(0));
    // The null was replaced, so the field has a value, yet imageAddresses() still returns nothing
    // for it, as the case above shows.
    EXPECT_TRUE(nulls.imgURLs.hasValue());
    EXPECT_TRUE(nulls.userName.isAbsent()) << "absent keys stay absent";
}

TEST_F(CommentRecordsTest, ReplyAndQuoteRecordsReplaceTheirNulls)
{
    const LumoCommentReplyInfo reply(Json::parse(R"({"replyComment": null, "userName": null, "anonymousFlag": null})"));
    EXPECT_EQ(reply.replyComment, "");
    EXPECT_EQ(reply.userName, "");
    // A null mark on a reply is plain false; replies have no third state as comments do.
    EXPECT_FALSE(reply.anonymousFlag);
    const LumoParentCommentInfo quote(Json::parse(R"({"commentId": 5, "commentRemark": null, "hits": null})"));
    EXPECT_EQ(quote.comment, "");
    EXPECT_EQ(quote.appraiseNumber, Number(0));
    // Input that is not a dictionary gives a record with absent fields instead of a failure.
    EXPECT_TRUE(LumoParentCommentInfo(Json("not a dictionary")).commentId.isAbsent());
}

TEST_F(CommentRecordsTest, ARecordIsNeverExpandedAfterParsing)
{
    // The dictionary carries an isExpand key of its own, which parsing must ignore.
    const Json dictionary = Json::parse(R"({"commentId": 1, "isExpand": true, "comtReplyLs": [{}, {}, {}]})");
    auto first = LumoCommentInfo::initWithDictionary(dictionary);
    // Expanding the first record must not reach the second, so two records built from one
    // dictionary share no folded state.
    first->isExpand = true;
    EXPECT_FALSE(LumoCommentInfo::initWithDictionary(dictionary)->isExpand) << "a reload folds the replies again";
}

} // namespace
