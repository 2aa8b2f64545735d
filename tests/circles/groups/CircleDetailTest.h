#pragma once

// What the circle detail, introduction and search tests share: the circle lists' fixture with
// the detail and the search made by name, the circle's topics answered from `result2` (ids
// telling the circle), the join and quit answers, and a navigation stack to open details in.
#include "tests/circles/groups/CircleListTest.h"

#include "circles/groups/circles/LumoCirclesDetailViewController.h"
#include "circles/groups/circles/LumoCirclesGroupBaseViewController.h"

#include "foundations/circles/LumoDiscussGroupInfo.h"
#include "shell/LumoViewControllerMediator.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/NavigationController.h"

#include <string>
#include <vector>

namespace circletest {

constexpr const char* kDetailTopicsPath = "discussGroup/subjectsOfGroup";
constexpr const char* kDetailJoinPath = "discussGroup/join";
constexpr const char* kDetailQuitPath = "discussGroup/quit";
constexpr const char* kDetailSearchPath = "community/searchSubject";

inline Json detailTopic(long long id, const std::string& title, long long groupId = 5)
{
    return Json{{"id", id}, {"subjectId", id * 10}, {"groupId", groupId}, {"groupName", "质量圈"}, {"title", title},
        {"content", "大家谈谈这周遇到的问题"}, {"type", "UR01"}, {"anonymousFlag", 0},
        {"user", {{"userId", 3}, {"nickName", "张三"}}}, {"createDate", 0}};
}

class CircleDetailTest : public CircleListTest {
protected:
    void SetUp() override
    {
        CircleListTest::SetUp();
        LumoCirclesDetailViewController::registerScreens();
        service.on("GET", kDetailTopicsPath, [](const testsupport::RecordedRequest& request) {
            const long long group = std::stoll(request.param("disGrpId"));
            const long long base = group * 100 + (request.param("sortBy") == "001" ? 50 : 0);
            return testsupport::Reply::json(Json{{"flag", true}, {"result", Json::array()},
                {"result2", Json::array({detailTopic(base + 1, "话题" + std::to_string(base + 1), group),
                                detailTopic(base + 2, "话题" + std::to_string(base + 2), group)})}});
        });
    }

    // The detail the mediator makes for the circle, pushed over a plain root.
    std::shared_ptr<LumoCirclesDetailViewController> openDetail(const Json& circleJson, kit::Size size = {375, 667})
    {
        auto made = LumoViewControllerMediator::shareInstance().Mediator_viewControllerForCiclesDetailWithInfo(
            Json{{"info", circleJson}});
        auto detail = std::dynamic_pointer_cast<LumoCirclesDetailViewController>(made);
        if (!detail)
            return nullptr;
        if (!navigation_)
            navigation_ = present(std::make_shared<kit::ViewController>(), size);
        navigation_->pushViewController(detail, false);
        kit::testing::settle();
        return detail;
    }

    // The detail's list of the page (0 hot, 1 new).
    static std::shared_ptr<LumoCirclesGroupBaseViewController> page(const LumoCirclesDetailViewController& detail, long index)
    {
        return std::dynamic_pointer_cast<LumoCirclesGroupBaseViewController>(detail.viewControllers().at(std::size_t(index)));
    }

    bool pagesLoaded(const LumoCirclesDetailViewController& detail)
    {
        return settleUntil([&] { return page(detail, 0)->topics().size() == 2 && page(detail, 1)->topics().size() == 2; });
    }

    // Records the names of the notifications posted from now on.
    void listen(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            foundation::NotificationCenter::defaultCenter().addObserver(
                name, [this](const foundation::Notification& n) { posted.push_back(n.name); });
    }

    std::vector<std::string> posted;
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

} // namespace circletest
