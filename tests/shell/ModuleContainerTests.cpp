// The module containers: pages from a module node (order, names, hidden pages, pages without a
// screen), making them by name, and the company container's class search item.
#include "shell/LumoConfigMainViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoEmptyViewController.h"
#include "ui/controls/LumoBarButtonItem.h"
#include "ui/screens/LumoBaseNavigationController.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/testing/KitTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using foundation::Json;
using ::testing::ElementsAre;

// Stands in for the tasks page of its subsystem.
class ContainerTestTaskPage : public kit::ViewController, public foundation::Object {
    // The container looks its page screens up by registered name, so this name, not the C++ class
    // name, is what makes it the screen of the job page.
    LUMO_OBJECT_NAMED(ContainerTestTaskPage, "TaskMainViewController")
};

constexpr const char* kJob = "MODEL_CONFIG_COMPANY_JOB_PAGE";
constexpr const char* kClass = "MODEL_CONFIG_COMPANY_CLASS_PAGE";
constexpr const char* kMessage = "MODEL_CONFIG_COMPANY_MESSAGE_PAGE";

// Builds one page node. A null name or flag leaves its key out altogether, which is a different
// case from an empty text.
Json page(const char* code, const char* name, const char* displayFlag = nullptr)
{
    Json page{{"pageCode", code}};
    if (name)
        page["pageName"] = name;
    // Tests the pointer and not the text, so "" still writes the attribute, with an empty value.
    if (displayFlag)
        page["attributes"] = Json::array({{{"attrCode", "DISPLAY_PAGE_FLAG"}, {"attrValue", displayFlag}}});
    return page;
}

// The module list of one company module with the pages.
Json company(Json pages)
{
    return Json::array(
        {{{"moduleCode", "MODEL_CONFIG_COMPANY"}, {"moduleName", "企业"}, {"modulePageConfgs", std::move(pages)}}});
}

class ModuleContainerTest : public kit::testing::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // Only the tasks page gets a screen class here. The message page is left without one,
        // which the test of the empty screen depends on.
        foundation::registerClasses<ContainerTestTaskPage>();
        LumoConfigMainViewController::registerClasses();
    }
    void TearDown() override
    {
        // The window goes first and takes the shown stack with it, before the makers and the
        // module tree are cleared.
        window_.reset();
        LumoScreenMakers::reset();
        LumoConfig::sharedConfig().setAppConfig(nullptr);
        KitTest::TearDown();
    }

    static std::shared_ptr<LumoAppConfig> tree(const Json& modules) { return LumoAppConfig::initWithArray(modules); }
    // A container made without a module finds its module in the shared configuration, so this has
    // to run before such a container is built.
    static void useModules(const Json& modules) { LumoConfig::sharedConfig().setAppConfig(tree(modules)); }
    // Shows the container as a tab root would be shown.
    std::shared_ptr<LumoBaseNavigationController> showInStack(const std::shared_ptr<kit::ViewController>& container)
    {
        auto stack = std::make_shared<LumoBaseNavigationController>(container);
        show(stack);
        return stack;
    }
    // Recognizes the item by the button with tag 24 inside it. Items with no custom view, or with
    // one that is not a button, are passed over.
    static bool showsSearchItem(kit::ViewController& container)
    {
        for (const auto& item : container.navigationItem().rightBarButtonItems())
            if (auto button = std::dynamic_pointer_cast<kit::Button>(item->customView()); button && button->tag() == 24)
                return true;
        return false;
    }
    // The index counts the visible segments, not the pages in the module node, so a hidden page
    // shifts the ones after it. A failed assertion leaves only this helper, and the calling test
    // goes on.
    static void tapSegment(LumoSegmentedPageViewController& container, std::size_t index)
    {
        auto& buttons = container.segmentedControl()->platButtons();
        ASSERT_LT(index, buttons.size());
        ASSERT_TRUE(kit::testing::tap(*buttons[index]));
        kit::testing::settle();
    }
};

