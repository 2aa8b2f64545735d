#pragma once

// What the screen shows, captured for people to read: a view tree as indented text (class,
// frame, the text shown, state, hidden / alpha / tag / id, one view a line) and the visible
// windows rendered into a PNG at the screen's scale, the status bar over them. Tests read them
// through the test driver; the demo writes them to files. Capturing changes nothing and runs no
// pending work: lay out first (layoutIfNeeded) to capture what a settled screen shows. Main
// thread only.
#include "platform/kit/View.h"

#include <filesystem>
#include <string>

namespace kit {

class Window;

// The view and its subtree, the view first, subviews in order, two spaces a level.
std::string dumpTree(const View& view);
// Every visible window, back to front.
std::string dumpScreen();
// Renders a window (every visible window, back to front, when null) over black at the
// screen's size and scale and writes it as a PNG; false when the file cannot be written. The
// whole screen shows the status bar over its windows (StatusBar); a window alone does not.
bool renderPng(const std::filesystem::path& path, Window* window = nullptr);

} // namespace kit
