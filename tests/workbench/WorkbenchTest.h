#pragma once

// What the workbench screen tests share: a signed-in user (42) of organisation 9 against the fake
// service, the device in UTC, the workbench module with a shortcut group, item and clock-in
// answers as the service sends them, and stand-in report screens that keep their arguments.
#include "tests/ui/ScreenTest.h"

#include "workbench/LumoWorkbenchReportScreens.h"
#include "workbench/home/LumoWorkbenchStartup.h"
#include "workbench/LumoWorkbenchTaskItems.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/session/LoginResultInfo.h"

#include "platform/foundation/time/TimeZone.h"
#include "platform/foundation/values/Json.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/Driver.h"

#include <memory>
#include <string>
#include <vector>

namespace workbenchtest {

using foundation::Json;
using testsupport::Reply;

constexpr const char* kReceivedPath = "task/getReceiveTaskItemsByType";
constexpr const char* kSentPath = "task/getSendTaskItemsByType";
constexpr const char* kCountPath = "task/queryItemCountByUserId";
constexpr const char* kHistoryPath = "task/queryTaskSignHistorys";
constexpr const char* kDefinePath = "task/queryTaskSignDefineVoByUserId";
constexpr const char* kSignInPath = "task/userTaskSignIn";

// extra is merged last and wins on equal keys: item(60, "x", {{"type", 14}}) replaces type 18 and
// keeps the rest. The task item user id is ten times the id, 600 for 60, so a test can tell if the
// two are swapped. The send time is 1 January 2026, 00:00 UTC.
inline Json item(long long id, const std::string& desc, Json extra = Json::object())
{
    Json value = {{"taskItemId", id}, {"taskItemUserId", id * 10}, {"realName", "王芳"}, {"sex", 2},
        {"sendTime", 1767225600000LL}, {"deptPath", "华东区/上海"}, {"itemDesc", desc}, {"type", 18},
        {"appraiseCount", 3}, {"commentCount", 1}, {"feedbackUsernames", "李雷,韩梅梅"}, {"commentState", 1}};
    value.update(extra);
    return value;
}

// Ids run upwards from first, so items(21, 3) gives 21, 22 and 23, with the id in the description
// too. A count of 0 gives an empty array, which serves as an empty page.
inline Json items(long long first, int count)
{
    Json rows = Json::array();
    for (int k = 0; k < count; ++k)
        rows.push_back(item(first + k, "第" + std::to_string(first + k) + "份报告"));
    return rows;
}

inline Json answer(Json rows) { return Json{{"flag", true}, {"code", 0}, {"msg", ""}, {"result", std::move(rows)}}; }

// The workbench module whose first page holds a shortcut group of the codes, each with an icon.
inline Json workModule(const std::vector<std::string>& codes, const std::vector<std::string>& names)
{
    // Codes and names are paired by position, so names must have at least as many entries as
    // codes.
    Json children = Json::array();
    for (std::size_t k = 0; k < codes.size(); ++k)
        children.push_back({{"itemCode", codes[k]}, {"itemName", names[k]},
            {"attributes", Json::array({{{"attrCode", "ICON"}, {"attrValue", ""}}})}});
    // Four levels deep: the module holds pages, the page holds the shortcut group, and the group
    // holds the shortcuts as its sub-items.
    return {{"moduleCode", "MODEL_CONFIG_WORK"}, {"moduleName", "工作台"},
        {"modulePageConfgs",
            Json::array({{{"pageCode", "MODEL_CONFIG_WORK_PLATEFORM_PAGE"}, {"pageName", "工作平台"},
                {"modulePageItemConfgs",
                    Json::array({{{"itemCode", "FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT"}, {"itemName", "快捷"},
                        {"subPageItemConfigs", children}}})}}})}};
}

// A screen a report maker made, with what it was made with.
class ReportStandIn : public kit::ViewController {
public:
    // In the initialisers the name in brackets is the parameter and the one before it the member,
    // so the strings are moved from the arguments.
    ReportStandIn(std::string kind, std::string title, long long type)
        : kind(std::move(kind)), title(std::move(title)), type(type)
    {
    }
    std::string kind;
    std::string title;
    // 0 for a "sendTask" screen, whose maker is given no type.
    long long type;
    // Set for the "send" kind alone; a test calls it to play a report that was sent. It is empty
    // in the other kinds.
    std::function<void(const Json&)> sendReportSuccess;
    // Set for the "sent" kind alone. Being weak, it does not keep the delegate alive, so it has to
    // be locked and checked before use.
    std::weak_ptr<LumoWorkbenchReportDetailsViewControllerDelegate> delegate;
};

class WorkbenchTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        (void)LumoWorkbenchStartup::registered();
        foundation::TimeZone::setDevice("UTC");
        auto session = LoginResultInfo::sharedLoginResult();
        session->userId = 42;
        chooseOrganisation(9);
        LumoWorkbenchReportScreens::setMakers({
            [](const std::string& title, long long type, std::function<void(const Json&)> success) {
                auto screen = std::make_shared<ReportStandIn>("send", title, type);
                screen->sendReportSuccess = std::move(success);
                return screen;
            },
            [](const std::string& title, const LumoWorkbenchReportScreens::Item&) {
                return std::make_shared<ReportStandIn>("sendTask", title, 0);
            },
            [](long long type, const LumoWorkbenchReportScreens::Item&,
                std::weak_ptr<LumoWorkbenchReportDetailsViewControllerDelegate> delegate) {
                auto screen = std::make_shared<ReportStandIn>("sent", "", type);
                screen->delegate = std::move(delegate);
                return screen;
            },
            [](long long type, const LumoWorkbenchReportScreens::Item&) {
                return std::make_shared<ReportStandIn>("received", "", type);
            },
        });
    }

    void TearDown() override
    {
        LumoWorkbenchReportScreens::setMakers({});
        ScreenTest::TearDown();
    }

    static void useWorkModule(const Json& module)
    {
        LumoConfig::sharedConfig().setAppConfig(LumoAppConfig::initWithArray(Json::array({module})));
    }


    // The requests to the path, as the service got them.
    std::vector<testsupport::RecordedRequest> sent(const char* path) const { return service.requests(path); }
};

} // namespace workbenchtest
