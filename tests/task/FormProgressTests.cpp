// The completion-rate slider of a feedback task and the heading row that carries it: the
// balloon over the thumb, the whole-numbered rate, what reaches the delegates, and the
// shown-only state in which the slider takes no touch.
#include "foundations/form/LumoCustomSlider.h"
#include "foundations/form/LumoFeedbackTaskDescriptionCell.h"
#include "foundations/form/LumoFeedbackTaskProgressView.h"

#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kit::testing::KitTest;

// What the progress view's delegate heard: each value, with the balloon and its text as they
// stood at that moment.
class ProgressRecorder : public LumoFeedbackTaskProgressViewDelegate {
public:
    // Copied during the callback, so a later movement of the thumb does not alter an earlier
    // entry. The balloon's centre is in the progress view's coordinates, the thumb's edge in the
    // slider's own.
    struct Report {
        float value = 0;
        double balloonCentreX = 0;
        double thumbRight = 0;
        std::string text;
    };

    // Has to point at the view under test before the slider changes, because the callback reads
    // the balloon through it. Being weak, it does not keep the view alive.
    std::weak_ptr<LumoFeedbackTaskProgressView> view;
    std::vector<Report> reports;

    void didSliderChangeForObjcet(LumoCustomSlider& slider) override
    {
        // If the view is gone or was never set, the assertion fails the test and returns before
        // anything is read through the pointer.
        const auto shown = view.lock();
        ASSERT_TRUE(shown);
        reports.push_back({slider.value(), shown->percentageImageView()->center().x, slider.thumbRect().maxX(),
            shown->percentageLabel()->text()});
    }
};

class PercentageRecorder : public LumoFeedbackTaskDescriptionCellDelegate {
public:
    std::vector<long> percentages;
    void didSliderChangeForPercentage(long percentage) override { percentages.push_back(percentage); }
};

class FormProgressTest : public KitTest {
protected:
    // 15 points in from the left of a 375-point screen, with 15 left over on the right. The frames
    // expected below follow from the width of 345.
    static constexpr kit::Rect kFrame{15, 100, 345, 70};

    void SetUp() override
    {
        KitTest::SetUp();
        // Square pictures: the scale is then as high as it is wide.
        usePictures({{"img_float", graphics::Color::rgb(46, 199, 27)},
            {"bg_progress_image", graphics::Color::rgb(239, 239, 239)}});
        show(std::make_shared<kit::ViewController>(), {375, 667});
    }

    std::shared_ptr<LumoFeedbackTaskProgressView> make(long percentage)
    {
        auto view = LumoFeedbackTaskProgressView::initWithFrame(kFrame, percentage);
        window_->rootViewController()->view()->addSubview(view);
        // Frames and on-screen positions are read right after this call, so layout has to be
        // finished first.
        kit::testing::settle();
        return view;
    }

    // The thumb's right edge and the balloon's centre, on screen.
    static double thumbRightOnScreen(const LumoFeedbackTaskProgressView& view)
    {
        // Thumb and balloon have different parent views, so both are converted to the window (a
        // null target) before they are compared.
        return view.slider()->convertRectTo(view.slider()->thumbRect(), nullptr).maxX();
    }
    static double balloonCentreOnScreen(const LumoFeedbackTaskProgressView& view)
    {
        const auto& balloon = *view.percentageImageView();
        return balloon.convertRectTo(balloon.bounds(), nullptr).midX();
    }

    // Drags the thumb by dx points.
    static void dragThumb(const LumoFeedbackTaskProgressView& view, double dx)
    {
        auto& slider = *view.slider();
        const kit::Rect thumb = slider.thumbRect();
        // The height comes from the track constant, not from the slider's frame. With a slider of
        // height 0 the drag therefore still starts at the thumb's middle, but below the slider's
        // bounds.
        kit::testing::drag(slider, {thumb.midX(), LumoCustomSlider::kTrackHeight / 2}, {dx, 0});
    }
};

