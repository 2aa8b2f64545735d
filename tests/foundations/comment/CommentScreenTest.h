#pragma once

// Comment screens over the fake service: user 42 of organisation 9, the device in UTC (dates of
// comments read the same everywhere) and no drafts left from an earlier case.
#include "tests/foundations/comment/ComposerRounds.h"
#include "tests/ui/ScreenTest.h"

#include "foundations/comment/LumoBaseCommentInputViewController.h"
#include "foundations/comment/LumoCommentInputView.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/session/LoginResultInfo.h"
#include "storage/LumoCacheDatabase.h"
#include "storage/LumoDraftDatabase.h"

#include "platform/foundation/time/TimeZone.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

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

    // What a composer's successful post takes: the post, the thanks, the list loaded again.
    std::function<void(LumoCommentInputView&)> publishingAt(std::string publishPath, std::string listPath)
    {
        return [this, publishPath, listPath](LumoCommentInputView& composer) {
            service.on("POST", publishPath, testsupport::Reply::json({{"flag", true}, {"result", 1}}));
            service.clearLog();
            composer.clickSendButton();
            waitForAnswers(publishPath);
            EXPECT_TRUE(runUntil([] {
                const auto shown = messages();
                return std::find(shown.begin(), shown.end(), "提交成功") != shown.end();
            }));
            waitForAnswers(listPath);
            advance(5);
        };
    }

    // The composers of a comment screen; a reply starts from the first comment row's button
    // (tapped again while the list reloads under it).
    ComposerScreen composersOf(const std::shared_ptr<LumoBaseCommentInputViewController>& screen,
        std::function<void(LumoCommentInputView&)> publish = {})
    {
        auto startReply = [this, weak = std::weak_ptr(screen)] {
            ASSERT_TRUE(runUntil([&] { return tapFirstReplyButton(weak.lock()); }));
        };
        return {screen->commentTextField(), screen->commentInputView(), screen->commentReplyInputView(),
            std::move(startReply), std::move(publish)};
    }
};

} // namespace commenttest
