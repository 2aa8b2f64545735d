#pragma once

// Presents a search over a screen: it binds a search bar to a contents controller and, while a
// search is active, lays a results table over the contents controller's view below the bar.
//
// A search begins when the bar's field starts editing and ends when the bar's cancel button is
// tapped (or setActive(false)). While active the cancel button shows, the results table (fed by
// the results data source and delegate, held weakly) covers the contents below the bar once the
// text is not empty, and a dimming view covers it while the text is empty; a tap on the dimming
// view ends the search. Each change of the text asks the delegate whether to reload the results.
// Ending the search clears the text, hides the cancel button and removes the table and the dim.
//
// The controller becomes the bar's delegate; the bar's previous delegate still hears every call
// (the controller does its own work first on begin and last on cancel). Main thread only.
#include "platform/kit/lists/TableView.h"
#include "platform/kit/text/SearchBar.h"

#include <memory>
#include <string>

namespace kit {

class Button;
class SearchDisplayController;
class ViewController;

class SearchDisplayDelegate {
public:
    virtual ~SearchDisplayDelegate() = default;
    virtual void searchDisplayControllerWillBeginSearch(SearchDisplayController&) {}
    virtual void searchDisplayControllerDidBeginSearch(SearchDisplayController&) {}
    virtual void searchDisplayControllerWillEndSearch(SearchDisplayController&) {}
    virtual void searchDisplayControllerDidEndSearch(SearchDisplayController&) {}
    // True reloads the results table at once; a delegate that fills it later answers false, or
    // answers true and reloads again when its data arrives.
    virtual bool shouldReloadTableForSearchString(SearchDisplayController&, const std::string& /*text*/) { return true; }
};

class SearchDisplayController : public SearchBarDelegate, public std::enable_shared_from_this<SearchDisplayController> {
public:
    static std::shared_ptr<SearchDisplayController> create(
        const std::shared_ptr<SearchBar>& searchBar, const std::shared_ptr<ViewController>& contentsController);
    ~SearchDisplayController() override;

    const std::shared_ptr<SearchBar>& searchBar() const { return searchBar_; }
    std::shared_ptr<ViewController> searchContentsController() const { return contents_.lock(); }
    // Made with the controller; laid over the screen only while searching.
    const std::shared_ptr<TableView>& searchResultsTableView() const { return resultsTable_; }
    // The bar's cancel button, for styling.
    const std::shared_ptr<Button>& cancelButton() const;

    std::shared_ptr<SearchDisplayDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<SearchDisplayDelegate>& delegate) { delegate_ = delegate; }
    void setSearchResultsDataSource(const std::shared_ptr<TableViewDataSource>& dataSource);
    void setSearchResultsDelegate(const std::shared_ptr<TableViewDelegate>& delegate);

    bool isActive() const { return active_; }
    void setActive(bool active, bool animated = false);

    // SearchBarDelegate
    bool searchBarShouldBeginEditing(SearchBar& bar) override;
    void searchBarTextDidBeginEditing(SearchBar& bar) override;
    bool searchBarShouldEndEditing(SearchBar& bar) override;
    void searchBarTextDidEndEditing(SearchBar& bar) override;
    void searchBarTextDidChange(SearchBar& bar, const std::string& text) override;
    void searchBarSearchButtonClicked(SearchBar& bar) override;
    void searchBarCancelButtonClicked(SearchBar& bar) override;

private:
    SearchDisplayController(std::shared_ptr<SearchBar> searchBar, std::weak_ptr<ViewController> contents);
    void layOver();
    void showResultsFor(const std::string& text);

    std::shared_ptr<SearchBar> searchBar_;
    std::weak_ptr<ViewController> contents_;
    std::weak_ptr<SearchBarDelegate> barDelegate_;
    std::weak_ptr<SearchDisplayDelegate> delegate_;
    std::shared_ptr<TableView> resultsTable_;
    std::shared_ptr<View> dimmingView_;
    bool active_ = false;
};

} // namespace kit
