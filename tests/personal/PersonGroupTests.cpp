// The person-group switch: the "当前" marks, the all-groups entry, storing a choice (and what
// later requests send), the rebuilt tab bar, the empty answer, a group without id, failures.
#include "personal/centre/ClassifyAbilityViewController.h"
#include "personal/centre/PersonalCenterViewController.h"
#include "tests/personal/PersonalCentreTest.h"

#include "api/LumoSharedRequestForCourse.h"
#include "app/local/LumoLocalCacheConfig.h"
#include "shell/LumoTabBarController.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/Window.h"

#include <gmock/gmock.h>

namespace {

using foundation::Json;
using testsupport::Reply;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Runs the group page against a fake service: a test registers the answer for the groups path, and
// open() pushes the page and waits until the request is served and the spinner stops. The rows are
// then read from the page or tapped by their text, and the checks look at the page, the shown
// messages and the group id in the local cache. That cache belongs to the shared configuration, so
// what a test stores through cache() is what the page reads. Answers and stored choices must be in
// place before open(), because the page requests its groups when it is shown.
constexpr const char* kGroupsPath = "personalCenter/getMyPersonGrp";

Json groupsAnswer()
{
    // The first group has no logoUrl and the second has a null one and no code, so an absent field
    // and a null field both have to come through as usable rows.
    return {{"flag", true},
        {"result", Json::array({{{"id", 7}, {"name", "讲师"}, {"description", "讲师人群"}, {"code", "T"}},
                       {{"id", 8}, {"name", "学员"}, {"description", "学员人群"}, {"logoUrl", nullptr}}})}};
}

class PersonGroupTest : public centretest::PersonalCentreTest {
protected:
    LumoLocalCacheConfig& cache() { return *LumoConfig::sharedConfig().localConfig()->localCacheConfig; }

    void open()
    {
        page = std::make_shared<ClassifyAbilityViewController>();
        // The blank root gives the page something below it, so a pop after a switch would show as
        // a changed top controller.
        navigation = present(std::make_shared<kit::ViewController>());
        navigation->pushViewController(page, false);
        EXPECT_TRUE(served(kGroupsPath));
        // served() reports that the request was seen; the stopped spinner tells that its answer
        // has been handled too.
        EXPECT_TRUE(eventually([&] { return !page->activityIndicatorView()->isAnimating(); }));
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> texts;
        for (const auto& info : page->abilityInfos())
            texts.push_back(info->abilityName.str());
        return texts;
    }

