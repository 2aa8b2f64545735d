/*
 * Checks when a share message goes out, what is recorded about it, and how an address handed back
 * to the app becomes a response code. The registered app id doubles as the scheme of the hand-back
 * address, so most tests register one first. handleOpenURL answers at once whether it takes an
 * address, but the receiver gets the code only when the main run loop is pumped, so checks stand
 * on both sides of the pump.
 */
#include "platform/outside/ShareClient.h"
#include "tests/platform/outside/OutsideTest.h"

#include "platform/foundation/loop/RunLoop.h"

#include <optional>

namespace {

using outside::ShareClient;
using outside::ShareResponse;
using outside::ShareScene;

// Keeps the codes in order of arrival; a list, unlike a single number, tells a delivered 0 from no
// delivery.
class Receiver : public outside::ShareResponseReceiver {
public:
    void onResponse(const ShareResponse& response) override { codes.push_back(response.errCode); }
    std::vector<int> codes;
};

class ShareClientTest : public outsidetest::OutsideTest {
protected:
    // Everything but the title is fixed. The thumbnail is drawn anew on each call, which is why a
    // test compares its pixels with those of a second page.
    outside::WebPageMessage page(std::string title)
    {
        return {std::move(title), "第一章", graphics::Image::filled(graphics::Color{1, 0, 0, 1}, {2, 2}),
            "https://learn.example/c/1"};
    }
    ShareClient& client = ShareClient::shared();
};

TEST_F(ShareClientTest, SendsOnlyWhenRegisteredInstalledAndSupported)
{
    struct Case {
        bool registered, installed, supported, sent;
    };
    // The first row meets all three conditions and each later row takes away one, which shows that
    // each is needed on its own.
    const Case cases[] = {
        {true, true, true, true},
        {true, false, true, false},
        {true, true, false, false},
        {false, true, true, false},
    };
    for (const auto& c : cases) {
        // Without the reset the record of sends would grow from row to row, and the last row would
        // still be registered from the rows before it.
        client.reset();
        if (c.registered) {
            EXPECT_TRUE(client.registerApp("wx5f3a"));
        }
        client.setInstalled(c.installed);
        client.setApiSupported(c.supported);
        EXPECT_EQ(client.isInstalled(), c.installed);
        EXPECT_EQ(client.isApiSupported(), c.supported);
        EXPECT_EQ(client.sendWebPage(page("t"), ShareScene::Chat), c.sent);
        ASSERT_EQ(client.sends().size(), 1u) << "every send is recorded";
        EXPECT_EQ(client.sends()[0].sent, c.sent);
    }
}

TEST_F(ShareClientTest, RecordsMessagesWithTheirScene)
{
    client.registerApp("wx5f3a");
    client.sendWebPage(page("一"), ShareScene::Chat);
    client.sendWebPage(page("二"), ShareScene::Timeline);

    ASSERT_EQ(client.registrations(), std::vector<std::string>{"wx5f3a"});
    const auto& sends = client.sends();
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_EQ(sends[0].message.title, "一");
    // The numbers behind the scenes are pinned as well as their names: Chat is 0 and Timeline is
    // 1.
    EXPECT_EQ(static_cast<int>(sends[0].scene), 0);
    EXPECT_EQ(sends[1].message.title, "二");
    EXPECT_EQ(static_cast<int>(sends[1].scene), 1);
    EXPECT_EQ(sends[1].message.description, "第一章");
    EXPECT_EQ(sends[1].message.webpageUrl, "https://learn.example/c/1");
    EXPECT_TRUE(sends[1].message.thumbnail.samePixels(page("").thumbnail));
}

TEST_F(ShareClientTest, HandBackTakesOnlyItsOwnSchemeWithACode)
{
    struct Case {
        std::string url;
        std::optional<int> delivered; // nothing: answers NO
    };
    // Registered in mixed case and handed back in upper and lower case below, so the scheme must
    // be compared without regard to case.
    ASSERT_TRUE(client.registerApp("Wx5F3a"));
    // An address is taken when it has the whole scheme, "://" and a complete integer in errCode.
    // The code may follow other values and ends before the fragment: "?lang=zh&errCode=-3#top"
    // gives -3. Schemes one letter longer or shorter are refused, and so is the id used as a host.
    // "-2x" is refused outright and not read as -2.
    const Case cases[] = {
        {client.handBackUrl(-2), -2},
        {"WX5F3A://sendresult?errCode=0", 0},
        {"wx5f3a://sendresult?lang=zh&errCode=-3#top", -3},
        {"otherapp://sendresult?errCode=0", std::nullopt},
        {"wx5f3ab://sendresult?errCode=0", std::nullopt},
        {"wx5f3://sendresult?errCode=0", std::nullopt},
        {"https://wx5f3a/sendresult?errCode=0", std::nullopt},
        {"wx5f3a:sendresult?errCode=0", std::nullopt},
        {"wx5f3a://sendresult", std::nullopt},
        {"wx5f3a://sendresult?errCode=", std::nullopt},
        {"wx5f3a://sendresult?errCode=-2x", std::nullopt},
        {"wx5f3a://sendresult?code=-2", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto receiver = std::make_shared<Receiver>();
        EXPECT_EQ(client.handleOpenURL(c.url, receiver), c.delivered.has_value());
        EXPECT_TRUE(receiver->codes.empty()) << "delivery waits for the main loop";
        foundation::RunLoop::main().pump();
        const auto expected = c.delivered ? std::vector<int>{*c.delivered} : std::vector<int>{};
        EXPECT_EQ(receiver->codes, expected);
    }
}

TEST_F(ShareClientTest, NothingIsHandedBackWithoutAUsableRegistration)
{
    auto receiver = std::make_shared<Receiver>();
    EXPECT_EQ(client.handBackUrl(0), "");
    // With nothing registered, an address with an empty scheme must not count as a match for the
    // missing id.
    EXPECT_FALSE(client.handleOpenURL("://sendresult?errCode=0", receiver));

    // None of these can be a URL scheme, which begins with a letter and has no space or slash.
    // Each refused key is then tried as a scheme, to show that it was not kept.
    for (const char* key : {"", "5wx", "wx 5f", "wx/5f"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(client.registerApp(key));
        EXPECT_FALSE(client.handleOpenURL(std::string(key) + "://sendresult?errCode=0", receiver));
        EXPECT_FALSE(client.sendWebPage(page("t"), ShareScene::Chat));
    }
    foundation::RunLoop::main().pump();
    EXPECT_TRUE(receiver->codes.empty());
}

TEST_F(ShareClientTest, AReceiverGoneBeforeDeliveryGetsNothing)
{
    client.registerApp("wx5f3a");
    auto receiver = std::make_shared<Receiver>();
    // Watches without owning, so the last check can show that no owner is left after the pump.
    std::weak_ptr<Receiver> watch = receiver;
    EXPECT_TRUE(client.handleOpenURL(client.handBackUrl(0), receiver));
    receiver.reset();
    foundation::RunLoop::main().pump(); // must not touch the gone receiver
    EXPECT_TRUE(watch.expired());

    auto kept = std::make_shared<Receiver>();
    EXPECT_TRUE(client.handleOpenURL(client.handBackUrl(-5), kept));
    // This receiver is still alive, so the missing -5 can only come from the reset.
    client.reset();
    foundation::RunLoop::main().pump();
    EXPECT_TRUE(kept->codes.empty()) << "a reset drops pending deliveries";
}

} // namespace
