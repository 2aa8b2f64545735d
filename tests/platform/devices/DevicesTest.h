#pragma once

// The fixture of the device stand-ins' tests: a kit test with every device fresh, and pictures of
// one colour each written into the test's home, so a picture read back can be told by its colour.
#include "platform/devices/reset/Devices.h"
#include "platform/graphics/Image.h"
#include "platform/kit/testing/KitTest.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace devicestest {

inline const graphics::Color kRed = graphics::Color::rgb(255, 0, 0);
inline const graphics::Color kGreen = graphics::Color::rgb(0, 255, 0);
inline const graphics::Color kBlue = graphics::Color::rgb(0, 0, 255);
inline const graphics::Color kYellow = graphics::Color::rgb(255, 255, 0);

class DevicesTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        devices::resetAll();
    }
    void TearDown() override
    {
        devices::resetAll();
        KitTest::TearDown();
    }
    // Runs what the stand-ins posted.
    void settle() { advance(0); }

    // Writes one PNG per colour into the folder, named 0.png, 1.png, ...
    static void writePictures(const std::filesystem::path& folder, const std::vector<graphics::Color>& colors,
        graphics::Size size = {40, 30})
    {
        std::filesystem::create_directories(folder);
        for (std::size_t i = 0; i < colors.size(); ++i)
            ASSERT_TRUE(graphics::Image::filled(colors[i], size).writePng(folder / (std::to_string(i) + ".png")));
    }
    static void writeText(const std::filesystem::path& path, const std::string& text)
    {
        std::ofstream(path, std::ios::binary) << text;
    }
    // The colour in the middle of a picture.
    static graphics::Color colorOf(const graphics::Image& image)
    {
        return image.pixelAt(image.pixelWidth() / 2, image.pixelHeight() / 2);
    }
};

} // namespace devicestest
