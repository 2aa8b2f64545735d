#pragma once

// The base fixture of screen tests: the app fixture (fresh home, virtual clock) with a clean kit,
// and a way to show a controller in a key window of a chosen screen size.
#include "platform/kit/Geometry.h"
#include "platform/kit/testing/Driver.h"
#include "tests/support/AppTest.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace kit {
class ViewController;
class Window;
} // namespace kit

namespace kit::testing {

class KitTest : public testsupport::AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the screen size, makes a key window of it with the controller as root and settles.
    std::shared_ptr<Window> show(std::shared_ptr<ViewController> root, Size screen = {375, 667});
    // Resources of the test's own: each named picture a small square of its colour, so that a
    // test can tell which picture a view shows. The resource folder comes back at tear-down.
    void usePictures(const std::map<std::string, graphics::Color>& pictures);
    // The picture is one of usePictures' and is that one.
    bool showsPicture(const graphics::Image& image, const std::string& name) const;

    std::shared_ptr<Window> window_;

private:
    std::optional<std::filesystem::path> resources_;
    std::map<std::string, graphics::Color> pictures_;
};

} // namespace kit::testing
