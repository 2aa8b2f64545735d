#include "platform/kit/StatusBar.h"

#include "platform/foundation/time/DateFormatter.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Path.h"

namespace kit {
namespace {

// The marks' sizes in points. Edges fall on half points, so they stay crisp at scale 2.
struct StatusBarMetrics {
    static constexpr double kInset = 6;
    static constexpr double kTimeSize = 12;

    static constexpr int kSignalBars = 4;
    static constexpr double kSignalBarWidth = 3;
    static constexpr double kSignalBarGap = 1.5;
    static constexpr double kSignalShortest = 4;
    static constexpr double kSignalStep = 2;
    static constexpr double kSignalRadius = 0.75;

    static constexpr double kBatteryWidth = 22;
    static constexpr double kBatteryHeight = 10;
    static constexpr double kBatteryRadius = 2.5;
    static constexpr double kBatteryLine = 1;
    static constexpr double kBatteryFillInset = 2;
    static constexpr double kBatteryFillRadius = 1;
    static constexpr double kCapWidth = 1.5;
    static constexpr double kCapHeight = 4;
};

// Bars rising from left to right, bottoms on one line, the tallest as high as the battery.
void drawSignal(graphics::Context& context, const Rect& frame)
{
    using M = StatusBarMetrics;
    const double tallest = M::kSignalShortest + M::kSignalStep * (M::kSignalBars - 1);
    const double bottom = frame.midY() + tallest / 2;
    for (int i = 0; i < M::kSignalBars; ++i) {
        const double height = M::kSignalShortest + M::kSignalStep * i;
        const double x = frame.minX() + M::kInset + i * (M::kSignalBarWidth + M::kSignalBarGap);
        context.fill(graphics::Path::roundedRect({x, bottom - height, M::kSignalBarWidth, height}, M::kSignalRadius));
    }
}

// An outlined body, filled to the full, with the terminal cap on its right.
void drawBattery(graphics::Context& context, const Rect& frame)
{
    using M = StatusBarMetrics;
    const double capX = frame.maxX() - M::kInset - M::kCapWidth;
    const Rect body{capX - M::kBatteryWidth, frame.midY() - M::kBatteryHeight / 2, M::kBatteryWidth, M::kBatteryHeight};

    const double half = M::kBatteryLine / 2;
    context.setLineWidth(M::kBatteryLine);
    context.stroke(graphics::Path::roundedRect(
        {body.x() + half, body.y() + half, body.width() - M::kBatteryLine, body.height() - M::kBatteryLine},
        M::kBatteryRadius - half));

    const double in = M::kBatteryFillInset;
    context.fill(graphics::Path::roundedRect(
        {body.x() + in, body.y() + in, body.width() - 2 * in, body.height() - 2 * in}, M::kBatteryFillRadius));

    // Squared against the body, rounded outside: the right half of a rounded rectangle.
    const Rect cap{capX, frame.midY() - M::kCapHeight / 2, M::kCapWidth, M::kCapHeight};
    graphics::Context::StateGuard guard(context);
    context.clipToRect(cap);
    const Rect rounded{cap.x() - M::kCapWidth, cap.y(), 2 * M::kCapWidth, cap.height()};
    context.fill(graphics::Path::roundedRect(rounded, M::kCapWidth));
}

// The time centred, its digits (cap height) centred on the bar's middle.
void drawTime(graphics::Context& context, const Rect& frame, graphics::Color color, foundation::Date time)
{
    using M = StatusBarMetrics;
    const auto font = graphics::Font::boldSystem(M::kTimeSize);
    const std::string text = foundation::DateFormatter::format(time, "HH:mm");
    const double baseline = frame.midY() + font.capHeight() / 2;
    const double top = baseline - font.ascender();
    // A line taller than the layout box would be left out: give it the line's full height.
    context.drawText(text, font, color, {frame.minX(), top, frame.width(), font.lineHeight() + 1},
        graphics::TextAlignment::Center);
}

} // namespace

graphics::Color StatusBar::markColor(StatusBarStyle style)
{
    return style == StatusBarStyle::LightContent ? graphics::Color::white() : graphics::Color::black();
}

StatusBarStyle StatusBar::styleOver(graphics::Color background)
{
    // Perceived lightness; white marks stay readable on mid tones such as a saturated blue.
    constexpr double kLightBackground = 0.6;
    const double luma = 0.299 * background.red + 0.587 * background.green + 0.114 * background.blue;
    return luma < kLightBackground ? StatusBarStyle::LightContent : StatusBarStyle::Default;
}

void StatusBar::draw(graphics::Context& context, const Rect& frame, StatusBarStyle style, foundation::Date time)
{
    if (frame.isEmpty())
        return;
    const graphics::Color color = markColor(style);
    graphics::Context::StateGuard guard(context);
    context.clipToRect(frame);
    context.setFillColor(color);
    context.setStrokeColor(color);
    drawSignal(context, frame);
    drawBattery(context, frame);
    drawTime(context, frame, color, time);
}

void StatusBar::drawApplicationBar(graphics::Context& context)
{
    const Application& app = Application::shared();
    draw(context, app.statusBarFrame(), app.statusBarStyle(), foundation::Date::now());
}

} // namespace kit
