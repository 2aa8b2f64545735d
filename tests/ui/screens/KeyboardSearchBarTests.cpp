/*
 * Checks keyboard notifications, the search bar a screen can mix in, and backspaces in text
 * fields, driving them with simulated touches, typing and time. Keyboard signals are delivered in
 * two ways, during the post or later from the main loop, so the tests call settle() before they
 * look for a show or a hide. The search tests share a fixture that pushes a searching screen onto
 * a navigation stack, and they follow the editing state, the mask over the stack and the keyboard
 * together. The notification center and the keyboard are shared objects, so counts are compared
 * with a baseline.
 */
#include "tests/ui/FocusRounds.h"
#include "ui/controls/UITextFieldDeleteBackWard.h"
#include "ui/screens/LumoBaseNavigationController.h"
#include "ui/screens/UIViewControllerSearchBar.h"
#include "ui/views/UIViewControllerKeyboard.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Keyboard.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Window.h"
#include "platform/kit/testing/KitTest.h"
#include "platform/kit/text/SearchBar.h"
#include "platform/kit/text/TextField.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using namespace kit::testing;
using foundation::Notification;
using foundation::NotificationCenter;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// --- Keyboard signals ---------------------------------------------------------------------------

class KeyboardSignalTest : public KitTest {};

// The numbers in the log are the top edge of the keyboard's final frame. On a screen 568 points
// high a shown keyboard starts at 352, so it covers 216 points, and a hidden one starts at 568,
// just below the screen.
TEST_F(KeyboardSignalTest, ShowAndHideArriveFromTheMainLoopAndFrameChangesAtOnce)
{
    auto screen = std::make_shared<kit::ViewController>();
    show(screen, {320, 568});
    auto field = std::make_shared<kit::TextField>(kit::Rect{20, 100, 200, 30});
    screen->view()->addSubview(field);
    settle();

    std::vector<std::string> log;
    // Builds a callback for one label. The label is captured by value because the outer parameter
    // is gone when a notification arrives, while the log is shared by reference so that the order
    // across all four signals is kept.
    auto record = [&](const char* what) {
        return [&log, what](const Notification& n) {
            log.push_back(std::string(what) + " " + std::to_string(int(kit::Keyboard::Info::from(n).frameEnd.y())));
        };
    };
    UIViewControllerKeyboard::signal_kvoToKeyboardWillShowByObject().subscribe(record("willShow"));
    UIViewControllerKeyboard::signal_kvoToKeyboardDidShowByObject().subscribe(record("didShow"));
    UIViewControllerKeyboard::signal_kvoToKeyboardDidHideByObject().subscribe(record("didHide"));
    // Passing the field must not narrow this signal: the changes logged below come from the
    // keyboard and still have to arrive.
    UIViewControllerKeyboard::signal_kvoToKeyboardDidChangeByObject(field).subscribe(record("didChange"));

    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_THAT(log, IsEmpty()) << "show arrives from the main loop, after the post";
    settle();
    EXPECT_THAT(log, ElementsAre("willShow 352"));
    advance(kit::Keyboard::shared().animationDuration());
    field->resignFirstResponder();
    advance(kit::Keyboard::shared().animationDuration());
    EXPECT_THAT(log, ElementsAre("willShow 352", "didChange 352", "didShow 352", "didChange 568", "didHide 568"))
        << "the frame change from any sender, whatever object was given";

    // Show and hide take one sender when given one.
    auto sender = std::make_shared<int>(0);
    std::vector<std::string> fromSender;
    UIViewControllerKeyboard::signal_kvoToKeyboardWillShowByObject(sender).subscribe(
        [&](const Notification&) { fromSender.push_back("sender"); });
    // Two posts of one name, the first with the sender and the second without. A single entry
    // after settle() shows that the filter dropped the second.
    NotificationCenter::defaultCenter().post(kit::Keyboard::WillShowNotification, sender);
    NotificationCenter::defaultCenter().post(kit::Keyboard::WillShowNotification);
    settle();
    EXPECT_THAT(fromSender, ElementsAre("sender"));
}

