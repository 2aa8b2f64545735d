// The post-type pop-up (its buttons at three screen widths, fading in and out, the delegate,
// signal and block forms, closing) and the floating post button.
#include "foundations/circles/LumoCirclesPostSubjectButtonMaker.h"
#include "foundations/circles/LumoPostSubjectView.h"

#include "shell/LumoViewControllerSwitch.h"

#include "platform/kit/Animation.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <map>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

using foundation::Json;
using namespace kit::testing;

namespace {

// Each name stands for one plain colour with its own red value, so a picture on a button can be
// traced back to its name.
const std::map<std::string, graphics::Color> kPostPictures = {
    {"circle_icon_topic", graphics::Color::rgb(10, 0, 0)},
    {"circle_icon_vote", graphics::Color::rgb(20, 0, 0)},
    {"circle_icon_post2", graphics::Color::rgb(30, 0, 0)},
    {"myspace_picture", graphics::Color::rgb(40, 0, 0)},
    {"myspace_icon_post1", graphics::Color::rgb(50, 0, 0)},
};

// What the delegate was told: the pop-up, the button's tag and whether the pop-up was still in
// the window.
class ChoiceRecorder : public LumoPostSubjectViewDelegate {
public:
    // The window is looked at during the call, because the pop-up leaves it right after and the
    // answer would be lost. The view is kept as a bare pointer, for comparison only.
    void postSubjectView(LumoPostSubjectView& view, kit::Button& button) override
    {
        choices.push_back({&view, button.tag(), view.window() != nullptr});
    }
    struct Choice {
        LumoPostSubjectView* view;
        int tag;
        bool inWindow;
    };
    std::vector<Choice> choices;
};

// Each test starts with an empty page of 375 by 667 and a recorder as delegate. The pop-up holds
// its delegate weakly, so the fixture owns the recorder for as long as the test runs. Tests then
// tap, move the clock by hand and compare what was recorded before and after the fade.
class PostSubjectViewTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        usePictures(kPostPictures);
        show(std::make_shared<kit::ViewController>(), {375, 667});
        delegate_ = std::make_shared<ChoiceRecorder>();
    }
    // As the circle pages do: made through the mediator, added to the key window without a fade.
    std::shared_ptr<LumoPostSubjectView> madeByName(const Json& configs = Json::array())
    {
        // The mediator returns a more general view, so the cast also checks that this pop-up was
        // made. Otherwise the result is null and nothing is added to the window.
        auto view = std::dynamic_pointer_cast<LumoPostSubjectView>(
            LumoViewControllerSwitch::postViewWithConfig(configs, {}, delegate_));
        if (view) {
            window_->addSubview(view);
            settle();
        }
        return view;
    }
    static kit::Button* button(const LumoPostSubjectView& view, int tag)
    {
        // The close button is skipped, so a tag it might share with an entry cannot return it by
        // mistake.
        for (auto* b : findAllOf<kit::Button>(&view, false))
            if (b->tag() == tag && b != view.closeButton().get())
                return b;
        return nullptr;
    }
    static std::vector<std::string> labels(const LumoPostSubjectView& view)
    {
        std::vector<std::string> texts;
        // Looks only at direct subviews and keeps their order, which the tests compare with the
        // order of the entries.
        for (const auto& sub : view.subviews())
            if (const auto* label = dynamic_cast<const kit::Label*>(sub.get()))
                texts.push_back(label->text());
        return texts;
    }

    std::shared_ptr<ChoiceRecorder> delegate_;
};

