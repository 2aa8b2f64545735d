#pragma once

// The fixture of the tests that walk the demo: the demo service on a free port as the client's
// server, and the shipped configuration's chat key, with which the share client registers.
#include "tools/demo/DemoService.h"

#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalApiKeyConfig.h"
#include "app/local/LumoLocalConfig.h"

#include "platform/kit/testing/KitTest.h"
#include "platform/outside/ShareClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class DemoWalkTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        std::string error;
        ASSERT_TRUE(service_.start("127.0.0.1", 0, &error)) << error;
        auto local = std::make_shared<LumoLocalConfig>(std::filesystem::path());
        local->localApiKeyConfig = std::make_shared<LumoLocalApiKeyConfig>();
        local->localApiKeyConfig->weixinApiKey = "wxdemo";
        auto server = std::make_shared<LumoLocalServerConfig>();
        server->serverAddressHTTP = service_.baseUrl();
        server->serverAddress = service_.baseUrl();
        local->localServerConfig = std::move(server);
        LumoConfig::sharedConfig().setLocalConfig(std::move(local));
        outside::ShareClient::shared().reset();
    }
    void TearDown() override
    {
        outside::ShareClient::shared().reset();
        service_.stop();
        KitTest::TearDown();
    }

    DemoService service_{DEMO_DATA_DIR};
};
