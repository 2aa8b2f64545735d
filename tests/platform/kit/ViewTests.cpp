/*
 * Checks the geometry, tree order and layout of views, and how labels, buttons, image views and a
 * circular progress view place or draw their content. Many cases build loose views without a
 * window and force the layout with layoutIfNeeded(); the case about layout on the loop puts a
 * controller on screen and lets time advance instead. Drawing is checked by calling drawRect() on
 * a bitmap and reading pixels back. Several tests carry state from one step to the next, so the
 * order of their statements matters.
 */
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/controls/CircularProgressView.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

using namespace kit;
using namespace kit::testing;
using ::testing::ElementsAre;

namespace {

using ViewTest = KitTest;

// One view goes through all the steps, and each expectation builds on the frame and transform left
// by the step before.
TEST_F(ViewTest, FrameBoundsCentreAndTransformAgree)
{
    auto view = std::make_shared<View>(Rect{10, 20, 100, 50});
    EXPECT_EQ(view->center(), Point(60, 45));
    EXPECT_EQ(view->bounds(), Rect(0, 0, 100, 50));

    // The centre (60, 45) stays put while the sides swap to 50 x 100, so the frame starts at (60 -
    // 25, 45 - 50) = (35, -5).
    view->setTransform(Transform::rotation(std::numbers::pi / 2));
    EXPECT_EQ(view->frame(), Rect(35, -5, 50, 100)) << "turned about its centre";
    view->setFrame({0, 0, 320, 180});
    EXPECT_EQ(view->bounds().size, Size(180, 320)) << "a quarter turn swaps the sides";
    // Setting the frame under rotation moved the centre to (160, 90) and made the bounds 180 x
    // 320. Without the transform the frame is those bounds about that centre: (160 - 90, 90 - 160)
    // = (70, -70).
    view->setTransform(Transform::identity());
    EXPECT_EQ(view->frame(), Rect(70, -70, 180, 320));

    view->setTransform(Transform::scale(2, 2));
    EXPECT_EQ(view->frame().size, Size(360, 640));
    EXPECT_EQ(view->bounds().size, Size(180, 320));
}

TEST_F(ViewTest, AutoresizingSharesTheChangeAmongFlexibleParts)
{
    struct Case {
        AutoresizingMask mask;
        Rect after;
    };
    // The parent grows by 100 points each way. Flexible parts share that in proportion to their
    // old sizes: the equal left and right margins get 50 each, so x goes from 10 to 60. In the
    // last row the top margin of 10 and the height of 30 split it 25 to 75, giving y = 35 and a
    // height of 105, and the bottom margin keeps its 10.
    const Case cases[] = {
        {Autoresizing::None, {10, 10, 80, 30}},
        {Autoresizing::FlexibleWidth, {10, 10, 180, 30}},
        {Autoresizing::FlexibleLeftMargin, {110, 10, 80, 30}},
        {Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin, {60, 10, 80, 30}},
        {Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight | Autoresizing::FlexibleTopMargin,
            {10, 10 + 100.0 * 10 / 40, 180, 30 + 100.0 * 30 / 40}},
    };
    for (const auto& c : cases) {
        auto parent = std::make_shared<View>(Rect{0, 0, 100, 50});
        auto child = std::make_shared<View>(Rect{10, 10, 80, 30});
        child->setAutoresizingMask(c.mask);
        parent->addSubview(child);
        // The mask and the parent have to be set before this resize, because the child is adjusted
        // by the difference between the parent's old and new size.
        parent->setFrame({0, 0, 200, 150});
        EXPECT_EQ(child->frame(), c.after) << c.mask;
    }
}

TEST_F(ViewTest, TreeOrderTagsAndConversion)
{
    auto root = std::make_shared<View>(Rect{0, 0, 320, 480});
    auto a = std::make_shared<View>(Rect{10, 10, 100, 100});
    auto b = std::make_shared<View>(Rect{20, 20, 50, 50});
    auto c = std::make_shared<View>();
    root->addSubview(a);
    root->addSubview(c);
    // Subviews are listed from back to front. Inserting below c puts b just before it, and
    // bringing a view to the front moves it to the end of the list.
    root->insertSubviewBelow(b, c.get());
    EXPECT_THAT(root->subviews(), ElementsAre(a, b, c));
    b->setTag(888);
    root->bringSubviewToFront(a.get());
    EXPECT_THAT(root->subviews(), ElementsAre(b, c, a));
    EXPECT_EQ(root->viewWithTag(888), b.get());
    EXPECT_EQ(root->viewWithTag(7), nullptr);

    // Adding a view that already has a superview moves it: b leaves root and now sits at (20, 20)
    // in a. As a sits at (10, 10), the origin of b is (30, 30) in root.
    a->addSubview(b);
    EXPECT_EQ(b->superview(), a.get());
    EXPECT_EQ(b->convertPointTo({0, 0}, root.get()), Point(30, 30));
    EXPECT_EQ(root->convertRectFrom({0, 0, 10, 10}, b.get()), Rect(30, 30, 10, 10));
    // A bounds origin of 40 shifts the content up by 40 without moving a itself, so b ends at y =
    // 10 + 20 - 40 = -10.
    a->setBounds({0, 40, 100, 100}); // scrolled content
    EXPECT_EQ(b->convertPointTo({0, 0}, nullptr), Point(30, -10));

    root->addSubview(a);
    // At this point a is a child of root, so the call would close a loop. It is ignored, and the
    // tree stays as it was.
    a->addSubview(root);
    EXPECT_EQ(root->superview(), nullptr) << "a view cannot go into its own subtree";
    b->removeFromSuperview();
    EXPECT_EQ(b->superview(), nullptr);
    EXPECT_EQ(a->subviews().size(), 0u);
}

TEST_F(ViewTest, LayoutRunsOnTheLoopOrAtOnce)
{
    // Counts the layout passes. The base version runs first, so the view is still laid out as
    // usual.
    struct Counting : View {
        int layouts = 0;
        void layoutSubviews() override
        {
            View::layoutSubviews();
            ++layouts;
        }
    };
    auto controller = std::make_shared<ViewController>();
    show(controller);
    auto view = std::make_shared<Counting>();
    controller->view()->addSubview(view);
    settle();
    EXPECT_EQ(view->layouts, 1);
    view->setNeedsLayout();
    view->setNeedsLayout();
    EXPECT_EQ(view->layouts, 1);
    // Advancing by zero runs the pending loop work without letting time pass. Until then the two
    // requests only mark the view, which is why the count was still 1.
    advance(0);
    EXPECT_EQ(view->layouts, 2) << "one pass for both requests";
    view->setFrame({0, 0, 10, 10});
    // The new size has marked the view for layout, and this call runs the pass at once instead of
    // waiting for the loop. The second call finds nothing pending and does no work.
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 3);
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 3);
}

