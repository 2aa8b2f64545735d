#pragma once

// The navigation bar of a search screen: a search field as the title, a "取消" button on the
// right, a dimming mask over the screen while the field is edited, and one operation that
// receives the text to search for.
//
// A search screen derives from a view controller and from this class, calls addSearchBar when
// its view is set up and overrides startSearchWithText. It is idle (no mask) until editing
// starts, which shows one mask however often it starts; ending the edit, a tap on the mask or
// "取消" go back to idle, and "取消" while idle leaves the screen. The search key runs the
// search and ends the edit. The state is kept as named values on the screen.
#include "ui/controls/LumoBarButtonItem.h"

#include "app/helpers/NSObjectProperty.h"

#include "platform/kit/Button.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/text/SearchBar.h"

#include <memory>
#include <string>

class UIViewControllerSearchBar : public kit::SearchBarDelegate,
                                  public LumoBarButtonItemDelegate,
                                  public NSObjectProperty {
public:
    static constexpr const char* kSearchBarProperty = "searchBarProperty";
    static constexpr const char* kMaskButtonProperty = "maskButtonProperty";
    static constexpr const char* kIsSearchingProperty = "isSearchingProperty";
    // From the top of the screen: the status and navigation bars stay undimmed.
    static constexpr double kMaskTop = 64;

    std::shared_ptr<kit::SearchBar> searchBar() const;
    void setSearchBar(std::shared_ptr<kit::SearchBar> searchBar);
    std::shared_ptr<kit::Button> maskButton() const;
    void setMaskButton(std::shared_ptr<kit::Button> maskButton);
    bool isSearching() const;
    void setIsSearching(bool searching);

    // Puts a search field of (screen width, 30) with the placeholder "输入关键字" in the title,
    // no left items and no back button, and the items 5 ("取消") and 4 on the right.
    void addSearchBar();
    // The search to run; the base does nothing.
    virtual void startSearchWithText(const std::string& text);
    // Takes the mask away and ends the edit.
    void hideKeyboard();
    void clickMaskButton(kit::Control& mask);

    // Bar buttons: "取消" (type 5) hides the keyboard while searching, else pops the screen.
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;

    void searchBarTextDidBeginEditing(kit::SearchBar& searchBar) override;
    void searchBarTextDidEndEditing(kit::SearchBar& searchBar) override;
    void searchBarSearchButtonClicked(kit::SearchBar& searchBar) override;

private:
    // The view controller this is part of (null when it is not part of one).
    kit::ViewController* screen();
    std::shared_ptr<kit::ViewController> sharedScreen();
};
