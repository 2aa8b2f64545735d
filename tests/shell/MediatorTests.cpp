// The screen mediator makes circle screens from the fixed target and action table through the
// makers their owners register, falls back to a plain screen, and places the post-type picker.
#include "app/common/LumoScreenMakers.h"
#include "shell/LumoViewControllerMediator.h"
#include "shell/LumoViewControllerSwitch.h"

#include "platform/kit/Screen.h"
#include "platform/kit/View.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

namespace {

using foundation::Json;

// A screen made by a test maker: which class it stands for and what it was given.
class MediatorMadeScreen : public kit::ViewController {
public:
    // Each parameter has the name of the member it fills, so the name before the bracket is the
    // member and the name inside it is the parameter being moved from.
    MediatorMadeScreen(std::string className, Json arguments) : className(std::move(className)), arguments(std::move(arguments)) {}
    std::string className;
    Json arguments;
};

// Starts at an odd frame, 10, 20 with size 5 by 5, so a test that finds it at 0, 0 with the
// screen's size knows that the caller placed it and that the frame is not left over from
// construction.
class MadeView : public kit::View {
public:
    explicit MadeView(LumoScreenMakers::ViewArguments arguments)
        : kit::View(kit::Rect{10, 20, 5, 5}), arguments(std::move(arguments))
    {
    }
    LumoScreenMakers::ViewArguments arguments;
};

class MediatorTest : public kit::testing::KitTest {
protected:
    // The makers go into a registry that is not part of the fixture, so TearDown has to empty it
    // again.
    void SetUp() override
    {
        KitTest::SetUp();
        // The lambda keeps the bare pointer, which stays valid because each name is a string
        // literal. Each call builds a new object that remembers the name it was registered under.
        for (const char* name :
            {"LumoCirclesDetailViewController", "LumoCirclesCollectionCourseViewController", "LumoCirclesSearchViewController"}) {
            LumoScreenMakers::setScreenMaker(name, [name](const Json& arguments) {
                return std::make_shared<MediatorMadeScreen>(name, arguments);
            });
        }
        // The one shared page of the user's own circles.
        sharedCircles = std::make_shared<MediatorMadeScreen>("LumoCirclesViewController", Json());
        // Unlike the other makers, this one returns the same object on each call and overwrites
        // its arguments, so a test can read what the page was last asked with. It captures the
        // fixture itself and must not stay registered after the fixture is gone.
        LumoScreenMakers::setScreenMaker("LumoCirclesViewController", [this](const Json& arguments) {
            sharedCircles->arguments = arguments;
            return sharedCircles;
        });
    }
    void TearDown() override
    {
        // Drops the maker that holds a pointer to this fixture before the fixture is destroyed.
        LumoScreenMakers::reset();
        KitTest::TearDown();
    }

    static LumoViewControllerMediator& mediator() { return LumoViewControllerMediator::shareInstance(); }
    // Gives null both for a null screen and for a plain one that no test maker built. The tests
    // for plain screens therefore check first that the screen itself is not null.
    static std::shared_ptr<MediatorMadeScreen> made(const std::shared_ptr<kit::ViewController>& screen)
    {
        return std::dynamic_pointer_cast<MediatorMadeScreen>(screen);
    }

