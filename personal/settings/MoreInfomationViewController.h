#pragma once

// The personal centre's settings page: up to ten rows in three sections, chosen once when the
// page loads by the functions the module configuration opens and by the edition. Each row opens
// a screen or runs an action: binding the mobile number, the password change, the function
// introduction, the help centre, the font size, clearing the image cache, feedback, the version
// check, the introduction pages and the about page. The page sends no request of its own.
//
// What it guarantees:
// - There are always three sections; a section without rows stays empty.
// - The font-size row follows every change of the font size type while the page lives, and the
//   bind row shows a newly bound number at once (`bandNumberToAccount`).
// - Clearing the cache empties the image cache's files and memory only: drafts, downloaded
//   courses, the session, the settings and cached answers stay.
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/kit/Label.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/overlays/AlertController.h"

#include <memory>
#include <string>
#include <vector>

// One row of the page.
struct MoreInfomationRow {
    // The function's name in the module configuration.
    std::string Title;
    unsigned long Type = 0;
    // Absent for the feedback row.
    foundation::Text imageName;
};

class MoreInfomationViewController : public kit::ViewController,
                                     public foundation::Object,
                                     public kit::TableViewDataSource,
                                     public kit::TableViewDelegate,
                                     public kit::AlertDelegate {
    LUMO_OBJECT(MoreInfomationViewController)
public:
    // Row types.
    enum : unsigned long {
        kFontSize = 1,
        kCleanCache = 2,
        kFeedback = 3,
        kCheckUpdate = 4,
        kIntroduce = 5,
        kAboutUs = 6,
        kHelpCenter = 7,
        kFunctionIntroduce = 8,
        kModifyPassword = 9,
        kBindMobile = 10,
    };
    static constexpr int kCleanCacheAlertTag = 2;
    static constexpr double kRowHeight = 50;
    static constexpr double kKestrumRowHeight = 44;
    static constexpr double kKestrumSectionGap = 10;
    static constexpr double kIconSize = 20;
    static constexpr double kIconX = 15;
    // Title x without icons (Kestrum) and beside them: icon 20 + 15 + 12.
    static constexpr double kKestrumTitleX = 15;
    static constexpr double kTitleX = 47;
    static constexpr double kDetailRightInset = 35;
    static constexpr double kNumberWidth = 200;
    static constexpr const char* kUnboundText = "去绑定";
    static constexpr const char* kHelpCenterCode = "FUN_MINE_PAGE_MORE_HELP_CENTER";
    static constexpr const char* kHelpCenterUrlAttribute = "HELP_CENTER_URL";
    // The pages of later work, made by class name.
    static constexpr const char* kFeedbackScreen = "FeedbackViewController";
    static constexpr const char* kHelpCenterScreen = "LumoHelpCenterViewController";

    MoreInfomationViewController() = default;
    ~MoreInfomationViewController() override;

    void viewDidLoad() override;

    const std::vector<MoreInfomationRow>& sectionOneConfigs() const { return sections_[0]; }
    const std::vector<MoreInfomationRow>& sectionTwoConfigs() const { return sections_[1]; }
    const std::vector<MoreInfomationRow>& sectionThreeConfigs() const { return sections_[2]; }
    // The three sections in order.
    const std::vector<std::vector<MoreInfomationRow>>& allConfigs() const { return sections_; }
    // The bind row's number label of the last built bind cell; null before.
    const std::shared_ptr<kit::Label>& numText() const { return numText_; }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }

    // The name of the configured function of the code; absent when there is none.
    static foundation::Text getFunctionNameWithFunctionCode(const std::string& functionCode);
    // The bind row's label shows the number (the object of `bandNumberToAccount`).
    void changeAccountNumber(const std::string& number);
    // The cache row's text: the image cache's disk bytes in megabytes, "%0.2f MB".
    static std::string cacheSizeText();

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void alertClickedButton(kit::AlertController& alert, long index) override;

private:
    void buildRows();
    void open(const MoreInfomationRow& row);
    void pushScreen(const std::shared_ptr<kit::ViewController>& screen);
    void openHelpCenter();
    void askToCleanCache();
    void cleanCache();

    std::vector<std::vector<MoreInfomationRow>> sections_{3};
    std::shared_ptr<kit::Label> numText_;
    std::shared_ptr<kit::TableView> tableView_;
    bool isKestrum_ = false;
};
