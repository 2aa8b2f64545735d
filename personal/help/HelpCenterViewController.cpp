/*
 * Loads the organisation's help sections and serves them to the table. A query hands the request's
 * outcome to the base class's page handlers, parseResultWithJson fills sections_, and the table
 * callbacks read from that vector. Row lookups go through articleAt, so an index path outside the
 * data gives an empty row or an ignored tap. Cells and row heights both come from HelpCenterCell,
 * which keeps the two equal.
 */
#include "personal/help/HelpCenterViewController.h"

#include "personal/help/FeedbackViewController.h"
#include "personal/help/HelpCenterCell.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "ui/screens/LumoWebViewController.h"
#include "ui/views/UILabelResize.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"

namespace {
const bool helpCenterViewControllerRegistered = (foundation::registerClasses<HelpCenterViewController>(), true);
}

void HelpCenterViewController::viewDidLoad()
{
    setShowsPullToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    // shared_from_this needs a controller that a shared_ptr already owns, so the page must be
    // created through one before its view loads.
    const auto self = std::static_pointer_cast<HelpCenterViewController>(shared_from_this());
    view()->setBackgroundColor(graphics::Color::rgb(239, 239, 239));
    tableView()->setBackgroundColor(graphics::Color::rgb(239, 239, 239));
    navigationItem().setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({long(kFeedbackType)}, self));
    tableView()->setTableFooterView(std::make_shared<kit::View>());
}

void HelpCenterViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Each query starts again at page 1, even when isLoadMore is true; the request below carries
    // no page number.
    setPageNumber(1);
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    // Without a first-page or organisation configuration the request is still sent, with an empty
    // value as the id.
    const foundation::Value orgId
        = firstPage && firstPage->orgConfig ? foundation::Value(firstPage->orgConfig->id) : foundation::Value();
    transfers_.keep(
        LumoSharedRequestForPersonal::GetHelpCenterInfoWithOrgId(orgId, pageSuccess(isLoadMore), pageFailure(isLoadMore)));
}

void HelpCenterViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    takePage(json, isLoadMore, sections_,
        [](const foundation::Json& section) { return std::make_shared<HelpCenterSectionInfo>(section); });
}

void HelpCenterViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type != kFeedbackType)
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(std::make_shared<FeedbackViewController>(), true);
}

// The pointer is borrowed from sections_, so use it at once and don't keep it across a refresh.
// With sections of 3 and 1 articles, section 1 row 0 gives an article, while section 1 row 1 gives
// nullptr.
const HelpCenterInfo* HelpCenterViewController::articleAt(const kit::IndexPath& indexPath) const
{
    if (indexPath.section < 0 || std::size_t(indexPath.section) >= sections_.size())
        return nullptr;
    const auto& articles = sections_[std::size_t(indexPath.section)]->helpCenterInfos;
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= articles.size())
        return nullptr;
    return articles[std::size_t(indexPath.row)].get();
}

long HelpCenterViewController::numberOfSections(kit::TableView&) { return long(sections_.size()); }

long HelpCenterViewController::numberOfRows(kit::TableView&, long section)
{
    return section >= 0 && std::size_t(section) < sections_.size()
        ? long(sections_[std::size_t(section)]->helpCenterInfos.size())
        : 0;
}

std::shared_ptr<kit::TableViewCell> HelpCenterViewController::cellForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const HelpCenterInfo* article = articleAt(indexPath);
    // A path without an article still gets a cell, built from a default record.
    return std::make_shared<HelpCenterCell>(article ? *article : HelpCenterInfo());
}

std::optional<double> HelpCenterViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    const HelpCenterInfo* article = articleAt(indexPath);
    // Lays out a throwaway cell with the same constructor as cellForRow, so a change to the cell's
    // layout changes the height too.
    return HelpCenterCell(article ? *article : HelpCenterInfo()).frame().size.height;
}

std::optional<double> HelpCenterViewController::heightForHeader(kit::TableView&, long) { return kSectionHeaderHeight; }

std::shared_ptr<kit::View> HelpCenterViewController::viewForHeader(kit::TableView&, long section)
{
    const double width = kit::Screen::main().size().width;
    const std::string title
        = section >= 0 && std::size_t(section) < sections_.size() ? sections_[std::size_t(section)]->title.str() : "";
    auto label = UILabelResize::initResizeLabelWithText(title, width - 30, graphics::Font::system(15), true);
    label->setTextColor(graphics::Color::rgb(102, 102, 102));
    label->setFrame({15, 25, label->frame().size.width, label->frame().size.height});
    // The 34 points are the 25 above the label and 9 below it: a label 18 high makes a header of
    // 52.
    auto header = std::make_shared<kit::View>(kit::Rect{0, 0, width, label->frame().size.height + 34});
    header->setBackgroundColor(graphics::Color::rgb(238, 238, 238));
    header->addSubview(label);
    return header;
}

void HelpCenterViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Deselects before the lookup, so the highlight also goes when no article is found.
    table.deselectRow(indexPath, true);
    const HelpCenterInfo* article = articleAt(indexPath);
    if (!article)
        return;
    if (auto* navigation = navigationController())
        navigation->pushViewController(LumoWebViewController::initWithHtmlString(article->content.str()), true);
}
