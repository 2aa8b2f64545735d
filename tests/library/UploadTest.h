#pragma once

// The fixture of the material upload: a signed-in user, the learning service answering the tags,
// the signing and the creation, and an object storage on an HTTPS origin of its own whose
// certificate is pinned for "localhost". The upload screen is pushed above a stand-in of the
// materials tab, found by its class name. Every request to either service is kept in order.
#include "tests/ui/ScreenTest.h"

#include "library/LumoMySpaceUploadDataViewController.h"
#include "library/LumoMySpaceUploadStartup.h"
#include "library/LumoMySpaceUplodaDataCell.h"

#include "app/common/LumoScreenMakers.h"
#include "app/session/LoginResultInfo.h"

#include "platform/devices/capture/Camera.h"
#include "platform/devices/media/AudioRecorder.h"
#include "platform/devices/media/AudioSession.h"
#include "platform/devices/media/Sound.h"
#include "platform/devices/photos/DeviceImageSource.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/net/Client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace uploadtest {

using foundation::Json;
using testsupport::FakeService;
using testsupport::RecordedRequest;
using testsupport::Reply;
namespace driver = kit::testing;

// The materials tab as the upload screen finds it: by class name.
struct ModuleStandIn : kit::ViewController, foundation::Object {
    LUMO_OBJECT_NAMED(ModuleStandIn, "LumoGrassRootsModuleViewController")
};

// The material detail as "前往查看" makes it by name.
class DetailStandIn : public kit::ViewController {
public:
    Json arguments;
};

class UploadTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        auto session = LoginResultInfo::sharedLoginResult();
        session->userId = 42;
        chooseOrganisation(9);
        LumoMySpaceUploadStartup::registerScreens();
        devices::DeviceImageSource::install();
        devices::Camera::shared().setAvailable(true);
        devices::Camera::shared().setAuthorizationStatus(devices::AuthorizationStatus::Authorized);
        replaceScreenMaker("LumoGrassRootsInformationDetailsViewController", [this](const Json& arguments) {
            auto detail = std::make_shared<DetailStandIn>();
            detail->arguments = arguments;
            detailsMade.push_back(detail);
            return detail;
        });

        const auto certificate = home() / "storage.cer";
        storage.certificate().writeDer(certificate);
        ASSERT_TRUE(net::Client::shared().pin("localhost", certificate));
        installRoutes();
        service.setLogObserver([this](const RecordedRequest& request) { log("service " + request.path); });
        storage.setLogObserver([this](const RecordedRequest& request) {
            const auto* key = request.part("key");
            log("storage " + (key ? key->data : std::string("?")));
        });
    }

    // The answers of a publish that goes through.
    void installRoutes()
    {
        service.on("GET", "celebrity/getClassify", Reply::json(tagsAnswer()));
        service.on("GET", "ossAuth/signForUploadMaterial", [this](const RecordedRequest& request) {
            return Reply::json(signingAnswer(request.param("fileName")));
        });
        service.on("POST", "celebrity/createLibrary", Reply::json({{"flag", true}, {"result", 77}}));
        storage.on("POST", "/", Reply::json({{"sever", "AliyunOSS"}, {"stateCode", 200}}).header("Server", "AliyunOSS"));
    }

    void TearDown() override
    {
        // The services' handlers and log observers write to this fixture's log and ask the storage
        // for its port: both services stop before anything of the fixture goes, the learning
        // service first.
        service.stop();
        storage.stop();
        devices::AudioRecorder::setScriptedInput(std::nullopt);
        ScreenTest::TearDown();
    }

    static Json tagsAnswer()
    {
        Json tags = Json::array();
        const char* names[] = {"门店陈列", "产品知识", "销售技巧", "服务礼仪", "安全生产"};
        for (int i = 0; i < 5; ++i)
            tags.push_back({{"id", 11 + i}, {"name", names[i]}});
        return {{"flag", true}, {"result", tags}};
    }

    // An authorisation for the file, stored under "material/<n>/<file name>".
    Json signingAnswer(const std::string& fileName)
    {
        const int n = ++signings;
        return {{"flag", true},
            {"result",
                {{"accessId", "AK-1"}, {"policy", "cG9saWN5"}, {"signature", "c2ln"}, {"host", storageHost() + "/"},
                    {"dir", "material/" + std::to_string(n) + "/" + fileName}}}};
    }

    std::string storageHost() const { return "https://localhost:" + std::to_string(storage.port()); }

    void log(std::string line)
    {
        std::lock_guard lock(mutex);
        order.push_back(std::move(line));
    }
    std::vector<std::string> steps()
    {
        std::lock_guard lock(mutex);
        std::vector<std::string> kept;
        for (const auto& line : order)
            if (line.find("getClassify") == std::string::npos)
                kept.push_back(line);
        return kept;
    }

    // The upload screen of the type, pushed above the materials tab, its form shown.
    std::shared_ptr<LumoMySpaceUploadDataViewController> open(int type, kit::Size size = {375, 667})
    {
        module = std::make_shared<ModuleStandIn>();
        navigation = present(module, size);
        auto made = LumoScreenMakers::makeScreen("LumoMySpaceUploadDataViewController", {{"uploadDataType", type}});
        auto screen = std::dynamic_pointer_cast<LumoMySpaceUploadDataViewController>(made);
        EXPECT_TRUE(screen);
        if (!screen)
            return nullptr;
        navigation->pushViewController(screen, false);
        driver::settle();
        EXPECT_TRUE(runUntil([&] { return screen->dataCell() != nullptr; }, 10)) << "the form shows";
        driver::settle();
        return screen;
    }

    static void fill(LumoMySpaceUploadDataViewController& screen, const std::string& title, const std::string& summary)
    {
        screen.dataCell()->titleTextField()->setText(title);
        screen.dataCell()->introductionTextField()->setText(summary);
    }

    // A picture through the slot's sheet and the camera.
    bool pickPicture(LumoMySpaceUploadDataViewController& screen, bool fileSlot, graphics::Color color)
    {
        const auto& slot = fileSlot ? screen.dataCell()->addFileImageViewButton() : screen.dataCell()->addCoverImageViewButton();
        if (!slot || !driver::tap(*slot))
            return false;
        advance(1);
        if (!driver::alert() || !driver::pressAlertButton("拍照"))
            return false;
        advance(1);
        if (!driver::imagePicker())
            return false;
        devices::Camera::shared().handIn(graphics::Image::filled(color, {320, 240}));
        const bool picked = driver::pickImage();
        advance(1);
        return picked;
    }

    // Publishes and runs the steps to their end, the create's delay included.
    void publish(LumoMySpaceUploadDataViewController& screen)
    {
        screen.issueData();
        runUntil([&] { return screen.isCreateWaiting() || !screen.isPublishing(); }, 15);
        if (screen.isCreateWaiting())
            advance(LumoMySpaceUploadDataViewController::kCreateDelay);
        runUntil([&] { return !screen.isPublishing(); }, 15);
        driver::settle();
    }

    bool showsMessage(const std::string& text) const
    {
        for (const auto& shown : messages())
            if (shown == text)
                return true;
        return false;
    }

    // Lets the toasts of an earlier step go.
    void clearToasts() { advance(3); driver::settle(); }

    FakeService storage{FakeService::Options{.https = true}};
    std::shared_ptr<ModuleStandIn> module;
    std::shared_ptr<LumoBaseNavigationController> navigation;
    std::vector<std::shared_ptr<DetailStandIn>> detailsMade;
    std::atomic<int> signings = 0;
    std::mutex mutex;
    std::vector<std::string> order;
};

} // namespace uploadtest