TEST_F(FormProgressTest, LaysOutBalloonSliderAndScaleForEveryRate)
{
    struct Case {
        long percentage;
        std::string text;
        float value;
        double sliderHeight;
    };
    // Only a rate of exactly 100 gives the height 0. A rate of 150 also puts the slider at 100,
    // yet its height stays 10, so the height follows the rate as given and not the slider's value.
    const std::vector<Case> cases = {
        {35, "35%", 35, 10},
        {0, "0%", 0, 10},
        {100, "100%", 100, 0},
        // Outside the range: shown as given, the slider keeps within 0 to 100.
        {150, "150%", 100, 10},
        {-5, "-5%", 0, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percentage);
        const auto view = make(c.percentage);
        EXPECT_EQ(view->percentageLabel()->text(), c.text);
        EXPECT_EQ(view->percentageLabel()->frame(), (kit::Rect{0, 0, 42, 16}));
        EXPECT_EQ(view->percentageImageView()->frame().size, (kit::Size{42, 19}));
        EXPECT_EQ(view->percentageImageView()->frame().y(), 0);
        EXPECT_FLOAT_EQ(view->slider()->value(), c.value);
        // The width is 345 - 43 + 20 = 322, so the slider runs from 11.5 to 333.5.
        EXPECT_EQ(view->slider()->frame(), (kit::Rect{11.5, 24, 345 - 43 + 20, c.sliderHeight}));
        EXPECT_EQ(view->sliderHeight(), c.sliderHeight);
        // The scale lies at the same place for every rate, 10 points inside each end of the track.
        EXPECT_EQ(view->scaleImageView()->frame(), (kit::Rect{21.5, 39, 302, 302}));
        // The balloon's centre lies 18 points left of the thumb's right edge on screen.
        EXPECT_DOUBLE_EQ(balloonCentreOnScreen(*view), thumbRightOnScreen(*view) - 18);
        // The cases share one root view, so each progress view is taken away before the next is
        // added at the same frame.
        view->removeFromSuperview();
    }
}

TEST_F(FormProgressTest, DraggingToTheEndReportsEveryStepWithTheBalloonFollowing)
{
    const auto view = make(35);
    auto recorder = std::make_shared<ProgressRecorder>();
    recorder->view = view;
    view->setDelegate(recorder);

    // 400 points is more than the slider's whole width of 322, so the thumb runs into the end
    // whatever rate it starts from.
    dragThumb(*view, 400);

    // An assertion rather than an expectation, because back() below needs a report to exist.
    ASSERT_GT(recorder->reports.size(), 2u) << "the value is reported while the thumb moves";
    float before = 35;
    for (const auto& report : recorder->reports) {
        SCOPED_TRACE(report.value);
        // Two neighbouring reports may carry the same value, but none may fall. Starting from 35
        // puts the first report under the same rule.
        EXPECT_GE(report.value, before);
        before = report.value;
        // The same gap as the 18 points on screen: the slider starts 11.5 points inside the
        // progress view, and 6.5 + 11.5 = 18.
        EXPECT_DOUBLE_EQ(report.balloonCentreX, report.thumbRight - 6.5);
        // The text was taken inside the callback, so the label has to be updated before the
        // delegate is told. The cast drops the fraction just as the label does.
        EXPECT_EQ(report.text, std::to_string(static_cast<long>(report.value)) + "%");
    }
    EXPECT_FLOAT_EQ(recorder->reports.back().value, 100);
    EXPECT_EQ(view->percentageLabel()->text(), "100%");
    EXPECT_DOUBLE_EQ(balloonCentreOnScreen(*view), thumbRightOnScreen(*view) - 18);
}

TEST_F(FormProgressTest, LabelNeverShowsAFractionAndFollowsWithoutDelegate)
{
    struct Case {
        float value;
        std::string text;
    };
    const auto view = make(35);
    // The values tell cutting from rounding: 37.9 would round to 38 and 99.9 to 100, but the label
    // has to show 37 and 99.
    for (const auto& c : std::vector<Case>{{0.4f, "0%"}, {37.9f, "37%"}, {99.9f, "99%"}, {100, "100%"}}) {
        SCOPED_TRACE(c.value);
        view->slider()->setValue(c.value);
        // Sending the event by hand runs the view's handler for an exact value, which a drag could
        // not be sure to hit.
        view->slider()->sendActions(kit::ControlEvent::ValueChanged);
        EXPECT_EQ(view->percentageLabel()->text(), c.text);
        EXPECT_DOUBLE_EQ(balloonCentreOnScreen(*view), thumbRightOnScreen(*view) - 18);
    }
}

