#include "platform/outside/CrashReporter.h"
#include "platform/outside/PushClient.h"
#include "tests/platform/outside/OutsideTest.h"

#include "platform/foundation/loop/RunLoop.h"

namespace {

using foundation::Json;
using outside::ChannelBinding;
using outside::ChannelRegistration;
using outside::CrashReporter;
using outside::DeviceTokenRegistration;
using outside::NotificationHandOver;
using outside::PushClient;
using outside::PushMode;

using PushClientTest = outsidetest::OutsideTest;
using CrashReporterTest = outsidetest::OutsideTest;

TEST_F(PushClientTest, RegistrationKeepsEveryArgumentInItsPlace)
{
    const Json launchOptions = {{"remoteNotification", {{"aps", {{"alert", "新课程"}}}}}};
    // The second row gives the three optional texts different values, so a mix-up among them would
    // show. The first row leaves them out, and they must come back absent rather than empty.
    const ChannelRegistration cases[] = {
        {launchOptions, "push-key", PushMode::Production, std::nullopt, std::nullopt, std::nullopt, false, false},
        {Json::object(), "dev-key", PushMode::Development, "reply", "ignore", "message", true, true},
    };
    auto& push = PushClient::shared();
    for (const auto& c : cases)
        push.registerChannel(c.launchOptions, c.apiKey, c.pushMode, c.firstAction, c.secondAction, c.category,
            c.useBehaviorTextInput, c.isDebug);

    // Picks the records of one type out of the log in the order of the calls, so record i belongs
    // to case i.
    const auto recorded = push.callsOf<ChannelRegistration>();
    ASSERT_EQ(recorded.size(), 2u);
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        // Adds the row number to the failure messages of this pass.
        SCOPED_TRACE(i);
        EXPECT_EQ(recorded[i].launchOptions, cases[i].launchOptions);
        EXPECT_EQ(recorded[i].apiKey, cases[i].apiKey);
        // Pins down the numbers behind the modes: Production is 1 and Development is 0.
        EXPECT_EQ(static_cast<int>(recorded[i].pushMode), i == 0 ? 1 : 0);
        EXPECT_EQ(recorded[i].firstAction, cases[i].firstAction);
        EXPECT_EQ(recorded[i].secondAction, cases[i].secondAction);
        EXPECT_EQ(recorded[i].category, cases[i].category);
        EXPECT_EQ(recorded[i].useBehaviorTextInput, cases[i].useBehaviorTextInput);
        EXPECT_EQ(recorded[i].isDebug, cases[i].isDebug);
    }
}

TEST_F(PushClientTest, TokenHandedOverThenBoundAnswersOnTheMainLoop)
{
    auto& push = PushClient::shared();
    // The completion gets both parts, so a result and an error can arrive together.
    push.setBindResult({{"channel_id", "c-1"}}, {30607, "channel expired"});
    const foundation::Bytes token = {0xde, 0xad, 0xbe, 0xef};

    push.registerDeviceToken(token);
    std::vector<std::pair<Json, outside::ServiceError>> answers;
    push.bindChannel([&](const Json& result, const outside::ServiceError& error) { answers.emplace_back(result, error); });
    push.bindChannel(nullptr); // the result may be ignored
    push.handleNotification({{"type", "course"}});

    EXPECT_TRUE(answers.empty()) << "the completion runs later, on the main loop";
    // Two bindings are waiting here, one of them without a completion. The pump has to get past
    // that one, and a single answer is recorded.
    foundation::RunLoop::main().pump();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, (Json{{"channel_id", "c-1"}}));
    EXPECT_EQ(answers[0].second.code, 30607);

    const auto& calls = push.calls();
    // The log keeps the order across the different kinds of call: the token, two bindings, the
    // notification. The size is asserted before the elements are read, and the type before
    // std::get, which throws if the record is of another kind.
    ASSERT_EQ(calls.size(), 4u);
    ASSERT_TRUE(std::holds_alternative<DeviceTokenRegistration>(calls[0]));
    EXPECT_EQ(std::get<DeviceTokenRegistration>(calls[0]).deviceToken, token);
    EXPECT_TRUE(std::holds_alternative<ChannelBinding>(calls[1]));
    EXPECT_TRUE(std::holds_alternative<ChannelBinding>(calls[2]));
    ASSERT_TRUE(std::holds_alternative<NotificationHandOver>(calls[3]));
    EXPECT_EQ(std::get<NotificationHandOver>(calls[3]).userInfo, (Json{{"type", "course"}}));
}

TEST_F(PushClientTest, IdsAreAbsentUntilSetAndAfterReset)
{
    auto& push = PushClient::shared();
    EXPECT_FALSE(push.userId());
    EXPECT_FALSE(push.channelId());
    EXPECT_FALSE(push.appId());

    push.setUserId("u-7");
    push.setChannelId("");
    EXPECT_EQ(push.userId(), "u-7");
    EXPECT_EQ(push.channelId(), ""); // set but empty is not absent
    EXPECT_FALSE(push.appId());

    bool answered = false;
    push.bindChannel([&](const Json&, const outside::ServiceError&) { answered = true; });
    // The reset comes between the binding and the pump, while the answer is still waiting for the
    // loop. Besides dropping it, the reset clears the ids and the log.
    push.reset();
    foundation::RunLoop::main().pump();
    EXPECT_FALSE(answered) << "a reset drops a pending binding answer";
    EXPECT_FALSE(push.userId());
    EXPECT_FALSE(push.channelId());
    EXPECT_TRUE(push.calls().empty());
}

TEST_F(CrashReporterTest, OnlyTheFirstStartTakesEffect)
{
    auto& reporter = CrashReporter::shared();
    EXPECT_FALSE(reporter.isStarted());

    reporter.start("crash-id", {"2.3.1", "acme"});
    // The second start differs in every value, so anything of it leaking into started() would
    // show. It is still logged with its own values, marked as without effect.
    reporter.start("other-id", {"9.9", std::nullopt});

    ASSERT_TRUE(reporter.started());
    EXPECT_EQ(reporter.started()->appId, "crash-id");
    EXPECT_EQ(reporter.started()->config.version, "2.3.1");
    EXPECT_EQ(reporter.started()->config.channel, "acme");
    ASSERT_EQ(reporter.starts().size(), 2u);
    EXPECT_TRUE(reporter.starts()[0].tookEffect);
    EXPECT_FALSE(reporter.starts()[1].tookEffect);
    EXPECT_EQ(reporter.starts()[1].appId, "other-id");
    EXPECT_FALSE(reporter.starts()[1].config.channel);
}

TEST_F(CrashReporterTest, StartWithoutIdIsRecordedAndChangesNothing)
{
    auto& reporter = CrashReporter::shared();
    // A start with an empty id does not use up the one start that counts: the next one, with an
    // id, still takes effect. Both are logged, hence the two entries at the end.
    reporter.start("", {"2.3.1", std::nullopt});
    EXPECT_FALSE(reporter.isStarted());
    reporter.start("crash-id", {"2.3.1", std::nullopt});
    EXPECT_TRUE(reporter.isStarted());
    EXPECT_EQ(reporter.starts().size(), 2u);
}

} // namespace
