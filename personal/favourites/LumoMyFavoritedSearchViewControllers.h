#pragma once

// The searches within the favourites. Each entry page is a bare white page with the search
// field in the navigation bar; the search key pushes its result page for the text as typed (an
// empty text included). A result page made without any text shows its empty state and sends
// nothing; otherwise it pages its kind's favourites with `search` = the text.
// - Courses: the course search results over personalCenter/myFavoritedCourses.
// - Topics: the circles' topic list over personalCenter/myFavoritedSubject, titled with the text,
//   on the topic list's own grey table.
#include "api/LumoTransferKeeper.h"
#include "foundations/circles/LumoCirclesBaseSubjectViewController.h"
#include "foundations/course/search/LumoSearchCourseViewController.h"
#include "ui/screens/UIViewControllerSearchBar.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/kit/ViewController.h"

#include <memory>
#include <string>

class LumoSearchMyFavoritedResultCourseViewController : public LumoSearchCourseViewController {
public:
    LUMO_OBJECT_WITH_BASE(LumoSearchMyFavoritedResultCourseViewController,
        "LumoSearchMyFavoritedResultCourseViewController", LumoSearchCourseViewController)

    static std::shared_ptr<LumoSearchMyFavoritedResultCourseViewController> initWithSearchText(
        const foundation::Text& searchText);

    void queryDataSourceIsLoadMore(bool isLoadMore) override;

private:
    std::shared_ptr<LumoTransferKeeper> transfers_ = std::make_shared<LumoTransferKeeper>();
};

class LumoMyFavoritedCirlesSearchResultViewController : public LumoCirclesBaseSubjectViewController {
    LUMO_OBJECT_WITH_BASE(LumoMyFavoritedCirlesSearchResultViewController,
        "LumoMyFavoritedCirlesSearchResultViewController", LumoCirclesBaseSubjectViewController)
public:
    static std::shared_ptr<LumoMyFavoritedCirlesSearchResultViewController> initWithSearchText(
        const foundation::Text& searchText);

    foundation::Text searchText;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
};

// The entry pages.
class LumoMyFavoritedSearchEntry : public kit::ViewController, public foundation::Object, public UIViewControllerSearchBar {
    LUMO_OBJECT(LumoMyFavoritedSearchEntry)
public:
    void viewDidLoad() override;
};

class LumoMyFavoritedCourseSearchViewController : public LumoMyFavoritedSearchEntry {
    LUMO_OBJECT_WITH_BASE(LumoMyFavoritedCourseSearchViewController, "LumoMyFavoritedCourseSearchViewController",
        LumoMyFavoritedSearchEntry)
public:
    void startSearchWithText(const std::string& text) override;
};

class LumoMyFavoritedCirlesSearchViewController : public LumoMyFavoritedSearchEntry {
    LUMO_OBJECT_WITH_BASE(LumoMyFavoritedCirlesSearchViewController, "LumoMyFavoritedCirlesSearchViewController",
        LumoMyFavoritedSearchEntry)
public:
    void startSearchWithText(const std::string& text) override;
};
