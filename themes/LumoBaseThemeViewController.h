#pragma once

// The base of every paged list of topicals or columns: picture tiles two abreast (a topical list,
// type 1, shows them as one grid in a single row) under an optional count bar. Subclasses choose
// the request; the base reads the pages (`result` as topicals, `size` as the count, which stays
// as it was when an answer has none) and opens a tapped topical's details page.
//
// Its own request asks for every topical of type 1 at once, with the optional `requestParam`.
// `hidesHeaderView` and `themesCount` count only when set before the view loads.
#include "foundations/themes/LumoThemeCellDelegate.h"
#include "foundations/themes/LumoThemeCountHeaderView.h"
#include "foundations/themes/LumoThemeInfo.h"

#include "api/LumoNetworkRequest.h"
#include "api/LumoTransferKeeper.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoBaseThemeViewController : public RefreshTableViewController, public LumoThemeCellDelegate {
    LUMO_OBJECT_WITH_BASE(LumoBaseThemeViewController, "LumoBaseThemeViewController", RefreshTableViewController)

public:
    using ThemeInfos = std::vector<std::shared_ptr<LumoThemeInfo>>;

    LumoBaseThemeViewController() = default;
    explicit LumoBaseThemeViewController(unsigned long long type) : interfaceType(type) {}
    static std::shared_ptr<LumoBaseThemeViewController> initWithInterfaceType(unsigned long long type)
    {
        return std::make_shared<LumoBaseThemeViewController>(type);
    }

    unsigned long long interfaceType = 0;
    foundation::Text requestParam;
    bool hidesHeaderView = false;
    long long themesCount = 0;

    // The count bar (null when hidden or before the view loads).
    const std::shared_ptr<LumoThemeCountHeaderView>& headerView() const { return headerView_; }
    const ThemeInfos& themeInfos() const { return *themeInfos_; }

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;

    // Pushes the details page of the topical.
    void didClickThemeButton(kit::Button& button, const std::shared_ptr<LumoThemeInfo>& themeInfo) override;

protected:
    // Sends a page request of the list and keeps its transfer, cancelled when the list goes.
    using PageRequest = std::function<LumoNetworkRequest::Transfer(
        long long page, LumoNetworkRequest::Success success, LumoNetworkRequest::Failure failure)>;
    void queryThemePage(bool isLoadMore, PageRequest request);
    // Ends a load that asks nothing: an empty first page.
    void finishWithoutRequest();

private:
    // The list the cells share; replaced, never changed in place, once a cell holds it.
    std::shared_ptr<ThemeInfos> themeInfos_ = std::make_shared<ThemeInfos>();
    std::shared_ptr<LumoThemeCountHeaderView> headerView_;
    LumoTransferKeeper transfers_;
};
