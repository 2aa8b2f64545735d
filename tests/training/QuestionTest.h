#pragma once

// What the class question tests share: a signed-in user (7) on a 375 x 667 screen, the device
// in UTC, question dictionaries as the board's answers send them, and stand-in screens made by
// name for the circle editor and detail that keep their arguments.
#include "tests/ui/ScreenTest.h"

#include "foundations/circles/LumoCirclesTopicInfo.h"

#include "app/common/LumoScreenMakers.h"
#include "app/session/LoginResultInfo.h"

#include "platform/foundation/time/TimeZone.h"
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/Driver.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace questiontest {

using foundation::Json;

constexpr const char* kBoardPath = "courseitem/classrecendminds";

inline Json question(long long subjectId, const std::string& title, const std::string& content,
    const Json& pictures = Json::array(), long long answers = 2)
{
    return Json{{"subjectId", subjectId}, {"groupId", 12}, {"title", title}, {"content", content},
        {"imgURLs", pictures}, {"createDate", 1764650000000LL}, {"countOfComments", answers},
        {"user", {{"userId", 1045}, {"nickName", "赵敏"}, {"avasterURL", ""}, {"sex", 2}}}};
}

inline Json answer(const Json& result) { return Json{{"flag", true}, {"msg", ""}, {"result", result}}; }

// A screen made by name, with the arguments it was made with and the record set by key.
class QuestionStandIn : public kit::ViewController, public foundation::Object {
    LUMO_OBJECT_NAMED(QuestionStandIn, "QuestionStandIn")
public:
    QuestionStandIn(std::string name, Json arguments) : name(std::move(name)), arguments(std::move(arguments)) {}
    std::string name;
    Json arguments;
    std::shared_ptr<LumoCirclesTopicInfo> topicInfo;
};
BOOST_DESCRIBE_STRUCT(QuestionStandIn, (foundation::Object), (topicInfo))

class QuestionTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        foundation::TimeZone::setDevice("UTC");
        LoginResultInfo::sharedLoginResult()->userId = 7;
    }

    void TearDown() override
    {
        foundation::TimeZone::setDevice("");
        ScreenTest::TearDown();
    }

    void standIn(const std::string& name)
    {
        replaceScreenMaker(name, [this, name](const Json& arguments) {
            auto screen = std::make_shared<QuestionStandIn>(name, arguments);
            made.push_back(screen);
            return screen;
        });
    }


    std::vector<std::shared_ptr<QuestionStandIn>> made;
};

} // namespace questiontest
