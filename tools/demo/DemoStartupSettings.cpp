// The start-up walk's part on the personal tab's settings page: the page itself (from the
// personal centre's settings row), the font size page with a new size
// and the settings row showing it, the cache row before and after clearing, the bind form
// counting down after a code request, and the about page.
#include "tools/demo/DemoCentre.h"
#include "tools/demo/DemoChecks.h"
#include "tools/demo/DemoService.h"
#include "tools/demo/DemoStartup.h"
#include "tools/demo/DemoSteps.h"

#include "personal/settings/ChangeFontSizeViewController.h"
#include "personal/settings/LumoAboutUsViewController.h"
#include "personal/settings/LumoFillFormViewController.h"
#include "personal/settings/MoreInfomationViewController.h"

#include "shell/LumoTabBarController.h"

#include "app/config/LumoConfig.h"

#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/kit/overlays/AlertController.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/web/WebView.h"

#include <algorithm>

namespace {

// Walks the personal tab's settings page as a user would, checking at each stage that the screen
// shows the expected result. Rows are found by their visible text: a function code gives the
// title, the title finds the cell, and the cell is tapped or its detail read. All stages share one
// settings page and its table, so every page opened from it must be popped before the next row is
// sought. The first failed step ends the walk with false.
constexpr const char* kSettingsCode = "FUN_MINE_PAGE_MORE";
constexpr const char* kCodePath = "register/askForCheckNum";
constexpr const char* kAboutPath = "personalCenter/aboutUsV2";
// Used twice: as the row to tap on the font size page and as the detail text the settings row must
// show afterwards.
constexpr const char* kChosenSize = "大";
constexpr const char* kDemoMobile = "13800000000";

// The row of the table whose cell shows the text; null when none does.
kit::TableViewCell* settingsRow(kit::TableView& table, const std::string& text)
{
    for (long section = 0; section < table.numberOfSections(); ++section)
        for (long row = 0; row < table.numberOfRows(section); ++row) {
            // Each row is scrolled to and settled before its cell is asked for, since a table may
            // have no cell for a row off screen. The search therefore moves the table and leaves
            // it at the matching row.
            table.scrollToRow({section, row}, kit::TableViewScrollPosition::None, false);
            kit::testing::settle();
            auto cell = table.cellForRow({section, row});
            // The first match wins, in section then row order. The returned pointer does not own
            // the cell, so callers use it at once.
            if (cell && kit::testing::findText(text, cell.get()))
                return cell.get();
        }
    return nullptr;
}

bool settingsTapRow(kit::TableView& table, const std::string& text)
{
    auto* cell = settingsRow(table, text);
    return cell && kit::testing::tap(*cell);
}

// The detail text of the row (its label at the right).
std::string settingsDetail(kit::TableView& table, const std::string& text)
{
    // Reading a detail scrolls the table as well, which leaves the row in view for the step that
    // follows.
    auto* cell = settingsRow(table, text);
    if (!cell)
        return {};
    // The detail label is told from the title by its right edge, compared exactly: were the inset
    // 10, a cell 320 wide would need a label ending at 310. A missing row and a missing label both
    // give an empty string.
    for (auto* label : kit::testing::findAllOf<kit::Label>(cell, false))
        if (label->frame().maxX() == cell->frame().width() - MoreInfomationViewController::kDetailRightInset)
            return label->text();
    return {};
}

std::string settingsTitle(const char* code)
{
    return MoreInfomationViewController::getFunctionNameWithFunctionCode(code).str();
}

} // namespace

