#pragma once

// What the case tests share: the circle list fixture (user 7 of organisation 3) with the case
// screens registered, case dictionaries as the service sends them and the answers of one case
// served from its routes.
#include "tests/circles/groups/CircleListTest.h"

#include "circles/groups/cases/LumoCirclesCasesStartup.h"

#include "storage/LumoCacheDatabase.h"
#include "storage/LumoDraftDatabase.h"

#include "platform/foundation/time/TimeZone.h"

#include <string>

namespace circletest {

constexpr const char* kCaseListPath = "discussCase/list";
constexpr const char* kCircleCasesPath = "discussCase/listCasesInGroup";
constexpr const char* kCaseDetailPath = "discussCase/detail";
constexpr const char* kCaseWinnersPath = "discussCase/winnerCommentsOfCase";
constexpr const char* kCaseCommentsPath = "discussCase/commentsOfCase";

// A case as the lists and the detail receive it; the record id differs from the subject id.
inline Json caseDictionary(long long subjectId, long long caseNo, const std::string& imgURL = "",
    const std::string& shareURL = "")
{
    return Json{{"groupId", 12}, {"subjectId", subjectId}, {"Id", subjectId + 5000}, {"caseNo", caseNo},
        {"title", "第" + std::to_string(caseNo) + "期：受限空间作业中毒事故"},
        {"content", "某化工厂清罐作业中，作业人员未进行气体检测即进入储罐，导致一人中毒晕倒。请谈谈关键控制点。"},
        {"publishDate", 1764547200000LL}, {"createDate", 1764460800000LL}, {"favorited", 0}, {"imgURL", imgURL},
        {"shareURL", shareURL}, {"winnersInfo", ""}};
}

inline Json comment(long long commentId, const std::string& text, const std::string& userName = "林晓雨")
{
    return Json{{"commentId", commentId}, {"userName", userName}, {"commentRemark", text}, {"userId", 100 + commentId},
        {"hits", 3}, {"createTime", 1764550000000LL}, {"level", 2}, {"anonymousFlag", 0}};
}

class CaseTest : public CircleListTest {
protected:
    void SetUp() override
    {
        CircleListTest::SetUp();
        foundation::TimeZone::setDevice("UTC");
        LumoCirclesCasesStartup::registerScreens();
        auto& drafts = LumoCacheDatabase::shareInstance();
        drafts.initDB();
        drafts.clearTableWithTableName(LumoDraftDatabase::kDateBaseCommentsListName);
        drafts.clearTableWithTableName(LumoDraftDatabase::kDateBaseReplyListName);
    }

    void TearDown() override
    {
        foundation::TimeZone::setDevice("");
        CircleListTest::TearDown();
    }

    // The case's three answers: the case, its winning comments and one page of comments.
    void serveCase(const Json& theCase, const Json& winners = Json::array(), const Json& comments = Json::array())
    {
        service.on("GET", kCaseDetailPath, testsupport::Reply::json(answer(theCase)));
        service.on("GET", kCaseWinnersPath, testsupport::Reply::json(answer(winners)));
        Json page = answer(comments);
        page["size"] = comments.size();
        service.on("GET", kCaseCommentsPath, testsupport::Reply::json(page));
    }
};

} // namespace circletest
