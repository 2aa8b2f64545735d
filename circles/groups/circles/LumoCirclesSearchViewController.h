#pragma once

// The circle search's entry: the search field in the navigation bar ("取消" ends the edit, or
// leaves when nothing is edited). The search key pushes the result list for the text as typed
// (also empty), with the entry's kind ("group" circles, "subject" topics, any other text finds
// nothing) and circle (0 or absent: every circle), then empties the field.
//
// Below the field the entry can show the organisation's circle categories as a grid, one row
// that shows once categories are there; requestData loads them, and a tap on one opens the
// circles of that category. No screen asks the entry to load them, so it opens on an empty page.
#include "circles/groups/circles/LumoCirclesSearchCategoryCell.h"

#include "api/LumoTransferKeeper.h"
#include "ui/screens/UIViewControllerSearchBar.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/TableView.h"

#include <memory>
#include <string>

class LumoCirclesSearchViewController : public kit::ViewController,
                                        public foundation::Object,
                                        public kit::TableViewDelegate,
                                        public kit::TableViewDataSource,
                                        public UIViewControllerSearchBar,
                                        public LumoCirclesSearchCategoryCellDelegate {
    LUMO_OBJECT(LumoCirclesSearchViewController)
public:
    static constexpr const char* kCategoryIdentifier = "SearchCategoryCell";

    LumoCirclesSearchViewController() = default;

    // Set by the opener before the screen loads; handed on to every result list.
    foundation::Text searchFlag;
    foundation::Number groupId;
    // The category dictionaries as the service sent them.
    foundation::Json categoryArray = foundation::Json::array();

    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }

    void viewDidLoad() override;
    // Pushes a result list for the text.
    void startSearchWithText(const std::string& text) override;
    // Loads the categories (community/groupCategories); a failure leaves the grid as it is.
    void requestData();
    // Opens the circles of the tapped category, titled with its name.
    void didSelectGategoryItemAtIndexPath(const kit::IndexPath& indexPath) override;

    long numberOfRows(kit::TableView&, long) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView&, const kit::IndexPath&) override;

private:
    std::shared_ptr<kit::TableView> tableView_;
    LumoTransferKeeper transfers_;
};
BOOST_DESCRIBE_STRUCT(LumoCirclesSearchViewController, (), (searchFlag, groupId))