TEST_F(ViewTest, ConstraintsPlaceSubviewsInOrder)
{
    auto parent = std::make_shared<View>(Rect{0, 0, 320, 480});
    auto title = std::make_shared<View>();
    auto body = std::make_shared<View>();
    auto square = std::make_shared<View>();
    auto button = std::make_shared<View>();
    parent->addSubview(title);
    parent->addSubview(body);
    parent->addSubview(square);
    parent->addSubview(button);
    title->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*parent).offset(10);
        make.left().right().equalTo(*parent).insets({0, 15, 0, 15});
        make.height().equalTo(20);
    });
    // The body hangs on the title, so the title must be solved first: its bottom is 10 + 20 = 30
    // and the body starts at 38. The left edge at 15 and the right edge at 320 - 20 = 300 give a
    // width of 285, and the width of 100 loses.
    body->makeConstraints([&](ConstraintMaker& make) {
        make.top().equalTo(*title, LayoutAttribute::Bottom).offset(8);
        make.left().equalTo(*title);
        make.width().equalTo(100);
        make.right().equalTo(*parent).offset(-20); // over-constrained: the edges win
        make.bottom().equalTo(*parent).offset(-10);
    });
    // The width refers to the view's own height, which is stated only on the next line, so the
    // solver cannot depend on the order of the statements. The centre (160, 240) then gives the
    // origin (140, 220).
    square->makeConstraints([&](ConstraintMaker& make) {
        make.width().equalTo(*square, LayoutAttribute::Height);
        make.height().equalTo(40);
        make.center().equalTo(*parent);
    });
    button->makeConstraints([&](ConstraintMaker& make) {
        make.right().equalTo(*parent).offset(-15);
        make.width().equalTo(35);
        make.height().equalTo(*button, LayoutAttribute::Width);
        make.top().equalTo(*parent).offset(6.5);
    });
    parent->layoutIfNeeded();
    EXPECT_EQ(title->frame(), Rect(15, 10, 290, 20));
    EXPECT_EQ(body->frame(), Rect(15, 38, 285, 480 - 10 - 38));
    EXPECT_EQ(square->frame(), Rect(140, 220, 40, 40));
    EXPECT_EQ(button->frame(), Rect(320 - 15 - 35, 6.5, 35, 35)) << "a height taken from the width";

    // The constraints outlive a pass: with the wider parent the title is solved again as 375 - 15
    // - 15 = 345.
    parent->setFrame({0, 0, 375, 667});
    parent->layoutIfNeeded();
    EXPECT_EQ(title->frame(), Rect(15, 10, 345, 20));

    // Remaking drops the earlier constraints first. If the height of 20 or the side insets had
    // stayed, the title could not fill the parent.
    title->remakeConstraints([&](ConstraintMaker& make) { make.edges().equalTo(*parent); });
    parent->layoutIfNeeded();
    EXPECT_EQ(title->frame(), Rect(0, 0, 375, 667));
}

