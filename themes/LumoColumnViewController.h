#pragma once

// The catalogue of columns: a banner of suggested columns, the menu of series and one section
// "最新专栏" of the chosen series' newest columns, two tiles a row. Banner and menu scroll with the
// list as its header. The page loads in a chain: the suggestions, then from their answer the
// menu, then from the menu answer the first page of newest columns.
//
// The columns live in themeSeriesInfos, so every switch of series asks for its page 1, and the
// tiles of the series left stay until that page has been read. A failed suggestion or menu
// request, and an item without an id, end the first load in the empty state; pulling down then
// asks again for the step that failed. The banner's timer stops when a new banner replaces it
// and when the page goes.
#include "foundations/themes/LumoThemeCellDelegate.h"
#include "foundations/themes/LumoThemeHeadJSONModel.h"
#include "foundations/themes/LumoThemeInfo.h"
#include "foundations/themes/LumoThemeSeriesInfo.h"
#include "themes/LumoBaseMenuViewController.h"

#include "ui/controls/LumoBarButtonItem.h"
#include "ui/lists/BannerLoopView.h"

#include "platform/foundation/values/Text.h"
#include "platform/graphics/Color.h"

#include <memory>
#include <vector>

class LumoColumnViewController : public LumoBaseMenuViewController,
                                 public LumoThemeCellDelegate,
                                 public LumoBarButtonItemDelegate,
                                 public BannerLoopDelegate {
    LUMO_OBJECT_WITH_BASE(LumoColumnViewController, "LumoColumnViewController", LumoBaseMenuViewController)

public:
    static constexpr long kSearchBarButtonType = 18;
    static constexpr unsigned long long kSuggestType = 2;
    static constexpr const char* kNewestTitle = "最新专栏";
    static constexpr graphics::Color kTableBackgroundColor = graphics::Color::rgb(238, 238, 238);
    static constexpr graphics::Color kBannerLineColor = graphics::Color::rgb(225, 224, 232);
    static constexpr double kBannerLineHeight = 0.5;
    static constexpr double kEmptyHeaderHeight = 0.01;

    LumoColumnViewController() = default;
    explicit LumoColumnViewController(unsigned long long type) : interfaceType(type) {}
    ~LumoColumnViewController() override;
    static std::shared_ptr<LumoColumnViewController> initWithInterfaceType(unsigned long long type)
    {
        return std::make_shared<LumoColumnViewController>(type);
    }

    unsigned long long interfaceType = 2;
    // Sent as `reqParam` with the menu request.
    foundation::Text requestParam;
    std::vector<std::shared_ptr<LumoThemeInfo>> suggestThemeInfos;
    const std::shared_ptr<BannerLoopView>& loopView() const { return loopView_; }
    bool isGetMenuInfos() const { return isGetMenuInfos_; }
    const std::vector<std::shared_ptr<LumoThemeSeriesInfo>>& themeSeriesInfos() const { return themeSeriesInfos_; }

    void viewDidLoad() override;
    void requestSuggestColumnInfo();
    void getThemeInfos();
    void updateHeaderViewForHeadModel(
        const std::shared_ptr<LumoThemeHeadJSONModel>& headModel, const MenuInfos& menuInfos);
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
    void didClickBannerPageAtIndex(long index) override;
    void didClickThemeButton(kit::Button& button, const std::shared_ptr<LumoThemeInfo>& themeInfo) override;

private:
    std::shared_ptr<LumoColumnViewController> self();
    void buildBanner(const foundation::Json& answer);
    void stopBanner();
    void openColumn(const foundation::Number& themeId);
    std::shared_ptr<LumoThemeSeriesInfo> seriesAt(long section) const;

    std::shared_ptr<BannerLoopView> loopView_;
    bool isGetMenuInfos_ = false;
    std::vector<std::shared_ptr<LumoThemeSeriesInfo>> themeSeriesInfos_;
    // The step a pull-down asks for again.
    bool suggestFailed_ = false;
    bool menuFailed_ = false;
};
// requestParam can be set by name, as the course page does for its shortcuts.
BOOST_DESCRIBE_STRUCT(LumoColumnViewController, (), (requestParam))
