// The game, game-details and level records: keys read into their fields, the passed and locked
// readings, nulls and missing keys, ids kept in the server's form, and the stage tree.
#include "adventure/records/LumoAdvantureDetailsInfo.h"
#include "adventure/records/LumoAdvantureInfo.h"
#include "adventure/records/LumoAdvantureStageInfo.h"

#include "platform/foundation/Limits.h"
#include "platform/foundation/values/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace advanturetest {
namespace {

using foundation::Json;

TEST(AdvantureRecordTest, QuestPassIsReadAsATruthValue)
{
    struct Case {
        Json value;
        bool passed;
    };
    // Any non-zero number passes, fractions included. Text follows its start: Y, y, T, t or a
    // digit other than 0 pass, so "9" and "yes" do, while "0", "no", "lock" and empty text do not.
    // Null and arrays count as not passed.
    const Case cases[] = {
        {true, true}, {false, false}, {1, true}, {0, false}, {2.5, true}, {"1", true}, {"0", false}, {"9", true},
        {"Y", true}, {"yes", true}, {"True", true}, {"t", true}, {"N", false}, {"no", false}, {"false", false},
        {"", false}, {"lock", false}, {nullptr, false}, {Json::array(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(LumoAdvantureStageInfo(Json{{"questPass", c.value}}).isPassed, c.passed);
    }
    EXPECT_FALSE(LumoAdvantureStageInfo(Json::object()).isPassed) << "missing";
}

TEST(AdvantureRecordTest, OnlyTheExactTextLockLocks)
{
    struct Case {
        Json value;
        bool locked;
    };
    // The whole text is compared, case and spaces included: "unlock" contains the word and "lock "
    // only adds a space, yet neither locks. The truthy values 1 and true do not lock either,
    // unlike in the passed reading.
    const Case cases[] = {
        {"lock", true}, {"unlock", false}, {"LOCK", false}, {"Lock", false}, {"lock ", false}, {"", false},
        {nullptr, false}, {1, false}, {true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(LumoAdvantureStageInfo(Json{{"lockFlag", c.value}}).isLocked, c.locked);
    }
    EXPECT_FALSE(LumoAdvantureStageInfo(Json::object()).isLocked) << "missing";
}

TEST(AdvantureRecordTest, NullsBecomeEmptyAndMissingKeysStayAbsent)
{
    const LumoAdvantureStageInfo nulls(Json{{"gameId", nullptr}, {"questId", nullptr}, {"name", nullptr},
        {"image", nullptr}, {"bestQuestScore", nullptr}, {"bestQuestStarNum", nullptr}, {"subRoundLs", nullptr}});
    // A null number becomes a real 0, which can be told apart from a missing key by its kind, even
    // though both read as 0.
    EXPECT_EQ(nulls.bestStarNumber.kind(), foundation::Value::Kind::Number);
    EXPECT_EQ(nulls.bestStarNumber.integerValue(), 0);
    EXPECT_EQ(nulls.stageId.integerValue(), 0);
    // The same for text: a null name is present but empty, while a missing one is nothing at all.
    EXPECT_FALSE(nulls.stageName.isNothing());
    EXPECT_EQ(nulls.stageName.str(), "");
    EXPECT_TRUE(nulls.subStageInfos.empty());

    const LumoAdvantureStageInfo missing(Json::object());
    // Code that needs to know whether the server sent the value must ask isNothing, as
    // integerValue gives 0 in both cases.
    EXPECT_TRUE(missing.bestStarNumber.isNothing());
    EXPECT_EQ(missing.bestStarNumber.integerValue(), 0) << "reads as no stars";
    EXPECT_TRUE(missing.stageName.isNothing());

    const LumoAdvantureDetailsInfo details(Json{{"gameInstId", nullptr}, {"name", "游戏"}});
    EXPECT_EQ(details.advantureInstanceId.kind(), foundation::Value::Kind::Number);
    EXPECT_EQ(details.advantureInstanceId.toJson(), Json(0)) << "still handed on";
    EXPECT_TRUE(details.stageInfos.empty()) << "no roundLs";
    EXPECT_TRUE(details.totalScore.isNothing());

    // Answers that are not objects at all give empty records instead of an error, so callers need
    // not check the shape first.
    for (const Json& nothing : {Json(nullptr), Json("无"), Json::array()}) {
        SCOPED_TRACE(nothing.dump());
        EXPECT_TRUE(LumoAdvantureDetailsInfo(nothing).stageInfos.empty());
        EXPECT_TRUE(LumoAdvantureInfo(nothing).advantureName.isNothing());
    }
}

TEST(AdvantureRecordTest, IdsKeepTheServersForm)
{
    const LumoAdvantureStageInfo texts(Json{{"gameId", "g-7"}, {"questId", "0012"}});
    // text() gives a pointer that is null for values not held as text, so it is checked before it
    // is dereferenced.
    ASSERT_NE(texts.stageId.text(), nullptr);
    // Read as a number, "0012" would lose its zeros and become 12, and would no longer match the
    // server's id.
    EXPECT_EQ(*texts.stageId.text(), "0012");
    EXPECT_EQ(texts.advantureId.toJson(), Json("g-7"));
    const LumoAdvantureInfo numbers(Json{{"gameId", 7}, {"name", "游戏"}, {"image", "a.png"}, {"description", nullptr}});
    // A number likewise stays a number and is not turned into "7", so the id goes back in the form
    // it came in.
    EXPECT_EQ(numbers.advantureId.toJson(), Json(7));
    EXPECT_EQ(numbers.advantureName.str(), "游戏");
    EXPECT_EQ(numbers.imageUrl.str(), "a.png");
    EXPECT_EQ(numbers.desc.str(), "") << "null description";
    const LumoAdvantureDetailsInfo details(Json{{"gameId", "9"}, {"totalScore", 85.5}, {"ordSqu", "3"}});
    EXPECT_EQ(details.advantureId.toJson(), Json("9"));
    EXPECT_DOUBLE_EQ(details.totalScore.doubleValue(), 85.5);
    EXPECT_EQ(details.ranking.toJson(), Json("3"));
}

TEST(AdvantureRecordTest, TheStageTreeKeepsServerOrderToAnyDepth)
{
    // The first stage holds two levels, and the second of those holds a level of its own, so the
    // same record type is read at three depths. The second stage has no subRoundLs key.
    const Json answer{{"gameId", 7}, {"name", "游戏"}, {"gameInstId", 70}, {"questedNum", 4}, {"passQuestedNum", 3},
        {"totalScore", 120}, {"ordSqu", 2}, {"gameImage", "g.png"},
        {"roundLs",
            {{{"name", "第一阶段"}, {"questId", 999},
                 {"subRoundLs",
                     {{{"questId", 1}, {"name", "甲"}, {"bestQuestStarNum", 3}, {"questPass", "Y"}},
                         {{"questId", 2}, {"name", "乙"}, {"lockFlag", "lock"},
                             {"subRoundLs", {{{"questId", 3}, {"name", "丙"}}}}}}}},
                {{"name", "第二阶段"}}}}};
    const LumoAdvantureDetailsInfo details(answer);
    EXPECT_EQ(details.advantureName.str(), "游戏");
    EXPECT_EQ(details.advantureInstanceId.integerValue(), 70);
    EXPECT_EQ(details.playedNumber.integerValue(), 4);
    EXPECT_EQ(details.passedNumber.integerValue(), 3);
    EXPECT_EQ(details.gameImageUrl.str(), "g.png");
    ASSERT_EQ(details.stageInfos.size(), 2u);
    const auto& first = *details.stageInfos[0];
    EXPECT_EQ(first.stageName.str(), "第一阶段");
    ASSERT_EQ(first.subStageInfos.size(), 2u);
    EXPECT_EQ(first.subStageInfos[0]->stageName.str(), "甲");
    EXPECT_TRUE(first.subStageInfos[0]->isPassed);
    EXPECT_EQ(first.subStageInfos[0]->bestStarNumber.integerValue(), 3);
    // The locked level still keeps its child; a lock does not cut off the tree below it.
    EXPECT_TRUE(first.subStageInfos[1]->isLocked);
    ASSERT_EQ(first.subStageInfos[1]->subStageInfos.size(), 1u);
    EXPECT_EQ(first.subStageInfos[1]->subStageInfos[0]->stageName.str(), "丙");
    EXPECT_TRUE(details.stageInfos[1]->subStageInfos.empty());

    // A tree nested deeper than any answer may be stops at the nesting limit instead of
    // exhausting the stack.
    Json deep = Json::object();
    // Each turn wraps the previous object as the only child of a new one. The outermost id is
    // therefore 299, and a full reading would go 300 steps down.
    for (int i = 0; i < 300; ++i)
        deep = Json{{"questId", i}, {"subRoundLs", Json::array({deep})}};
    const LumoAdvantureStageInfo top(deep);
    // The limit cuts at the bottom: the top record is still read in full.
    EXPECT_EQ(top.stageId.integerValue(), 299);
    int depth = 0;
    // Follows the first child until a record has none, counting the steps; each level has at most
    // one child here, so this is the tree's whole depth.
    for (const LumoAdvantureStageInfo* at = &top; !at->subStageInfos.empty(); at = at->subStageInfos[0].get())
        ++depth;
    // One step of slack, so the test does not depend on whether the record at the limit itself is
    // still created.
    EXPECT_LE(depth, foundation::limits::kMaxNestingDepth + 1);
    EXPECT_GE(depth, 10) << "real games nest two levels; far more is still read";
}

} // namespace
} // namespace advanturetest
