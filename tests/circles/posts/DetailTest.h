#pragma once

// The fixture of the post detail's tests: a signed-in user (id 42) against the fake service with
// the detail's routes (topic detail, praise list, comments, answers, praise, delete, the vote's
// exam requests and the comment post), topic dictionaries made to order, and the detail made by
// name and pushed over a plain root.
#include "circles/posts/LumoCirclesDiscussDetailViewController.h"
#include "circles/posts/LumoCirclesPostsDetailStartup.h"

#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/session/LoginResultInfo.h"
#include "shell/AppDelegateManager.h"
#include "tests/ui/ScreenTest.h"

#include "platform/foundation/values/Json.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/testing/Driver.h"

#include <map>
#include <memory>
#include <string>

namespace detailtest {

using foundation::Json;

constexpr const char* kDetailPath = "discussSubject/detail";
constexpr const char* kPraiseListPath = "discussSubject/awesomeUserOfSubject";
constexpr const char* kCommentsPath = "discussSubject/commentsOfSubjectV2";
constexpr const char* kAnswersPath = "courseitem/getCommentsOfSubject";
constexpr const char* kPraisePath = "discussSubject/postAwesomeToSubjectV2";
constexpr const char* kDeletePath = "discussGroup/deleteSubject";
constexpr const char* kPostCommentPath = "discussSubject/postComment";
constexpr const char* kPostAnswerPath = "courseitem/postCommentToSubject";
constexpr const char* kStartExamPath = "exam/startNewExam";
constexpr const char* kLatestResultPath = "exam/findLatestQuestionsByActivityId";
constexpr const char* kResultPath = "exam/findQuestionsByActivityId";
constexpr const char* kSubmitPath = "exam/submitExamWithQuestions";
constexpr const char* kFinishPath = "discussGroup/finishObject";

// A topic as the detail request answers it: the dictionary itself.
inline Json topic(long long id, const std::string& type = "UR01", int pictures = 0)
{
    Json urls = Json::array();
    for (int i = 0; i < pictures; ++i)
        urls.push_back("http://127.0.0.1:1/p" + std::to_string(i) + ".png");
    return Json{{"id", id}, {"subjectId", id}, {"groupId", 7}, {"groupName", "读书会"}, {"title", "话题标题"},
        {"content", "今天读完了第三章"}, {"type", type}, {"imgURLs", urls}, {"anonymousFlag", 0},
        {"user", {{"userId", 3}, {"nickName", "小李"}, {"avasterURL", ""}, {"sex", 1}}}, {"awasomCount", 0},
        {"doYouAwesomed", false}, {"createDate", 1700000000000LL}, {"offeredCoinNums", "0"}};
}

inline Json praiseUsers(int count)
{
    Json users = Json::array();
    for (int i = 0; i < count; ++i)
        users.push_back({{"userId", 100 + i}, {"nickName", "用户" + std::to_string(i)}, {"gender", i % 3},
            {"avatarUrl", ""}, {"postTime", 1}, {"level", 2}});
    return users;
}

inline Json comments(int count)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"commentId", 500 + i}, {"userName", i % 2 ? "陈志强" : "林晓雨"},
            {"commentRemark", i % 2 ? "倒车前鸣笛加专人指挥。" : "我们班组加了声光报警器，效果不错。"}, {"userId", 9 + i},
            {"hits", 3 + i}, {"level", 5}, {"createTime", 1700000000000LL}, {"anonymousFlag", 0}});
    return rows;
}

class DetailTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        auto session = LoginResultInfo::sharedLoginResult();
        session->userId = 42;
        session->orgId = 5;
        chooseOrganisation(9);
        AppDelegateManager::shareInstance().setupDB();
        LumoCirclesPostsDetailStartup::registerScreens();
        topic_ = topic(11);
        // The service's handlers keep the answers alive: one may still run as the test goes.
        service.on("GET", kDetailPath, [answers = answers_](const testsupport::RecordedRequest&) {
            return testsupport::Reply::json(answers->topic);
        });
        service.on("GET", kPraiseListPath, [answers = answers_](const testsupport::RecordedRequest&) {
            return testsupport::Reply::json(Json{{"flag", true}, {"result", answers->praises}});
        });
        for (const char* path : {kCommentsPath, kAnswersPath})
            service.on("GET", path, [answers = answers_](const testsupport::RecordedRequest&) {
                return testsupport::Reply::json(
                    Json{{"flag", true}, {"result", answers->comments}, {"size", answers->comments.size()}});
            });
    }

    // The topic page-config attributes of the topic page.
    static void useTopicAttributes(const std::map<std::string, std::string>& attributes)
    {
        Json list = Json::array();
        for (const auto& [code, value] : attributes)
            list.push_back({{"attrCode", code}, {"attrValue", value}});
        const Json modules = Json::array({{{"moduleCode", "MODEL_CONFIG_COMMUNITY"},
            {"modulePageConfgs", Json::array({{{"pageCode", "MODEL_CONFIG_COMMUNITY_TOPIC_PAGE"}, {"attributes", list}}})}}});
        LumoConfig::sharedConfig().setAppConfig(LumoAppConfig::initWithArray(modules));
    }

    // The detail made by name with the arguments, pushed over a plain root.
    std::shared_ptr<LumoCirclesDiscussDetailViewController> open(const Json& arguments, kit::Size size = {320, 568})
    {
        auto made = std::dynamic_pointer_cast<LumoCirclesDiscussDetailViewController>(
            LumoScreenMakers::makeScreen("LumoCirclesDiscussDetailViewController", arguments));
        if (!made)
            return nullptr;
        navigation_ = present(std::make_shared<kit::ViewController>(), size);
        navigation_->pushViewController(made, false);
        kit::testing::settle();
        return made;
    }

    // Opens a circle post by id and waits for its header and first comments page.
    std::shared_ptr<LumoCirclesDiscussDetailViewController> openLoaded(
        Json arguments = Json{{"subjectId", 11}, {"viewType", 0}}, kit::Size size = {320, 568})
    {
        auto detail = open(arguments, size);
        if (!detail)
            return nullptr;
        const bool loaded = runUntil([&] {
            return detail->headerView() && service.count(kCommentsPath) > 0 && detail->tableView()->numberOfSections() > 0;
        });
        EXPECT_TRUE(loaded);
        letSettle();
        return detail;
    }

    // Lets the answers on their way arrive and be handled (waits for rest).

    void letSettle()
    {
        kit::testing::settle();
    }

    // What the fake service answers with.
    struct Answers {
        Json topic;
        Json praises = Json::array();
        Json comments = Json::array();
    };
    std::shared_ptr<Answers> answers_ = std::make_shared<Answers>();
    Json& topic_ = answers_->topic;
    Json& praises_ = answers_->praises;
    Json& comments_ = answers_->comments;
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

} // namespace detailtest
