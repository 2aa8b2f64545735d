/*
 * Checks View::transitionFromView, which swaps one view for another in the tree at once and
 * reports completion later. The fixture shows a container with three tagged siblings and keeps a
 * replacement, tagged 9, outside the tree. Tests read the sibling order through the tags, look up
 * the recorded transitions in Animator and move time with advance() to let completions run. The
 * records and the animations switch are reached through static functions and belong to no single
 * view, so a test that switches animations off turns them on again.
 */
#include "platform/foundation/process/Clock.h"
#include "platform/kit/Animation.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

using namespace kit;
using namespace kit::testing;
using ::testing::ElementsAre;

namespace {

class ViewTransitionTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        root = std::make_shared<ViewController>();
        show(root);
        container = std::make_shared<View>(Rect{0, 0, 200, 200});
        root->view()->addSubview(container);
        for (int tag = 1; tag <= 3; ++tag) {
            auto sibling = std::make_shared<View>(Rect{0, 0, 50, 50});
            sibling->setTag(tag);
            container->addSubview(sibling);
        }
        replacement = std::make_shared<View>(Rect{0, 0, 60, 60});
        replacement->setTag(9);
    }

    std::vector<int> tags() const
    {
        std::vector<int> result;
        for (const auto& view : container->subviews())
            result.push_back(view->tag());
        return result;
    }

    std::shared_ptr<ViewController> root;
    std::shared_ptr<View> container;
    std::shared_ptr<View> replacement;
};

TEST_F(ViewTransitionTest, SwapsAtOnceRecordsAndCompletesAfterTheDuration)
{
    // The swap takes this view out of its container. The pointer held here keeps it alive, so the
    // weak reference in the record can still be locked and compared.
    auto from = container->subviews()[1];
    std::vector<bool> finished;
    const double start = foundation::Clock::monotonic();
    View::transitionFromView(from, replacement, 0.5, AnimationOption::TransitionFlipFromLeft,
        [&](bool done) { finished.push_back(done); });

    EXPECT_THAT(tags(), ElementsAre(1, 9, 3)) << "the new view takes the old one's place";
    EXPECT_EQ(from->superview(), nullptr);
    EXPECT_EQ(replacement->superview(), container.get());
    const auto& recorded = Animator::transitions();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].from.lock(), from);
    EXPECT_EQ(recorded[0].to.lock(), replacement);
    EXPECT_DOUBLE_EQ(recorded[0].duration, 0.5);
    // The options can carry other flags as well, so the mask picks out the kind of transition
    // before comparing.
    EXPECT_EQ(recorded[0].options & AnimationOption::TransitionMask, AnimationOption::TransitionFlipFromLeft);
    EXPECT_DOUBLE_EQ(recorded[0].startTime, start);

    // The two steps add up to the duration of 0.5: nothing is reported at 0.49, and the completion
    // comes at the end itself.
    advance(0.49);
    EXPECT_TRUE(finished.empty());
    advance(0.01);
    EXPECT_THAT(finished, ElementsAre(true));

    Animator::reset();
    EXPECT_TRUE(Animator::transitions().empty());
}

TEST_F(ViewTransitionTest, ASiblingTakesTheReplacedPlace)
{
    // The replacement already sits under the same superview, before or after the view it replaces.
    struct Case {
        std::size_t to;
        std::size_t from;
        std::vector<int> expected;
    };
    // Both views leave their old places, so one sibling fewer remains. In the first row view 1
    // replaces view 3 and its own place closes up, leaving 2, 1. An index taken before that
    // removal would be one too high.
    const Case cases[] = {{0, 2, {2, 1}}, {2, 0, {3, 2}}, {0, 1, {1, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "to " << c.to << " from " << c.from);
        std::vector<std::shared_ptr<View>> views;
        for (int tag = 1; tag <= 3; ++tag) {
            auto view = std::make_shared<View>();
            view->setTag(tag);
            views.push_back(view);
        }
        auto parent = std::make_shared<View>();
        for (const auto& view : views)
            parent->addSubview(view);
        View::transitionFromView(views[c.from], views[c.to], 0.3, AnimationOption::TransitionCrossDissolve);
        std::vector<int> order;
        for (const auto& view : parent->subviews())
            order.push_back(view->tag());
        EXPECT_EQ(order, c.expected);
    }
}

TEST_F(ViewTransitionTest, CompletionOnTheNextTurnWithoutAnimationOrSuperview)
{
    std::vector<std::string> done;
    // Builds a completion that appends its own name and the finished flag to done, so one list
    // shows which ran and in what order.
    auto record = [&](std::string name) { return [&done, name](bool finished) { done.push_back(name + (finished ? " yes" : " no")); }; };

    View::setAnimationsEnabled(false);
    View::transitionFromView(container->subviews()[0], replacement, 1.0, AnimationOption::TransitionCurlUp, record("off"));
    // Switched on again right after the call, before the completion has run.
    View::setAnimationsEnabled(true);
    EXPECT_THAT(tags(), ElementsAre(9, 2, 3)) << "the swap does not wait for animations";

    View::transitionFromView(container->subviews()[1], std::make_shared<View>(), 0, AnimationOption::TransitionNone,
        record("zero"));

    auto loose = std::make_shared<View>();
    auto other = std::make_shared<View>();
    // Without a superview nothing is swapped, but the completion still waits for the 0.2 seconds,
    // so it comes after the other two.
    View::transitionFromView(loose, other, 0.2, AnimationOption::TransitionFlipFromTop, record("loose"));
    EXPECT_EQ(other->superview(), nullptr) << "nothing to replace without a superview";

    EXPECT_TRUE(done.empty()) << "completions never run inside the call";
    advance(0);
    EXPECT_THAT(done, ElementsAre("off yes", "zero yes"));
    advance(0.2);
    EXPECT_THAT(done, ElementsAre("off yes", "zero yes", "loose yes"));
    // All three calls are recorded, including those that had nothing to animate or replace.
    EXPECT_EQ(Animator::transitions().size(), 3u);
}

TEST_F(ViewTransitionTest, ResetDropsAPendingCompletion)
{
    bool called = false;
    View::transitionFromView(container->subviews()[0], replacement, 0.3, AnimationOption::TransitionFlipFromRight,
        [&](bool) { called = true; });
    // The reset comes while the completion is still waiting. Advancing by 1 second goes well past
    // the 0.3, so a completion that was merely delayed would show up.
    Animator::reset();
    advance(1);
    EXPECT_FALSE(called);
}

} // namespace