TEST_F(ViewTest, VisualFormatLines)
{
    auto parent = std::make_shared<View>(Rect{0, 0, 320, 480});
    auto dots = std::make_shared<View>();
    parent->addSubview(dots);
    const std::map<std::string, std::shared_ptr<View>> views{{"pageCtrl", dots}};
    const std::map<std::string, double> metrics{{"LumoPickerPageCtrlH", 25}};
    // The horizontal line yields two constraints, for left and right; the vertical one yields a
    // height from the metrics and a bottom distance. That makes the four counted at the end.
    ASSERT_TRUE(addConstraintsWithVisualFormat("H:|-0-[pageCtrl]-0-|", metrics, views));
    ASSERT_TRUE(addConstraintsWithVisualFormat("V:[pageCtrl(LumoPickerPageCtrlH)]-20-|", metrics, views));
    parent->layoutIfNeeded();
    EXPECT_EQ(dots->frame(), Rect(0, 480 - 20 - 25, 320, 25));

    // In turn: an unknown view, an unknown metric, a missing bracket and no format at all. The
    // count of four afterwards shows that a rejected line leaves nothing behind, even where its
    // start names a known view.
    for (const char* bad : {"H:|-0-[nobody]-0-|", "V:[pageCtrl(unknown)]", "H:|-0-[pageCtrl", "X"})
        EXPECT_FALSE(addConstraintsWithVisualFormat(bad, metrics, views)) << bad;
    EXPECT_EQ(dots->constraints().size(), 4u);
}

TEST_F(ViewTest, LabelsMeasureWithTheFontsOfGraphics)
{
    auto label = std::make_shared<Label>();
    label->setFont(graphics::Font::system(16));
    label->setText("Hello, world");
    label->sizeToFit();
    const Size measured = graphics::TextMeasurer::boundingSize("Hello, world", graphics::Font::system(16), {0, 0});
    // Doubling, rounding up and halving moves a size to the next half point, so a width of 80.2
    // would become 80.5. Rounding down could cut off the text.
    EXPECT_EQ(label->frame().size, Size(std::ceil(measured.width * 2) / 2, std::ceil(measured.height * 2) / 2))
        << "rounded up to the pixel grid";

    // Zero lines means no limit. The height of 0 passed to sizeThatFits() below does not limit the
    // text either, as the result is more than two lines high.
    label->setNumberOfLines(0);
    label->setText("一二三四五六七八九十一二三四五六七八九十");
    const Size wrapped = label->sizeThatFits({100, 0});
    EXPECT_LE(wrapped.width, 100);
    EXPECT_GT(wrapped.height, graphics::Font::system(16).lineHeight() * 2);
    label->setNumberOfLines(2);
    // The tolerance of 0.5 leaves room for the rounding up to half points.
    EXPECT_NEAR(label->sizeThatFits({100, 0}).height, graphics::Font::system(16).lineHeight() * 2, 0.5);
    label->setText({});
    EXPECT_EQ(label->sizeThatFits({100, 0}), Size(0, 0));
}

