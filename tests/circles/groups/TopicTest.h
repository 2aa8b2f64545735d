#pragma once

// The fixture of the topic screens' tests: a signed-in user against the fake service, topic
// dictionaries and list answers made to order, and stand-in screens registered under the class
// names of the topic detail and the two editors, which keep the arguments they were made with.
#include "foundations/circles/LumoDiscussSubjectInfo.h"

#include "app/common/LumoScreenMakers.h"
#include "app/session/LoginResultInfo.h"
#include "shell/AppDelegateManager.h"
#include "tests/ui/ScreenTest.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"
#include "platform/net/Reachability.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace topictest {

using foundation::Json;

// A screen made by a stand-in maker, with the arguments it was made with and the topic record
// handed over by property.
class TopicStandInScreen : public kit::ViewController, public foundation::Object {
    LUMO_OBJECT_NAMED(TopicStandInScreen, "TopicStandInScreen")
public:
    TopicStandInScreen(std::string made, Json given) : className(std::move(made)), arguments(std::move(given)) {}
    std::string className;
    Json arguments;
    std::shared_ptr<LumoDiscussSubjectInfo> info;
};
BOOST_DESCRIBE_STRUCT(TopicStandInScreen, (foundation::Object), (info))

// A topic dictionary as the service sends it.
inline Json topic(long long id, const std::string& title = "话题标题", const std::string& content = "话题内容")
{
    return Json{{"id", id}, {"subjectId", 1000 + id}, {"groupId", 7}, {"groupName", "读书会"}, {"title", title},
        {"content", content}, {"type", "UR01"}, {"imgURLs", Json::array()}, {"anonymousFlag", 0},
        {"user", {{"nickName", "小李"}, {"avasterURL", ""}, {"sex", 1}}}, {"awasomCount", 4}, {"countOfComments", 2},
        {"topFlag", 0}, {"createDate", 1700000000000LL}};
}

// A list answer of the topics.
inline Json page(Json topics)
{
    return Json{{"flag", true}, {"result", std::move(topics)}};
}

// `count` topics with ids from `first`; `pinned` of them (from the start) pinned.
inline Json topics(long long first, int count, int pinned = 0)
{
    Json rows = Json::array();
    for (int i = 0; i < count; ++i) {
        Json row = topic(first + i, "话题" + std::to_string(first + i));
        row["topFlag"] = i < pinned ? 1 : 0;
        rows.push_back(std::move(row));
    }
    return rows;
}

class TopicTest : public uitest::ScreenTest {
protected:
    static constexpr const char* kDetailClass = "LumoCirclesDiscussDetailViewController";
    static constexpr const char* kTopicEditorClass = "LumoCirclesPostSubjectViewController";
    static constexpr const char* kVoteEditorClass = "LumoCirclesVoteTableViewController";

    void SetUp() override
    {
        ScreenTest::SetUp();
        auto session = LoginResultInfo::sharedLoginResult();
        session->userId = 42;
        session->orgId = 5;
        chooseOrganisation(9);
        // The offline copies and push records are kept in the organisation's database.
        AppDelegateManager::shareInstance().setupDB();
        for (const char* name : {kDetailClass, kTopicEditorClass, kVoteEditorClass})
            replaceScreenMaker(name, [this, name](const Json& arguments) {
                auto screen = std::make_shared<TopicStandInScreen>(name, arguments);
                made.push_back(screen);
                return screen;
            });
    }

    void TearDown() override
    {
        net::Reachability::shared().useProbe();
        ScreenTest::TearDown();
    }

    // Lets the answers that came in be handled and the tables laid out.
    void letSettle()
    {
        kit::testing::settle();
    }

    std::vector<std::shared_ptr<TopicStandInScreen>> made;
};

} // namespace topictest
