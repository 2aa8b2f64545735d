#pragma once

// Comment screens over the fake service: user 42 of organisation 9, the device in UTC (dates of
// comments read the same everywhere) and no drafts left from an earlier case.
#include "tests/ui/ScreenTest.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/session/LoginResultInfo.h"
#include "storage/LumoCacheDatabase.h"
#include "storage/LumoDraftDatabase.h"

#include "platform/foundation/time/TimeZone.h"

#include <memory>

namespace commenttest {

class CommentScreenTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        foundation::TimeZone::setDevice("UTC");
        LoginResultInfo::sharedLoginResult()->userId = 42;
        chooseOrganisation(9);
        auto& drafts = LumoCacheDatabase::shareInstance();
        drafts.initDB();
        drafts.clearTableWithTableName(LumoDraftDatabase::kDateBaseCommentsListName);
        drafts.clearTableWithTableName(LumoDraftDatabase::kDateBaseReplyListName);
    }
    void TearDown() override
    {
        foundation::TimeZone::setDevice("");
        ScreenTest::TearDown();
    }
};

} // namespace commenttest