TEST_F(PostSubjectViewTest, ButtonsLabelsAndCloseButtonFollowTheScreenWidth)
{
    // A screen size and a configuration, with the names, button frames and close button frame they
    // must give.
    struct Case {
        kit::Size screen;
        Json configs;
        std::vector<std::string> names;
        std::vector<kit::Rect> buttons;
        kit::Rect close;
    };
    const Json three = Json::array({{{"name", "日报"}, {"imageName", "myspace_picture"}},
        {{"name", "周报"}, {"imageName", "x"}}, {{"name", "月报"}, {"imageName", "y"}}});
    // A fourth entry no longer fits the row of three and starts a second one.
    Json four = three;
    four.push_back({{"name", "会议"}, {"imageName", "z"}});
    // Sizes scale with the width over 375: a side of 60 becomes 51.2 at 320 and 66.24 at 414. The
    // close button keeps its side of 53 and stands 118 above the bottom edge to its top, while its
    // right margin of 28 scales. With four entries the rows are 140 apart, at 111.5 and 251.5. A
    // null and an empty configuration both give the two default entries.
    const std::vector<Case> cases = {
        {{320, 568}, Json(), {"话题", "投票"}, {{83.2, 217.44, 51.2, 51.2}, {185.6, 217.44, 51.2, 51.2}},
            {243.10667, 450, 53, 53}},
        {{375, 667}, Json::array(), {"话题", "投票"}, {{97.5, 255.5, 60, 60}, {217.5, 255.5, 60, 60}}, {294, 549, 53, 53}},
        {{414, 736}, Json(), {"话题", "投票"}, {{107.64, 281.888, 66.24, 66.24}, {240.12, 281.888, 66.24, 66.24}},
            {330.088, 618, 53, 53}},
        {{375, 667}, three, {"日报", "周报", "月报"},
            {{42, 255.5, 60, 60}, {157.5, 255.5, 60, 60}, {273, 255.5, 60, 60}}, {294, 549, 53, 53}},
        {{375, 667}, four, {"日报", "周报", "月报", "会议"},
            {{42, 111.5, 60, 60}, {157.5, 111.5, 60, 60}, {273, 111.5, 60, 60}, {42, 251.5, 60, 60}},
            {294, 549, 53, 53}},
    };
    // Scaled positions such as 243.10667 are rounded in the table, so frames are compared within a
    // thousandth.
    const auto near = [](const kit::Rect& a, const kit::Rect& b) {
        return std::abs(a.x() - b.x()) < 1e-3 && std::abs(a.y() - b.y()) < 1e-3
            && std::abs(a.width() - b.width()) < 1e-3 && std::abs(a.height() - b.height()) < 1e-3;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + " wide, " + std::to_string(c.names.size()) + " entries");
        // Set before the pop-up is made, since its frame and layout are expected to follow this
        // size.
        kit::Screen::main().setSize(c.screen);
        const auto view = madeByName(c.configs);
        ASSERT_NE(view, nullptr) << "made by name, it is this view";
        EXPECT_EQ(view->frame(), (kit::Rect{{0, 0}, c.screen}));
        EXPECT_EQ(view->backgroundColor(), graphics::Color::white().withAlpha(0.9)) << "shown at once";
        EXPECT_EQ(labels(*view), c.names);
        const double side = c.buttons.front().width();
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            // Tags start at 1, so entry i has tag i + 1.
            const auto* b = button(*view, static_cast<int>(i + 1));
            ASSERT_NE(b, nullptr) << "tag " << i + 1;
            EXPECT_PRED2(near, b->frame(), c.buttons[i]);
            const auto* label = findText(c.names[i], view.get());
            ASSERT_NE(label, nullptr);
            // The label is as wide as its button and begins a scaled 28 below it, while its height
            // stays 20. At 375 wide a button at y 255.5 has its label at 255.5 + 60 + 28 = 343.5.
            EXPECT_PRED2(near, label->frame(),
                (kit::Rect{c.buttons[i].x(), c.buttons[i].y() + side + 28 * c.screen.width / 375, side, 20}));
        }
        EXPECT_PRED2(near, view->closeButton()->frame(), c.close);
        EXPECT_TRUE(showsPicture(view->closeButton()->currentImage(), "circle_icon_post2"));
        // The next case adds its own pop-up to the same window.
        view->removeFromSuperview();
    }
}

TEST_F(PostSubjectViewTest, DefaultButtonsShowTheirPicturesAndGivenOnesTheirOwn)
{
    const auto view = madeByName();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(showsPicture(button(*view, 1)->currentBackgroundImage(), "circle_icon_topic"));
    EXPECT_TRUE(showsPicture(button(*view, 2)->currentBackgroundImage(), "circle_icon_vote"));
    EXPECT_EQ(findText("话题", view.get())->frame().midX(), button(*view, 1)->frame().midX()) << "topic at the left";

    // A given list replaces the default entries and is not added to them, so one label is left.
    // The first pop-up is still in the window, which is why each lookup names its view.
    const auto given = madeByName(Json::array({{{"name", "图文"}, {"imageName", "myspace_picture"}}}));
    EXPECT_TRUE(showsPicture(button(*given, 1)->currentBackgroundImage(), "myspace_picture"));
    EXPECT_EQ(labels(*given), std::vector<std::string>{"图文"});
}

