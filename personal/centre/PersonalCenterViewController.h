#pragma once

// The root screen of the personal tab: the signed-in user's header over a backdrop in the theme
// colour, then up to three groups of rows, one row for each FUN_MINE_PAGE_ function the module
// configuration holds. A row opens its screen by class name, titled with the row's name.
//
// What it guarantees:
// - The rows are built once, when the page loads; a group without rows has no section, and a
//   configuration without any of the row codes shows the header alone.
// - The page asks for the profile when it loads and again on RefreshPersonalCenterHerderView;
//   each answer replaces the shared record and builds a new header. A failed request keeps the
//   header and the record (the network core shows its own message).
// - The password row opens the password change (LumoChangePasswordViewController), whose
//   success pops back to this page; no row pushes a screen the client does not have (the
//   registry's empty screen stands in for a class not registered).
// - The list stops 150 points below its top when pulled down; the backdrop fills the space
//   above the header meanwhile.
// Requests end with the page. Main thread only.
#include "foundations/personal/PersonalHeaderView.h"

#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Json.h"
#include "platform/kit/ImageView.h"

#include <memory>
#include <string>
#include <vector>

class PersonalCenterViewController : public RefreshTableViewController {
    LUMO_OBJECT_WITH_BASE(PersonalCenterViewController, "PersonalCenterViewController", RefreshTableViewController)
public:
    static constexpr const char* kRefreshNotification = "RefreshPersonalCenterHerderView";
    static constexpr const char* kHelpCenterCode = "FUN_MINE_PAGE_HELP_CENTER";
    static constexpr const char* kHelpCenterAttribute = "HELP_CENTER_URL";
    static constexpr const char* kCoinPagePath = "wx/member-currency.html";
    static constexpr double kBackdropHeight = 150;
    static constexpr double kStripTop = 20;
    static constexpr double kStripHeight = 44;
    static constexpr double kSectionHeaderHeight = 12;
    static constexpr double kSectionFooterHeight = 0.01;
    static constexpr double kTableFooterHeight = 30;

    // One row of the table: its group (1 to 3), function code, picture and the screen it opens.
    struct RowSpec {
        int group;
        const char* code;
        const char* image;
        const char* identifier;
    };
    static const std::vector<RowSpec>& rowSpecs();

    PersonalCenterViewController() = default;
    ~PersonalCenterViewController() override;

    // The row entries ({Name, Image, Identifier}) of the non-empty groups, in order.
    const std::vector<std::vector<foundation::Json>>& configs() const { return configs_; }
    const std::shared_ptr<PersonalHeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<kit::ImageView>& profileImageView() const { return profileImageView_; }
    const std::shared_ptr<kit::View>& transparentView() const { return transparentView_; }

    // The `name` of the function with the code ("" without one).
    static std::string getFunctionNameWithFunctionCode(const std::string& code);
    // Scheme, host and port of the server address, "/" and the coin page's path.
    static std::string virtualCoinUrlString(const std::string& serverAddress);
    // The screen a row opens (before its title is set); never null.
    std::shared_ptr<kit::ViewController> screenForRow(const foundation::Json& entry) const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // Nothing to ask for: the list base gets an empty answer, which ends its first load.
    void queryDataSourceIsLoadMore(bool isLoadMore) override;

    void initFunction();
    void CreateheaderView();
    void GetUserInfomation();

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    std::optional<double> heightForFooter(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForFooter(kit::TableView& table, long section) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;

private:
    std::shared_ptr<PersonalCenterViewController> self();
    void pushTitled(const std::shared_ptr<kit::ViewController>& screen, const std::string& title);

    std::vector<std::vector<foundation::Json>> configs_;
    std::shared_ptr<PersonalHeaderView> headerView_;
    std::shared_ptr<kit::ImageView> profileImageView_;
    std::shared_ptr<kit::View> transparentView_;
    LumoTransferKeeper transfers_;
};
