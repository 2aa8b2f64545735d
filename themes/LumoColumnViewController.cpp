/*
 * Runs the column page as a chain in which each answer starts the next step:
 * requestSuggestColumnInfo, getThemeInfos, updateHeaderViewForHeadModel and at last the page
 * requests of queryDataSourceIsLoadMore. The flags isGetMenuInfos_, suggestFailed_ and menuFailed_
 * tell that last method whether to ask for a page, repeat a failed step or do nothing.
 * parseResultWithJson gathers the columns in the series at the front of themeSeriesInfos_, from
 * which the table methods take their sections and rows. The request callbacks hold the screen
 * weakly.
 */
#include "themes/LumoColumnViewController.h"

#include "foundations/themes/LumoThemeCell.h"
#include "themes/LumoThemeDetailsViewController.h"
#include "themes/LumoThemeSearchViewController.h"
#include "themes/LumoThemeViewController.h"

#include "api/LumoSharedRequestForTheme.h"
#include "ui/lists/LumoSectionFooterView.h"
#include "ui/lists/LumoSectionHeaderView.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Color.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/lists/TableView.h"

#include <utility>

namespace {

const bool lumoColumnViewControllerRegistered = (foundation::registerClasses<LumoColumnViewController>(), true);

} // namespace

LumoColumnViewController::~LumoColumnViewController() { stopBanner(); }

// Needs a shared_ptr that owns the screen, so it must not be called from the constructor or the
// destructor.
std::shared_ptr<LumoColumnViewController> LumoColumnViewController::self()
{
    return std::static_pointer_cast<LumoColumnViewController>(shared_from_this());
}

void LumoColumnViewController::stopBanner()
{
    // Only the timer ends here; the view stays in loopView_. A missing banner or timer is
    // accepted, as the destructor may run before either exists.
    if (loopView_ && loopView_->timer())
        loopView_->timer()->invalidate();
}

void LumoColumnViewController::viewDidLoad()
{
    (void)lumoColumnViewControllerRegistered;
    // The rows live in themeSeriesInfos_, outside the lists the base would keep for each item.
    cachesLists = false;
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    LumoBaseMenuViewController::viewDidLoad();
    selectStyleNone(true);
    if (tableView())
        tableView()->setBackgroundColor(kTableBackgroundColor);
    navigationItem().setRightBarButtonItems(
        LumoBarButtonItem::barButtonItemsWithTypes({kSearchBarButtonType}, LumoBarButtonItem::DelegateRef(self())));
    // While this is false, queryDataSourceIsLoadMore asks for no page; the menu answer sets it.
    isGetMenuInfos_ = false;
    requestSuggestColumnInfo();
}

void LumoColumnViewController::requestSuggestColumnInfo()
{
    // With the flag cleared, a pull-down while this request is running finds no failed step and
    // does not send it a second time.
    suggestFailed_ = false;
    setAwaitingMenu(true);
    std::weak_ptr<LumoColumnViewController> weak = self();
    keepTransfer(LumoSharedRequestForTheme::GetSuggestThemeListWithType(
        static_cast<long long>(kSuggestType),
        [weak](const foundation::Json& answer) {
            auto screen = weak.lock();
            if (!screen)
                return;
            // The handler of the menu answer lays out the header around loopView_, so buildBanner
            // has to be done by the time that answer arrives.
            screen->getThemeInfos();
            screen->buildBanner(answer);
        },
        [weak](const net::Error&, bool) {
            auto screen = weak.lock();
            if (!screen)
                return;
            screen->suggestFailed_ = true;
            screen->setAwaitingMenu(false);
            screen->endWithoutContent();
        }));
}

void LumoColumnViewController::buildBanner(const foundation::Json& answer)
{
    const auto& result = foundation::JsonReader(answer)["result"].arrayValue();
    // A banner replaced is held nowhere else; its timer ends with it.
    stopBanner();
    // The table's header is itself a banner when the last load found no menu, because
    // updateHeaderViewForHeadModel then hands loopView_ straight to the table. For any other
    // header the cast gives null.
    if (tableView())
        if (auto shown = std::dynamic_pointer_cast<BannerLoopView>(tableView()->tableHeaderView()); shown && shown->timer())
            shown->timer()->invalidate();
    loopView_.reset();
    suggestThemeInfos.clear();
    // Without suggestions loopView_ stays null, which updateHeaderViewForHeadModel tests before it
    // places a banner.
    if (result.empty()) {
        if (tableView())
            tableView()->setTableHeaderView(
                std::make_shared<kit::View>(kit::Rect{0, 0, UIViewFrame::width(*tableView()), kEmptyHeaderHeight}));
        return;
    }
    std::vector<std::string> imageUrls;
    // Both lists grow in step, so the index of a banner page also finds its column in
    // suggestThemeInfos. The image address is read before info is moved away.
    for (const auto& column : result) {
        auto info = LumoThemeInfo::initWithDictionary(column);
        imageUrls.push_back(info->imageUrl.str());
        suggestThemeInfos.push_back(std::move(info));
    }
    // The banner is half as high as it is wide: 320 wide gives 160 high, with the line at 159.5 so
    // that its half point ends on the bottom edge.
    const double width = tableView() ? UIViewFrame::width(*tableView()) : 0;
    loopView_ = BannerLoopView::initWithImageUrls(std::move(imageUrls), {width, width / 2});
    loopView_->setDelegate(self());
    auto line = LumoLineView::initWithSize({width, kBannerLineHeight}, kBannerLineColor);
    UIViewFrame::setOrigin(*line, {0, width / 2 - kBannerLineHeight});
    loopView_->addSubview(line);
}

