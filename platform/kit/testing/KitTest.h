#pragma once

// The base fixture of screen tests: the app fixture (fresh home, virtual clock) with a clean kit,
// and a way to show a controller in a key window of a chosen screen size.
#include "platform/kit/Geometry.h"
#include "platform/kit/testing/Driver.h"
#include "tests/support/AppTest.h"

#include <memory>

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

    std::shared_ptr<Window> window_;
};

} // namespace kit::testing
