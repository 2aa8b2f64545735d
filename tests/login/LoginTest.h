#pragma once

// The fixture of the sign-in screens' tests: the screen fixture (requests against the fake
// service, screens in a navigation stack, the messages on screen) plus the first page and the
// edition flag.
#include "tests/ui/ScreenTest.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalSettingConfig.h"

#include <memory>

namespace logintest {

class LoginTest : public uitest::ScreenTest {
protected:
    // The first page built from an answer's result object.
    static std::shared_ptr<LumoFirstPageConfig> useFirstPage(const foundation::Json& result)
    {
        auto firstPage = std::make_shared<LumoFirstPageConfig>(result);
        LumoConfig::sharedConfig().setFirstPageConfig(firstPage);
        return firstPage;
    }

    static void useKestrumEdition(bool kestrum = true)
    {
        LumoConfig::sharedConfig().localConfig()->localSettingConfig->isKestrum = kestrum;
    }
};

} // namespace logintest
