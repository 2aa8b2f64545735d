#pragma once

// What a demanding user would see wrong on a screen, read from the visible windows' trees:
// - pictures: a picture an image view asked for that has not come, an image view that shows
//   the missing-picture glyph (the placeholder or a failure picture), a shipped picture asked
//   for by a name that resources/ does not hold;
// - text: a label (a button's title and a bar's title are labels too) whose text runs past its
//   bounds, or is cut without its line-break mode asking for truncation; a button title that
//   sits outside its button;
// - bars: a control, a row or a list's header or footer that lies under a tab bar or a
//   navigation bar in front of it and cannot be scrolled clear of it;
// - spinners: a loading indicator still turning on a screen at rest;
// - aspect: a picture stretched out of its own proportions by the view that draws it;
// - status bar: marks of a style that does not stand out on what lies under the bar (white on
//   a light bar, black on a dark one).
// Each finding names the view by its path in the window tree. The checks read; they change
// nothing. Main thread only.
#include <filesystem>
#include <string>
#include <vector>

namespace graphics {
class Image;
}
namespace kit {
class View;
}

class DemoChecks {
public:
    struct Finding {
        std::string check; // "picture", "text", "bars", "spinner", "aspect" or "status bar"
        std::string path;  // the view's path, e.g. "Window[1]/kit::View/kit::Button[2] \"登录\""
        std::string what;
    };

    // Runs the main loop until no picture is on its way and no animation of a set length runs,
    // or the seconds have passed; under the virtual clock it moves that clock through the
    // animations, a frame at a time.
    static void waitForRest(double seconds);
    // Every finding on the visible windows now.
    static std::vector<Finding> inspect();
    // The findings of one kind.
    static std::vector<Finding> pictures();
    static std::vector<Finding> texts();
    static std::vector<Finding> bars();
    static std::vector<Finding> spinners();
    static std::vector<Finding> aspects();
    static std::vector<Finding> statusBar();

    // True when the picture is the missing-picture glyph (the placeholder or a failure picture).
    static bool isMissingPictureGlyph(const graphics::Image& image);

    // True when the two PNG files hold the same picture below the top `ignoredPoints` (the
    // status bar, whose clock moves on); false when either cannot be read.
    static bool samePicture(const std::filesystem::path& a, const std::filesystem::path& b, double ignoredPoints);

    // The path of a view from its window: each step its class, with its place among the
    // siblings of that class when there are several, and the shown text of the view itself.
    static std::string pathOf(const kit::View& view);
    static std::string describe(const std::vector<Finding>& findings);
};