TEST_F(PostSubjectViewTest, TheDelegateGetsTheChoiceAfterTheFadeOut)
{
    const auto view = madeByName();
    ASSERT_EQ(view->delegate().lock(), delegate_);
    int closes = 0;
    // Counts closes, to show at the end that a choice does not run this block.
    view->didSelectClose = [&](bool) { ++closes; };

    ASSERT_TRUE(tap(*button(*view, 2)));
    // The alpha reads its end value as soon as the fade starts, so the timing is checked through
    // the delegate instead.
    EXPECT_DOUBLE_EQ(view->alpha(), 0) << "fading out";
    EXPECT_EQ(view->closeButton()->transform(), kit::Transform::rotation(std::numbers::pi / 4));
    // The steps stand on either side of the 0.5 s fade: nothing is told at 0.49, and the choice
    // has arrived by 0.51.
    advance(0.49);
    EXPECT_TRUE(delegate_->choices.empty());
    advance(0.02);
    ASSERT_EQ(delegate_->choices.size(), 1u);
    EXPECT_EQ(delegate_->choices[0].view, view.get());
    EXPECT_EQ(delegate_->choices[0].tag, 2);
    EXPECT_TRUE(delegate_->choices[0].inWindow) << "told before it leaves";
    EXPECT_EQ(view->superview(), nullptr);
    EXPECT_EQ(closes, 0) << "a choice is no close";
}

TEST_F(PostSubjectViewTest, WithoutAPostDelegateATapDoesNothing)
{
    // Fits the mediator's general delegate type but not the pop-up's own, so the pop-up ends up
    // with no delegate.
    struct Other : LumoMadeViewDelegate {};
    const auto other = std::make_shared<Other>();
    auto view = std::dynamic_pointer_cast<LumoPostSubjectView>(
        LumoViewControllerSwitch::postViewWithConfig(Json(), {}, other));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->delegate().lock(), nullptr) << "another kind of delegate is not the pop-up's";
    window_->addSubview(view);
    settle();
    ASSERT_TRUE(tap(*button(*view, 1)));
    advance(1);
    // With nobody to tell, the tap does not even start the fade: the pop-up stays in place, fully
    // opaque.
    EXPECT_EQ(view->superview(), window_.get());
    EXPECT_DOUBLE_EQ(view->alpha(), 1);
}

TEST_F(PostSubjectViewTest, TheSignalDeliversEveryChoiceAndKeepsTheFormerDelegate)
{
    const auto view = madeByName();
    std::vector<LumoPostSubjectView::Selection> selections;
    view->signal_didSelectButton().subscribe([&](const auto& selection) { selections.push_back(selection); });
    // Asking for the signal puts a proxy in the delegate's place, and the proxy passes each choice
    // on to the delegate that was there before.
    EXPECT_EQ(view->delegate().lock(), view->signal_delegateProxy());
    view->signal_didSelectButton(); // a second ask keeps the proxy in front of the same delegate

    ASSERT_TRUE(tap(*button(*view, 1)));
    advance(0.5);
    ASSERT_EQ(selections.size(), 1u);
    // A selection is a pair of the pop-up and the tapped button.
    EXPECT_EQ(std::get<0>(selections[0]), view);
    EXPECT_EQ(std::get<1>(selections[0])->tag(), 1);
    // Were the second ask to take the proxy itself for the former delegate, this one would not be
    // told exactly once.
    ASSERT_EQ(delegate_->choices.size(), 1u) << "the former delegate is told once";
    EXPECT_EQ(delegate_->choices[0].tag, 1);
}

