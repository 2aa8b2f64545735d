/*
 * Captures views as indented text or as pixels. For text, dumpInto walks a tree parent first and
 * appends to one shared stream, and dumpScreen joins the trees of the application's windows. For
 * pixels, renderPng paints a black bitmap of the screen's size and lets the windows draw into it
 * in turn, so what is drawn later covers what came before.
 */
#include "platform/kit/ScreenCapture.h"

#include "platform/graphics/BitmapContext.h"
#include "platform/kit/Application.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/Screen.h"
#include "platform/kit/StatusBar.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace kit {
namespace {

// A coordinate to two decimals, without trailing zeros.
std::string number(double v)
{
    std::ostringstream out;
    // 33.3333 becomes 33.33, and 20 prints as 20.
    out << std::round(v * 100) / 100;
    return out.str();
}

void dumpInto(const View& view, int depth, std::ostringstream& out)
{
    const Rect f = view.frame();
    out << std::string(std::size_t(depth) * 2, ' ') << view.className() << " (" << number(f.x()) << "," << number(f.y())
        << "," << number(f.width()) << "," << number(f.height()) << ")";
    if (auto text = view.displayedText(); !text.empty()) {
        // Keeps a view on one line of the dump even when its text has line breaks.
        std::replace(text.begin(), text.end(), '\n', ' ');
        out << " \"" << text << "\"";
    }
    if (auto state = view.stateDescription(); !state.empty())
        out << " [" << state << "]";
    // From here on only departures from the defaults are printed, which keeps plain views short.
    if (view.isHidden())
        out << " hidden";
    if (view.alpha() < 1)
        out << " alpha=" << number(view.alpha());
    if (view.tag() != 0)
        out << " tag=" << view.tag();
    if (view.accessibilityIdentifier())
        out << " id=" << *view.accessibilityIdentifier();
    out << "\n";
    for (const auto& sub : view.subviews())
        dumpInto(*sub, depth + 1, out);
}

} // namespace

std::string dumpTree(const View& view)
{
    std::ostringstream out;
    dumpInto(view, 0, out);
    return out.str();
}

std::string dumpScreen()
{
    std::string text;
    for (const auto& window : Application::shared().windows())
        text += dumpTree(*window);
    return text;
}

bool renderPng(const std::filesystem::path& path, Window* window)
{
    const Screen& screen = Screen::main();
    graphics::BitmapContext context(screen.size(), screen.scale());
    context.setFillColor(Color::black());
    context.fillRect(screen.bounds());
    if (window) {
        window->render(context);
    } else {
        for (const auto& shown : Application::shared().windows())
            shown->render(context);
        // The order is the stacking: keyboard over the windows, status bar over both.
        Keyboard::shared().draw(context);
        StatusBar::drawApplicationBar(context);
    }
    return context.writePng(path);
}

} // namespace kit
