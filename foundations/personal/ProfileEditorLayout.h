#pragma once

// The look the profile editors share: the grey page, the white panel 12 points below the bar
// and the dark text of their entries, and the step that pops an editor after a save.
#include "platform/graphics/Color.h"
#include "platform/kit/View.h"
#include "platform/kit/ViewController.h"

#include <memory>

class ProfileEditorLayout {
public:
    static constexpr graphics::Color kPageColor = graphics::Color::rgb(239, 239, 239);
    static constexpr graphics::Color kTextColor = graphics::Color::rgb(51, 51, 51);
    static constexpr double kPanelTop = 12;
    static constexpr double kRowHeight = 44;
    static constexpr double kMargin = 16;
    static constexpr double kBarsHeight = 64;

    // Gives the screen's view the page colour and the screen height - 64, and adds the white
    // panel, screen width x 44 at (0, 12).
    static std::shared_ptr<kit::View> preparePage(kit::ViewController& screen);
    // Pops the screen from its stack, animated; nothing when it is in none.
    static void pop(kit::ViewController& screen);
};
