/*
 * Holds one date and draws it as the middle of five rows a day apart. A new date or mode passes
 * through truncated and then clamped, a new bound through clamped alone, and each change asks for
 * a redraw. The locale affects only the formatting. Setters stay quiet; pickDate is the path that
 * sends value-changed.
 */
#include "platform/kit/controls/DatePicker.h"

#include "platform/foundation/time/DateFormatter.h"
#include "platform/foundation/time/TimeZone.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Path.h"

#include <cmath>

namespace kit {

namespace {

constexpr double kDay = 86400;
// Rows shown above and below the selected one.
constexpr int kRowsAround = 2;

} // namespace

DatePicker::DatePicker() : DatePicker(Rect{}) {}

// truncated reads mode_, which is ready here because it is declared before date_; swapping the two
// members would make this read an uninitialised mode.
DatePicker::DatePicker(const Rect& frame)
    : Control(Rect{frame.origin, {frame.width(), kHeight}}), date_(truncated(foundation::Date::now()))
{
}

void DatePicker::setFrame(const Rect& frame) { Control::setFrame({frame.origin, {frame.width(), kHeight}}); }

void DatePicker::setDatePickerMode(DatePickerMode mode)
{
    mode_ = mode;
    // Clamping comes last so that rounding down to the minute cannot carry the date below the
    // minimum.
    date_ = clamped(truncated(date_));
    setNeedsDisplay();
}

void DatePicker::setDate(foundation::Date date, bool)
{
    date_ = clamped(truncated(date));
    setNeedsDisplay();
}

void DatePicker::setMinimumDate(std::optional<foundation::Date> date)
{
    minimum_ = date;
    date_ = clamped(date_);
    setNeedsDisplay();
}

void DatePicker::setMaximumDate(std::optional<foundation::Date> date)
{
    maximum_ = date;
    date_ = clamped(date_);
    setNeedsDisplay();
}

void DatePicker::setLocale(std::string locale)
{
    locale_ = std::move(locale);
    setNeedsDisplay();
}

void DatePicker::pickDate(foundation::Date date)
{
    const foundation::Date before = date_;
    setDate(date);
    // Compares the dates held before and after, not the one asked for: picking past the maximum
    // while already on it sends nothing.
    if (date_ != before)
        sendActions(ControlEvent::ValueChanged);
}

foundation::Date DatePicker::truncated(foundation::Date date) const
{
    if (mode_ != DatePickerMode::DateAndTime)
        return date;
    // floor rounds towards the past on both sides of 1970: 125 seconds becomes 120, and -30
    // becomes -60.
    return foundation::Date(std::floor(date.timeIntervalSince1970() / 60) * 60);
}

foundation::Date DatePicker::clamped(foundation::Date date) const
{
    // A minimum after the maximum leaves the maximum in force, as the wheels stop there last.
    if (minimum_ && date < *minimum_)
        date = *minimum_;
    if (maximum_ && date > *maximum_)
        date = *maximum_;
    return date;
}

std::string DatePicker::pattern() const
{
    // Matches only at the start of the name, so "zh_CN" counts as Chinese and the empty default
    // does not.
    const bool chinese = locale_.rfind("zh", 0) == 0;
    if (mode_ == DatePickerMode::Date)
        return chinese ? "yyyy年M月d日" : "MMM d, yyyy";
    return chinese ? "M月d日 EEE HH:mm" : "EEE MMM d  HH:mm";
}

std::string DatePicker::displayedText() const
{
    return foundation::DateFormatter(pattern(), foundation::TimeZone::device(), locale_).format(date_);
}

void DatePicker::drawRect(graphics::Context& context, const Rect& rect)
{
    context.setFillColor(Color::white());
    context.fill(graphics::Path::rect(rect));
    // Top of the selected row: at height 216 it is 108 - 18 = 90, so the five rows span 18 to 198.
    const double middle = rect.midY() - kRowHeight / 2;
    context.setFillColor(Color::white(0.94));
    context.fill(graphics::Path::rect({rect.minX(), middle, rect.width(), kRowHeight}));
    const foundation::DateFormatter formatter(pattern(), foundation::TimeZone::device(), locale_);
    const graphics::Font font = graphics::Font::system(20);
    for (int step = -kRowsAround; step <= kRowsAround; ++step) {
        const foundation::Date row = date_.adding(step * kDay);
        // Rows carry dates cut to the minute, so the minimum is cut too: with a minimum of
        // 09:30:30, the row at 09:30:00 is not dimmed.
        const bool outside = (minimum_ && row < truncated(*minimum_)) || (maximum_ && row > *maximum_);
        const Color colour = step == 0 ? Color::black() : Color::white(outside ? 0.85 : 0.6);
        const Rect line{rect.minX(), middle + step * kRowHeight + 6, rect.width(), kRowHeight};
        context.drawText(formatter.format(row), step == 0 ? font : graphics::Font::system(17), colour, line,
            graphics::TextAlignment::Center);
    }
}

std::string DatePicker::stateDescription() const
{
    const std::string base = Control::stateDescription();
    return "date=" + displayedText() + (base.empty() ? "" : " " + base);
}

} // namespace kit