// Subscriptions made through a screen end with it even when nobody disposes them: observers
// that outlived their screen would keep what the callbacks hold and call them for a screen
// that is gone.
TEST_F(KeyboardSignalTest, SubscriptionsMadeThroughAScreenEndWithTheScreen)
{
    auto& center = NotificationCenter::defaultCenter();
    // A baseline, since the shared center may already have observers. The checks below use before
    // + 2 and then before, not fixed totals.
    const auto before = center.observerCount();
    auto screen = std::make_shared<kit::ViewController>();
    auto held = std::make_shared<int>(0);
    std::weak_ptr<int> watch = held;
    int calls = 0;
    UIViewControllerKeyboard::signal_kvoToKeyboardWillShowByObject(*screen).subscribe(
        [&calls, held](const Notification&) { ++calls; });
    UIViewControllerKeyboard::signal_kvoToKeyboardDidChangeByObject(*screen).subscribe(
        [&calls, held](const Notification&) { ++calls; });
    // Leaves the two callbacks as the only owners of the int, so the weak pointer expires only
    // once both are destroyed.
    held.reset();
    // No settle() is needed here: a frame change calls back during the post, so calls is already 1
    // on the next line.
    center.post(kit::Keyboard::DidChangeFrameNotification);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center.observerCount(), before + 2);

    // The show is queued but not yet delivered when the screen goes. If ending the subscription
    // left queued deliveries alive, settle() would raise calls to 2.
    center.post(kit::Keyboard::WillShowNotification);
    screen.reset(); // before the queued show arrives
    settle();
    center.post(kit::Keyboard::DidChangeFrameNotification);
    EXPECT_EQ(calls, 1) << "nothing reaches the callbacks of a gone screen";
    EXPECT_EQ(center.observerCount(), before);
    EXPECT_TRUE(watch.expired()) << "what the callbacks held is released";
}

// Removal needs both the screen and the name to match. The first screen's frame change
// subscription completes, which runs its third argument, while its hide subscription, the second
// screen's and the one made without a screen carry on.
TEST_F(KeyboardSignalTest, AScreenEndsItsOwnSubscriptionsByName)
{
    auto first = std::make_shared<kit::ViewController>();
    auto second = std::make_shared<kit::ViewController>();
    std::vector<std::string> log;
    auto note = [&log](std::string what) { return [&log, what](const Notification&) { log.push_back(what); }; };
    UIViewControllerKeyboard::signal_kvoToKeyboardDidChangeByObject(*first).subscribe(
        note("first change"), {}, [&] { log.push_back("first change ended"); });
    UIViewControllerKeyboard::signal_kvoToKeyboardDidHideByObject(*first).subscribe(note("first hide"));
    UIViewControllerKeyboard::signal_kvoToKeyboardDidChangeByObject(*second).subscribe(note("second change"));
    UIViewControllerKeyboard::signal_kvoToKeyboardDidChangeByObject().subscribe(note("class change"));

    UIViewControllerKeyboard::signal_removeKVOByKeyboardForName(*first, kit::Keyboard::DidChangeFrameNotification);
    NotificationCenter::defaultCenter().post(kit::Keyboard::DidChangeFrameNotification);
    NotificationCenter::defaultCenter().post(kit::Keyboard::DidHideNotification);
    settle();
    EXPECT_THAT(log, ElementsAre("first change ended", "second change", "class change", "first hide"));
}

// --- Search bar ---------------------------------------------------------------------------------

class SearchScreen : public kit::ViewController, public UIViewControllerSearchBar {
public:
    // The bar is set up when the view loads, so the fixture finds it after the push without a
    // further call.
    void viewDidLoad() override
    {
        view()->setBackgroundColor(graphics::Color::white());
        addSearchBar();
    }
    // An entry is added even for an empty text, so a test can tell a search for nothing from no
    // search at all.
    void startSearchWithText(const std::string& text) override { searches.push_back(text); }

    std::vector<std::string> searches;
};

