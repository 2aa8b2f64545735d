#pragma once

// The fixture of the request tests: a clean kit with a window (toasts and alerts go there), the
// fake learning service over HTTP as the configured server, a fresh network core state and
// session, and a way to record what a request's callbacks receive.
#include "api/LumoClientInfo.h"
#include "api/LumoNetworkRequest.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/session/LoginResultInfo.h"

#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/net/Client.h"
#include "platform/net/Reachability.h"
#include "tests/support/fakeservice/FakeService.h"

#include <functional>
#include <optional>
#include <string>

namespace apitest {

// What the callbacks of one request received.
struct Outcome {
    int successes = 0;
    int failures = 0;
    foundation::Json answer;
    net::Error error;
    bool reachable = false;

    bool done() const { return successes + failures > 0; }
    LumoNetworkRequest::Success success()
    {
        return [this](const foundation::Json& json) {
            ++successes;
            answer = json;
        };
    }
    LumoNetworkRequest::Failure failure()
    {
        return [this](const net::Error& e, bool isReachable) {
            ++failures;
            error = e;
            reachable = isReachable;
        };
    }
};

class ApiTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        show(std::make_shared<kit::ViewController>());
        useServer(service.baseUrl(), "");
        auto& core = LumoNetworkRequest::networkManager();
        core.setIsFailure(false);
        core.setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        core.setBackToEnterpriseView({});
        LoginResultInfo::sharedLoginResult()->copyInfoWithLoginResultInfo(nullptr);
        LumoConfig::sharedConfig().setFirstPageConfig(nullptr);
        LumoConfig::sharedConfig().setAppConfig(nullptr);
        LumoConfig::sharedConfig().setAppCode({});
    }

    void TearDown() override
    {
        // No answer runs once the test is over: the service's handlers may touch what the fixture
        // above this one keeps, which goes before the service does.
        service.stop();
        if (savedFacts_)
            LumoClientInfo::setCurrent(*savedFacts_);
        net::Client::shared().unpinAll();
        net::Reachability::shared().useProbe();
        KitTest::TearDown();
    }

    // The shipped server configuration: these addresses, HTTPS first when given.
    static void useServer(const std::string& http, const std::string& https)
    {
        auto local = std::make_shared<LumoLocalConfig>(std::filesystem::path());
        auto server = std::make_shared<LumoLocalServerConfig>();
        server->serverAddressHTTP = http;
        server->serverAddressHTTPS = https;
        server->serverAddress = https.empty() ? http : https;
        local->localServerConfig = std::move(server);
        local->localSettingConfig = std::make_shared<LumoLocalSettingConfig>();
        local->localApiKeyConfig = std::make_shared<LumoLocalApiKeyConfig>();
        LumoConfig::sharedConfig().setLocalConfig(std::move(local));
    }

    // The organisation the client works for (its first-page configuration).
    static void chooseOrganisation(long long orgId)
    {
        auto firstPage = std::make_shared<LumoFirstPageConfig>();
        firstPage->orgConfig = std::make_shared<LumoOrgConfig>();
        firstPage->orgConfig->id = orgId;
        LumoConfig::sharedConfig().setFirstPageConfig(firstPage);
    }

    // Known facts of the client for the test; the machine's come back after it.
    void setClientFacts(const std::function<void(LumoClientInfo&)>& change)
    {
        auto facts = LumoClientInfo::current();
        if (!savedFacts_)
            savedFacts_ = facts;
        change(facts);
        LumoClientInfo::setCurrent(std::move(facts));
    }

    static LumoNetworkRequest& core() { return LumoNetworkRequest::networkManager(); }

    // Runs the loop until the request has called back, then a little longer for any second call.
    void finish(Outcome& outcome, double timeout = 10)
    {
        EXPECT_TRUE(runUntil([&] { return outcome.done(); }, timeout)) << "no callback";
        kit::testing::settle();
    }

    testsupport::FakeService service;

private:
    std::optional<LumoClientInfo> savedFacts_;
};

} // namespace apitest