TEST_F(ModuleContainerTest, PagesFollowTheModuleInServerOrderWithoutTheHiddenOnes)
{
    struct Case {
        const char* name;
        Json modules;
        std::vector<std::string> titles;
        std::vector<std::string> codes;
    };
    // Only a capital "N" hides a page; "n" and the empty text leave it shown. A page without a
    // name keeps its place with an empty title, so titles, codes and screens stay in step.
    const std::vector<Case> cases{
        {"every page shown",
            company(Json::array({page(kMessage, "资讯"), page(kJob, "任务", "n"), page(kClass, "培训班", "")})),
            {"资讯", "任务", "培训班"}, {kMessage, kJob, kClass}},
        {"a hidden page",
            company(Json::array({page(kJob, "任务"), page(kClass, "培训班", "N"), page(kMessage, "资讯")})),
            {"任务", "资讯"}, {kJob, kMessage}},
        {"every page hidden", company(Json::array({page(kJob, "任务", "N"), page(kClass, "培训班", "N")})), {},
            {}},
        {"a page without a name", company(Json::array({page(kJob, nullptr), page(kClass, "培训班")})),
            {"", "培训班"}, {kJob, kClass}},
        {"no module", Json::array(), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For the row with no module the lookup finds nothing, and the container must still load,
        // with no pages.
        const auto module = tree(c.modules)->moduleConfigWithModuleCode("MODEL_CONFIG_COMPANY");
        auto container = LumoConfigMainViewController::initWithModuleConfig(module);
        EXPECT_EQ(container->moduleConfig(), module);
        // Showing the container loads its view, so the segments and pages are read only after
        // this.
        showInStack(container);
        EXPECT_EQ(container->segmentedItems(), c.titles);
        EXPECT_EQ(container->pageCodes(), c.codes);
        EXPECT_EQ(container->viewControllers().size(), c.titles.size());
    }
}

TEST_F(ModuleContainerTest, APageShowsItsRegisteredScreenElseTheEmptyOne)
{
    // Copies the module list out of the tree, because the tree is a temporary that ends with this
    // statement. The reference on the next line points into this copy.
    const auto modules = tree(company(Json::array({page(kJob, "任务"), page(kMessage, "资讯")})))->moduleConfigs;
    const auto& module = modules.front();
    auto container = LumoConfigMainViewController::initWithModuleConfig(module);
    showInStack(container);
    ASSERT_EQ(container->viewControllers().size(), 2u);
    EXPECT_TRUE(dynamic_cast<ContainerTestTaskPage*>(container->viewControllers()[0].get()));
    EXPECT_TRUE(dynamic_cast<LumoEmptyViewController*>(container->viewControllers()[1].get()))
        << "the news page's screen is not registered";
}

TEST_F(ModuleContainerTest, TheRegistryMakesTheContainersByName)
{
    // The registry makes the container without being handed a module, so the shared tree has to be
    // in place first.
    useModules(company(Json::array({page(kJob, "任务")})));
    auto made = LumoConfig::sharedConfig().entranceConfig().viewControllerByModuleCode("MODEL_CONFIG_COMPANY");
    auto enterprise = std::dynamic_pointer_cast<LumoEnterpriseModuleViewController>(made);
    ASSERT_TRUE(enterprise);
    EXPECT_TRUE(enterprise->isKindOf<LumoConfigMainViewController>());
    // Compares pointers: the container must hold the very node of the shared tree and not an equal
    // one.
    EXPECT_EQ(enterprise->moduleConfig(), LumoConfig::sharedConfig().appConfig()->moduleConfigs.front());

    const foundation::Class* base = foundation::Class::named("LumoConfigMainViewController");
    ASSERT_TRUE(base);
    // A class found by name hands back a general object, so the cast is what proves that the base
    // container was made.
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoConfigMainViewController>(base->create()));
}

// The item follows the page shown, by its own code, from the moment the view loads.
TEST_F(ModuleContainerTest, TheSearchItemShowsExactlyWhileTheClassPageShows)
{
    struct Case {
        const char* name;
        Json modules;
        std::vector<bool> itemOnPage; // at load, then after tapping each segment in turn
    };
    // In the second row the job page is hidden, so the news page is segment 0 and the class page
    // segment 1, although it is third in the node. The item must therefore appear on the second
    // tap, which an index into the node would get wrong.
    const std::vector<Case> cases{
        {"class page first", company(Json::array({page(kClass, "培训班"), page(kJob, "任务")})),
            {true, true, false}},
        {"after a hidden page",
            company(Json::array({page(kJob, "任务", "N"), page(kMessage, "资讯"), page(kClass, "培训班")})),
            {false, false, true}},
        {"no class page", company(Json::array({page(kJob, "任务"), page(kMessage, "资讯")})),
            {false, false, false}},
        {"no company module", Json::array(), {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useModules(c.modules);
        auto container = std::make_shared<LumoEnterpriseModuleViewController>();
        showInStack(container);
        EXPECT_EQ(showsSearchItem(*container), c.itemOnPage[0]) << "at load";
        // Entry i belongs to the tap on segment i - 1, since entry 0 is the state at load. The row
        // without a module has one entry and so taps nothing.
        for (std::size_t i = 1; i < c.itemOnPage.size(); ++i) {
            tapSegment(*container, i - 1);
            EXPECT_EQ(showsSearchItem(*container), c.itemOnPage[i]) << "segment " << i - 1;
        }
    }
    // Back and forth.
    useModules(company(Json::array({page(kJob, "任务"), page(kClass, "培训班")})));
    auto container = std::make_shared<LumoEnterpriseModuleViewController>();
    showInStack(container);
    // Visits the class page twice, so the item has to be taken away on leaving and put back on
    // return, not just added once.
    tapSegment(*container, 1);
    tapSegment(*container, 0);
    EXPECT_FALSE(showsSearchItem(*container));
    tapSegment(*container, 1);
    EXPECT_TRUE(showsSearchItem(*container));
}

TEST_F(ModuleContainerTest, TheSearchItemPushesTheClassSearch)
{
    // The maker below returns this one object, so the test can tell by pointer that exactly this
    // screen was pushed.
    auto search = std::make_shared<kit::ViewController>();
    LumoScreenMakers::setScreenMaker(
        LumoEnterpriseModuleViewController::kClassSearchClassName, [&](const Json&) { return search; });
    useModules(company(Json::array({page(kClass, "培训班")})));
    auto container = std::make_shared<LumoEnterpriseModuleViewController>();
    auto stack = showInStack(container);
    ASSERT_TRUE(showsSearchItem(*container));

    // Looks the button up afresh on each tap, from the stack's view, where the navigation bar
    // shows it. The assertions leave only the lambda, so the checks after each call still run.
    const auto tapSearch = [&] {
        auto button = kit::testing::findTag(24, stack->view().get());
        ASSERT_TRUE(button);
        ASSERT_TRUE(kit::testing::tap(*button));
        // Lets the push animation run to its end before the stack is looked at.
        advance(kit::ViewController::kTransitionDuration);
    };
    tapSearch();
    EXPECT_EQ(stack->topViewController(), search);

    // Back to the container without animation, so the second tap starts from the same state as the
    // first.
    stack->popToRootViewController(false);
    kit::testing::settle();
    // Takes the maker away while the item is still shown, so the tap has no screen to make.
    LumoScreenMakers::reset();
    tapSearch();
    EXPECT_EQ(stack->topViewController(), container) << "no class search screen: nothing is pushed";
}

} // namespace