TEST_F(FormProgressTest, ShownOnlySliderIgnoresTouchesUntilMadeChangeableAgain)
{
    // The rate 100 alone gives the slider its height of 0; the second view below gets there
    // through setSliderHeight instead.
    const auto complete = make(100);
    auto recorder = std::make_shared<ProgressRecorder>();
    recorder->view = complete;
    complete->setDelegate(recorder);
    // A drag to the left, since at 100 a drag to the right could not change the value even if the
    // touch were taken.
    dragThumb(*complete, -200);
    EXPECT_TRUE(recorder->reports.empty());
    EXPECT_FLOAT_EQ(complete->slider()->value(), 100);
    complete->removeFromSuperview();

    const auto half = make(50);
    // The recorder is used again with its list still empty, so it has to be pointed at the new
    // view before that view reports.
    recorder->view = half;
    half->setDelegate(recorder);
    half->setSliderHeight(0);
    EXPECT_EQ(half->slider()->frame(), (kit::Rect{11.5, 24, 322, 0}));
    // Thumb and track are still there, the thumb in the middle of the track.
    EXPECT_FALSE(half->slider()->isHidden());
    // At 50 of 0 to 100 the thumb's middle falls on the track's middle. Both rectangles are still
    // worked out although the frame has no height.
    EXPECT_DOUBLE_EQ(half->slider()->thumbRect().midX(), half->slider()->trackRectForBounds(half->slider()->bounds()).midX());
    dragThumb(*half, 100);
    EXPECT_TRUE(recorder->reports.empty());
    EXPECT_EQ(half->percentageLabel()->text(), "50%");

    // Giving the height back is enough for the same drag to count again; the view is not rebuilt.
    half->setSliderHeight(LumoCustomSlider::kTrackHeight);
    dragThumb(*half, 100);
    ASSERT_FALSE(recorder->reports.empty());
    EXPECT_GT(recorder->reports.back().value, 50);
}

TEST_F(FormProgressTest, HeadingRowHandsTheTruncatedRateToItsDelegate)
{
    struct Case {
        long taskState;
        double sliderHeight;
    };
    // The rate is 35 in each case, so here the task state decides the height: 0 and 1 leave the
    // slider changeable, 2 and 3 make it shown-only.
    for (const auto& c : std::vector<Case>{{1, 10}, {2, 0}, {3, 0}, {0, 10}}) {
        SCOPED_TRACE(c.taskState);
        auto cell = std::make_shared<LumoFeedbackTaskDescriptionCell>();
        cell->initWithTaskDescriptionType(2, "拍三张照片", foundation::Number(35), c.taskState);
        auto recorder = std::make_shared<PercentageRecorder>();
        cell->setDelegate(recorder);
        window_->rootViewController()->view()->addSubview(cell);
        kit::testing::settle();

        const auto& progress = *cell->progressView();
        EXPECT_EQ(progress.percentageLabel()->text(), "35%");
        EXPECT_EQ(progress.sliderHeight(), c.sliderHeight);
        EXPECT_EQ(progress.slider()->frame().height(), c.sliderHeight);
        progress.slider()->setValue(37.9f);
        // The event does not pass through touch handling, so the delegate hears of it even in
        // states 2 and 3, where the slider has no height.
        progress.slider()->sendActions(kit::ControlEvent::ValueChanged);
        // Comparing the whole list also rules out a second report and one made while the row was
        // being set up.
        EXPECT_EQ(recorder->percentages, std::vector<long>{37});
        cell->removeFromSuperview();
    }

    // Without a delegate the change goes nowhere; the row keeps working.
    auto lone = std::make_shared<LumoFeedbackTaskDescriptionCell>();
    lone->initWithTaskDescriptionType(2, "", foundation::Number(10), 1);
    lone->progressView()->slider()->setValue(20);
    lone->progressView()->slider()->sendActions(kit::ControlEvent::ValueChanged);
    EXPECT_EQ(lone->progressView()->percentageLabel()->text(), "20%");
}

} // namespace
