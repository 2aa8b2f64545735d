/*
 * Shows the series of one type as buttons and leads from there, or from a typed text, to a list of
 * themes. Loading the view builds the table and starts the series request; the answer replaces
 * themeSeriesInfos and reloads the table, whose methods read that list afresh. Both ways out push
 * a new page with the same interfaceType, so the type chosen at the start holds through the whole
 * search.
 */
#include "themes/LumoThemeSearchViewController.h"

#include "themes/LumoThemeSearchResultViewController.h"
#include "themes/LumoThemeSearchTagViewController.h"

#include "api/LumoSharedRequestForTheme.h"
#include "ui/lists/LumoSectionHeaderView.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"

namespace {

const bool lumoThemeSearchViewControllerRegistered = (foundation::registerClasses<LumoThemeSearchViewController>(), true);

} // namespace

LumoThemeSearchViewController::~LumoThemeSearchViewController()
{
    // The transfer is null when the view never loaded.
    if (seriesTransfer_)
        seriesTransfer_->cancel();
}

std::string LumoThemeSearchViewController::sectionTitle() const
{
    if (interfaceType == LumoThemeInfo::kTypeTopical)
        return "主题类型";
    if (interfaceType == LumoThemeInfo::kTypeColumn)
        return "栏目类型";
    // Another type gets an empty title rather than a wrong one.
    return "";
}

void LumoThemeSearchViewController::viewDidLoad()
{
    (void)lumoThemeSearchViewControllerRegistered;
    view()->setBackgroundColor(graphics::Color::white());
    tableView_ = std::make_shared<kit::TableView>(view()->bounds(), kit::TableViewStyle::Plain);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    tableView_->setBackgroundColor(graphics::Color::white());
    // shared_from_this needs a page already owned by a shared_ptr, as initWithInterfaceType makes
    // it.
    auto self = std::dynamic_pointer_cast<LumoThemeSearchViewController>(shared_from_this());
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
    view()->addSubview(tableView_);
    addSearchBar();
    // Asked last, so the table is in place when the answer comes to reload it.
    querySeries();
}

void LumoThemeSearchViewController::querySeries()
{
    // A strong pointer in the handler would keep a closed page alive until the answer came, and
    // the destructor could not cancel the request.
    std::weak_ptr<LumoThemeSearchViewController> weak
        = std::dynamic_pointer_cast<LumoThemeSearchViewController>(shared_from_this());
    seriesTransfer_ = LumoSharedRequestForTheme::GetThemeSearchSeriesListWithType(
        static_cast<long long>(interfaceType), foundation::Text(""),
        [weak](const foundation::Json& answer) {
            if (auto screen = weak.lock())
                screen->seriesAnswered(answer);
        },
        // The network core has shown its message; the section stays as it is.
        [](const net::Error&, bool) {});
}

void LumoThemeSearchViewController::seriesAnswered(const foundation::Json& answer)
{
    // Cleared before reading, so an answer without a usable list empties the section instead of
    // leaving old buttons.
    themeSeriesInfos.clear();
    // Entries that are not objects are skipped, which keeps nulls out of the list that the cells
    // index by tag.
    for (const auto& series : foundation::JsonReader(answer)["result"].arrayValue())
        if (series.is_object())
            themeSeriesInfos.push_back(std::make_shared<LumoThemeSeriesInfo>(series));
    if (tableView_)
        tableView_->reloadData();
}

void LumoThemeSearchViewController::startSearchWithText(const std::string& text)
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(
            LumoThemeSearchResultViewController::initWithInterfaceType(interfaceType, foundation::Text(text)), true);
}

void LumoThemeSearchViewController::didClickThemeSearchCellButton(
    kit::Button&, const std::shared_ptr<LumoThemeSeriesInfo>& series)
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(LumoThemeSearchTagViewController::initWithInterfaceType(interfaceType, series), true);
}

// One row holds the whole grid, even while there are no series.
long LumoThemeSearchViewController::numberOfRows(kit::TableView&, long) { return 1; }

std::shared_ptr<kit::TableViewCell> LumoThemeSearchViewController::cellForRow(kit::TableView&, const kit::IndexPath&)
{
    // Built anew at each call, because a cell lays out its buttons in its constructor and cannot
    // take another list later.
    auto cell = LumoThemeSearchCell::initWithThemeSeriesInfos(themeSeriesInfos);
    cell->setDelegate(std::dynamic_pointer_cast<LumoThemeSearchViewController>(shared_from_this()));
    return cell;
}

std::optional<double> LumoThemeSearchViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    // Uses the formula the cell applies to its own frame, so the two agree: 7 series give 3 rows
    // and 141 points.
    return LumoThemeSearchCell::heightForCount(themeSeriesInfos.size());
}

std::optional<double> LumoThemeSearchViewController::heightForHeader(kit::TableView&, long)
{
    // No height until there are series, so the title does not stand over an empty section.
    return themeSeriesInfos.empty() ? 0.0 : LumoSectionHeaderView::courseSectionHeaderViewHeight();
}

std::shared_ptr<kit::View> LumoThemeSearchViewController::viewForHeader(kit::TableView&, long)
{
    auto header = LumoSectionHeaderView::initCourseSectionHeaderViewWithTitle(sectionTitle(), false);
    if (header->bottomLineView())
        header->bottomLineView()->setHidden(true);
    return header;
}
