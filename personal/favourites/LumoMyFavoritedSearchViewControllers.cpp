/*
 * Searches the favourites in two steps. An entry page wraps the typed text in a foundation::Text
 * and pushes a result page carrying it; the result page then sends that text with each page
 * request. The course results keep their transfers themselves, while the topic results return
 * theirs to loadPage and hand the reply to takeTopics. searchText must be set before the first
 * query, which the initWithSearchText makers see to by filling it before they return the page.
 */
#include "personal/favourites/LumoMyFavoritedSearchViewControllers.h"

#include "api/LumoSharedRequestForPersonal.h"

#include "platform/kit/NavigationController.h"

namespace {

// One constant registers all five classes during static initialisation.
const bool lumoMyFavoritedSearchesRegistered =
    (foundation::registerClasses<LumoSearchMyFavoritedResultCourseViewController,
         LumoMyFavoritedCirlesSearchResultViewController, LumoMyFavoritedSearchEntry,
         LumoMyFavoritedCourseSearchViewController, LumoMyFavoritedCirlesSearchViewController>(),
        true);

// Without a navigation controller nothing is pushed, and the result page is released when the call
// ends.
void pushSearchResult(kit::ViewController& from, std::shared_ptr<kit::ViewController> result)
{
    if (auto* navigation = from.navigationController())
        navigation->pushViewController(std::move(result), true);
}

} // namespace

std::shared_ptr<LumoSearchMyFavoritedResultCourseViewController> LumoSearchMyFavoritedResultCourseViewController::
    initWithSearchText(const foundation::Text& searchText)
{
    (void)lumoMyFavoritedSearchesRegistered;
    auto screen = std::make_shared<LumoSearchMyFavoritedResultCourseViewController>();
    screen->searchText = searchText;
    return screen;
}

void LumoSearchMyFavoritedResultCourseViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // No text at all differs from an empty one, which is still sent. An empty object takes the
    // place of the reply here, and false marks it as a first page even when more rows were asked
    // for.
    if (searchText.isNothing()) {
        successResultWithJson(foundation::Json::object(), false);
        return;
    }
    std::weak_ptr<LumoTransferKeeper> transfers = transfers_;
    // The closure owns a copy of the text, so it needs nothing from the screen and a later change
    // of searchText does not reach it.
    queryPage(isLoadMore, [text = searchText, transfers](std::int64_t page, PageSuccess success, PageFailure failure) {
        auto transfer =
            LumoSharedRequestForPersonal::GetMyFavoritedCourseWithPage(page, text, std::move(success), std::move(failure));
        if (auto kept = transfers.lock())
            kept->keep(std::move(transfer));
    });
}

std::shared_ptr<LumoMyFavoritedCirlesSearchResultViewController> LumoMyFavoritedCirlesSearchResultViewController::
    initWithSearchText(const foundation::Text& searchText)
{
    auto screen = std::make_shared<LumoMyFavoritedCirlesSearchResultViewController>();
    screen->searchText = searchText;
    return screen;
}

void LumoMyFavoritedCirlesSearchResultViewController::viewDidLoad()
{
    LumoCirclesBaseSubjectViewController::viewDidLoad();
    // Set after the base has loaded, so the searched text replaces any title set there.
    setTitle(searchText.str());
}

void LumoMyFavoritedCirlesSearchResultViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    if (searchText.isNothing()) {
        successResultWithJson(foundation::Json::object(), false);
        return;
    }
    loadPage(
        isLoadMore,
        [text = searchText](long long page, PageSuccess success, PageFailure failure) {
            // The transfer is returned instead of being kept here, so this class needs no keeper
            // of its own.
            return LumoSharedRequestForPersonal::GetMyFavoritedSubjectWithPage(
                page, text, std::move(success), std::move(failure));
        },
        std::nullopt);
}

void LumoMyFavoritedCirlesSearchResultViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // The page step hides the load-more footer's line too.
    takeTopics(json, isLoadMore, {});
}

void LumoMyFavoritedSearchEntry::viewDidLoad()
{
    // Named by its class because the entry page has several bases. The two subclasses add only
    // startSearchWithText, so this set-up serves both.
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    addSearchBar();
}

void LumoMyFavoritedCourseSearchViewController::startSearchWithText(const std::string& text)
{
    // Wrapping the string makes a text even of an empty one, so the result page's isNothing() test
    // lets it through and the request is sent.
    pushSearchResult(*this, LumoSearchMyFavoritedResultCourseViewController::initWithSearchText(foundation::Text(text)));
}

void LumoMyFavoritedCirlesSearchViewController::startSearchWithText(const std::string& text)
{
    // The same step as for courses; only the kind of result page differs.
    pushSearchResult(*this, LumoMyFavoritedCirlesSearchResultViewController::initWithSearchText(foundation::Text(text)));
}
