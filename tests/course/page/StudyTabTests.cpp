// The study tab: the navigation bar by FUN_STUDY_COURSE_PAGE_TOP and its _QY and _QR children,
// the title field and the bar buttons opening their screens, and the course page as its page.
#include "tests/course/page/CoursePageTest.h"

#include "course/page/LumoStudyModuleViewController.h"
#include "course/page/LumoStudyTitleView.h"
#include "foundations/course/search/LumoNewSearchViewController.h"

#include "app/config/LumoEmptyViewController.h"
#include "ui/pagers/LumoPlatSegmentedControl.h"

#include "platform/kit/BarButtonItem.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/testing/Driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace coursepagetest;

// Returns the tags in bar order. A null item, or one whose custom view is not a button, is passed
// over, so the list tells only of the buttons.
std::vector<long> studyTabRightTypes(kit::ViewController& screen)
{
    std::vector<long> types;
    for (const auto& item : screen.navigationItem().rightBarButtonItems())
        if (auto button = std::dynamic_pointer_cast<kit::Button>(item ? item->customView() : nullptr))
            types.push_back(button->tag());
    return types;
}

// Appends the top function after the usual course page functions, with each child's code doubling
// as its name. An empty list still adds the top function, with no children, which is a different
// case from leaving it out.
Json studyTabWithTop(const std::vector<std::string>& children)
{
    Json functions = allCoursePageFunctions();
    Json kids = Json::array();
    for (const auto& code : children)
        kids.push_back(function(code, code));
    functions.push_back(function("FUN_STUDY_COURSE_PAGE_TOP", "顶部", kids));
    return functions;
}

using StudyTab = CoursePageTest;

TEST_F(StudyTab, TheBarFollowsTheTopFunctions)
{
    struct Case {
        const char* name;
        // Unset means the top function is missing altogether; an empty vector means it is present
        // without children. The two give different bars: the first shows button 17, the second
        // nothing.
        std::optional<std::vector<std::string>> top;
        std::vector<long> right;
        bool titleField;
    };
    const std::vector<Case> cases{
        {"no top: the search button", std::nullopt, {17}, false},
        {"top alone: nothing", std::vector<std::string>{}, {}, false},
        {"top with _QY: the field", std::vector<std::string>{"FUN_STUDY_COURSE_PAGE_TOP_QY"}, {}, true},
        {"top with _QY and _QR: the field and the scanner",
            std::vector<std::string>{"FUN_STUDY_COURSE_PAGE_TOP_QY", "FUN_STUDY_COURSE_PAGE_TOP_QR"}, {33}, true},
        {"top with _QR alone: nothing", std::vector<std::string>{"FUN_STUDY_COURSE_PAGE_TOP_QR"}, {}, false},
    };
    // Each row configures its functions first and then builds a fresh tab, so no bar state carries
    // over from the row before.
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        useModules(row.top ? studyTabWithTop(*row.top) : allCoursePageFunctions());
        auto tab = std::make_shared<LumoStudyModuleViewController>();
        present(tab);
        // The scanner, 33, depends on _QY as well as _QR: both children give {33}, while _QR alone
        // gives an empty list. Once the top function exists, the search button 17 is gone in each
        // of these cases.
        EXPECT_EQ(studyTabRightTypes(*tab), row.right);
        EXPECT_EQ(tab->titleView() != nullptr, row.titleField);
        // The field has to be installed in the navigation item too, not just held by the tab, or
        // it would exist without being on the bar.
        EXPECT_EQ(tab->navigationItem().titleView() != nullptr, row.titleField);
        // The segmented control may be absent. Where there is one, it gives way to the field, so
        // its hidden state must equal the field's presence.
        if (tab->segmentedControl()) {
            EXPECT_EQ(tab->segmentedControl()->isHidden(), row.titleField);
        }
    }
}

