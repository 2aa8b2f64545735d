// The award group record: ids and awards in answer order, whatever shape the list comes in.
#include "foundations/points/LumoLotteryGroupInfo.h"

#include <gtest/gtest.h>

namespace {

// Group records are built from JSON text and their ids and awards compared with it, first for a
// well-formed answer, then for answers whose shape is wrong.
TEST(LotteryGroupInfoTest, ReadsIdsAndAwardsInAnswerOrder)
{
    const auto group = LumoLotteryGroupInfo::initWithDictionary(foundation::parseJson(
        R"({"activityId": 7, "groupId": "12", "awardList": [{"awardId": 3, "productName": "Cup", "type": 3},
            null, {"awardId": 4}]})"));
    EXPECT_EQ(group->activityId.integerValue(), 7);
    EXPECT_EQ(group->groupId.integerValue(), 12);
    // The null entry keeps its place, so the size is 3 and award 4 sits at index 2, not 1.
    ASSERT_EQ(group->awardListInfos.size(), 3U);
    EXPECT_EQ(group->awardListInfos[0]->productName, "Cup");
    EXPECT_EQ(group->awardListInfos[0]->groupType, 3);
    EXPECT_EQ(group->awardListInfos[2]->awardId.integerValue(), 4);
}

TEST(LotteryGroupInfoTest, AListThatIsNoListGivesNoAwards)
{
    // The last answer is itself an array, so the outer shape is wrong too.
    for (const char* answer : {R"({"activityId": 7})", R"({"awardList": null})", R"({"awardList": {"a": 1}})", "[]"}) {
        SCOPED_TRACE(answer);
        EXPECT_TRUE(LumoLotteryGroupInfo::initWithDictionary(foundation::parseJson(answer))->awardListInfos.empty());
    }
}

} // namespace
