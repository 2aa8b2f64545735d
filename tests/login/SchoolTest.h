#pragma once

// The fixture of the school screens' tests: a clean kit, the fake learning service as the
// configured server, the school edition switched on, and helpers that show a school screen on a
// navigation stack, answer the organisation search and read the rows of a table.
#include "login/LumoChooseSchoolViewController.h"

#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "api/LumoNetworkRequest.h"

#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/testing/KitTest.h"
#include "tests/support/fakeservice/FakeService.h"

#include <algorithm>
#include <string>
#include <vector>

namespace schooltest {

inline const char* const kSearchPath = "register/queryAvailableOrgs";
inline const char* const kFirstPagePath = "newSvcconf/firstPage";

// A reply of the organisation search with schools "<prefix> 1" .. "<prefix> n" (codes c1 .. cn).
inline foundation::Json schoolsReply(const std::string& prefix, int count)
{
    foundation::Json list = foundation::Json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back({{"orgId", std::to_string(i)}, {"orgCode", "c" + std::to_string(i)},
            {"orgName", prefix + " " + std::to_string(i)}});
    return {{"flag", true}, {"list", list}};
}

inline const foundation::Json kFirstPageReply = {{"flag", true},
    {"result", {{"svcCode", "S1"}, {"newOrgInfoVo", {{"orgId", 9}, {"name", "Acme"}}}}}};

// A delegate of the school screens that records what it hears.
class Chooser : public LumoChooseSchoolViewControllerDelegate {
public:
    explicit Chooser(std::vector<Operation> answered = {}) : answered_(std::move(answered)) {}
    bool answers(Operation operation) const override
    {
        return std::find(answered_.begin(), answered_.end(), operation) != answered_.end();
    }
    void chooseSchoolViewController(LumoChooseSchoolViewController&, const foundation::Text& name,
        const foundation::Text& code) override
    {
        byName.push_back(name.str() + "/" + code.str());
    }
    void didSelectRowPassOrgInfo(const std::shared_ptr<SchoolInfo>& info) override { records.push_back(info); }
    void didSelectSendSignal() override { ++signals; }

    std::vector<std::string> byName;
    std::vector<std::shared_ptr<SchoolInfo>> records;
    int signals = 0;

private:
    std::vector<Operation> answered_;
};

class SchoolTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        auto local = std::make_shared<LumoLocalConfig>(std::filesystem::path());
        auto server = std::make_shared<LumoLocalServerConfig>();
        server->serverAddressHTTP = service.baseUrl();
        server->serverAddress = service.baseUrl();
        local->localServerConfig = std::move(server);
        local->localSettingConfig = std::make_shared<LumoLocalSettingConfig>();
        local->localSettingConfig->isKestrum = true;
        local->localApiKeyConfig = std::make_shared<LumoLocalApiKeyConfig>();
        LumoConfig::sharedConfig().setLocalConfig(std::move(local));
        LumoNetworkRequest::networkManager().setTimeoutInterval(LumoNetworkRequest::kTimeoutInterval);
        service.on("GET", kSearchPath, testsupport::Reply::json(schoolsReply("学校", 0)));
    }

    // Shows a first screen with the school screen pushed over it.
    template <class Screen>
    std::shared_ptr<Screen> push(const std::shared_ptr<Chooser>& chooser, kit::Size size = {320, 568})
    {
        auto screen = std::make_shared<Screen>();
        screen->setDelegate(chooser);
        navigation = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        show(navigation, size);
        navigation->pushViewController(screen, false);
        kit::testing::settle();
        return screen;
    }

    // Waits until the service has been asked `count` times on the path and the answers are in.
    void waitFor(const std::string& path, std::size_t count)
    {
        ASSERT_TRUE(runUntil([&] { return service.count(path) >= count; })) << path;
        kit::testing::settle();
    }

    bool onTop(const kit::ViewController& screen) const { return navigation->topViewController().get() == &screen; }

    // The texts of the rows of a section, as the table shows them (labels joined by "|").
    static std::vector<std::string> rowTexts(kit::TableView& table, long section)
    {
        std::vector<std::string> texts;
        for (long row = 0; row < table.numberOfRows(section); ++row) {
            table.scrollToRow({section, row}, kit::TableViewScrollPosition::None, false);
            auto cell = table.cellForRow({section, row});
            auto labels = kit::testing::findAllOf<kit::Label>(cell.get(), false);
            std::sort(labels.begin(), labels.end(), [&](const kit::Label* a, const kit::Label* b) {
                return a->convertRectTo(a->bounds(), cell.get()).minX() < b->convertRectTo(b->bounds(), cell.get()).minX();
            });
            std::string text;
            for (auto* label : labels)
                text += (text.empty() ? "" : "|") + label->displayedText();
            texts.push_back(text);
        }
        return texts;
    }

    testsupport::FakeService service;
    std::shared_ptr<kit::NavigationController> navigation;
};

} // namespace schooltest
