// The font size page: the check mark on the current size, a choice stored at once, kept over a
// restart and a logout, and shown by the settings page's row on return.
#include "tests/personal/SettingsTest.h"

#include "personal/settings/ChangeFontSizeViewController.h"

#include "app/common/LumoCommonMethod.h"

namespace settingstest {
namespace {

// The checked rows' titles.
std::vector<std::string> checked(ChangeFontSizeViewController& page)
{
    std::vector<std::string> titles;
    auto& table = *page.tableView();
    for (long row = 0; row < table.numberOfRows(0); ++row) {
        auto cell = table.cellForRow({0, row});
        if (cell && cell->accessoryType() == kit::TableViewCellAccessoryType::Checkmark)
            titles.push_back(page.fontSizeConfigs()[static_cast<std::size_t>(row)].Title);
    }
    return titles;
}

TEST_F(SettingsTest, AChosenSizeIsCheckedStoredKeptAndShownOnTheSettingsRow)
{
    showSettings();
    ASSERT_TRUE(tapRow("字体大小"));
    auto* page = dynamic_cast<ChangeFontSizeViewController*>(top());
    ASSERT_TRUE(page);
    std::vector<std::string> titles;
    for (const auto& row : page->fontSizeConfigs())
        titles.push_back(row.Title);
    EXPECT_EQ(titles, (std::vector<std::string>{"超大", "大", "中", "小"}));
    EXPECT_DOUBLE_EQ(page->tableView()->rectForRow({0, 0}).height(), 44);
    EXPECT_EQ(checked(*page), std::vector<std::string>{"中"});

    ASSERT_TRUE(kit::testing::tap(*page->tableView()->cellForRow({0, 0})));
    kit::testing::settle();
    EXPECT_EQ(checked(*page), std::vector<std::string>{"超大"});
    EXPECT_EQ(top(), page);
    // Again on the checked row: the same value, nothing else changes.
    ASSERT_TRUE(kit::testing::tap(*page->tableView()->cellForRow({0, 0})));
    kit::testing::settle();
    EXPECT_EQ(checked(*page), std::vector<std::string>{"超大"});

    // Kept over a logout and read again by the next run's configuration.
    LumoCommonMethod::logoutRemoveUserDefaults();
    EXPECT_EQ(LumoLocalCacheConfig().fontSizeType(), 4u);
    EXPECT_DOUBLE_EQ(LumoLocalCacheConfig().additionFontSize(), 6);

    navigation_->popViewController(false);
    kit::testing::settle();
    EXPECT_EQ(detailOf("字体大小"), "超大");
}

} // namespace
} // namespace settingstest
