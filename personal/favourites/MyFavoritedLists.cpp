/*
 * Feeds the three favourites lists, courses, topics and materials, each from its own request, and
 * leaves the rows to the base class of its kind. They differ in who holds a running transfer: the
 * course list has its own keeper, the topic list returns the transfer to loadPage, and the
 * materials list uses the keeper it gets from transfers(). The materials list also corrects its
 * base's layout, once on loading and again on each layout pass.
 */
#include "personal/favourites/MyFavoritedCirlesViewController.h"
#include "personal/favourites/MyFavoritedCoursesViewController.h"
#include "personal/favourites/MyFavoritedMySpaceViewController.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "foundations/library/LumoSharedRequestForGrassRoots.h"
#include "ui/refresh/LumoPushToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"
#include "ui/views/UIViewFrame.h"

namespace {

// One constant registers the three classes during static initialisation, and each of their
// constructors names it.
const bool myFavoritedListsRegistered = (foundation::registerClasses<MyFavoritedCoursesViewController,
                                             MyFavoritedCirlesViewController, MyFavoritedMySpaceViewController>(),
    true);

// Leaves the list as it is when it has no table yet, when the table has no push-to-refresh footer,
// or when the footer has no line.
void hideFooterLine(RefreshTableViewController& list)
{
    if (!list.tableView())
        return;
    auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(*list.tableView());
    if (footer && footer->footerViewLine())
        footer->footerViewLine()->setHidden(true);
}

} // namespace

// --- Courses ------------------------------------------------------------------------------------

MyFavoritedCoursesViewController::MyFavoritedCoursesViewController()
{
    (void)myFavoritedListsRegistered;
    setIsShowTopButton(true);
}

void MyFavoritedCoursesViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Capturing transfers_ itself would let the closure keep the keeper alive, and with it the
    // transfers it holds, after the list has gone.
    std::weak_ptr<LumoTransferKeeper> transfers = transfers_;
    queryPage(isLoadMore, [transfers](std::int64_t page, PageSuccess success, PageFailure failure) {
        auto transfer =
            LumoSharedRequestForPersonal::GetFavoritedCoursesWithPageNumber(page, std::move(success), std::move(failure));
        if (auto kept = transfers.lock())
            kept->keep(std::move(transfer));
    });
}

// --- Topics -------------------------------------------------------------------------------------

MyFavoritedCirlesViewController::MyFavoritedCirlesViewController() { (void)myFavoritedListsRegistered; }

void MyFavoritedCirlesViewController::viewDidLoad()
{
    LumoCirclesBaseSubjectViewController::viewDidLoad();
    // Comes after the base's viewDidLoad, so that the white replaces the background the topic list
    // gives its table.
    tableView()->setBackgroundColor(graphics::Color::white());
}

void MyFavoritedCirlesViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    loadPage(
        isLoadMore,
        [](long long page, PageSuccess success, PageFailure failure) {
            // This overload takes no text and so asks for the favourites unfiltered; the search's
            // result page passes its text to the other one.
            return LumoSharedRequestForPersonal::GetMyFavoritedSubjectWithPage(page, std::move(success), std::move(failure));
        },
        std::nullopt);
}

void MyFavoritedCirlesViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    takeTopics(json, isLoadMore, {});
}

// --- Materials ----------------------------------------------------------------------------------

MyFavoritedMySpaceViewController::MyFavoritedMySpaceViewController() { (void)myFavoritedListsRegistered; }

void MyFavoritedMySpaceViewController::viewDidLoad()
{
    LumoGrassRootsBaseInformationViewController::viewDidLoad();
    // The materials lists end without the load-more footer's line.
    hideFooterLine(*this);
    // The base has placed the table by now, so this moves it to the top of the page; done earlier,
    // the base could move it again.
    UIViewFrame::setY(*tableView(), 0);
}

void MyFavoritedMySpaceViewController::viewDidLayoutSubviews()
{
    // The library's layout keeps the table under its filter bar; this list has none, so the
    // table fills the page instead.
    RefreshTableViewController::viewDidLayoutSubviews();
    // A layout pass can come before there is a table to place.
    if (!tableView())
        return;
    // Only the width is kept: a table at y 40, 375 wide and 600 high, in a view 667 high, becomes
    // 375 by 667 at y 0.
    const kit::Rect table{0, 0, tableView()->frame().width(), view()->bounds().height()};
    // Setting a frame can ask for another layout pass; the comparison makes that pass find nothing
    // to change, so it ends there.
    if (table != tableView()->frame())
        tableView()->setFrame(table);
}

void MyFavoritedMySpaceViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    queryPage(isLoadMore, [this](std::int64_t page, PageSuccess success, PageFailure failure) {
        // The keeper takes the transfer over at once, since the closure returns nothing and would
        // otherwise drop it.
        transfers().keep(LumoSharedRequestForGrassRoots::GetMyFavoritedInformationListWithPage(
            page, std::move(success), std::move(failure)));
    });
}