TEST_F(ViewTest, ButtonsLayOutImageThenTitleAndFallBackToTheNormalState)
{
    auto button = std::make_shared<Button>(Rect{0, 0, 200, 60});
    button->setImage(graphics::Image::filled(Color{1, 0, 0, 1}, {20, 20}));
    button->setTitle("Go");
    button->setTitle("Selected", ControlStates::Selected);
    button->layoutIfNeeded();
    const Rect image = button->imageView()->frame();
    const Rect title = button->titleLabel()->frame();
    EXPECT_EQ(image.size, Size(20, 20));
    EXPECT_EQ(title.x(), image.maxX());
    // The width of the title depends on the font, so the test checks the middle of image and title
    // together against the button's centre, 200 / 2 = 100.
    EXPECT_NEAR(image.x() + (image.width() + title.width()) / 2, 100, 1e-9) << "centred as a group";
    EXPECT_EQ(image.midY(), 30);
    EXPECT_EQ(button->currentTitleColor(), Color::white());

    button->setHighlighted(true);
    // There is no title for the highlighted state, so the normal one is used.
    EXPECT_EQ(button->currentTitle(), "Go");
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "Selected") << "selected + highlighted falls back to selected";
    // Back to the normal state, because the insets below use the title size measured while the
    // button showed "Go".
    button->setHighlighted(false);
    button->setSelected(false);

    // Edge insets put the title under the image, the usual trick.
    button->setTitleEdgeInsets({image.height(), -image.width(), 0, 0});
    // A negative inset widens the space on that side and shifts the centred content by half of it.
    // The title moves left by half the image's width and the image moves right by half the title's
    // width, which brings both to x = 100. In height the title goes down and the image up.
    button->setImageEdgeInsets({-title.height(), 0, 0, -title.width()});
    button->layoutIfNeeded();
    EXPECT_NEAR(button->imageView()->frame().midX(), 100, 1e-9);
    EXPECT_NEAR(button->titleLabel()->frame().midX(), 100, 1e-9);
    EXPECT_LT(button->imageView()->frame().midY(), button->titleLabel()->frame().midY());
}

// A button whose image takes its whole content, as some subclasses lay it out.
class WholeImageButton : public Button {
public:
    using Button::Button;
    Rect imageRectForContentRect(const Rect& contentRect) const override { return contentRect; }
};