bool DemoStartup::settingsSteps()
{
    auto* bar = tabBar();
    auto* navigation = bar ? demo_centre::selectTab(*bar) : nullptr;
    auto* centre = navigation ? demo_centre::page(*navigation) : nullptr;
    if (!centre)
        return step("settings-page", "", false, "no personal tab");

    // 1. The settings page, from the personal centre's settings row.
    const std::string settingsName = settingsTitle(kSettingsCode);
    kit::testing::settle();
    const bool tapped = demo_centre::tapRow(*centre, settingsName);
    auto* settings = demo_centre::top<MoreInfomationViewController>(*navigation);
    // The top page is looked up again on every poll, because the tap may not have pushed it yet.
    // When the wait succeeds, settings is not null and has its table.
    const bool shown = waitFor([&] {
        settings = demo_centre::top<MoreInfomationViewController>(*navigation);
        return settings && settings->tableView();
    });
    notes_ = "Opened from the personal centre's “" + settingsName + "” row.";
    if (!step("settings-page", "the personal tab's settings page", tapped && shown))
        return false;
    // Valid only because a false result has already returned above.
    auto& table = *settings->tableView();

    // 2. The font size page, a new size chosen.
    const std::string fontTitle = settingsTitle("FUN_MINE_PAGE_MORE_WORD_SIZE");
    const bool fontOpened = settingsTapRow(table, fontTitle)
        && waitFor([&] { return demo_centre::top<ChangeFontSizeViewController>(*navigation) != nullptr; });
    auto* font = fontOpened ? demo_centre::top<ChangeFontSizeViewController>(*navigation) : nullptr;
    const bool chosen = font && settingsTapRow(*font->tableView(), kChosenSize);
    notes_ = std::string("“") + kChosenSize + "” chosen: the check mark moved.";
    if (!step("settings-font-size", "the font size page after a new size", chosen))
        return false;
    navigation->popViewController(true);
    // Compares with the same page object, not just its type, because table still refers to that
    // page's view.
    const bool back = waitFor([&] { return demo_centre::top<MoreInfomationViewController>(*navigation) == settings; });
    notes_ = "The font row reads “" + settingsDetail(table, fontTitle) + "”.";
    if (!step("settings-font-row", "the settings page: the font row after the change",
            back && settingsDetail(table, fontTitle) == kChosenSize))
        return false;

    // 3. The cache row before and after clearing.
    const std::string cacheTitle = settingsTitle("FUN_MINE_PAGE_MORE_CLEAN_CACHE");
    // Read before the tap, so the note holds the size from before clearing.
    const std::string before = settingsDetail(table, cacheTitle);
    const bool asked = settingsTapRow(table, cacheTitle) && waitFor([] { return kit::testing::alert() != nullptr; });
    notes_ = "The cache row reads “" + before + "”; the confirmation asks.";
    if (!step("settings-cache-before", "the settings page: clearing the image cache asked for", asked))
        return false;
    kit::testing::pressAlertButton("确定");
    const bool cleared = waitFor([&] {
        const auto texts = kit::testing::overlayTexts();
        return std::find(texts.begin(), texts.end(), "清除缓存成功") != texts.end();
    });
    notes_ = "After “确定”: the cache row reads “" + settingsDetail(table, cacheTitle) + "”.";
    // The success message alone is not enough: the row itself must read exactly 0.00 MB.
    if (!step("settings-cache-after", "the settings page: the image cache cleared",
            cleared && settingsDetail(table, cacheTitle) == "0.00 MB"))
        return false;
    // Lets the message go before the next row is tapped. The result is ignored, so a lingering
    // overlay does not fail the walk here.
    waitForClock([] { return kit::testing::overlays().empty(); }, 5);

    // 4. The bind form counting down after a code request.
    const std::string bindTitle = settingsTitle("FUN_MINE_PAGE_MORE_BIND_MOBILE");
    const bool formOpened = settingsTapRow(table, bindTitle)
        && waitFor([&] { return demo_centre::top<LumoFillFormViewController>(*navigation) != nullptr; });
    auto* form = formOpened ? demo_centre::top<LumoFillFormViewController>(*navigation) : nullptr;
    // Counted before the tap so that only a new request satisfies the wait: with 2 already
    // recorded, it waits for the third.
    const std::size_t codes = service_->count(kCodePath);
    if (form) {
        kit::testing::typeInto(*form->phoneNumberInputField()->textField(), kDemoMobile);
        form->hideKeyBorad();
        kit::testing::tap(*form->verifyCodeButton());
    }
    // Only the start of the title is compared, as the rest changes with the countdown. The overlay
    // wait comes last, so the step sees the form uncovered.
    const bool counting = form && waitForRequest(kCodePath, codes + 1)
        && waitFor([form] { return form->verifyCodeButton()->currentTitle().starts_with("已发送("); })
        && waitForClock([] { return kit::testing::overlays().empty(); }, 5);
    notes_ = "The code button reads “" + (form ? form->verifyCodeButton()->currentTitle() : std::string()) + "”.";
    if (!step("settings-bind-form", "the bind form counting down after a code request", counting))
        return false;
    navigation->popViewController(true);
    waitFor([&] { return demo_centre::top<MoreInfomationViewController>(*navigation) == settings; });

    // 5. The about page.
    const std::string aboutTitle = settingsTitle("FUN_MINE_PAGE_MORE_ABOUT_US");
    const std::size_t abouts = service_->count(kAboutPath);
    const bool aboutOpened = settingsTapRow(table, aboutTitle)
        && waitFor([&] { return demo_centre::top<LumoAboutUsViewController>(*navigation) != nullptr; });
    // The request arriving does not mean the page is drawn, so the web views are waited for too.
    const bool loaded = aboutOpened && waitForRequest(kAboutPath, abouts + 1) && kit::testing::waitForWebViews();
    notes_ = "The organisation's about page for the application code.";
    if (!step("settings-about", "the about page", loaded))
        return false;
    navigation->popToRootViewController(false);
    kit::testing::settle();
    return true;
}