    // Its arguments start as a null Json, so a later comparison with Json() shows that the shared
    // page was not asked for.
    std::shared_ptr<MediatorMadeScreen> sharedCircles;
};

TEST_F(MediatorTest, TheThreeActionsMakeTheirScreensWithTheirParameters)
{
    using Operation = std::shared_ptr<kit::ViewController> (LumoViewControllerMediator::*)(const Json&);
    // One row runs one member function of the mediator and states the class name and the exact
    // arguments its maker must receive.
    struct Case {
        const char* name;
        Operation operation;
        Json params;
        const char* className;
        Json arguments;
    };
    const Json info = {{"groupId", 42}, {"name", "读书会"}};
    const Json infos = Json::array({{{"courseId", 1}}, {{"courseId", 2}}});
    // The maker's arguments are not a plain copy of the parameters: the count "7" arrives as the
    // number 7, a missing count as 0, and a missing groupId as an explicit null.
    const std::vector<Case> cases = {
        {"circle detail", &LumoViewControllerMediator::Mediator_viewControllerForCiclesDetailWithInfo,
            {{"info", info}}, "LumoCirclesDetailViewController", {{"info", info}}},
        {"course picker, count as text", &LumoViewControllerMediator::mediator_viewControllerForCourseCollectionViewWithInfos,
            {{"infos", infos}, {"intSelectCount", "7"}}, "LumoCirclesCollectionCourseViewController",
            {{"infos", infos}, {"intSelectCount", 7}}},
        {"course picker, count as number", &LumoViewControllerMediator::mediator_viewControllerForCourseCollectionViewWithInfos,
            {{"infos", infos}, {"intSelectCount", 3}}, "LumoCirclesCollectionCourseViewController",
            {{"infos", infos}, {"intSelectCount", 3}}},
        {"course picker, no count", &LumoViewControllerMediator::mediator_viewControllerForCourseCollectionViewWithInfos,
            {{"infos", infos}}, "LumoCirclesCollectionCourseViewController", {{"infos", infos}, {"intSelectCount", 0}}},
        {"topic search", &LumoViewControllerMediator::mediator_viewControllerForSearchViewWithInfo,
            {{"searchFlag", "subject"}, {"groupId", 42}}, "LumoCirclesSearchViewController",
            {{"searchFlag", "subject"}, {"groupId", 42}}},
        {"circle search", &LumoViewControllerMediator::mediator_viewControllerForSearchViewWithInfo,
            {{"searchFlag", "group"}}, "LumoCirclesSearchViewController", {{"searchFlag", "group"}, {"groupId", nullptr}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The brackets around the member pointer expression are needed, since a call binds tighter
        // than the .* operator. The result stays alive in this variable, so the second call below
        // cannot reuse its address and pass for the same screen.
        const auto first = made((mediator().*c.operation)(c.params));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->className, c.className);
        EXPECT_EQ(first->arguments, c.arguments);
        // Every call makes a new screen.
        EXPECT_NE((mediator().*c.operation)(c.params), first);
    }
}

TEST_F(MediatorTest, OpeningACircleTellsTheSharedCirclesPageItsGroupId)
{
    const Json info = {{"groupId", 42}};
    // The returned detail screen is dropped on purpose; what counts here is the side effect on the
    // shared page.
    mediator().Mediator_viewControllerForCiclesDetailWithInfo({{"info", info}});
    // Only the group id reaches the shared page, without the info level around it.
    EXPECT_EQ(sharedCircles->arguments, Json({{"groupId", 42}}));

    // The class operation builds the same screen from the record given apart.
    const auto screen = made(LumoViewControllerSwitch::viewControllerCircleDetailWithParams(
        {{"info", {{"groupId", 1}}}}, {{"groupId", 7}}));
    ASSERT_NE(screen, nullptr);
    // The record given apart wins: groupId 1 in the parameters is replaced by 7, and the shared
    // page is told 7 as well.
    EXPECT_EQ(screen->arguments, Json({{"info", {{"groupId", 7}}}}));
    EXPECT_EQ(sharedCircles->arguments, Json({{"groupId", 7}}));
}

TEST_F(MediatorTest, NamesOutsideTheTableGiveAPlainScreen)
{
    struct Case {
        const char* target;
        const char* action;
    };
    // Names have to match whole. One trailing colon on a known action is enough to miss, and so is
    // a known action under a wrong target or a screen's name used as the target.
    const std::vector<Case> cases = {
        {"LumoViewControllerSwitch", "LumoCirclesDetailViewController:"},
        {"LumoViewControllerSwitch", "notFound"},
        {"LumoViewControllerSwitch", ""},
        {"NoSuchTarget", "LumoCirclesDetailViewController"},
        {"LumoCirclesDetailViewController", "LumoCirclesDetailViewController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " / " + c.action);
        // The lower call reports a miss as null, while the call below turns the same miss into a
        // plain screen.
        EXPECT_EQ(mediator().performTarget(c.target, c.action, {{"info", {{"groupId", 1}}}}), nullptr);
        const auto screen = mediator().viewControllerPerformTarget(c.target, c.action, {{"info", {{"groupId", 1}}}});
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(made(screen), nullptr) << "a plain screen, not a made one";
    }
    // The parameters carried groupId 1, so an action that had been matched by mistake would have
    // left that id here.
    EXPECT_EQ(sharedCircles->arguments, Json()) << "nothing outside the table reached the shared page";

    // A screen whose owner registered no maker counts as no class: a plain screen again.
    LumoScreenMakers::setScreenMaker("LumoCirclesSearchViewController", nullptr);
    // This action is in the table, so the call gets as far as the maker lookup, and the plain
    // screen comes from the missing maker and not from an unknown name.
    const auto screen = mediator().mediator_viewControllerForSearchViewWithInfo({{"searchFlag", "group"}});
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(made(screen), nullptr);
}

TEST_F(MediatorTest, ThePostTypePickerCoversTheScreenAtItsOrigin)
{
    struct Delegate : LumoMadeViewDelegate {};
    auto delegate = std::make_shared<Delegate>();
    const Json configs = Json::array({{{"name", "提问"}, {"imageName", "post_ask"}}});
    auto extra = std::make_shared<kit::View>();

    // Runs before a view maker is registered. Unlike a screen, the picker has no plain fallback,
    // so the result is null.
    EXPECT_EQ(LumoViewControllerSwitch::postViewWithConfig(configs, {extra}, delegate), nullptr)
        << "no maker, no picker";

    LumoScreenMakers::setViewMaker("LumoPostSubjectView",
        [](const LumoScreenMakers::ViewArguments& arguments) { return std::make_shared<MadeView>(arguments); });
    // Two sizes show that the picker follows the current screen and has no fixed size.
    for (const kit::Size screen : {kit::Size{320, 480}, kit::Size{375, 812}}) {
        // The size has to be set before the picker is made, since it is passed to the maker and
        // also decides the frame.
        kit::Screen::main().setSize(screen);
        const auto view = std::dynamic_pointer_cast<MadeView>(LumoViewControllerSwitch::postViewWithConfig(configs, {extra}, delegate));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->frame(), (kit::Rect{0, 0, screen.width, screen.height}));
        EXPECT_EQ(view->arguments.size, screen);
        EXPECT_EQ(view->arguments.configs, configs);
        EXPECT_THAT(view->arguments.subViews, ::testing::ElementsAre(extra));
        // The arguments hold the delegate weakly, so the lock succeeds only while the test keeps
        // its own pointer to it.
        EXPECT_EQ(view->arguments.delegate.lock(), delegate);
    }
}

} // namespace