// Repeating this step after a failure leaves the suggestions alone: the banner already built waits
// in loopView_ for the header.
void LumoColumnViewController::getThemeInfos()
{
    menuFailed_ = false;
    setAwaitingMenu(true);
    std::weak_ptr<LumoColumnViewController> weak = self();
    keepTransfer(LumoThemeViewController::getMenuInfosForRequestParam(
        requestParam, interfaceType,
        [weak](const std::shared_ptr<LumoThemeHeadJSONModel>& model, const MenuInfos& items) {
            auto screen = weak.lock();
            if (!screen)
                return;
            // Set before the header is updated, since that step can call
            // queryDataSourceIsLoadMore, which would return without a request while the flag is
            // false.
            screen->isGetMenuInfos_ = true;
            screen->updateHeaderViewForHeadModel(model, items);
        },
        [weak](const net::Error&, bool) {
            auto screen = weak.lock();
            if (!screen)
                return;
            screen->menuFailed_ = true;
            screen->setAwaitingMenu(false);
            screen->endWithoutContent();
        }));
}

void LumoColumnViewController::updateHeaderViewForHeadModel(
    const std::shared_ptr<LumoThemeHeadJSONModel>& headModel, const MenuInfos& menuInfos)
{
    if (!tableView())
        return;
    if (headModel && !menuInfos.empty()) {
        // Read before createMenuViewWithMenuInfos changes the frame.
        const kit::Rect tableFrame = tableView()->frame();
        // The list of items is not empty here, so a menu comes back and can be used without a null
        // test.
        auto menu = createMenuViewWithMenuInfos(menuInfos);
        menu->removeFromSuperview();
        const double width = loopView_ ? UIViewFrame::width(*loopView_) : UIViewFrame::width(*tableView());
        const double bannerHeight = loopView_ ? UIViewFrame::height(*loopView_) : 0;
        // A banner 160 high and a menu 40 high give a header of 200 with the menu at 160; without
        // a banner the menu starts at 0.
        auto header = std::make_shared<kit::View>(kit::Rect{0, 0, width, bannerHeight + UIViewFrame::height(*menu)});
        header->setBackgroundColor(graphics::Color::white());
        if (loopView_) {
            UIViewFrame::setOrigin(*loopView_, {0, 0});
            header->addSubview(loopView_);
        }
        UIViewFrame::setOrigin(*menu, {0, bannerHeight});
        header->addSubview(menu);
        tableView()->setTableHeaderView(header);
        // The menu scrolls with the list: the table takes back the room it gave the menu.
        tableView()->setFrame(tableFrame);
        return;
    }
    // Without a menu the banner alone becomes the header, or no header at all if loopView_ is
    // null. Nothing has chosen an item, so the first page has to be asked for here.
    setAwaitingMenu(false);
    tableView()->setTableHeaderView(loopView_);
    queryDataSourceIsLoadMore(false);
}

void LumoColumnViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Failed steps are tested before isGetMenuInfos_, which is still false after either failure
    // and would end the call before the step could be repeated. Loading more never repeats a step.
    if (suggestFailed_ || menuFailed_) {
        if (isLoadMore)
            return;
        if (suggestFailed_)
            requestSuggestColumnInfo();
        else
            getThemeInfos();
        return;
    }
    // The chain is still running; the menu answer will lead to the first page.
    if (!isGetMenuInfos_)
        return;
    // An empty id is accepted when there is no menu at all, and the page is then asked for with
    // it. Only a chosen item that lacks an id stops here.
    if (!menuInfos().empty() && menuId().isNothing()) {
        // An item without an id has no columns of its own to show.
        if (isLoadMore)
            failureResultIsLoadMore(true);
        else
            endWithoutContent();
        return;
    }
    const foundation::Value seriesParentId(menuId());
    queryMenuPage(isLoadMore, [seriesParentId](std::int64_t page, auto success, auto failure) {
        return LumoSharedRequestForTheme::GetNewColumnListWithPageNumber(
            page, seriesParentId, std::move(success), std::move(failure));
    });
}

void LumoColumnViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    const foundation::JsonReader answer(json);
    // This is the path of endWithoutContent after a failed suggestion or menu request. Once the
    // menu has answered, an empty answer goes on below instead, so an item without an id replaces
    // the tiles with an empty series.
    if (!answer.contains("result") && !isLoadMore && !isGetMenuInfos_) {
        // The end of a load that asked for nothing: the tiles shown stay.
        dealWithDataSource(std::size_t{0}, false);
        return;
    }
    // A first page gets a new series rather than a cleared one, because cells made earlier share
    // the old series and still need its tiles. Loading more into an empty list also makes one, so
    // front() below is valid.
    if (!isLoadMore || themeSeriesInfos_.empty()) {
        auto newest = std::make_shared<LumoThemeSeriesInfo>(foundation::Json::object());
        newest->setSeriesName(foundation::Text(kNewestTitle));
        themeSeriesInfos_ = {newest};
    }
    const auto& result = answer["result"].arrayValue();
    auto& columns = themeSeriesInfos_.front()->themeInfos();
    for (const auto& column : result)
        columns.push_back(LumoThemeInfo::initWithDictionary(column));
    dealWithDataSource(result, isLoadMore);
}

std::shared_ptr<LumoThemeSeriesInfo> LumoColumnViewController::seriesAt(long section) const
{
    // Null stands for a section outside the list, as for any section before the first answer is
    // read; callers test for it.
    if (section < 0 || static_cast<std::size_t>(section) >= themeSeriesInfos_.size())
        return nullptr;
    return themeSeriesInfos_[static_cast<std::size_t>(section)];
}

long LumoColumnViewController::numberOfSections(kit::TableView&) { return static_cast<long>(themeSeriesInfos_.size()); }

long LumoColumnViewController::numberOfRows(kit::TableView&, long section)
{
    const auto series = seriesAt(section);
    // Two tiles a row, rounded up: five columns make three rows.
    return series ? static_cast<long>((series->themeInfos().size() + 1) / 2) : 0;
}

std::optional<double> LumoColumnViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto series = seriesAt(indexPath.section);
    if (!series)
        return 0.0;
    return LumoThemeCell::heightWithThemeInfos(series->themeInfos().size(), indexPath.row, interfaceType);
}

// The pointer given to the cell points at the list but owns the whole series, so the list lives as
// long as the cell even after a first page has replaced themeSeriesInfos_.
std::shared_ptr<kit::TableViewCell> LumoColumnViewController::cellForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto series = seriesAt(indexPath.section);
    if (!series)
        return nullptr;
    // The cell shares the series' list.
    auto cell = LumoThemeCell::initWithThemeInfos(
        LumoThemeCell::SharedThemeInfos(series, &series->themeInfos()), indexPath.row, interfaceType);
    cell->setDelegate(self());
    return cell;
}

std::optional<double> LumoColumnViewController::heightForHeader(kit::TableView&, long section)
{
    const auto series = seriesAt(section);
    // An empty series gets no height, which keeps its title out of sight.
    return series && !series->themeInfos().empty() ? LumoSectionHeaderView::courseSectionHeaderViewHeight() : 0.0;
}

std::shared_ptr<kit::View> LumoColumnViewController::viewForHeader(kit::TableView&, long section)
{
    const auto series = seriesAt(section);
    if (!series)
        return nullptr;
    return LumoSectionHeaderView::initCourseSectionHeaderViewWithTitle(series->seriesName().str(), false);
}

std::optional<double> LumoColumnViewController::heightForFooter(kit::TableView&, long section)
{
    const auto series = seriesAt(section);
    // Footers only stand between sections. With a single section, section 0 is already the last (0
    // + 1 >= 1) and gets no height.
    const bool last = section + 1 >= static_cast<long>(themeSeriesInfos_.size());
    return series && !last && !series->themeInfos().empty() ? LumoSectionFooterView::defaultSectionFooterViewHeight()
                                                            : 0.0;
}

std::shared_ptr<kit::View> LumoColumnViewController::viewForFooter(kit::TableView&, long section)
{
    const auto series = seriesAt(section);
    const bool last = section + 1 >= static_cast<long>(themeSeriesInfos_.size());
    // The same conditions as in heightForFooter; change both together, or a footer gets height
    // without a view or a view without height.
    if (!series || last || series->themeInfos().empty())
        return nullptr;
    return LumoSectionFooterView::initDefaultSectionFooterView();
}

void LumoColumnViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type != static_cast<unsigned long>(kSearchBarButtonType))
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(LumoThemeSearchViewController::initWithInterfaceType(interfaceType), true);
}

// Taps on the banner and on the tiles both end here, so the two open the same details page with
// the screen's interfaceType. Without a navigation controller the tap does nothing.
void LumoColumnViewController::openColumn(const foundation::Number& themeId)
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(LumoThemeDetailsViewController::initWithInterfaceType(interfaceType, themeId), true);
}

void LumoColumnViewController::didClickBannerPageAtIndex(long index)
{
    // suggestThemeInfos is public and can change apart from the banner, so the index and the entry
    // are both checked before use.
    if (index < 0 || static_cast<std::size_t>(index) >= suggestThemeInfos.size() || !suggestThemeInfos[static_cast<std::size_t>(index)])
        return;
    openColumn(suggestThemeInfos[static_cast<std::size_t>(index)]->id);
}

void LumoColumnViewController::didClickThemeButton(kit::Button&, const std::shared_ptr<LumoThemeInfo>& themeInfo)
{
    if (themeInfo)
        openColumn(themeInfo->id);
}
