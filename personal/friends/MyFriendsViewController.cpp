/*
 * Shows the friends as a paged table. queryDataSourceIsLoadMore gives the base class's queryPage a
 * function that starts the request for a page number, and parseResultWithJson turns an answer into
 * entries of myFriends_. The row count, the cells and the tap all read that vector, so a row's
 * index is also its friend's index. The header is built once in viewDidLoad, while the footer
 * waits for an answer because it needs the total.
 */
#include "personal/friends/MyFriendsViewController.h"

#include "foundations/personal/OtherPersonInfoViewController.h"
#include "personal/friends/MyFridensCell.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

namespace {

const bool myFriendsViewControllerRegistered = (foundation::registerClasses<MyFriendsViewController>(), true);

constexpr double kStripHeight = 34;
constexpr double kFooterHeight = 30;
constexpr double kSectionHeader = 16;

} // namespace

MyFriendsViewController::MyFriendsViewController()
{
    (void)myFriendsViewControllerRegistered;
    // Set in the constructor, so both flags are in place before the base class's viewDidLoad runs.
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
}

void MyFriendsViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    tableView()->setBackgroundColor(kBackgroundColor);
    tableView()->setTableHeaderView(CreateHeaderView());
}

std::shared_ptr<kit::View> MyFriendsViewController::CreateHeaderView()
{
    const double width = kit::Screen::main().size().width;
    // Two strips of 34 stacked: the search bar at 0 and the white line of text at 34, 68 in all.
    auto header = std::make_shared<kit::View>(kit::Rect{0, 0, width, kStripHeight * 2});
    searchBar_ = std::make_shared<kit::SearchBar>(kit::Rect{0, 0, width, kStripHeight});
    searchBar_->setPlaceholder(LumoLocalizedString::localized("搜索"));
    searchBar_->setBackgroundColor(kBackgroundColor);
    searchBar_->setBarTintColor(kBackgroundColor);
    // shared_from_this needs the page to be owned by a shared_ptr already, so this method can't be
    // called from the constructor. The cast is dynamic because the delegate is a second base of
    // the class.
    searchBar_->setDelegate(std::dynamic_pointer_cast<kit::SearchBarDelegate>(shared_from_this()));
    header->addSubview(searchBar_);

    auto strip = std::make_shared<kit::View>(kit::Rect{0, kStripHeight, width, kStripHeight});
    strip->setBackgroundColor(graphics::Color::white());
    auto label = UILabelResize::initResizeLabelWithText(
        LumoLocalizedString::localized("以下是你的企业同事，已加的学友"), width - 32, graphics::Font::system(16), false);
    label->setTextColor(graphics::Color::rgb(51, 51, 51));
    UIViewFrame::setPosition(*label, {16, kStripHeight / 2}, {0, 0.5});
    strip->addSubview(label);
    header->addSubview(strip);
    return header;
}

std::shared_ptr<kit::View> MyFriendsViewController::CreateFooterViewWithCount(const std::string& count)
{
    const double width = kit::Screen::main().size().width;
    auto footer = std::make_shared<kit::View>(kit::Rect{0, 0, width, kFooterHeight});
    countLabel_ = UILabelResize::initResizeLabelWithText(
        LumoLocalizedString::localizedFormat("%@名好友", {count}), width, graphics::Font::system(15), false);
    countLabel_->setTextColor(graphics::Color::rgb(102, 102, 102));
    // The anchor {0.5, 1} puts the middle of the label's bottom edge at the given point, so the
    // text is centred and sits on the footer's lower edge.
    UIViewFrame::setPosition(*countLabel_, {width / 2, kFooterHeight}, {0.5, 1});
    footer->addSubview(countLabel_);
    return footer;
}

void MyFriendsViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The function passed to queryPage holds the keeper weakly, so it doesn't prolong the keeper's
    // life. If the page is gone when a request starts, lock() gives null and the transfer isn't
    // kept.
    std::weak_ptr<LumoTransferKeeper> transfers = transfers_;
    queryPage(isLoadMore, [transfers](std::int64_t page, PageSuccess success, PageFailure failure) {
        auto transfer = LumoSharedRequestForPersonal::GetMyFriendsWithPage(page, std::move(success), std::move(failure));
        if (auto kept = transfers.lock())
            kept->keep(std::move(transfer));
    });
}

void MyFriendsViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // Later pages leave the footer as it is; a fresh first page builds a new one, and countLabel_
    // then points at the new label.
    if (!isLoadMore)
        tableView()->setTableFooterView(
            CreateFooterViewWithCount(foundation::JsonReader(json)["totalCount"].stringValue()));
    takePage(json, isLoadMore, myFriends_,
        [](const foundation::Json& entry) { return std::make_shared<MyFriendsInfo>(entry); }, {.key = "list"});
}

long MyFriendsViewController::numberOfSections(kit::TableView&) { return 1; }

long MyFriendsViewController::numberOfRows(kit::TableView&, long) { return long(myFriends_.size()); }

std::optional<double> MyFriendsViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return MyFridensCell::kHeight;
}

std::optional<double> MyFriendsViewController::heightForHeader(kit::TableView&, long) { return kSectionHeader; }

std::shared_ptr<kit::View> MyFriendsViewController::viewForHeader(kit::TableView&, long)
{
    return std::make_shared<kit::View>(kit::Rect{0, 0, kit::Screen::main().size().width, kSectionHeader});
}

std::shared_ptr<kit::TableViewCell> MyFriendsViewController::cellForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    // A row outside the vector gets an empty cell instead of an out-of-range read.
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= myFriends_.size())
        return std::make_shared<kit::TableViewCell>();
    // A new cell is made per call, with no reuse, so no avatar or name is left over from another
    // friend.
    return MyFridensCell::initWithMyFriendsInfo(*myFriends_[std::size_t(indexPath.row)]);
}

void MyFriendsViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    if (indexPath.row >= 0 && std::size_t(indexPath.row) < myFriends_.size()) {
        const auto& friendInfo = *myFriends_[std::size_t(indexPath.row)];
        auto profile = OtherPersonInfoViewController::initWithUserid(friendInfo.userId, friendInfo.nickname);
        // Must be set before the push, which is when the navigation controller looks at it.
        profile->setHidesBottomBarWhenPushed(true);
        if (auto* navigation = navigationController())
            navigation->pushViewController(profile, true);
    }
    // Outside the range check, so the highlight goes away even when no profile was opened.
    table.deselectRow(indexPath, true);
}
