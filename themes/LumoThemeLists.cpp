// The lists built on the theme list base: a series' topicals, the course page's suggestions, a
// search's results and a searched series.
#include "themes/LumoCourseMoreThemeViewController.h"
#include "themes/LumoMoreThemeViewController.h"
#include "themes/LumoThemeSearchResultViewController.h"
#include "themes/LumoThemeSearchTagViewController.h"

#include "api/LumoSharedRequestForTheme.h"

namespace {

// The comma expression runs the registration while the program's static objects are set up and
// then yields true, so the constant carries no other information.
const bool lumoThemeListsRegistered = (foundation::registerClasses<LumoMoreThemeViewController,
                                           LumoCourseMoreThemeViewController, LumoThemeSearchResultViewController,
                                           LumoThemeSearchTagViewController>(),
    true);

} // namespace

void LumoMoreThemeViewController::viewDidLoad()
{
    (void)lumoThemeListsRegistered;
    LumoBaseThemeViewController::viewDidLoad();
    // A page opened without a series keeps whatever title it already had.
    if (themeSeriesInfo)
        setTitle(themeSeriesInfo->seriesName().str());
}

void LumoMoreThemeViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The request needs the series' id: without one there is nothing to ask for.
    if (!themeSeriesInfo || themeSeriesInfo->seriesId().isNothing()) {
        // Returning here also keeps the lines below from reading through a null series.
        finishWithoutRequest();
        return;
    }
    // The id and the type are copied into the lambda, so the request it makes does not depend on
    // the page's fields staying as they are. queryThemePage supplies the page number and both
    // handlers; the lambda adds what is particular to this list.
    const foundation::Number seriesId = themeSeriesInfo->seriesId();
    const auto type = static_cast<long long>(interfaceType);
    queryThemePage(isLoadMore, [seriesId, type](long long page, auto success, auto failure) {
        return LumoSharedRequestForTheme::GetThemeListWithType(
            type, seriesId, page, std::move(success), std::move(failure));
    });
}

// Needs no guard like the series list's, since the request takes just the type and the page
// number.
void LumoCourseMoreThemeViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    const auto type = static_cast<long long>(interfaceType);
    queryThemePage(isLoadMore, [type](long long page, auto success, auto failure) {
        return LumoSharedRequestForTheme::GetMoreSuggestThemeListWithType(
            type, page, std::move(success), std::move(failure));
    });
}

void LumoThemeSearchResultViewController::viewDidLoad()
{
    LumoBaseThemeViewController::viewDidLoad();
    setTitle(searchText.str());
}

void LumoThemeSearchResultViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // searchText is read anew at each load, so a text changed between two loads would mix the
    // results of both in one list.
    const foundation::Text text = searchText;
    const auto type = static_cast<long long>(interfaceType);
    queryThemePage(isLoadMore, [text, type](long long page, auto success, auto failure) {
        return LumoSharedRequestForTheme::SearchThemeListWithType(
            type, text, page, std::move(success), std::move(failure));
    });
}