    std::shared_ptr<ClassifyAbilityViewController> page;
    std::shared_ptr<LumoBaseNavigationController> navigation;
};

struct MarkCase {
    const char* name;
    // A default Number means that nothing was chosen, which is different from -1, the stored value
    // for all groups.
    foundation::Number stored;
    std::vector<std::string> names;
};

// GoogleTest prints a failing parameter through this; without it the struct would be dumped as
// bytes.
void PrintTo(const MarkCase& c, std::ostream* out) { *out << c.name; }

class MarkTest : public PersonGroupTest, public ::testing::WithParamInterface<MarkCase> { };

TEST_P(MarkTest, MarksTheStoredGroup)
{
    const auto& c = GetParam();
    cache().setPersonGrpId(c.stored);
    service.on("GET", kGroupsPath, Reply::json(groupsAnswer()));
    open();
    EXPECT_THAT(names(), ElementsAreArray(c.names));
    const auto request = service.last(kGroupsPath);
    // This 7 is the fixture's signed-in user, not group 7 of the answer; 3 is the organisation
    // chosen in the same place.
    EXPECT_EQ(request.param("userId"), "7");
    EXPECT_EQ(request.param("orgId"), "3");
    EXPECT_NE(kit::testing::findText(c.names[0]), nullptr);
}

// The names are compared exactly, and the two marks differ: the all-groups row takes full-width
// brackets, a group half-width ones. A stored 7 marks the first group and leaves the all-groups
// row plain; nothing stored marks no row.
INSTANTIATE_TEST_SUITE_P(Stored, MarkTest,
    ::testing::Values(MarkCase{"AllGroups", foundation::Number(-1), {"所有能力 （当前）", "讲师", "学员"}},
        MarkCase{"Group7", foundation::Number(7), {"所有能力", "讲师 (当前)", "学员"}},
        MarkCase{"Nothing", foundation::Number(), {"所有能力", "讲师", "学员"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PersonGroupTest, ChoosingAllGroupsStoresMinusOneSentByLaterRequestsAndRebuildsTheTabBar)
{
    // With the study tab in front, the personal tab is index 1, so the selection checked below
    // cannot pass by merely being the first tab.
    useMineFunctions({{"FUN_MINE_PAGE_PERSONGRP_SWITCH", "切换人群"}}, true);
    service.on("GET", kGroupsPath, Reply::json(groupsAnswer()));
    // The rebuilt tab bar contains the personal page, which requests the profile; this gives it an
    // accepted answer without fields.
    service.on("GET", "personalCenter/myInfo", Reply::json({{"flag", true}, {"result", Json::object()}}));
    open();
    ASSERT_TRUE(kit::testing::tapText("所有能力"));
    kit::testing::settle();
    EXPECT_EQ(cache().personGrpId(), foundation::Number(-1));
    EXPECT_THAT(messages(), ElementsAre("你已成功切换所有能力"));
    EXPECT_EQ(window_->rootViewController(), navigation) << "the tab bar waits 0.5 s";

    advance(0.5);
    kit::testing::settle();
    auto tabBar = std::dynamic_pointer_cast<LumoTabBarController>(window_->rootViewController());
    ASSERT_TRUE(tabBar);
    ASSERT_EQ(tabBar->viewControllers().size(), 2u);
    EXPECT_EQ(tabBar->selectedIndex(), std::optional<std::size_t>(1)) << "the personal tab";
    // A tab holds a navigation stack, so the personal page is looked for as the first controller
    // inside it.
    auto* mine = dynamic_cast<kit::NavigationController*>(tabBar->viewControllers()[1].get());
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<PersonalCenterViewController>(mine->viewControllers().front()));

    // A course request has nothing to do with this page, so the -1 in it must come from the stored
    // choice. What was sent is enough here; its answer is not looked at.
    LumoSharedRequestForCourse::GetCourseListWithPageNumber(1, {}, {});
    ASSERT_TRUE(served("basicCourse/getCourseLs"));
    EXPECT_EQ(service.last("basicCourse/getCourseLs").param("personGrpId"), "-1");
}

TEST_F(PersonGroupTest, EmptyAnswerShowsTheEmptyPictureWithoutTheAllGroupsRow)
{
    service.on("GET", kGroupsPath, Reply::json({{"flag", true}, {"result", Json::array()}}));
    open();
    // The all-groups row depends on there being groups: two groups give three rows, none gives
    // zero rather than one.
    EXPECT_TRUE(page->abilityInfos().empty());
    ASSERT_TRUE(page->noContentImageView());
    EXPECT_TRUE(kit::testing::isVisible(*page->noContentImageView()));
    EXPECT_EQ(kit::testing::findText("所有能力"), nullptr);
}

TEST_F(PersonGroupTest, GroupWithoutIdFailsToSwitch)
{
    // A choice is stored first so that the check for nothing below means something: the failed
    // switch clears the 7 instead of keeping it.
    cache().setPersonGrpId(7);
    service.on("GET", kGroupsPath,
        Reply::json({{"flag", true}, {"result", Json::array({{{"name", "无编号"}, {"description", "?"}}})}}));
    open();
    ASSERT_TRUE(kit::testing::tapText("无编号"));
    kit::testing::settle();
    EXPECT_THAT(messages(), ElementsAre("切换失败"));
    EXPECT_TRUE(cache().personGrpId().isNothing());
    EXPECT_EQ(navigation->topViewController(), page) << "the page stays";
}

class GroupFailureTest : public PersonGroupTest, public ::testing::WithParamInterface<personaltest::FailureCase> { };

TEST_P(GroupFailureTest, KeepsTheRowsShown)
{
    const auto& c = GetParam();
    service.on("GET", kGroupsPath, Reply::json(groupsAnswer()));
    open();
    // The requests break after a good first answer, so there are three rows that the failed reload
    // could lose.
    breakRequests(c, "GET", kGroupsPath);
    page->pullToRefresh();
    // The count is 2 because open() already made the first request and the pull makes the second.
    waitForFailure(c.getMessage, kGroupsPath, 2);
    EXPECT_EQ(page->abilityInfos().size(), 3u);
    EXPECT_NE(kit::testing::findText("讲师"), nullptr);
    expectOnlyCoreMessages(c, messages());
}

INSTANTIATE_TEST_SUITE_P(Failures, GroupFailureTest, ::testing::ValuesIn(personaltest::kFailureCases),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
