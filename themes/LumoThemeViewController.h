#pragma once

// The catalogue of topicals: a menu of classes or series over picture tiles. The menu answer
// says which: in class mode each entry of the list is one child series of the chosen class
// (a section with its name over one grid), in series mode each entry is one page of the chosen
// series' topicals (one section, one grid per page). A tile opens the topical's details, the
// search item the theme search.
//
// A failed menu request, a kind of content the page does not know and an item without an id
// end the first load in the empty state; pulling down then asks again for the menu when that
// was what failed.
#include "foundations/themes/LumoThemeCellDelegate.h"
#include "foundations/themes/LumoThemeHeadJSONModel.h"
#include "themes/LumoBaseMenuViewController.h"

#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/values/Text.h"

#include <functional>
#include <memory>

class LumoThemeViewController : public LumoBaseMenuViewController,
                                public LumoThemeCellDelegate,
                                public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(LumoThemeViewController, "LumoThemeViewController", LumoBaseMenuViewController)

public:
    static constexpr long kSearchBarButtonType = 18;
    static constexpr graphics::Color kSectionFooterColor = graphics::Color::rgb(238, 238, 238);
    static constexpr double kSectionFooterHeight = 10;

    LumoThemeViewController() = default;

    unsigned long long interfaceType = 1;
    // Sent as `reqParam` with the menu request.
    foundation::Text requestParam;
    // 0 none, 1 class, 2 series: the kind of the menu answer's content.
    unsigned long long flayType() const { return flayType_; }

    // The menu request: the mapped answer (null when it does not map) and its items.
    using MenuSuccess = std::function<void(
        const std::shared_ptr<LumoThemeHeadJSONModel>& model, const LumoBaseMenuViewController::MenuInfos& menuInfos)>;
    static LumoNetworkRequest::Transfer getMenuInfosForRequestParam(const foundation::Text& requestParam,
        unsigned long long topicalColumnType, MenuSuccess success, LumoNetworkRequest::Failure failure);

    void viewDidLoad() override;
    void queryMenuInfos();
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    long numberOfSections(kit::TableView& table) override;
    long numberOfRows(kit::TableView& table, long section) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;
    std::optional<double> heightForFooter(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForFooter(kit::TableView& table, long section) override;

    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    void didClickThemeButton(kit::Button& button, const std::shared_ptr<LumoThemeInfo>& themeInfo) override;

private:
    std::shared_ptr<LumoThemeSeriesInfo> entryAt(long index) const;

    unsigned long long flayType_ = 0;
    bool menuFailed_ = false;
};
// requestParam can be set by name, as the course page does for its shortcuts.
BOOST_DESCRIBE_STRUCT(LumoThemeViewController, (), (requestParam))
