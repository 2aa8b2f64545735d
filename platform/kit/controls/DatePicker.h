#pragma once

// A date wheel: a date, or a date and a time to the minute, between an optional minimum and
// maximum. The wheels show the current date in the picker's locale (device time zone); a user
// turning them sends value-changed. setDate sets it quietly. Every date the picker holds lies
// within its bounds: setting a date, a minimum or a maximum clamps the current date. Its height is
// fixed at 216 points; it fits an action-sheet alert's accessory view.
#include "platform/kit/Control.h"

#include "platform/foundation/time/Date.h"

#include <optional>
#include <string>

namespace kit {

enum class DatePickerMode { Date, DateAndTime };

class DatePicker : public Control {
public:
    static constexpr double kHeight = 216;
    static constexpr double kRowHeight = 36;

    DatePicker();
    explicit DatePicker(const Rect& frame);

    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode mode);
    foundation::Date date() const { return date_; }
    void setDate(foundation::Date date, bool animated = false);
    std::optional<foundation::Date> minimumDate() const { return minimum_; }
    void setMinimumDate(std::optional<foundation::Date> date);
    std::optional<foundation::Date> maximumDate() const { return maximum_; }
    void setMaximumDate(std::optional<foundation::Date> date);
    // An ICU locale name ("zh_CN"); empty is the default locale.
    const std::string& locale() const { return locale_; }
    void setLocale(std::string locale);

    // A user's choice: clamps like setDate, then sends value-changed when the date changed. The
    // test driver picks through this, as a turn of the wheels would.
    void pickDate(foundation::Date date);

    // The text of the selected row ("2026年12月18日 周五 09:30" and the like, by locale and mode).
    std::string displayedText() const override;
    void setFrame(const Rect& frame) override;
    Size sizeThatFits(Size size) const override { return {size.width, kHeight}; }
    void drawRect(graphics::Context& context, const Rect& rect) override;
    std::string stateDescription() const override;

private:
    foundation::Date clamped(foundation::Date date) const;
    // Dates are held to the minute in date-and-time mode.
    foundation::Date truncated(foundation::Date date) const;
    std::string pattern() const;

    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    foundation::Date date_;
    std::optional<foundation::Date> minimum_;
    std::optional<foundation::Date> maximum_;
    std::string locale_;
};

} // namespace kit
