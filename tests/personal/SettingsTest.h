#pragma once

// The fixture of the settings pages' tests: the personal centre's fixture plus a module
// configuration that opens the chosen settings functions, the edition flags, and the settings
// page shown as the second screen of a stack (as the personal centre pushes it).
#include "personal/settings/MoreInfomationViewController.h"
#include "tests/foundations/personal/PersonalTest.h"

#include "app/local/LumoLocalConfig.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/lists/TableViewCell.h"

#include <string>
#include <vector>

namespace settingstest {

// Every settings function with its name.
inline const std::vector<std::pair<std::string, std::string>> kAllFunctions = {
    {"FUN_MINE_PAGE_MORE_BIND_MOBILE", "绑定手机"},
    {"FUN_MINE_PAGE_MORE_MOD_PASSWORD", "修改密码"},
    {"FUN_MINE_PAGE_MORE_FUN_INTRODUCE", "功能介绍"},
    {"FUN_MINE_PAGE_MORE_HELP_CENTER", "帮助中心"},
    {"FUN_MINE_PAGE_MORE_WORD_SIZE", "字体大小"},
    {"FUN_MINE_PAGE_MORE_CLEAN_CACHE", "清除缓存"},
    {"FUN_MINE_PAGE_MORE_FEEDBACK", "意见反馈"},
    {"FUN_MINE_PAGE_MORE_CHECK_UPDATE", "检查更新"},
    {"FUN_MINE_PAGE_MORE_INTRODUCE", "欢迎页"},
    {"FUN_MINE_PAGE_MORE_ABOUT_US", "关于我们"},
};

inline constexpr const char* kHelpAddress = "https://help.example.com/center";

class SettingsTest : public personaltest::PersonalTest {
protected:
    void SetUp() override
    {
        PersonalTest::SetUp();
        signIn();
        chooseOrganisation(9);
        useFunctions(kAllFunctions);
        setClientFacts([](LumoClientInfo& facts) {
            facts.bundleIdentifier = "com.lumo.client";
            facts.shortVersion = "2.3.1";
        });
    }

    void TearDown() override
    {
        settings_.reset();
        PersonalTest::TearDown();
    }

    // The personal page opens these functions (under FUN_MINE_PAGE_MORE); the help centre carries
    // its address.
    static void useFunctions(const std::vector<std::pair<std::string, std::string>>& codesAndNames)
    {
        foundation::Json children = foundation::Json::array();
        for (const auto& [code, name] : codesAndNames) {
            foundation::Json function = {{"itemCode", code}, {"itemName", name}};
            if (code == MoreInfomationViewController::kHelpCenterCode)
                function["attributes"] = foundation::Json::array(
                    {{{"attrCode", MoreInfomationViewController::kHelpCenterUrlAttribute}, {"attrValue", kHelpAddress}}});
            children.push_back(function);
        }
        foundation::Json items = foundation::Json::array();
        items.push_back({{"itemCode", "FUN_MINE_PAGE_MORE"}, {"itemName", "设置"}, {"subPageItemConfigs", children}});
        const foundation::Json modules = foundation::Json::array({{{"moduleCode", "MODEL_CONFIG_MINE"},
            {"moduleName", "我的"},
            {"modulePageConfgs",
                foundation::Json::array({{{"pageCode", "MODEL_CONFIG_MINE_PAGE"}, {"modulePageItemConfgs", items}}})}}});
        LumoConfig::sharedConfig().setAppConfig(LumoAppConfig::initWithArray(modules));
    }

    static LumoLocalSettingConfig& edition() { return *LumoConfig::sharedConfig().localConfig()->localSettingConfig; }
    static LumoLocalCacheConfig& cacheConfig() { return *LumoConfig::sharedConfig().localConfig()->localCacheConfig; }

    // The settings page on top of a root screen, loaded and laid out.
    MoreInfomationViewController& showSettings(kit::Size size = {375, 667})
    {
        settings_ = std::make_shared<MoreInfomationViewController>();
        settings_->setTitle("设置");
        navigation_ = present(std::make_shared<kit::ViewController>(), size);
        navigation_->pushViewController(settings_, false);
        kit::testing::settle();
        return *settings_;
    }

    kit::ViewController* top() const { return navigation_->topViewController().get(); }

    // The cell of the row whose title is the text; null when no row shows it.
    kit::TableViewCell* rowTitled(const std::string& title)
    {
        auto& table = *settings_->tableView();
        for (long section = 0; section < table.numberOfSections(); ++section)
            for (long row = 0; row < table.numberOfRows(section); ++row) {
                table.scrollToRow({section, row}, kit::TableViewScrollPosition::None, false);
                kit::testing::settle();
                auto cell = table.cellForRow({section, row});
                if (cell && kit::testing::findText(title, cell.get()))
                    return cell.get();
            }
        return nullptr;
    }

    // Taps the row with the title; false when no row shows it.
    bool tapRow(const std::string& title)
    {
        auto* cell = rowTitled(title);
        const bool tapped = cell && kit::testing::tap(*cell);
        kit::testing::settle();
        return tapped;
    }

    // The row's detail text: the label whose right edge is 35 points inside the row's.
    std::string detailOf(const std::string& title)
    {
        auto* cell = rowTitled(title);
        if (!cell)
            return "<no row>";
        for (auto* label : kit::testing::findAllOf<kit::Label>(cell, false))
            if (label->frame().maxX() == cell->frame().width() - MoreInfomationViewController::kDetailRightInset)
                return label->text();
        return "<no detail>";
    }

    std::shared_ptr<MoreInfomationViewController> settings_;
    std::shared_ptr<LumoBaseNavigationController> navigation_;
};

} // namespace settingstest
