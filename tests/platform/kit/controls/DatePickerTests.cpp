/*
 * Checks a date picker through its public calls and through the driver's pickDate, which turns the
 * picker as a user would. The fixture keeps one moment, one picker and a counter that the picker's
 * ValueChanged action raises. Picks work only while the picker is on screen, so the tests that
 * need it there put it in an action sheet first and let the sheet settle.
 */
#include "platform/kit/ViewController.h"
#include "platform/kit/controls/DatePicker.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/testing/KitTest.h"

#include "platform/foundation/time/Date.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kit;
using namespace kit::testing;
using foundation::Date;

namespace {

class DatePickerTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        show(std::make_shared<ViewController>(), {375, 667});
        now = Date::now();
        picker = std::make_shared<DatePicker>(Rect{0, 0, 355, 100});
        picker->addAction(ControlEvent::ValueChanged, [this](Control&) { ++changes; });
    }

    // An action sheet holding the picker, as a screen shows it.
    std::shared_ptr<AlertController> sheet()
    {
        // The title is nothing but line breaks, so the readable words in the sheet are those of
        // the picker and the button.
        auto alert = AlertController::make("\n\n\n\n\n\n\n\n\n\n\n", "", AlertController::Style::ActionSheet);
        alert->setAccessoryView(picker);
        alert->addButton("确定");
        alert->show();
        // The sheet must have finished appearing before a test picks a date or searches the
        // screen.
        settle();
        return alert;
    }

    Date now;
    std::shared_ptr<DatePicker> picker;
    // Counts since SetUp, so a test compares it with an earlier reading and not with a fixed
    // number.
    int changes = 0;
};

TEST_F(DatePickerTest, HeightIsFixedAndTheDateStartsNowToTheMinute)
{
    EXPECT_EQ(picker->frame().height(), DatePicker::kHeight);
    EXPECT_EQ(picker->datePickerMode(), DatePickerMode::DateAndTime);
    EXPECT_LE(picker->date(), now);
    // Cutting the seconds off loses less than 60 seconds, so the start date lies within the minute
    // before now.
    EXPECT_GT(picker->date(), now.adding(-60));
    EXPECT_EQ(static_cast<long long>(picker->date().timeIntervalSince1970()) % 60, 0);
}

TEST_F(DatePickerTest, BoundsClampEveryDateAndAUserPickSendsValueChangedOnlyOnChange)
{
    const Date minimum = now.adding(-3600);
    const Date maximum = now.adding(30 * 86400);
    picker->setMinimumDate(minimum);
    picker->setMaximumDate(maximum);
    struct Case {
        const char* name;
        Date wanted;
        Date expected;
    };
    // A pick inside the bounds comes back cut to the whole minute: 1800000059 / 60 is 30000000.98,
    // floored to 30000000, times 60 gives 1800000000. The two bounds are expected exactly as they
    // were set, seconds included.
    const Date tomorrow(std::floor(now.adding(86400).timeIntervalSince1970() / 60) * 60);
    const std::vector<Case> cases = {
        {"inside", now.adding(86400), tomorrow},
        {"before the minimum", now.adding(-86400), minimum},
        {"after the maximum", now.adding(90 * 86400), maximum},
    };
    auto alert = sheet();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a date that differs from all three expected ones, so each pick is
        // a real change and must count once.
        picker->setDate(now.adding(600));
        const int before = changes;
        ASSERT_TRUE(pickDate(*picker, c.wanted));
        EXPECT_EQ(picker->date(), c.expected);
        EXPECT_EQ(changes, before + 1);
    }
    // The same date again changes nothing and sends nothing.
    const int before = changes;
    ASSERT_TRUE(pickDate(*picker, picker->date()));
    EXPECT_EQ(changes, before);
    // setDate is quiet.
    picker->setDate(now.adding(7200));
    EXPECT_EQ(changes, before);
    alert->pressButton(0);
    settle();
    // A picker that no longer shows cannot be turned.
    EXPECT_FALSE(pickDate(*picker, now.adding(86400)));
}

TEST_F(DatePickerTest, TheShownTextFollowsModeAndLocale)
{
    // With the clock at 08:00 UTC the day is still 15 January in zones from UTC-8 to UTC+15, and
    // the minutes read :00 in zones a whole number of hours from UTC.
    picker->setDate(Date(1'800'000'000)); // 2027-01-15 08:00 UTC
    picker->setLocale("zh_CN");
    picker->setDatePickerMode(DatePickerMode::Date);
    EXPECT_NE(picker->displayedText().find("2027年1月15日"), std::string::npos) << picker->displayedText();
    picker->setDatePickerMode(DatePickerMode::DateAndTime);
    EXPECT_NE(picker->displayedText().find("1月15日"), std::string::npos) << picker->displayedText();
    EXPECT_NE(picker->displayedText().find(":00"), std::string::npos);
    picker->setLocale("en_US");
    EXPECT_NE(picker->displayedText().find("Jan"), std::string::npos) << picker->displayedText();
    // Shown in an action sheet, the driver finds it by its text.
    auto alert = sheet();
    EXPECT_EQ(findOf<DatePicker>(), picker.get());
    EXPECT_NE(dump(*picker).find("date="), std::string::npos);
    alert->pressButton(0);
}

} // namespace
