// The tab descriptions: one per module in module order with the module's name, the registry's
// class and the icon table's names; and the dictionary form with its null replacement.
#include "app/config/LumoAppConfig.h"
#include "app/config/LumoEntranceConfig.h"
#include "app/config/LumoTabBarConfig.h"
#include "app/config/LumoTabBarItemConfig.h"

#include <gtest/gtest.h>

namespace {

using foundation::Json;

TEST(TabBarConfigTest, OneItemPerModuleInOrderWithItsIconsAndClass)
{
    // The same registry serves both steps below: parsing the modules and looking up the class of
    // each tab.
    const LumoEntranceConfig registry;
    auto modules = LumoAppConfig::initWithArray(Json::parse(R"([
        {"moduleCode": "MODEL_CONFIG_WORK", "moduleName": "工作台",
         "attributes": [{"attrCode": "DISPLAY_MODULE_FLAG", "attrValue": "N"}]},
        {"moduleCode": "MODEL_CONFIG_CLASS", "moduleName": "培训"},
        {"moduleCode": "MODEL_CONFIG_MINE", "moduleName": null}])"),
        registry)->moduleConfigs;
    // Added by hand after parsing, with a code that is expected to get the fallback: still a tab
    // under its own name, but with the class LumoEmptyViewController and no icon names.
    auto unknown = std::make_shared<LumoModuleConfig>();
    unknown->moduleCode = "MODEL_CONFIG_ELSEWHERE";
    unknown->moduleName = "别处";
    modules.push_back(unknown);

    const auto items = LumoTabBarConfig::initWithAppModuleConfigs(modules, registry)->tabBarItems;
    struct Expected {
        const char* title;
        const char* className;
        const char* normal;
        const char* selected;
    };
    // A display flag of "N" does not drop the first module, and the null name of the third becomes
    // an empty title. A null icon pair stands for both names being absent.
    const Expected expected[] = {
        {"工作台", "LumoWorkbenchViewController", "work_icon_tab", "work_icon_tabed"},
        {"培训", "LumoManageClassModuleViewController", "tab_class", "tab_class_pre"},
        {"", "PersonalCenterViewController", "tab_mine", "tab_mine_pre"},
        {"别处", "LumoEmptyViewController", nullptr, nullptr},
    };
    // Must stop the test on a mismatch, because the loop indexes both expected and modules by the
    // item's position.
    ASSERT_EQ(items.size(), std::size(expected)) << "hidden modules included";
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->title, expected[i].title);
        EXPECT_EQ(items[i]->className, expected[i].className);
        // Compares pointers, so the tab has to refer to the very module it was made from, not to
        // an equal copy.
        EXPECT_EQ(items[i]->moduleConfig, modules[i]);
        if (expected[i].normal) {
            EXPECT_EQ(items[i]->unSelectedImageName, expected[i].normal);
            EXPECT_EQ(items[i]->selectedImageName, expected[i].selected);
        } else {
            EXPECT_TRUE(items[i]->unSelectedImageName.isAbsent());
            EXPECT_TRUE(items[i]->selectedImageName.isAbsent());
        }
        EXPECT_TRUE(items[i]->selectedImageUrl.isAbsent());
    }
}

TEST(TabBarConfigTest, TheDictionaryFormReadsFourKeysAndReplacesNulls)
{
    // Five keys are given, but the address and the nested module are ignored: the four that count
    // are the title, the class and the two image names, one of which is left out here.
    const auto item = LumoTabBarItemConfig::initWithDictionary(Json::parse(
        R"({"title": "学习", "selectedImageName": null, "className": "LumoStudyModuleViewController",
            "selectedImageUrl": "http://ignored/", "moduleConfig": {"moduleCode": "MODEL_CONFIG_STUDY"}})"));
    EXPECT_EQ(item->title, "学习");
    EXPECT_EQ(item->selectedImageName, "") << "null becomes the empty text";
    EXPECT_TRUE(item->unSelectedImageName.isAbsent()) << "a missing key stays absent";
    EXPECT_EQ(item->className, "LumoStudyModuleViewController");
    EXPECT_TRUE(item->selectedImageUrl.isAbsent());
    EXPECT_FALSE(item->moduleConfig);

    // A null document still gives an item, which can be dereferenced, only without a title.
    EXPECT_FALSE(LumoTabBarItemConfig::initWithDictionary(Json())->title.hasValue());
}

} // namespace
