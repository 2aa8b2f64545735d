#pragma once

// The fixture of the personal centre's tests: the screen fixture (requests against the fake
// service, screens in a navigation stack, the messages on screen) plus a signed-in user, a module
// configuration, requests made to fail and snapshots kept where LUMO_KEEP_SNAPSHOTS points.
#include "foundations/personal/PersonalInfo.h"
#include "tests/support/fakeservice/AnswerGate.h"
#include "tests/ui/ScreenTest.h"

#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/session/LoginResultInfo.h"

#include "platform/kit/testing/Driver.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace personaltest {

// A request that goes wrong, and the one message the network core shows for it.
struct FailureCase {
    const char* name;
    enum class Kind { Refused, NotJson, TimeOut, NoNetwork } kind;
    const char* postMessage; // after a POST ("" for none)
    const char* getMessage; // after a GET
};

inline void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

inline const FailureCase kFailureCases[] = {
    {"RefusedWithFlagFalse", FailureCase::Kind::Refused, "不允许修改", "不允许修改"},
    {"AnswerNotJson", FailureCase::Kind::NotJson, LumoNetworkRequest::kCheckNetworkMessage, ""},
    {"TimeOut", FailureCase::Kind::TimeOut, LumoNetworkRequest::kTimeoutMessage, LumoNetworkRequest::kTimeoutMessage},
    {"NoNetwork", FailureCase::Kind::NoNetwork, LumoNetworkRequest::kCheckNetworkMessage,
        LumoNetworkRequest::kCheckNetworkMessage},
};

class PersonalTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        PersonalInfo::sharedPersonal()->clear();
    }

    static void signIn(long long userId = 7)
    {
        auto session = LoginResultInfo::sharedLoginResult();
        session->userId = foundation::Number(userId);
        session->accessToken = "token-7";
    }

    // A module configuration whose personal page lists these functions, the study functions
    // under FUN_MINE_PAGE_STUDY_INFO ({} for none).
    static void useStudyFunctions(const std::vector<std::pair<std::string, std::string>>& codesAndNames)
    {
        foundation::Json children = foundation::Json::array();
        for (const auto& [code, name] : codesAndNames)
            children.push_back({{"itemCode", code}, {"itemName", name}});
        foundation::Json items = foundation::Json::array();
        items.push_back({{"itemCode", "FUN_MINE_PAGE_PERSONAL_CENTER"}, {"itemName", "个人中心"}});
        items.push_back({{"itemCode", "FUN_MINE_PAGE_STUDY_INFO"}, {"itemName", "学习"}, {"subPageItemConfigs", children}});
        const foundation::Json modules = foundation::Json::array({{{"moduleCode", "MODEL_CONFIG_MINE"},
            {"moduleName", "我的"},
            {"modulePageConfgs",
                foundation::Json::array({{{"pageCode", "MODEL_CONFIG_MINE_PAGE"}, {"modulePageItemConfgs", items}}})}}});
        LumoConfig::sharedConfig().setAppConfig(LumoAppConfig::initWithArray(modules));
    }

    // Makes requests to the path (by the method) go wrong as the case says.
    void breakRequests(const FailureCase& c, const std::string& method, const std::string& path)
    {
        using testsupport::Reply;
        switch (c.kind) {
        case FailureCase::Kind::Refused:
            service.on(method, path, Reply::json({{"flag", false}, {"msg", "不允许修改"}}));
            break;
        case FailureCase::Kind::NotJson:
            service.on(method, path, Reply::text("<html>maintenance</html>", "text/html"));
            break;
        case FailureCase::Kind::TimeOut:
            core().setTimeoutInterval(0.5);
            // Each answer is held until its time-out has shown (waitForFailure).
            timeOutGate_ = std::make_shared<testsupport::AnswerGate>();
            service.on(method, path, timeOutGate_->hold(Reply::json({{"flag", true}})));
            break;
        case FailureCase::Kind::NoNetwork:
            net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
            break;
        }
    }

    // Runs the loop until the failed request's message shows (or, with none expected, until the
    // request was sent) and no request overlay spins. A time-out's held answer is let go only once
    // its own message shows (a spinner's text is no sign that the request has ended).
    void waitForFailure(const std::string& message, const std::string& path, std::size_t count = 1)
    {
        if (timeOutGate_) {
            uitest::waitForTimeOut();
            timeOutGate_->release();
        }
        if (!message.empty()) {
            EXPECT_TRUE(runUntil([&] { return !messages().empty(); }, 10)) << "no message";
        } else {
            EXPECT_TRUE(service.waitForRequests(path, count, 10)) << path;
            kit::testing::settle(); // the answer is handled meanwhile
        }
        EXPECT_TRUE(runUntil([] { return spinners() == 0; }, 10)) << "the overlay stays";
        kit::testing::settle();
    }

    // Renders the window to home()/name, copied to LUMO_KEEP_SNAPSHOTS when set.
    std::filesystem::path keepSnapshot(const std::string& name)
    {
        const auto path = home() / name;
        EXPECT_TRUE(kit::testing::keepSnapshot(path, {}, window_.get()));
        return path;
    }

private:
    std::shared_ptr<testsupport::AnswerGate> timeOutGate_;
};

} // namespace personaltest
