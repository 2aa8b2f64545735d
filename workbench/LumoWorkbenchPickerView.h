#pragma once

// The date sheet of the filter panel: inside the view it is shown in, it dims the view and
// slides up a white area 202 points high with a bar ("取消", the chosen day with its weekday,
// "确定") over a date wheel in day mode with the locale of the first preferred language.
// "确定" hands back the wheel's date with the index path and side type given at creation;
// both buttons slide the sheet away (0.5 s), after which it leaves its superview. The mask takes
// no taps. Each date row tap makes a new sheet. Main thread only.
#include "platform/foundation/time/Date.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/controls/DatePicker.h"
#include "platform/kit/lists/IndexPath.h"

#include <functional>
#include <memory>
#include <string>

class LumoWorkbenchPickerTitleView : public kit::View {
public:
    static constexpr double kHeight = 40;
    using Block = std::function<void()>;

    static std::shared_ptr<LumoWorkbenchPickerTitleView> showPickerTitleViewByDateString(
        const std::string& dateString, Block selectCancelBlock, Block selectSubmitBlock);

    const std::shared_ptr<kit::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<kit::Button>& submitButton() const { return submitButton_; }
    const std::shared_ptr<kit::Label>& dateLabel() const { return dateLabel_; }
    const std::string& date() const { return date_; }
    void setDate(const std::string& date);

private:
    void setupWithTitle(const std::string& title);

    std::shared_ptr<kit::Button> cancelButton_;
    std::shared_ptr<kit::Button> submitButton_;
    std::shared_ptr<kit::Label> dateLabel_;
    std::string date_;
};

class LumoWorkbenchPickerView : public kit::View {
public:
    static constexpr double kPickerHeight = 202;
    static constexpr double kShownMaskAlpha = 0.3;
    using Submit = std::function<void(foundation::Date date, const kit::IndexPath& indexPath, unsigned long sideType)>;

    // The sheet in the view, sliding in.
    static void showDatePickerInView(const std::shared_ptr<kit::View>& view, foundation::Date newDate,
        unsigned long sideType, const kit::IndexPath& indexPath, std::function<void()> didSelectCancel,
        Submit didSelectSubmit);

    static std::shared_ptr<LumoWorkbenchPickerView> initWithDate(foundation::Date date);
    // The day text of a date: "yyyy年MM月dd日" and the weekday, "星期天" to "星期六".
    static std::string dayText(foundation::Date date);

    foundation::Date date() const { return date_; }
    const std::shared_ptr<LumoWorkbenchPickerTitleView>& titleView() const { return titleView_; }
    const std::shared_ptr<kit::View>& blackMask() const { return blackMask_; }
    const std::shared_ptr<kit::View>& pickerView() const { return pickerView_; }
    const std::shared_ptr<kit::DatePicker>& datePicker() const { return datePicker_; }
    double duration() const { return 0.5; }

    std::function<void()> didSelectCancel;
    std::function<void(foundation::Date)> didSelectSubmit;

    void showPickerView();
    void hidePickerView();

private:
    void setup();

    foundation::Date date_;
    std::shared_ptr<LumoWorkbenchPickerTitleView> titleView_;
    std::shared_ptr<kit::View> blackMask_;
    std::shared_ptr<kit::View> pickerView_;
    std::shared_ptr<kit::DatePicker> datePicker_;
};
