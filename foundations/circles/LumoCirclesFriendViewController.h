#pragma once

// The member picker: colleagues of a circle in letter sections with an index down the right
// edge, a search bar as the table header, a tick per row and a Done button that counts the
// chosen members against the limit ("完成 n/limit").
//
// The chosen list is the caller's own list when one is given: every change shows in it at once.
// The limit counts every chosen member, including those the loaded list does not hold; a member
// chosen again after being taken off in this visit leaves the removed list, so no id is both
// chosen and removed. Done hands both lists to the delegate and pops the screen; with nothing
// chosen it shows "未选择成员啊！亲" and stays.
//
// Subclasses (other recipient pickers) may replace queryDataSourceIsLoadMore with their own
// request and hand its answer to parseResultWithJson, which reads any answer whose `result` is a
// list of person dictionaries; they may raise the limit, switch circle mode off (which changes
// the limit message), turn on pull-to-refresh before viewDidLoad, hide the Done button and
// follow every accepted change through didAddItem. The request's transfer is cancelled when the
// picker goes.
#include "foundations/circles/LumoCirclesFriendAndCollCell.h"

#include "api/LumoNetworkRequest.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Number.h"
#include "platform/kit/overlays/SearchDisplayController.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kit {
class Button;
class Control;
class SearchBar;
} // namespace kit
class LumoCreatorInfo;
class LumoCirclesFriendViewController;

class LumoCirclesFriendVCDelegate {
public:
    using Members = std::vector<std::shared_ptr<LumoCreatorInfo>>;
    virtual ~LumoCirclesFriendVCDelegate() = default;
    // Whether the delegate answers circlesFriend; the picker sends nothing otherwise.
    virtual bool respondsToCirclesFriend() const { return true; }
    virtual void circlesFriend(LumoCirclesFriendViewController& /*picker*/, const std::shared_ptr<Members>& /*memberCrieateInfos*/,
        const std::shared_ptr<Members>& /*memberHaveRemove*/)
    {
    }
};

class LumoCirclesFriendViewController : public RefreshTableViewController,
                                        public LumoCirclesFriendAndCollDeleagte,
                                        public kit::SearchBarDelegate,
                                        public kit::SearchDisplayDelegate {
    LUMO_OBJECT_WITH_BASE(LumoCirclesFriendViewController, "LumoCirclesFriendViewController", RefreshTableViewController)
public:
    using Members = LumoCirclesFriendVCDelegate::Members;
    using DidAddItem = std::function<void(const std::shared_ptr<Members>& memberHaveAdds)>;

    static constexpr long kDefaultMaxSelectNumber = 3;
    static constexpr double kRowHeight = LumoCirclesFriendAndCollCell::kRowHeight;
    static constexpr double kSectionHeaderHeight = 30;
    static constexpr double kSectionFooterHeight = 0.1;
    static constexpr const char* kCellIdentifier = "LumoCirclesFriendAndCollCell";

    LumoCirclesFriendViewController() = default;
    ~LumoCirclesFriendViewController() override;

    // --- Set by callers ----------------------------------------------------------------------
    const foundation::Number& groupId() const { return groupId_; }
    void setGroupId(foundation::Number groupId) { groupId_ = std::move(groupId); }
    std::shared_ptr<LumoCirclesFriendVCDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoCirclesFriendVCDelegate>& delegate) { delegate_ = delegate; }
    // Made empty on first read when none was given; a given list is kept and changed in place.
    const std::shared_ptr<Members>& memberHaveAdds();
    void setMemberHaveAdds(std::shared_ptr<Members> members) { memberHaveAdds_ = std::move(members); }
    // Members taken off the chosen list in this visit; never emptied by the picker.
    const std::shared_ptr<Members>& memberHaveRemoves();
    void setMemberHaveRemoves(std::shared_ptr<Members> members) { memberHaveRemoves_ = std::move(members); }
    long maxSelectNumber() const { return maxSelectNumber_; }
    void setMaxSelectNumber(long limit) { maxSelectNumber_ = limit; }
    bool isCircles() const { return isCircles_; }
    void setIsCircles(bool on) { isCircles_ = on; }
    const DidAddItem& didAddItem() const { return didAddItem_; }
    void setDidAddItem(DidAddItem callback) { didAddItem_ = std::move(callback); }
    bool isRealName() const { return isRealName_; }
    void setIsRealName(bool on) { isRealName_ = on; }

    // --- State -------------------------------------------------------------------------------
    long intSelectCount() const { return intSelectCount_; }
    const std::vector<std::string>& indexArray() const { return indexArray_; }
    const std::map<std::string, Members>& peopleDict() const { return peopleDict_; }
    const Members& resultsData() const { return resultsData_; }
    // The loaded members in the server's order, without the signed-in user.
    Members loadedMembers() const;
    const std::shared_ptr<kit::Button>& rightBarView() const { return rightBarView_; }
    const std::shared_ptr<kit::SearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<kit::SearchDisplayController>& searchDisplayController() const { return searchDisplay_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    // Marks or unmarks the member at the row (of the search results while they show).
    void overLoadCountWithModelInfo(long section, long index);
    // The Done button.
    void rightBarButton();

    // Table data source and delegate, for the main table and the search results alike.
    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::vector<std::string> sectionIndexTitles(kit::TableView& table) override;
    long sectionForSectionIndexTitle(kit::TableView& table, const std::string& title, long index) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::optional<double> heightForFooter(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    void lumoCirclesFriAndColl(LumoCirclesFriendAndCollCell& cell, kit::Button& button, long index, long section) override;

    // Search.
    void searchBarTextDidEndEditing(kit::SearchBar& bar) override;
    bool shouldReloadTableForSearchString(kit::SearchDisplayController& controller, const std::string& text) override;
    void searchDisplayControllerDidEndSearch(kit::SearchDisplayController& controller) override;

private:
    std::shared_ptr<LumoCirclesFriendViewController> self();
    void doneTapped(kit::Control& control);
    bool isResultsTable(const kit::TableView& table) const;
    bool searchShowsResults() const;
    std::shared_ptr<LumoCreatorInfo> memberAt(long section, long index) const;
    // The number of distinct chosen people.
    long chosenCount();
    void updateDoneTitle();

    foundation::Number groupId_;
    std::weak_ptr<LumoCirclesFriendVCDelegate> delegate_;
    std::shared_ptr<Members> memberHaveAdds_;
    std::shared_ptr<Members> memberHaveRemoves_;
    long maxSelectNumber_ = kDefaultMaxSelectNumber;
    bool isCircles_ = true;
    DidAddItem didAddItem_;
    bool isRealName_ = false;
    long intSelectCount_ = 0;
    std::vector<std::string> indexArray_;
    std::map<std::string, Members> peopleDict_;
    Members resultsData_;
    std::shared_ptr<kit::Button> rightBarView_;
    std::shared_ptr<kit::SearchBar> searchBar_;
    std::shared_ptr<kit::SearchDisplayController> searchDisplay_;
    LumoNetworkRequest::Transfer transfer_;
};
