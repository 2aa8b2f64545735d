// The topic comment draft record: one row per topic or replied comment, the two kinds never
// match each other, dropping nothing changes nothing, and ids reach the store only bound.
#include "circles/posts/LumoTopicCommentDraft.h"

#include "tests/support/AppTest.h"

#include <gtest/gtest.h>

namespace {

using DraftRecordTest = testsupport::AppTest;

TEST_F(DraftRecordTest, StoresOneRowPerKeyAndKeepsTopicAndReplyDraftsApart)
{
    LumoTopicCommentDraft::createCommentDraftTable();
    LumoTopicCommentDraft::setCommentDraftWithCotnent(foundation::Text("第一稿"), foundation::Value(5));
    LumoTopicCommentDraft::setCommentDraftWithCotnent(foundation::Text("第二稿"), foundation::Value(5));
    auto rows = LumoTopicCommentDraft::getCommentDrafWithTopicId(foundation::Value(5));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].content.str(), "第二稿");

    LumoTopicCommentDraft::setCommentDraftWithCotnentCommentId(foundation::Text("回复稿"), foundation::Value(5));
    EXPECT_EQ(LumoTopicCommentDraft::getCommentDrafWithTopicId(foundation::Value(5)).size(), 1u);
    ASSERT_EQ(LumoTopicCommentDraft::getCommentDrafWithCommentId(foundation::Value(5)).size(), 1u);
    EXPECT_EQ(LumoTopicCommentDraft::getCommentDrafWithCommentId(foundation::Value(5))[0].content.str(), "回复稿");

    // Nothing to drop for another topic; a quote in the id stays inside the bound value.
    LumoTopicCommentDraft::dropCommentDraftWithTopicId(foundation::Value(6));
    LumoTopicCommentDraft::dropCommentDraftWithTopicId(foundation::Value("6' OR '1'='1"));
    EXPECT_EQ(LumoTopicCommentDraft::getCommentDrafWithTopicId(foundation::Value(5)).size(), 1u);
    EXPECT_EQ(LumoTopicCommentDraft::getCommentDrafWithCommentId(foundation::Value(5)).size(), 1u);

    LumoTopicCommentDraft::dropCommentDraftWithTopicId(foundation::Value(5));
    EXPECT_TRUE(LumoTopicCommentDraft::getCommentDrafWithTopicId(foundation::Value(5)).empty());
    EXPECT_EQ(LumoTopicCommentDraft::getCommentDrafWithCommentId(foundation::Value(5)).size(), 1u);
    LumoTopicCommentDraft::dropCommentDraftWithCommentId(foundation::Value(5));
    EXPECT_TRUE(LumoTopicCommentDraft::getCommentDrafWithCommentId(foundation::Value(5)).empty());
}

} // namespace
