#pragma once

// The fixture of the personal centre tab's tests: the personal fixture (a signed-in user, the
// fake service, screens in a navigation stack, failures made to order) plus the tab's screens
// registered, a module configuration made of personal-page functions, the device stand-ins
// (camera and photo library) and pictures to pick.
#include "personal/centre/LumoPersonalCentreStartup.h"
#include "tests/foundations/personal/PersonalTest.h"

#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalSettingConfig.h"

#include "platform/devices/capture/Camera.h"
#include "platform/devices/photos/DeviceImageSource.h"
#include "platform/devices/reset/Devices.h"
#include "platform/graphics/Image.h"
#include "platform/kit/overlays/ImagePickerController.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace centretest {

// One function of the personal page: its code, its name and its attributes.
struct Function {
    std::string code;
    std::string name;
    foundation::Json attributes = foundation::Json::array();
    foundation::Json children = foundation::Json::array();
};

// A photo-like picture: smooth colour with noise of the given bits, which JPEG cannot shrink.
inline graphics::Image photo(int width, int height, std::uint32_t seed = 1, int noiseBits = 5)
{
    std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
    std::uint32_t state = seed;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            const int noise = int(state >> (32 - noiseBits)) - (1 << (noiseBits - 1));
            std::uint8_t* pixel = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
            pixel[0] = std::uint8_t(std::clamp(x * 255 / width + noise, 0, 255));
            pixel[1] = std::uint8_t(std::clamp(y * 255 / height + noise, 0, 255));
            pixel[2] = std::uint8_t(std::clamp(128 + noise * 3, 0, 255));
            pixel[3] = 255;
        }
    return graphics::Image::fromRgba(width, height, rgba);
}


class PersonalCentreTest : public personaltest::PersonalTest {
protected:
    void SetUp() override
    {
        PersonalTest::SetUp();
        ASSERT_TRUE(LumoPersonalCentreStartup::registered());
        LumoPersonalCentreStartup::registerScreenMakers();
        devices::resetAll();
        devices::DeviceImageSource::install();
        signIn(7);
        chooseOrganisation(3);
    }

    void TearDown() override
    {
        kit::ImagePickerController::setSource(nullptr);
        devices::resetAll();
        PersonalTest::TearDown();
    }

    // A module configuration with the personal module's functions, and a second module (the
    // study tab) before it when `withStudyTab`.
    static void useMineFunctions(const std::vector<Function>& functions, bool withStudyTab = false)
    {
        foundation::Json items = foundation::Json::array();
        for (const auto& function : functions)
            items.push_back({{"itemCode", function.code}, {"itemName", function.name}, {"attributes", function.attributes},
                {"subPageItemConfigs", function.children}});
        foundation::Json modules = foundation::Json::array();
        if (withStudyTab)
            modules.push_back({{"moduleCode", "MODEL_CONFIG_STUDY"}, {"moduleName", "学习"},
                {"modulePageConfgs", foundation::Json::array({{{"pageCode", "MODEL_CONFIG_STUDY_PAGE"},
                                         {"modulePageItemConfgs", foundation::Json::array()}}})}});
        modules.push_back({{"moduleCode", "MODEL_CONFIG_MINE"}, {"moduleName", "我的"},
            {"modulePageConfgs",
                foundation::Json::array({{{"pageCode", "MODEL_CONFIG_MINE_PAGE"}, {"modulePageItemConfgs", items}}})}});
        LumoConfig::sharedConfig().setAppConfig(LumoAppConfig::initWithArray(modules));
    }

    static void setKestrum(bool kestrum)
    {
        LumoConfig::sharedConfig().localConfig()->localSettingConfig->isKestrum = kestrum;
    }

    // Runs the loop until the service has seen `count` requests to the path, then lets what they
    // started settle (their answers are handled on the main loop meanwhile).
    bool served(const std::string& path, std::size_t count = 1, double timeout = 10)
    {
        const bool seen = runUntil([&] { return service.count(path) >= count; }, timeout);
        kit::testing::settle();
        return seen;
    }

    // Runs the loop until the condition holds; settles.
    bool eventually(const std::function<bool()>& condition, double timeout = 10)
    {
        const bool held = runUntil(condition, timeout);
        kit::testing::settle();
        return held;
    }

    // Lets every toast go (they swallow taps).
    void letToastsGo()
    {
        advance(4);
        runUntil([] { return kit::testing::overlays().empty(); }, 5);
        kit::testing::settle();
    }

    // The messages of a failed request are the network core's alone.
    static void expectOnlyCoreMessages(const personaltest::FailureCase& c, const std::vector<std::string>& shown)
    {
        EXPECT_LE(shown.size(), 1u);
        for (const auto& text : shown)
            EXPECT_TRUE(text == c.getMessage || text == c.postMessage) << text;
    }

    // Takes the picture with the camera stand-in in the picker that shows; true once it is gone.
    bool takeWithCamera(const graphics::Image& picture)
    {
        if (!runUntil([] { return kit::testing::imagePicker() != nullptr; }, 5))
            return false;
        devices::Camera::shared().handIn(picture);
        const bool picked = kit::testing::pickImage();
        advance(1);
        return picked;
    }
};

} // namespace centretest
