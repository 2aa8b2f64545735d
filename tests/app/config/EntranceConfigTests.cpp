// The code-to-screen registry: its table, its acceptance lists and the screens it makes.
#include "app/config/LumoEmptyViewController.h"
#include "app/config/LumoEntranceConfig.h"

#include "platform/kit/View.h"
#include "platform/kit/testing/KitTest.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using foundation::Text;

// A screen registered under a name of the table, as a later subsystem registers its own.
class RegisteredCourseScreen : public kit::ViewController, public foundation::Object {
    // The registered name is that of the table, not the C++ name of the class; a module code
    // reaches this class through that name.
    LUMO_OBJECT_NAMED(RegisteredCourseScreen, "LumoCourseViewController")
};

// A class under a screen name that is no screen.
struct NotAScreen : foundation::Object {
    // Derives from Object alone, so it can be registered and found by name although it is not a
    // kit::ViewController.
    LUMO_OBJECT_NAMED(NotAScreen, "TaskMainViewController")
};

class EntranceConfigTest : public kit::testing::KitTest {
protected:
    // GoogleTest makes a new fixture for each test, so every test starts with its own registry
    // object.
    LumoEntranceConfig registry;
};

TEST_F(EntranceConfigTest, TheTableNamesFiftyScreensAndSixteenCodesWithout)
{
    const auto& table = registry.config();
    EXPECT_EQ(table.size(), 66u);
    // The set collapses repeated names: 66 entries less 16 empty ones leave 50, and six names that
    // occur twice bring that down to 44.
    std::set<std::string> names;
    std::size_t empty = 0;
    for (const auto& [code, name] : table) {
        if (name.empty())
            ++empty;
        else
            names.insert(name);
    }
    EXPECT_EQ(empty, 16u);
    EXPECT_EQ(names.size(), 44u) << "six names serve two codes each";

    struct Case {
        Text code;
        const char* className;
    };
    // The lookup matches codes exactly, case included, and does not return an empty name: a blank
    // table entry, an unknown code, an empty text and a null text all give the name of the empty
    // screen.
    const std::vector<Case> cases = {
        {"MODEL_CONFIG_MINE", "PersonalCenterViewController"},
        {"MODEL_CONFIG_MINE_PAGE", "PersonalCenterViewController"},
        {"FUN_LOGIN_QUICK_MNC", "LumoVerifyCodeLoginViewController"},
        {"FUN_LOGIN_UNP", "LumoLoginViewController"},
        {"FUN_STUDY_COURSE_PAGE_SHOTCUT_GAME", "LumoAdvantureViewController"},
        {"FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT_LHB", "LumoWorkbenchRegularMeetingViewController"},
        {"MODEL_CONFIG_SERVICE_FAQ_PAGE", "LumoEmptyViewController"}, // in the table, empty name
        {"FUN_LOGIN_OAUTH", "LumoEmptyViewController"},
        {"NOT_A_CODE", "LumoEmptyViewController"},
        {"model_config_mine", "LumoEmptyViewController"},
        {Text(), "LumoEmptyViewController"},
        {Text::null(), "LumoEmptyViewController"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(registry.classNameByModuleCode(c.code), c.className) << c.code.str();
}

TEST_F(EntranceConfigTest, TheAcceptanceListsAreExact)
{
    // The expected codes are written out here instead of being read from the registry, so an
    // addition or a removal there shows up as a failure.
    const std::vector<std::string> modules
        = {"MODEL_CONFIG_STUDY", "MODEL_CONFIG_COMMUNITY", "MODEL_CONFIG_COMPANY", "MODEL_CONFIG_MINE",
            "MODEL_CONFIG_SERVICE", "MODEL_CONFIG_CELEBRITY", "MODEL_CONFIG_CLASS", "MODEL_CONFIG_WORK"};
    // Three FUN_ codes count as pages too, so the prefix of a code does not tell whether it is
    // accepted as a page.
    const std::vector<std::string> pages
        = {"MODEL_CONFIG_STUDY_COURSE_PAGE", "MODEL_CONFIG_STUDY_GAME_PAGE", "MODEL_CONFIG_COMMUNITY_PAGE",
            "MODEL_CONFIG_COMMUNITY_TOPIC_PAGE", "MODEL_CONFIG_COMPANY_JOB_PAGE", "MODEL_CONFIG_COMPANY_CLASS_PAGE",
            "MODEL_CONFIG_COMPANY_MESSAGE_PAGE", "MODEL_CONFIG_MINE_PAGE", "MODEL_CONFIG_CELEBRITY_USER_PAGE",
            "MODEL_CONFIG_CELEBRITY_LIBRARY_PAGE", "MODEL_CONFIG_CELEBRITY_MY_PAGE", "MODEL_CONFIG_WORK_PLATEFORM_PAGE",
            "FUN_MINE_PAGE_MY_COLLECT_COURSE", "FUN_MINE_PAGE_MY_COLLECT_MATEIAL", "FUN_MINE_PAGE_MY_COLLECT_SUBJECT"};
    // The lists overlap: the three company pages are also course widgets, and the study rank and
    // statistics codes stand in both widget lists. Changing one of these codes means looking at
    // each list that holds it.
    const std::vector<std::string> courseWidgets = {"FUN_STUDY_COURSE_PAGE_SHOTCUT_LM",
        "FUN_STUDY_COURSE_PAGE_SHOTCUT_ZT", "FUN_STUDY_COURSE_PAGE_SHOTCUT_KCXS", "FUN_STUDY_COURSE_PAGE_SHOTCUT_KCPH",
        "FUN_STUDY_COURSE_PAGE_SHOTCUT_CP", "FUN_STUDY_COURSE_PAGE_SHOTCUT_TAG",
        "FUN_STUDY_COURSE_PAGE_SHOTCUT_COMMUNITY", "FUN_STUDY_COURSE_PAGE_SHOTCUT_GAME",
        "FUN_STUDY_COURSE_PAGE_SHOTCUT_ZXHD", "FUN_STUDY_COURSE_PAGE_SHOTCUT_GKK", "FUN_STUDY_COURSE_PAGE_SHOTCUT_TSG",
        "FUN_STUDY_COURSE_PAGE_SHOTCUT_MSB", "FUN_STUDY_COURSE_PAGE_SHOTCUT_CELEBRITY", "MODEL_CONFIG_COMPANY_JOB_PAGE",
        "MODEL_CONFIG_COMPANY_CLASS_PAGE", "MODEL_CONFIG_COMPANY_MESSAGE_PAGE", "FUN_MINE_PAGE_STUDY_RANK",
        "FUN_MINE_PAGE_STUDY_STATISTICS", "FUN_WORK_PLATEFORM_PAGE_PAGE_SHOTCUT"};
    const std::vector<std::string> personalWidgets = {"FUN_MINE_PAGE_STUDIED_COURSE", "FUN_MINE_PAGE_STUDY_RANK",
        "FUN_MINE_PAGE_STUDY_STATISTICS", "FUN_MINE_PAGE_STUDY_INTEGRAL"};

    // Holds a reference to its code list, not a copy, so the vectors above must outlive the table
    // of lists.
    struct List {
        const char* name;
        const std::vector<std::string>& codes;
        bool (LumoEntranceConfig::*accepts)(const Text&) const;
    };
    const std::vector<List> lists = {
        {"modules", modules, &LumoEntranceConfig::isAvailableModuleCode},
        {"pages", pages, &LumoEntranceConfig::isAvailablePageCode},
        {"course widgets", courseWidgets, &LumoEntranceConfig::isAvailableCourseWidgetFunctionCode},
        {"personal widgets", personalWidgets, &LumoEntranceConfig::isAvailablePersonalWidgetFunctionCode},
    };
    // Every code of the table and of the lists: accepted exactly by the lists that hold it.
    std::set<std::string> candidates = {"MODEL_CONFIG_STUDY ", "model_config_study", "", "MODEL_CONFIG"};
    // Codes from every source go into one set, so each list is also tried with the codes of the
    // others. The four seeds are near misses: a trailing space, lower case, an empty text and a
    // bare prefix.
    for (const auto& [code, name] : registry.config())
        candidates.insert(code);
    for (const auto& list : lists)
        candidates.insert(list.codes.begin(), list.codes.end());
    for (const auto& list : lists) {
        for (const auto& code : candidates) {
            // The expected answer for this pair. MODEL_CONFIG_COMPANY_JOB_PAGE, for example, is
            // expected to be accepted as a page and as a course widget, but refused as a module
            // and as a personal widget.
            const bool listed = std::find(list.codes.begin(), list.codes.end(), code) != list.codes.end();
            EXPECT_EQ((registry.*list.accepts)(code), listed) << list.name << ": " << code;
        }
        // An absent text is not the same as the "" among the candidates, so it needs a check of
        // its own.
        EXPECT_FALSE((registry.*list.accepts)(Text())) << list.name;
    }
}

TEST_F(EntranceConfigTest, ScreensAreMadeByClassNameAndEmptyWhereThereIsNone)
{
    // Must come before the lookups: a screen is made from the class registered under the table's
    // name at the time of the call.
    foundation::registerClasses<RegisteredCourseScreen, NotAScreen>();

    const auto course = registry.viewControllerByModuleCode("MODEL_CONFIG_STUDY_COURSE_PAGE");
    EXPECT_NE(std::dynamic_pointer_cast<RegisteredCourseScreen>(course), nullptr);
    // `course` is still held here, so the second screen cannot reuse its address and the pointer
    // comparison is reliable.
    EXPECT_NE(course, registry.viewControllerByModuleCode("MODEL_CONFIG_STUDY_COURSE_PAGE"))
        << "a new screen each call";

    // The codes reach the empty screen by different routes, among them a blank name in the table
    // (MODEL_CONFIG_SERVICE_FAQ_PAGE), a code outside the table (NOT_A_CODE) and an absent text.
    const std::vector<Text> emptyCodes = {
        "MODEL_CONFIG_STUDY", "MODEL_CONFIG_COMPANY_JOB_PAGE", "MODEL_CONFIG_SERVICE_FAQ_PAGE", "NOT_A_CODE", Text()};
    for (const auto& code : emptyCodes) {
        const auto screen = registry.viewControllerByModuleCode(code);
        const auto empty = std::dynamic_pointer_cast<LumoEmptyViewController>(screen);
        // Stops the test on a wrong screen type, since the lines below dereference the converted
        // pointer.
        ASSERT_NE(empty, nullptr) << code.str();
        EXPECT_EQ(empty->view()->backgroundColor(), graphics::Color::white());
        EXPECT_TRUE(empty->view()->subviews().empty());
        EXPECT_NE(screen, registry.viewControllerByModuleCode(code));
    }
    // The empty screen can be made by name although this test did not register it, and the object
    // reports the same name it was asked for by.
    EXPECT_EQ(
        foundation::Class::named("LumoEmptyViewController")->create()->objectClass().name(), "LumoEmptyViewController");
}

} // namespace
