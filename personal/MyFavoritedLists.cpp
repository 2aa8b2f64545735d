/*
 * Fills the favourite lists for courses, topics and materials, leaving paging to their bases. A
 * screen's queryDataSourceIsLoadMore hands the base a function that starts the request for one
 * page and passes on the success and failure callbacks it is given. Materials are copied into
 * materials_, and the table methods read their rows from there by index. The course and material
 * screens put their transfers into a keeper, which the page functions reach through a weak
 * pointer.
 */
#include "personal/MyFavoritedCirlesViewController.h"
#include "personal/MyFavoritedCoursesViewController.h"
#include "personal/MyFavoritedMaterialsStandIn.h"
#include "personal/MyFavoritedMySpaceViewController.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoScreenMakers.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "library/LumoSharedRequestForGrassRoots.h"
#include "ui/refresh/LumoPushToRefreshView.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

namespace {

// The comma expression drops what registerClasses gives back and yields true, so the registration
// runs as this constant is initialised. The constructors below mention the constant only to mark
// it as used.
const bool myFavoritedListsRegistered = (foundation::registerClasses<MyFavoritedCoursesViewController,
                                             MyFavoritedCirlesViewController, MyFavoritedMaterialsStandIn,
                                             MyFavoritedMySpaceViewController>(),
    true);

// Each link may be missing: without a table, a push-to-refresh view or its line, the list stays as
// it is.
void hideFooterLine(RefreshTableViewController& list)
{
    if (!list.tableView())
        return;
    auto footer = UIScrollViewLumoPushToRefresh::pushToRefreshView(*list.tableView());
    if (footer && footer->footerViewLine())
        footer->footerViewLine()->setHidden(true);
}

// A material's row in the stand-in list: its picture and its title.
std::shared_ptr<kit::TableViewCell> materialRow(const foundation::Json& material)
{
    const foundation::JsonReader entry(material);
    const double width = kit::Screen::main().size().width;
    auto cell = std::make_shared<kit::TableViewCell>();
    cell->setFrame({0, 0, width, MyFavoritedMaterialsStandIn::kRowHeight});
    auto picture = std::make_shared<kit::ImageView>(kit::Rect{16, 12, 96, 72});
    UIImageViewUrlString::setImageWithUrlString(
        *picture, entry["smallIcon"].text(), LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
    cell->contentView()->addSubview(picture);
    // The text starts at 124 and is width - 140 wide, which leaves 16 free on the right: on a 375
    // wide screen it is 235 wide and ends at 359.
    auto title = UILabelResize::initLabelWithMaxLines(2, entry["title"].stringValue(), width - 140, graphics::Font::system(16));
    title->setTextColor(graphics::Color::rgb(51, 51, 51));
    UIViewFrame::setOrigin(*title, {124, 14});
    cell->contentView()->addSubview(title);
    auto line = LumoLineView::initWithSize({width, 0.5});
    UIViewFrame::setOrigin(*line, {0, MyFavoritedMaterialsStandIn::kRowHeight - 0.5});
    cell->contentView()->addSubview(line);
    return cell;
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
    // The page function holds the keeper weakly, so it does not prolong the keeper's life. If the
    // keeper is gone when a page is asked for, the handle is let go at the end of the function.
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
    tableView()->setBackgroundColor(graphics::Color::white());
}

void MyFavoritedCirlesViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    loadPage(
        isLoadMore,
        [](long long page, PageSuccess success, PageFailure failure) {
            return LumoSharedRequestForPersonal::GetMyFavoritedSubjectWithPage(page, std::move(success), std::move(failure));
        },
        std::nullopt);
}

void MyFavoritedCirlesViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    takeTopics(json, isLoadMore, {});
}

// --- Materials ----------------------------------------------------------------------------------

MyFavoritedMaterialsStandIn::MyFavoritedMaterialsStandIn()
{
    (void)myFavoritedListsRegistered;
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
}

void MyFavoritedMaterialsStandIn::viewDidLoad()
{
    // Has to run first, because the lines below dereference the table and shift the frame it has
    // by then.
    RefreshTableViewController::viewDidLoad();
    selectStyleNone(true);
    hideFooterLine(*this);
    auto& table = *tableView();
    // Top and height change by the same amount, so the bottom edge stays put: a table at 0 and 600
    // high becomes 44 and 556, still ending at 600.
    UIViewFrame::setY(table, UIViewFrame::y(table) + kSortBarHeight);
    UIViewFrame::setHeight(table, UIViewFrame::height(table) - kSortBarHeight);
    // The tags feed the library's drop-down menu; only their failure shows here.
    transfers_->keep(LumoSharedRequestForGrassRoots::GetUploadFileTagWithSuccess(
        [](const foundation::Json&) {},
        [](const net::Error&, bool) {
            LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("无法获取标签配置"));
        }));
}

void MyFavoritedMaterialsStandIn::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // A first page or a refresh starts from nothing; a further page is appended to what is held.
    if (!isLoadMore)
        materials_ = foundation::Json::array();
    const auto& result = foundation::JsonReader(json)["result"].arrayValue();
    for (const auto& material : result)
        if (material.is_object())
            materials_.push_back(material);
    // Gets the page as served, entries that are not objects included, and runs once materials_ is
    // complete because the row methods read it. If 20 materials are held and a further page brings
    // 20 entries, one of them null, the list has 39 rows while this call still sees 20.
    dealWithDataSource(result, isLoadMore);
}

long MyFavoritedMaterialsStandIn::numberOfSections(kit::TableView&) { return 1; }

long MyFavoritedMaterialsStandIn::numberOfRows(kit::TableView&, long) { return long(materials_.size()); }

std::optional<double> MyFavoritedMaterialsStandIn::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return kRowHeight;
}

std::shared_ptr<kit::TableViewCell> MyFavoritedMaterialsStandIn::cellForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= materials_.size())
        return std::make_shared<kit::TableViewCell>();
    return materialRow(materials_[std::size_t(indexPath.row)]);
}

void MyFavoritedMaterialsStandIn::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Stands before the range check, so the highlight goes even when nothing opens.
    table.deselectRow(indexPath, true);
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= materials_.size())
        return;
    const foundation::JsonReader material(materials_[std::size_t(indexPath.row)]);
    // The id is handed on as a JSON value, not turned into text or a number here. A null result
    // means no screen was made, and the tap then has no further effect.
    auto details = LumoScreenMakers::makeScreen(kDetailClassName, {{"libraryId", material["Id"].json()}});
    if (!details)
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(details, true);
}

MyFavoritedMySpaceViewController::MyFavoritedMySpaceViewController() { (void)myFavoritedListsRegistered; }

void MyFavoritedMySpaceViewController::viewDidLoad()
{
    MyFavoritedMySpaceBase::viewDidLoad();
    // Follows the base, which has just moved the table down by kSortBarHeight; a top set before
    // that would be shifted again.
    UIViewFrame::setY(*tableView(), 0);
}

void MyFavoritedMySpaceViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Page requests use this class's own keeper; the inherited transfers_ holds the tag request
    // started in viewDidLoad.
    std::weak_ptr<LumoTransferKeeper> transfers = favouriteTransfers_;
    queryPage(isLoadMore, [transfers](std::int64_t page, PageSuccess success, PageFailure failure) {
        auto transfer = LumoSharedRequestForGrassRoots::GetMyFavoritedInformationListWithPage(
            page, std::move(success), std::move(failure));
        if (auto kept = transfers.lock())
            kept->keep(std::move(transfer));
    });
}
