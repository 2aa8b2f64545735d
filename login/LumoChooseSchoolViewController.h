#pragma once

// The school list: a fixed first row ("禾野大学", for schools not listed), a list of schools
// below it, and a search of all schools by name as the user types, whose results show in a
// table laid over the list. A chosen school reaches the delegate either by name and code (then
// the screen pops) or, when the delegate takes records, after the school's first-page
// configuration has loaded (then the screen pops; on failure it stays and tells nothing).
//
// What it guarantees:
// - Every change of the search text sends one search; the results shown are always those of
//   the latest text: a reply to an older text that arrives late is dropped.
// - In the school edition the results table shows at most the first 10 matches, and the screen
//   requests no list of its own (a subclass fills schoolInfos).
#include "login/SchoolCell.h"
#include "login/SchoolInfo.h"

#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Text.h"
#include "platform/kit/overlays/SearchDisplayController.h"
#include "platform/kit/text/SearchBar.h"

#include <cstdint>
#include <memory>
#include <vector>

class LumoChooseSchoolViewController;

// Every operation is optional: a delegate says which it answers.
class LumoChooseSchoolViewControllerDelegate {
public:
    enum class Operation { SchoolNameAndCode, PassOrgInfo, SendSignal };
    virtual ~LumoChooseSchoolViewControllerDelegate() = default;
    virtual bool answers(Operation) const { return false; }
    // A school chosen by name and code.
    virtual void chooseSchoolViewController(LumoChooseSchoolViewController& /*screen*/,
        const foundation::Text& /*SchoolName*/, const foundation::Text& /*SchoolCode*/)
    {
    }
    // A school chosen after its first-page configuration has loaded.
    virtual void didSelectRowPassOrgInfo(const std::shared_ptr<SchoolInfo>& /*info*/) {}
    // The school edition's screen disappears.
    virtual void didSelectSendSignal() {}
};

class LumoChooseSchoolViewController : public RefreshTableViewController,
                                       public kit::SearchBarDelegate,
                                       public kit::SearchDisplayDelegate {
    LUMO_OBJECT_WITH_BASE(LumoChooseSchoolViewController, "LumoChooseSchoolViewController", RefreshTableViewController)
public:
    static constexpr const char* kServiceCode = "lumokx";
    static constexpr const char* kOrgType = "002";
    static constexpr long long kSearchPageSize = 10000;
    static constexpr long kShownResults = 10;
    static constexpr graphics::Color kListBackground = graphics::Color::rgb(239, 239, 239);

    LumoChooseSchoolViewController() = default;

    const std::shared_ptr<kit::SearchBar>& mySearchBar() const { return mySearchBar_; }
    const std::shared_ptr<kit::SearchDisplayController>& mySearchDisplayController() const
    {
        return mySearchDisplayController_;
    }
    const std::vector<std::shared_ptr<SchoolInfo>>& schoolInfos() const { return schoolInfos_; }
    const std::vector<std::shared_ptr<SchoolInfo>>& searchResultInfos() const { return searchResultInfos_; }
    const std::shared_ptr<SchoolInfo>& firstLineInfo() const { return firstLineInfo_; }
    std::shared_ptr<LumoChooseSchoolViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoChooseSchoolViewControllerDelegate>& delegate) { delegate_ = delegate; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    // Both tables: the main table is tableView(), any other is the results table.
    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    bool shouldReloadTableForSearchString(kit::SearchDisplayController& controller, const std::string& text) override;

    // A search reply: its schools replace the results, and the results table reloads.
    void setSearchResultsWithReply(const foundation::Json& reply);

    // Loads the school's first-page configuration, then hands the record to the delegate and pops.
    void getFirstPageForOrg(const std::shared_ptr<SchoolInfo>& info);

protected:
    static bool isKestrum();
    bool isMainTable(const kit::TableView& table) const { return &table == tableView().get(); }
    std::shared_ptr<LumoChooseSchoolViewController> selfPointer();
    void popSelf();

private:
    void searchWithText(const std::string& text);

    std::shared_ptr<kit::SearchBar> mySearchBar_;
    std::shared_ptr<kit::SearchDisplayController> mySearchDisplayController_;
    std::vector<std::shared_ptr<SchoolInfo>> schoolInfos_;
    std::vector<std::shared_ptr<SchoolInfo>> searchResultInfos_;
    std::shared_ptr<SchoolInfo> firstLineInfo_;
    std::weak_ptr<LumoChooseSchoolViewControllerDelegate> delegate_;
    // The number of the latest search; replies to earlier ones are dropped.
    std::uint64_t latestSearch_ = 0;
};
