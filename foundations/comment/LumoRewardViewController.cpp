/*
 * Shows the reward card as a single table row over a fixed header and turns taps into rewards. A
 * fixed amount goes to LumoRewardOffer through tipsViewWithName, and its result comes back in
 * rewardAnswered; another amount goes to a pushed screen that reports through LumoCionNumsWith.
 * Both paths end in blkcallBack. The subject and callback should be set before the view loads,
 * since the header is built from the subject only then.
 */
#include "foundations/comment/LumoRewardViewController.h"

#include "app/common/LumoCommonMethod.h"
#include "ui/refresh/UIScrollViewLumoPushToRefresh.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

LumoRewardViewController::~LumoRewardViewController()
{
    transfers_.cancelAll();
    if (overlay_ && overlay_->isShowing())
        overlay_->hide(false);
}

// Needs the sheet to be owned by a shared pointer already, so it cannot be called from the
// constructor or destructor.
std::shared_ptr<LumoRewardViewController> LumoRewardViewController::selfAsReward()
{
    return std::static_pointer_cast<LumoRewardViewController>(shared_from_this());
}

// Hands a running transfer to the keeper that the destructor cancels. LumoRewardOffer can reach it
// as a friend.
void LumoRewardViewController::keep(LumoNetworkRequest::Transfer transfer)
{
    transfers_.keep(std::move(transfer));
}

std::string LumoRewardViewController::authorName() const
{
    return subjectInfo && subjectInfo->user ? subjectInfo->user->nickName.str() : std::string();
}

void LumoRewardViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    headerView_ = LumoRewardBgView::initWithSize({kit::Screen::main().bounds().width(), kHeaderViewHeight}, subjectInfo);
    // The header lies behind the table, so it shows only because the table and its section header
    // have clear backgrounds.
    view()->insertSubviewBelow(headerView_, tableView().get());
    auto& table = *tableView();
    table.setShowsVerticalScrollIndicator(false);
    // Without bouncing, the card cannot be pulled away from the header, which does not scroll with
    // it.
    table.setBounces(false);
    table.setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    table.setBackgroundColor(graphics::Color::clear());
}

void LumoRewardViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // Nothing is fetched: an empty answer is reported as a success right away, so loading finishes
    // through the list's normal path.
    successResultWithJson(foundation::Json(), isLoadMore);
}

void LumoRewardViewController::parseResultWithJson(const foundation::Json&, bool)
{
    // Both the controller's own setting and the table's are turned off, and the footer is hidden
    // if there is one, as a one-row sheet has nothing more to load.
    setShowsPushToRefresh(false);
    UIScrollViewLumoPushToRefresh::setShowsPushToRefresh(*tableView(), false);
    if (const auto& footer = tableView()->tableFooterView())
        footer->setHidden(true);
}

long LumoRewardViewController::numberOfSections(kit::TableView&)
{
    return 1;
}

long LumoRewardViewController::numberOfRows(kit::TableView&, long)
{
    return 1;
}

std::shared_ptr<kit::TableViewCell> LumoRewardViewController::cellForRow(kit::TableView&, const kit::IndexPath&)
{
    // A new cell is built for each request, without reuse. It holds the sheet weakly, so the two
    // do not keep each other alive.
    auto cell = std::make_shared<LumoRewardTableViewCell>(kit::TableViewCellStyle::Default, "");
    cell->setDelegate(std::static_pointer_cast<LumoRewardTableViewCellDelegate>(selfAsReward()));
    return cell;
}

std::optional<double> LumoRewardViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return LumoRewardTableViewCell::kHeight;
}

std::optional<double> LumoRewardViewController::heightForHeader(kit::TableView&, long)
{
    // This clear space pushes the card down to uncover the header. With the table at the top of
    // the view, the card starts at 220 and covers the last 30 points of the 250-point header.
    return kSectionHeaderHeight;
}

std::shared_ptr<kit::View> LumoRewardViewController::viewForHeader(kit::TableView& table, long)
{
    auto header = std::make_shared<kit::View>(kit::Rect{0, 0, table.bounds().width(), kSectionHeaderHeight});
    header->setBackgroundColor(graphics::Color::clear());
    return header;
}

void LumoRewardViewController::rewardTableViewCell(LumoRewardTableViewCell&, kit::Button& button, long)
{
    // The tag equals the index passed along, so either one gives the amount.
    tipsViewWithName(authorName(), button.tag());
}

void LumoRewardViewController::rewardTableViewCellClickOtherButton(LumoRewardTableViewCell&, kit::Button&)
{
    auto amounts = std::make_shared<LumoCionNumsViewController>();
    // The author's name serves as the title, and everything is set before the push so that the
    // screen has it when it appears. Without a navigation controller the new screen is simply
    // dropped.
    amounts->setTitle(authorName());
    amounts->subjectInfo = subjectInfo;
    amounts->rewardType = rewardType;
    amounts->setDelegate(std::static_pointer_cast<LumoCoinNumsDelegate>(selfAsReward()));
    if (auto* navigation = navigationController())
        navigation->pushViewController(amounts, true);
}

// Forwards the total only; unlike rewardAnswered, it neither pops a screen nor shows a message.
void LumoRewardViewController::LumoCionNumsWith(const std::string& total)
{
    if (blkcallBack)
        blkcallBack(total);
}

void LumoRewardViewController::tipsViewWithName(const std::string& name, long long amount)
{
    tipsView_ = LumoRewardOffer::tipsViewForScreen(selfAsReward(), name, amount);
}

void LumoRewardViewController::rewardAnswered(LumoRewardOffer::Outcome outcome, long long amount)
{
    // Any other outcome leaves the sheet open and blkcallBack uncalled, so the user can try again.
    if (outcome != LumoRewardOffer::Outcome::Success) {
        LumoRewardOffer::showOutcome(outcome, "重复打赏改话题");
        return;
    }
    const std::string total
        = LumoRewardOffer::newTotal(subjectInfo ? subjectInfo->offeredCoinNums : foundation::Text(), amount);
    // Called before the pop, which may release the navigation controller's hold on this sheet;
    // after it, no member is used.
    if (blkcallBack)
        blkcallBack(total);
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
    LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("打赏成功"));
}