TEST_F(PostSubjectViewTest, TheBlockFormFadesInThenReportsTheChoiceOrTheClose)
{
    std::vector<bool> completed;
    std::vector<LumoPostSubjectView::Selection> selections;
    std::vector<bool> closed;
    const Json kinds = Json::array({{{"name", "日报"}, {"imageName", "a"}}, {{"name", "周报"}, {"imageName", "b"}},
        {{"name", "月报"}, {"imageName", "c"}}});
    // No parent view is given, and the pop-up then goes into the key window. The three blocks only
    // append to lists, so the number of calls can be checked as well as their values.
    auto show = [&] {
        return LumoPostSubjectViewShow::showPostSubjectInView(
            nullptr, kinds, [&](const auto& selection) { selections.push_back(selection); },
            [&](bool finished) { completed.push_back(finished); }, [&](bool flag) { closed.push_back(flag); });
    };

    // The white veil covers the status bar: dark marks while it shows, the style from before after.
    auto& application = kit::Application::shared();
    // Set to light first, so that the dark style during the pop-up and the return afterwards are
    // both visible changes.
    application.setStatusBarStyle(kit::StatusBarStyle::LightContent);
    auto view = show();
    EXPECT_EQ(application.statusBarStyle(), kit::StatusBarStyle::Default);
    EXPECT_EQ(view->superview(), window_.get());
    EXPECT_EQ(view->frame(), (kit::Rect{0, 0, 375, 667}));
    EXPECT_EQ(view->backgroundColor(), graphics::Color::white().withAlpha(0.9));
    // Taken before any time passes: only the background is animated, from clear white, while the
    // colour read above is already the final one.
    const auto fade = kit::Animator::running();
    ASSERT_EQ(fade.size(), 1u);
    EXPECT_EQ(fade[0].property, "backgroundColor");
    EXPECT_EQ(std::get<graphics::Color>(fade[0].from), graphics::Color::white().withAlpha(0));
    EXPECT_DOUBLE_EQ(fade[0].duration, 0.25);
    // Either side of the 0.25 s fade: no report at 0.24, one report by 0.26.
    advance(0.24);
    EXPECT_TRUE(completed.empty());
    advance(0.02);
    EXPECT_EQ(completed, std::vector<bool>{true});

    ASSERT_TRUE(tap(*button(*view, 3)));
    advance(0.5);
    advance(0);
    ASSERT_EQ(selections.size(), 1u);
    EXPECT_EQ(std::get<0>(selections[0]), view);
    EXPECT_EQ(std::get<1>(selections[0])->tag(), 3);
    EXPECT_EQ(view->superview(), nullptr);
    EXPECT_EQ(application.statusBarStyle(), kit::StatusBarStyle::LightContent);
    // A choice removes the pop-up and restores the status bar, but the close block stays silent.
    EXPECT_TRUE(closed.empty());

    // The close button, then a touch outside the buttons: each closes once, after the fade.
    for (const bool byCloseButton : {true, false}) {
        SCOPED_TRACE(byCloseButton ? "close button" : "touch outside");
        // The earlier pop-up has gone and the style is light again, so each pass starts from an
        // empty list and a new pop-up.
        closed.clear();
        view = show();
        advance(0.25);
        // The point of the outside touch is clear of the controls: the row of buttons ends at y
        // 315.5, and the close button begins at x 294.
        if (byCloseButton)
            ASSERT_TRUE(tap(*view->closeButton()));
        else
            tapAt({20, 600});
        // At 0.3 s the fade is still running, so the pop-up keeps its place and the dark style.
        // The further 0.25 s passes the end at 0.5 s.
        advance(0.3);
        EXPECT_TRUE(closed.empty());
        EXPECT_EQ(view->superview(), window_.get());
        EXPECT_EQ(application.statusBarStyle(), kit::StatusBarStyle::Default);
        advance(0.25);
        EXPECT_EQ(closed, std::vector<bool>{true});
        EXPECT_EQ(view->superview(), nullptr);
        EXPECT_EQ(application.statusBarStyle(), kit::StatusBarStyle::LightContent);
    }
    // The one selection is from the tap on the third button, before the two closes.
    EXPECT_EQ(selections.size(), 1u) << "closing chooses nothing";
}

TEST_F(PostSubjectViewTest, EachCallMakesItsOwnPostButton)
{
    const auto first = LumoCirclesPostSubjectButtonMaker::postSubjectButton();
    const auto second = LumoCirclesPostSubjectButtonMaker::postSubjectButton();
    ASSERT_NE(first, second);
    for (const auto& b : {first, second}) {
        // The button comes at the origin with its size set, so placing it is left to the caller.
        EXPECT_EQ(b->frame(), (kit::Rect{0, 0, 53, 53}));
        EXPECT_TRUE(showsPicture(b->backgroundImageForState(kit::ControlStates::Normal), "myspace_icon_post1"));
        // The picture is set as the background only, with no title or image in front of it.
        EXPECT_TRUE(b->currentTitle().empty());
        EXPECT_TRUE(b->imageForState(kit::ControlStates::Normal).isNull());
    }
    int taps = 0;
    first->addAction(kit::ControlEvent::TouchUpInside, [&](kit::Control&) { ++taps; });
    // The action belongs to the first button. If both calls returned one shared button, this would
    // count a tap.
    second->sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(taps, 0);
    first->sendActions(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(taps, 1);
}

} // namespace