// An image larger than the button is drawn inside it, scaled down; a smaller one at its size,
// also where a subclass gives it more room.
TEST_F(ViewTest, AButtonDrawsItsImageInsideItself)
{
    // The wide image is halved to 50 x 10 and centred, so it starts at y = (50 - 10) / 2 = 20. The
    // small one keeps its size and starts at (50 - 20) / 2 = 15, in both kinds of button.
    struct Case {
        const char* name;
        Size image;
        bool wholeContent;
        Rect drawn;
    } cases[] = {
        {"larger, square", {70, 70}, false, {0, 0, 50, 50}},
        {"larger, wide", {100, 20}, false, {0, 20, 50, 10}},
        {"smaller", {20, 20}, false, {15, 15, 20, 20}},
        {"smaller, in a larger room", {20, 20}, true, {15, 15, 20, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Button> button = std::make_shared<Button>(Rect{0, 0, 50, 50});
        if (c.wholeContent)
            button = std::make_shared<WholeImageButton>(Rect{0, 0, 50, 50});
        button->setImage(graphics::Image::filled(Color{1, 0, 0, 1}, c.image));
        button->layoutIfNeeded();
        const auto& imageView = *button->imageView();
        // The frame of the image view is not enough: in the last row the view fills the button
        // while the image covers only part of it. The content mode decides the place, which is
        // then converted to the button's coordinates.
        const Rect placed = ImageView::placeContent(imageView.contentMode(), c.image, imageView.bounds());
        EXPECT_EQ(imageView.convertRectTo(placed, button.get()), c.drawn);
    }
}

TEST_F(ViewTest, AButtonTitleOfSeveralLinesWrapsBesideTheImage)
{
    auto button = std::make_shared<Button>(Rect{0, 0, 200, 80});
    button->setImage(graphics::Image::filled(Color{1, 0, 0, 1}, {20, 20}));
    button->setTitle("一二三四五六七八九十一二三四五六七八九十");
    button->setTitleEdgeInsets({0, 30, 0, 0});
    button->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
    button->layoutIfNeeded();
    const double oneLine = button->titleLabel()->frame().height();

    button->titleLabel()->setNumberOfLines(0);
    // layoutIfNeeded() does nothing unless a pass is pending, so one is asked for after the change
    // to the label.
    button->setNeedsLayout();
    button->layoutIfNeeded();
    const Rect title = button->titleLabel()->frame();
    EXPECT_EQ(title.x(), 30 + 20) << "after the inset and the image";
    EXPECT_LE(title.maxX(), 200);
    EXPECT_GT(title.height(), oneLine * 1.5) << "wrapped";
    EXPECT_NEAR(title.midY(), 40, 1e-9) << "centred in the content";

    // Never higher than the content.
    button->setFrame({0, 0, 120, 30});
    button->layoutIfNeeded();
    EXPECT_LE(button->titleLabel()->frame().height(), 30);
}

TEST_F(ViewTest, ImageContentModesPlaceTheImage)
{
    const Size image{40, 20};
    const Rect box{0, 0, 100, 100};
    EXPECT_EQ(ImageView::placeContent(ContentMode::ScaleToFill, image, box), box);
    // The image can grow 2.5 times in width and 5 times in height. Fit takes the smaller factor
    // and gets 100 x 50, with 25 points free above; fill takes the larger one and gets 200 x 100,
    // with 50 points over on each side.
    EXPECT_EQ(ImageView::placeContent(ContentMode::ScaleAspectFit, image, box), Rect(0, 25, 100, 50));
    EXPECT_EQ(ImageView::placeContent(ContentMode::ScaleAspectFill, image, box), Rect(-50, 0, 200, 100));
    EXPECT_EQ(ImageView::placeContent(ContentMode::Center, image, box), Rect(30, 40, 40, 20));
    EXPECT_EQ(ImageView::placeContent(ContentMode::BottomRight, image, box), Rect(60, 80, 40, 20));
}

TEST_F(ViewTest, CircularProgressFillsClockwiseFromTheTop)
{
    // Which quarters of a 40 x 40 view show ink: top right, bottom right, bottom left, top left.
    struct Case {
        double progress;
        std::array<bool, 4> inked;
        double reads;
    };
    // Comparisons with NaN are false, so a plain clamp to 0..1 can let it through. The last row
    // requires it to read as 0 and to draw nothing.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case& c : {Case{0, {false, false, false, false}, 0}, Case{0.25, {true, false, false, false}, 0.25},
             Case{0.5, {true, true, false, false}, 0.5}, Case{0.8, {true, true, true, false}, 0.8},
             Case{1, {true, true, true, true}, 1}, Case{1.5, {true, true, true, true}, 1},
             Case{-0.2, {false, false, false, false}, 0}, Case{nan, {false, false, false, false}, 0}}) {
        CircularProgressView view({0, 0, 40, 40});
        view.setFillColor(Color::rgb(77, 226, 91));
        view.setProgress(c.progress);
        EXPECT_EQ(view.progress(), c.reads);
        graphics::BitmapContext context(view.bounds().size, 1);
        view.drawRect(context, view.bounds());
        // One sample point per quarter, each about 13 points from the centre (20, 20) and so well
        // within the circle. The top left one lies about 321 degrees clockwise from the top; a
        // progress of 0.8 fills to 288 degrees, enters that quarter and still leaves the point
        // clear.
        const std::array<std::pair<int, int>, 4> points{{{28, 10}, {28, 30}, {12, 30}, {12, 10}}};
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Color pixel = context.pixelAt(points[i].first, points[i].second);
            EXPECT_EQ(pixel.alpha > 0, c.inked[i]) << "progress " << c.progress << " quarter " << i;
            if (c.inked[i]) {
                EXPECT_EQ(pixel, Color::rgb(77, 226, 91));
            }
        }
        EXPECT_EQ(context.pixelAt(0, 0).alpha, 0) << "no border, round";
        EXPECT_FALSE(view.isUserInteractionEnabled());
    }
}

} // namespace
