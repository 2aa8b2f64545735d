#pragma once

// The theme search of a type (1 topicals, 2 columns): the search field in the navigation bar and
// one section of series buttons under "主题类型" or "栏目类型". The page asks for the type's series
// itself when it loads (the search series list, `result` read as series); an answer it cannot
// read leaves the section empty. Submitting a text opens the results for it and empties the
// field; a series button opens that series' list.
#include "themes/LumoThemeSearchCell.h"

#include "api/LumoNetworkRequest.h"
#include "ui/screens/UIViewControllerSearchBar.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/TableView.h"

#include <memory>
#include <string>
#include <vector>

class LumoThemeSearchViewController : public kit::ViewController,
                                      public foundation::Object,
                                      public kit::TableViewDelegate,
                                      public kit::TableViewDataSource,
                                      public UIViewControllerSearchBar,
                                      public LumoThemeSearchCellDelegate {
    LUMO_OBJECT(LumoThemeSearchViewController)

public:
    using ThemeSeriesInfos = LumoThemeSearchCell::ThemeSeriesInfos;

    LumoThemeSearchViewController() = default;
    explicit LumoThemeSearchViewController(unsigned long long type) : interfaceType(type) {}
    ~LumoThemeSearchViewController() override;
    static std::shared_ptr<LumoThemeSearchViewController> initWithInterfaceType(unsigned long long type)
    {
        return std::make_shared<LumoThemeSearchViewController>(type);
    }

    unsigned long long interfaceType = 0;
    // The series shown as buttons; filled by the page's own request.
    ThemeSeriesInfos themeSeriesInfos;

    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    // The section's title for the type.
    std::string sectionTitle() const;

    void viewDidLoad() override;
    void startSearchWithText(const std::string& text) override;
    void didClickThemeSearchCellButton(kit::Button& button, const std::shared_ptr<LumoThemeSeriesInfo>& series) override;

    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;

    // Reads the series answer: `result` as a list of series; anything else leaves none.
    void seriesAnswered(const foundation::Json& answer);

private:
    void querySeries();

    std::shared_ptr<kit::TableView> tableView_;
    LumoNetworkRequest::Transfer seriesTransfer_;
};
