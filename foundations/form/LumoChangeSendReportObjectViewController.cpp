/*
 * Lets the user pick a report's recipients on top of the member picker, whose chosen list is the
 * shared state. The starting persons are put into that list before the view loads, and the picker
 * reports later changes to a handler that refreshes the bottom strip. Pages are asked for through
 * the picker's paging and fetched from the main thread, one request at a time. Confirming copies
 * what the strip shows to the delegate and then pops the screen.
 */
#include "foundations/form/LumoChangeSendReportObjectViewController.h"

#include "foundations/form/LumoCustomSendObjectView.h"

#include "app/helpers/LumoLocalizedString.h"
#include "app/session/LumoCreatorInfo.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"

namespace {

const bool lumoChangeSendReportObjectViewControllerRegistered =
    (foundation::registerClasses<LumoChangeSendReportObjectViewController>(), true);

} // namespace

LumoChangeSendReportObjectViewController::LumoChangeSendReportObjectViewController()
{
    setMaxSelectNumber(kMaxSelectNumber);
    setIsCircles(false);
}

LumoChangeSendReportObjectViewController::~LumoChangeSendReportObjectViewController()
{
    if (transfer_)
        transfer_->cancel();
}

std::shared_ptr<LumoChangeSendReportObjectViewController> LumoChangeSendReportObjectViewController::initWithUsers(
    const Users& users)
{
    auto chooser = std::make_shared<LumoChangeSendReportObjectViewController>();
    // The starting persons are the picker's chosen list from the start, so the limit counts
    // them before their page has been loaded.
    const auto& chosen = chooser->users();
    // Null entries are skipped and the order is kept: three entries with one null give two chosen
    // persons, which leaves 98 of the 100 places.
    for (const auto& user : users)
        if (user)
            chosen->push_back(user->toInfo());
    return chooser;
}

std::shared_ptr<LumoChangeSendReportObjectViewController> LumoChangeSendReportObjectViewController::self()
{
    // Needs a shared owner, so it can't be used in the constructor or destructor.
    return std::dynamic_pointer_cast<LumoChangeSendReportObjectViewController>(shared_from_this());
}

void LumoChangeSendReportObjectViewController::viewDidLoad()
{
    setShowsPullToRefresh(true);
    LumoCirclesFriendViewController::viewDidLoad();
    navigationItem().setRightBarButtonItem(nullptr);
    setTitle(LumoLocalizedString::localized(kTitle));
    setIsRealName(true);

    const auto screen = kit::Screen::main().size();
    // The strip starts exactly where the list ends, so both positions follow from this one height.
    const double listHeight = screen.height - kObjectViewHeight - RefreshTableViewController::kBarsHeight;
    if (const auto& table = tableView()) {
        auto frame = table->frame();
        frame.size.height = listHeight;
        table->setFrame(frame);
    }
    objectView_ = LumoCustomSendObjectView::initWithFrame(
        {0, listHeight, screen.width, kObjectViewHeight}, *users());
    view()->addSubview(objectView_);

    // The handler is held by the screen itself, so a strong reference here would keep the screen
    // alive for good.
    setDidAddItem([weak = std::weak_ptr(self())](const std::shared_ptr<Members>& chosen) {
        if (auto me = weak.lock())
            me->chosenChanged(chosen);
    });
    navigationItem().setRightBarButtonItems(
        LumoBarButtonItem::barButtonItemsWithTypes({long(kConfirmItemType)}, LumoBarButtonItem::DelegateRef(self())));
}

void LumoChangeSendReportObjectViewController::chosenChanged(const std::shared_ptr<Members>& chosen)
{
    // Before the view has loaded there is no strip; it takes the chosen list when it is made.
    if (chosen && objectView_)
        objectView_->setItems(*chosen);
}

LumoNetworkRequest::Transfer LumoChangeSendReportObjectViewController::getOrgUsersByPage(
    long long page, LumoNetworkRequest::Success success, LumoNetworkRequest::Failure failure)
{
    foundation::Json params = foundation::Json::object();
    params["page"] = page;
    params["pageSize"] = kPageSize;
    return LumoNetworkRequest::networkManager().getDataWithPath(
        kOrgUsersPath, params, std::move(success), std::move(failure));
}

void LumoChangeSendReportObjectViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The first query may come from a background queue; the transfer is kept on the main thread.
    queryPage(isLoadMore, [weak = std::weak_ptr(self())](std::int64_t page, PageSuccess success, PageFailure failure) {
        // The screen may go between the post and its run, so the weak reference is locked only
        // inside the posted block.
        foundation::RunLoop::main().post([weak, page, success = std::move(success), failure = std::move(failure)] {
            auto me = weak.lock();
            if (!me)
                return;
            // A newer query replaces the one still running, so the destructor has just one
            // transfer to cancel.
            if (me->transfer_)
                me->transfer_->cancel();
            me->transfer_ = getOrgUsersByPage(page, success, failure);
        });
    });
}

void LumoChangeSendReportObjectViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type != kConfirmItemType)
        return;
    // Without a willing delegate the chooser stays open and the choice is kept.
    const auto delegate = saveDelegate();
    if (!delegate || !delegate->answersSaveReportObjects())
        return;
    // Holds the screen through the delegate's call and the pop, either of which may release its
    // last other owner.
    auto keep = self();
    const auto& shown = objectView_ ? objectView_->items() : *users();
    // The list is new but its person records are shared with the picker.
    delegate->saveReportObjects(std::make_shared<LumoChangeSendReportObjectViewControllerDelegate::Persons>(shown));
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}
