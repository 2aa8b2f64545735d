// The about pages: the web page's address, the hidden protocol switch on the navigation bar
// (only where the build allows plain HTTP, never to an empty address) and the native page.
#include "tests/personal/SettingsTest.h"

#include "personal/settings/AboutUsViewController.h"
#include "personal/settings/LumoAboutUsViewController.h"

#include "api/LumoSharedRequestForPersonal.h"

#include "platform/kit/NavigationBar.h"
#include "platform/kit/overlays/AlertController.h"

#include <cmath>

namespace settingstest {
namespace {

constexpr const char* kHttps = "https://secure.example.com/";

// The fixture adds to SettingsTest a canned answer for the web page, plus helpers that reach the
// page through its settings row and read what a double tap on the bar did.
class AboutPageTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        // The route is registered by path alone, while the address the page loads also carries a
        // query string.
        service.on("GET", "personalCenter/aboutUsV2",
            Reply::text("<html><head><title>关于</title></head><body>about</body></html>", "text/html; charset=utf-8"));
    }

    void TearDown() override
    {
        // The switch is a static setting that outlives any page, so it is put back to off here or
        // a test that allowed it would change the ones after it.
        LumoAboutUsViewController::setAllowsPlainHttpSwitch(false);
        SettingsTest::TearDown();
    }

    using Reply = testsupport::Reply;

    static LumoLocalServerConfig& server() { return *LumoConfig::sharedConfig().localConfig()->localServerConfig; }

    // The about page opened from the settings row.
    LumoAboutUsViewController& openAbout()
    {
        showSettings();
        EXPECT_TRUE(tapRow("关于我们"));
        auto* page = dynamic_cast<LumoAboutUsViewController*>(top());
        EXPECT_TRUE(page);
        return *page;
    }

    kit::NavigationBar& bar() { return navigation_->navigationBar(); }

    // Double taps the bar; the alert's message, or "" when none shows.
    std::string doubleTapBar()
    {
        // The message is read while the alert is still up, then the alert is dismissed and settled
        // so that a second call cannot pick up the first call's alert. The title is checked only
        // when an alert appears.
        kit::testing::doubleTap(bar());
        kit::testing::settle();
        auto alert = kit::testing::alert();
        if (!alert)
            return "";
        const std::string message = alert->message();
        EXPECT_EQ(alert->title(), "提示");
        kit::testing::pressAlertButton("知道了");
        kit::testing::settle();
        return message;
    }
};

TEST_F(AboutPageTest, TheAddressCarriesTheApplicationCodeAndDeviceType)
{
    LumoConfig::sharedConfig().setAppCode("ORG-7");
    auto& page = openAbout();
    // The path is appended without a separator, so baseUrl() has to end in a slash. The code is
    // set before the page opens and shows up as discriminationStr=ORG-7.
    EXPECT_EQ(page.urlString(), service.baseUrl() + "personalCenter/aboutUsV2?discriminationStr=ORG-7&deviceType=2");
    EXPECT_EQ(page.title(), "关于我们");
    EXPECT_EQ(page.titleText(), "关于我们");
}