// Puts the search screen second in the stack, so that it gets a back item for the search bar to
// take away and cancel has a screen to return to. The parameter is the window size.
class SearchBarTest : public KitTest, public ::testing::WithParamInterface<kit::Size> {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        navigation = std::make_shared<LumoBaseNavigationController>(std::make_shared<kit::ViewController>());
        show(navigation, GetParam());
        screen = std::make_shared<SearchScreen>();
        navigation->pushViewController(screen, false);
        settle();
    }

    // The masks over the stack now.
    std::vector<kit::Button*> masks() const
    {
        // A mask is known only by its place: a button directly in the stack's view, full width,
        // from y 64 to the bottom, which is (0, 64, 320, 504) at 320x568. If the mask's frame
        // changes, this must follow, or the checks for no mask lose their meaning.
        std::vector<kit::Button*> found;
        for (const auto& view : navigation->view()->subviews())
            if (auto* button = dynamic_cast<kit::Button*>(view.get());
                button && button->frame() == kit::Rect(0, 64, GetParam().width, GetParam().height - 64))
                found.push_back(button);
        return found;
    }

    // Looks in the stack's view because the bar's items lie outside the screen's own view. The
    // button must exist, so call this only while the search screen is on top.
    kit::View& cancelButton() const { return *findTag(5, navigation->view().get()); }

    std::shared_ptr<LumoBaseNavigationController> navigation;
    std::shared_ptr<SearchScreen> screen;
};

TEST_P(SearchBarTest, TheSearchFieldTakesTheTitleAndCancelTheRight)
{
    const auto bar = screen->searchBar();
    ASSERT_TRUE(bar);
    kit::NavigationItem& item = screen->navigationItem();
    EXPECT_EQ(item.titleView(), bar);
    // Made as wide as the screen, the bar gives it the room left of "取消".
    EXPECT_EQ(bar->frame().height(), 30);
    // Frames are relative to their superviews, so both are converted to window coordinates before
    // they are compared. The field may reach into the button's frame, but not to its middle.
    const kit::Rect field = bar->convertRectTo(bar->bounds(), nullptr);
    const kit::Rect cancel = cancelButton().convertRectTo(cancelButton().bounds(), nullptr);
    EXPECT_GE(field.x(), 0);
    EXPECT_LT(field.maxX(), cancel.midX()) << "the negative spaces let them touch";
    EXPECT_GT(field.width(), GetParam().width / 2);
    EXPECT_EQ(bar->placeholder(), "输入关键字");
    EXPECT_EQ(bar->backgroundColor(), graphics::Color::clear());
    EXPECT_THAT(item.leftBarButtonItems(), IsEmpty()) << "the pushed back item is taken away";
    EXPECT_TRUE(item.hidesBackButton());
    // Spaces count as items too, which is why there are more than the one visible button.
    ASSERT_EQ(item.rightBarButtonItems().size(), 4u);
    EXPECT_EQ(cancelButton().displayedText(), "取消");
    EXPECT_TRUE(screen->valueForProperty(UIViewControllerSearchBar::kSearchBarProperty).has_value());
    EXPECT_FALSE(screen->isSearching());
    EXPECT_EQ(screen->maskButton(), nullptr);
}

TEST_P(SearchBarTest, EditingShowsOneMaskHoweverOftenItStarts)
{
    ASSERT_TRUE(tap(*screen->searchBar()->searchField()));
    EXPECT_TRUE(screen->isSearching());
    ASSERT_EQ(masks().size(), 1u);
    const auto mask = screen->maskButton();
    EXPECT_EQ(mask.get(), masks().front());
    EXPECT_EQ(mask->currentBackgroundImage().pixelAt(0, 0), graphics::Color::black().withAlpha(0.2));

    // Calls the delegate method directly to imitate editing that starts again while it is already
    // on. A second mask on top of the first would dim the screen twice.
    screen->searchBarTextDidBeginEditing(*screen->searchBar());
    screen->searchBarTextDidBeginEditing(*screen->searchBar());
    EXPECT_EQ(masks().size(), 1u);
    EXPECT_EQ(screen->maskButton(), mask);

    // A tap on the dimmed area ends the input.
    ASSERT_TRUE(tap(*mask));
    EXPECT_THAT(masks(), IsEmpty());
    EXPECT_FALSE(screen->isSearching());
    EXPECT_FALSE(screen->searchBar()->searchField()->isEditing());
}

// What cancel does depends on whether the field is being edited. The typed "py" is never handed
// over, and the second tap needs the transition time because the pop is animated.
TEST_P(SearchBarTest, CancelFirstHidesTheKeyboardThenLeaves)
{
    ASSERT_TRUE(typeInto(*screen->searchBar()->searchField(), "py"));
    ASSERT_TRUE(tap(cancelButton()));
    EXPECT_THAT(masks(), IsEmpty());
    EXPECT_FALSE(screen->searchBar()->searchField()->isEditing());
    EXPECT_FALSE(kit::Keyboard::shared().isVisible());
    EXPECT_EQ(navigation->topViewController(), screen) << "the first tap only hides the keyboard";

    ASSERT_TRUE(tap(cancelButton()));
    advance(kit::ViewController::kTransitionDuration);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_THAT(screen->searches, IsEmpty());
}

