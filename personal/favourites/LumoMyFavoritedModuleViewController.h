#pragma once

// The favourites: one segment per child of the function FUN_MINE_PAGE_MY_COLLECT in the order
// the server lists them, for the three kinds it knows (courses, materials, topics; any other
// child is left out), 100 points per segment. The search item opens the search of the
// selected segment's kind, found by its function code, so any order of the children opens the
// right one; the materials open the library's search over the user's favourites. Each list is
// as high as the screen less the bars, and less the tab bar when the page is a tab root.
#include "ui/pagers/LumoSegmentedPageViewController.h"

#include <string>

class LumoMyFavoritedModuleViewController : public LumoSegmentedPageViewController {
    LUMO_OBJECT_WITH_BASE(LumoMyFavoritedModuleViewController, "LumoMyFavoritedModuleViewController",
        LumoSegmentedPageViewController)
public:
    static constexpr const char* kFunctionCode = "FUN_MINE_PAGE_MY_COLLECT";
    static constexpr const char* kCoursesCode = "FUN_MINE_PAGE_MY_COLLECT_COURSE";
    static constexpr const char* kMaterialsCode = "FUN_MINE_PAGE_MY_COLLECT_MATEIAL";
    static constexpr const char* kTopicsCode = "FUN_MINE_PAGE_MY_COLLECT_SUBJECT";
    static constexpr long kSegmentWidth = 100;
    static constexpr unsigned long kSearchItemType = 25;

    // Builds the segments from the module configuration of now.
    LumoMyFavoritedModuleViewController();

    // The list class of a child code; empty for a code it does not know.
    static std::string classNameForCode(const std::string& code);

    void viewDidLoad() override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    // Opens the search of the selected segment.
    void openSearch();
};