TEST_F(StudyTab, TheTitleFieldLooksAsDrawnAndOpensTheCompetencySearch)
{
    useModules(studyTabWithTop({"FUN_STUDY_COURSE_PAGE_TOP_QY"}));
    auto tab = std::make_shared<LumoStudyModuleViewController>();
    auto navigation = present(tab);
    const auto& field = tab->titleView();
    ASSERT_TRUE(field);
    // The field takes nine tenths of the 375 wide screen, 337.5. The exact comparison holds
    // because both sides work in doubles from the same product.
    EXPECT_EQ(field->frame().width(), 375 * 0.9);
    EXPECT_EQ(field->frame().height(), 30);
    EXPECT_EQ(field->layer().cornerRadius(), 5);
    EXPECT_EQ(field->backgroundImage()->alpha(), 0.2);
    // The icon is centred in the height of 30: (30 - 18) / 2 = 6.
    EXPECT_EQ(field->iconView()->frame(), (kit::Rect{5, 6, 18, 18}));
    EXPECT_EQ(field->titleLabel()->text(), "搜索课程");
    // The label starts 5 after the icon, 5 + 18 + 5 = 28, and ends 5 before the field's right
    // edge, at 332.5.
    EXPECT_EQ(field->titleLabel()->frame().x(), 28);
    EXPECT_EQ(field->titleLabel()->frame().maxX(), 375 * 0.9 - 5);

    // The tap goes to the field itself, and the loop must settle before the top of the stack is
    // read, so that the push has taken place.
    ASSERT_TRUE(kit::testing::tap(*field));
    kit::testing::settle();
    auto search = std::dynamic_pointer_cast<LumoNewSearchViewController>(navigation->topViewController());
    ASSERT_TRUE(search);
    EXPECT_TRUE(search->hidesBottomBarWhenPushed());
}

TEST_F(StudyTab, TheBarButtonsOpenTheSearchAndTheScanner)
{
    useModules(allCoursePageFunctions());
    auto tab = std::make_shared<LumoStudyModuleViewController>();
    auto navigation = present(tab);
    // One untouched button serves for all three calls, so the number passed beside it is what
    // picks the screen.
    kit::Button button;
    tab->clickBarButtonItem(button, 17);
    kit::testing::settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoNewSearchViewController>(navigation->topViewController()));
    // Going back to the root keeps the search screen from being taken for the result of the next
    // call.
    navigation->popToRootViewController(false);

    tab->clickBarButtonItem(button, 33);
    kit::testing::settle();
    auto scanner = navigation->topViewController();
    EXPECT_TRUE(std::dynamic_pointer_cast<LumoEmptyViewController>(scanner)) << "no scanner registered here";
    EXPECT_TRUE(scanner->hidesBottomBarWhenPushed());
    navigation->popToRootViewController(false);

    // A number with no screen behind it pushes nothing. The count of 1 is the tab alone, which
    // relies on the pop just before.
    tab->clickBarButtonItem(button, 5);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(StudyTab, TheCoursePageIsItsPage)
{
    useModules(studyTabWithTop({"FUN_STUDY_COURSE_PAGE_TOP_QY"}));
    auto tab = std::make_shared<LumoStudyModuleViewController>();
    present(tab);
    const auto pages = LumoConfigMainViewController::viewControllerConfigsOfModule(tab->moduleConfig().get());
    // Stops the test before the index below when the list is empty.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]["ClassName"], "LumoCourseViewController");
    // The table fills in later, so the condition is polled and has to bear a missing table. The
    // section count is checked before the rows of section 3, which exists only once there are four
    // sections.
    EXPECT_TRUE(runUntil([] {
        auto* page = kit::testing::findOf<kit::TableView>();
        return page && page->numberOfSections() == 4 && page->numberOfRows(3) == 6;
    }));
}

// The study tab with the course page, for a look by eye; written to $LUMO_COURSE_PNG_DIR when set.
TEST_F(StudyTab, ThePictures)
{
    const char* folder = std::getenv("LUMO_COURSE_PNG_DIR");
    // Without the variable the pictures go to the test's own home folder.
    const std::filesystem::path out = folder ? std::filesystem::path(folder) : home();
    useModules(studyTabWithTop({"FUN_STUDY_COURSE_PAGE_TOP_QY", "FUN_STUDY_COURSE_PAGE_TOP_QR"}));
    for (const kit::Size size : {kit::Size{375, 667}, kit::Size{320, 568}}) {
        auto tab = std::make_shared<LumoStudyModuleViewController>();
        present(tab, size);
        // The snapshot must wait for the filled table, or it would show a half-loaded page.
        ASSERT_TRUE(runUntil([] {
            auto* page = kit::testing::findOf<kit::TableView>();
            return page && page->numberOfSections() == 4 && page->numberOfRows(3) == 6;
        }));
        kit::testing::settle();
        // The casts keep decimals out of the file name, as in study-tab-375x667.
        const std::string name = "study-tab-" + std::to_string(int(size.width)) + "x" + std::to_string(int(size.height));
        ASSERT_TRUE(kit::testing::snapshot(out / (name + ".png")));
    }
}

} // namespace