// The text has to be read before the field is cleared, or the screen would receive an empty
// string. The single entry also shows that one key press starts one search.
TEST_P(SearchBarTest, TheSearchKeyHandsOverTheTextAndEmptiesTheField)
{
    ASSERT_TRUE(typeInto(*screen->searchBar()->searchField(), "人工智能"));
    ASSERT_TRUE(pressReturn());
    EXPECT_THAT(screen->searches, ElementsAre("人工智能"));
    EXPECT_EQ(screen->searchBar()->text(), "");
    EXPECT_FALSE(screen->searchBar()->searchField()->isEditing());
    EXPECT_FALSE(screen->isSearching());
    EXPECT_THAT(masks(), IsEmpty());
}

TEST_P(SearchBarTest, TheFieldTakesTheFocusAgainAfterEveryWayOfLeavingIt)
{
    const auto field = screen->searchBar()->searchField();
    // The mask is looked up inside the callback because there is none until editing starts. An
    // ASSERT in a lambda returns from that lambda only. Cancel must be tapped while the field is
    // edited, since otherwise it would pop the screen, which the check of the top screen would
    // show.
    uitest::expectFocusEveryTime({{"the search field", field.get(), field.get()}},
        {{"the dimmed area", [&] { ASSERT_TRUE(tap(*screen->maskButton())); }},
            {"cancel", [&] { ASSERT_TRUE(tap(cancelButton())); }},
            {"the search key", [&] { ASSERT_TRUE(pressReturn()); }}});
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_THAT(masks(), IsEmpty());
}

// The sizes are cut to whole numbers because test names cannot hold a decimal point; the results
// are 320x568 and 375x667.
INSTANTIATE_TEST_SUITE_P(Screens, SearchBarTest, ::testing::Values(kit::Size{320, 568}, kit::Size{375, 667}),
    [](const auto& entry) { return std::to_string(int(entry.param.width)) + "x" + std::to_string(int(entry.param.height)); });

// --- Backspaces ---------------------------------------------------------------------------------

class BackspaceTest : public KitTest {};

TEST_F(BackspaceTest, ABackspaceInAnEmptyFieldReachesTheDelegateAndIsPosted)
{
    struct Invitees : TextFieldDelegate {
        // Copies the text during the call, which is what lets the test see that the deletion has
        // already happened.
        void textFieldDidDeleteBackward(kit::TextField& field) override { texts.push_back(field.text()); }
        std::vector<std::string> texts;
    };
    auto screen = std::make_shared<kit::ViewController>();
    show(screen, {375, 667});
    auto field = std::make_shared<kit::TextField>(kit::Rect{20, 100, 200, 30});
    auto plain = std::make_shared<kit::TextField>(kit::Rect{20, 200, 200, 30});
    screen->view()->addSubview(field);
    screen->view()->addSubview(plain);
    auto invitees = std::make_shared<Invitees>();
    field->setDelegate(invitees);
    std::vector<const void*> posted;
    NotificationCenter::defaultCenter().addObserver(UITextFieldDeleteBackWard::TextfieldDidNotification,
        [&](const Notification& n) { posted.push_back(n.object.sender()); });
    settle();

    ASSERT_TRUE(typeInto(*field, "@a"));
    // Three presses on two characters: "@a" becomes "@", then "", and the third finds nothing to
    // delete but is still reported.
    ASSERT_TRUE(deleteBackward(3));
    EXPECT_THAT(invitees->texts, ElementsAre("@", "", "")) << "after the deletion, and on the empty field";
    EXPECT_EQ(posted.size(), 3u);
    EXPECT_EQ(posted.back(), field.get());

    // A field whose delegate does not listen still posts.
    ASSERT_TRUE(typeInto(*plain, ""));
    // Typing an empty string served only to focus the plain field. This press takes the posts from
    // 3 to 4, while the first field's delegate stays at 3.
    ASSERT_TRUE(deleteBackward());
    EXPECT_EQ(posted.size(), 4u);
    EXPECT_EQ(posted.back(), plain.get());
    EXPECT_EQ(invitees->texts.size(), 3u);
}

} // namespace