TEST_F(AboutPageTest, TheDoubleTapSwapsProtocolsOnlyWhereAllowedAndNeverToNothing)
{
    struct Case {
        const char* name;
        bool allowed;
        bool httpsConfigured;
        // Both lists are indexed by tap number, so each row needs exactly two entries in each.
        std::vector<std::string> alerts; // of two double taps, "" for none
        std::vector<std::string> addresses; // in use after each
    };
    const std::string http = service.baseUrl();
    // In the second row the page starts on kHttps, the first double tap moves it to http, and the
    // second brings it back. Without an HTTPS address http is already in use, and a swap would
    // leave the address empty, so nothing changes even when allowed.
    const Case cases[] = {
        {"shipped setting, HTTPS in use", false, true, {"", ""}, {kHttps, kHttps}},
        {"allowed, HTTPS in use", true, true, {"成功切换到http网络协议", "成功切换到https网络协议"}, {http, kHttps}},
        {"allowed, no HTTPS address", true, false, {"", ""}, {http, http}},
        {"shipped setting, no HTTPS address", false, false, {"", ""}, {http, http}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one fixture, so the addresses and the switch are set anew before each
        // page opens; otherwise a row would inherit the previous one's state.
        useServer(http, c.httpsConfigured ? kHttps : "");
        LumoAboutUsViewController::setAllowsPlainHttpSwitch(c.allowed);
        openAbout();
        for (std::size_t tap = 0; tap < 2; ++tap) {
            EXPECT_EQ(doubleTapBar(), c.alerts[tap]);
            EXPECT_EQ(server().serverAddress.str(), c.addresses[tap]);
        }
    }
}

TEST_F(AboutPageTest, SingleTapsDoNothingAndTheRecognizerLeavesWithThePage)
{
    useServer(service.baseUrl(), kHttps);
    LumoAboutUsViewController::setAllowsPlainHttpSwitch(true);
    // The baseline is counted with the settings page showing. The row is then tapped directly,
    // because openAbout() would show the settings again after the count.
    const std::size_t before = [&] {
        showSettings();
        return bar().gestureRecognizers().size();
    }();
    ASSERT_TRUE(tapRow("关于我们"));
    ASSERT_TRUE(dynamic_cast<LumoAboutUsViewController*>(top()));
    EXPECT_EQ(bar().gestureRecognizers().size(), before + 1);

    // The switch is allowed and both addresses are set, so a double tap here would swap. Only the
    // number of taps keeps the address unchanged.
    kit::testing::tap(bar(), {200, 20});
    advance(1);
    kit::testing::settle();
    EXPECT_FALSE(kit::testing::alert());
    EXPECT_EQ(server().serverAddress.str(), kHttps);

    navigation_->popViewController(false);
    kit::testing::settle();
    EXPECT_EQ(top(), settings_.get());
    EXPECT_EQ(bar().gestureRecognizers().size(), before);
    // The bar belongs to the navigation controller and outlives the page. The switch is still
    // allowed, so a recognizer left behind would show an alert and change the address.
    EXPECT_EQ(doubleTapBar(), "");
    EXPECT_EQ(server().serverAddress.str(), kHttps);
}

TEST_F(AboutPageTest, TheNativePageSizesItsHeaderByItsParagraph)
{
    setClientFacts([](LumoClientInfo& facts) { facts.displayName = "Lumo学习"; });
    for (const double width : {320.0, 414.0}) {
        SCOPED_TRACE(width);
        auto page = std::make_shared<AboutUsViewController>();
        present(page, {width, 736});
        EXPECT_EQ(page->title(), "关于我们");
        auto header = page->tableView()->tableHeaderView();
        ASSERT_TRUE(header);
        kit::Label* paragraph = nullptr;
        // The paragraph is recognised by its unlimited line count (0); if several labels match,
        // the last one wins.
        for (auto* label : kit::testing::findAllOf<kit::Label>(header.get(), false))
            if (label->numberOfLines() == 0)
                paragraph = label;
        ASSERT_TRUE(paragraph);
        EXPECT_NE(paragraph->text().find("Lumo学习"), std::string::npos);
        EXPECT_DOUBLE_EQ(paragraph->frame().width(), width - 30);
        EXPECT_GT(paragraph->frame().height(), 20);
        // The header height drops any fraction: a paragraph 80.5 high gives 142 + 80.5 + 30 =
        // 252.5, so 252. Two page widths are tried because the text wraps at 290 or 384.
        EXPECT_DOUBLE_EQ(header->frame().height(), std::trunc(142 + paragraph->frame().height() + 30));
        EXPECT_TRUE(kit::testing::findText("Lumo学习", header.get()));
        auto cell = page->tableView()->cellForRow({0, 0});
        ASSERT_TRUE(cell);
        EXPECT_TRUE(kit::testing::findText("版本", cell.get()));
        EXPECT_TRUE(kit::testing::findText("2.3.1", cell.get()));
    }
}

} // namespace
} // namespace settingstest
