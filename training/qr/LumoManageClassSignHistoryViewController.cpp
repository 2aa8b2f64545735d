/*
 * Shows a class's sign-in history as a paged table and decides where the back button leads. Each
 * answer goes through parseResultWithJson into signHistoryInfos_, which the row count, the cells
 * and the heights all read. The two factories set up different ways back: one keeps a position in
 * the navigation stack, the other keeps the QR sign-in model and marks the screen as presented.
 * That mark also switches off the swipe back.
 */
#include "training/qr/LumoManageClassSignHistoryViewController.h"

#include "training/qr/LumoQRCodeStartup.h"
#include "api/LumoSharedRequestForManageClass.h"
#include "app/common/LumoScreenMakers.h"
#include "ui/screens/UINavigationControllerPushAnimation.h"

#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/PanGestureRecognizer.h"

#include <algorithm>

using foundation::Json;

namespace {

const bool lumoManageClassSignHistoryRegistered
    = (foundation::registerClasses<LumoManageClassSignHistoryViewController>(), true);

} // namespace

std::shared_ptr<LumoManageClassSignHistoryViewController> LumoManageClassSignHistoryViewController::initWithClassId(
    const foundation::Number& classId, unsigned long backType)
{
    (void)lumoManageClassSignHistoryRegistered;
    auto history = std::make_shared<LumoManageClassSignHistoryViewController>();
    history->classId = classId;
    history->backType = backType;
    return history;
}

std::shared_ptr<LumoManageClassSignHistoryViewController> LumoManageClassSignHistoryViewController::initWithQRCodeJSONModel(
    std::shared_ptr<LumoQRCodeSignInJSONModel> jsonModel)
{
    (void)lumoManageClassSignHistoryRegistered;
    auto history = std::make_shared<LumoManageClassSignHistoryViewController>();
    // A missing model is replaced by a new one, so the class id can be read below without a
    // further test.
    if (!jsonModel)
        jsonModel = LumoQRCodeSignInJSONModel::initNew();
    // The class id must be read before the next line, because the move leaves jsonModel null.
    history->classId = jsonModel->classIdValue();
    history->jsonModel = std::move(jsonModel);
    history->isPresent = true;
    return history;
}

// Held requests belong to the screen through transfers_; a null transfer, when nothing was sent,
// is not stored.
void LumoManageClassSignHistoryViewController::keep(LumoNetworkRequest::Transfer transfer)
{
    if (!transfer)
        return;
    transfers_.keep(std::move(transfer));
}

void LumoManageClassSignHistoryViewController::viewDidLoad()
{
    (void)LumoQRCodeStartup::registered();
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    setTitle(kTitle);
    auto back = LumoBarButtonItem::barButtonItemsWithTypes(
        {static_cast<long>(kBackItemType)},
        LumoBarButtonItem::DelegateRef(std::static_pointer_cast<LumoManageClassSignHistoryViewController>(shared_from_this())));
    navigationItem().setLeftBarButtonItems(std::move(back));
}

void LumoManageClassSignHistoryViewController::viewDidAppear(bool animated)
{
    RefreshTableViewController::viewDidAppear(animated);
    // For a presented screen the back button pushes the class detail instead of popping. The swipe
    // would pop to the previous screen and bypass that, so it is disabled.
    if (!isPresent)
        return;
    if (auto* navigation = navigationController())
        if (const auto& swipe = navigation->interactivePopGestureRecognizer())
            swipe->setEnabled(false);
}

// --- Loading ------------------------------------------------------------------------------------

void LumoManageClassSignHistoryViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // An absent class id is sent as an empty value rather than as a number.
    const foundation::Value theClass = classId.isNothing() ? foundation::Value() : foundation::Value(classId);
    // queryPage supplies the page number and the two callbacks; the lambda only sends the request
    // and keeps its transfer.
    queryPage(isLoadMore, [this, theClass](std::int64_t page, PageSuccess success, PageFailure failure) {
        keep(LumoSharedRequestForManageClass::GetManagerClassSignHistoryListWithClassId(
            theClass, foundation::Value(static_cast<long long>(page)), std::move(success), std::move(failure)));
    });
}

void LumoManageClassSignHistoryViewController::parseResultWithJson(const Json& json, bool isLoadMore)
{
    // The records are built by initWithDictionary and land in signHistoryInfos_, the list the
    // table methods below read.
    takePage(json, isLoadMore, signHistoryInfos_, LumoManageClassSignHistoryInfo::initWithDictionary,
        {.checksFlag = true, .toastsEmptyMessage = true, .clearsBeforeFlag = true, .failsFurtherPage = true});
}

// --- Table --------------------------------------------------------------------------------------

std::shared_ptr<LumoManageClassSignHistoryCell> LumoManageClassSignHistoryViewController::cellAt(
    const kit::IndexPath& indexPath) const
{
    // With three records, rows 0 to 2 give a cell and row 3 gives null. The sign is tested before
    // the cast because a negative row would turn into a huge unsigned number.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= signHistoryInfos_.size())
        return nullptr;
    return LumoManageClassSignHistoryCell::initWithSignHistoryInfo(signHistoryInfos_[static_cast<std::size_t>(indexPath.row)]);
}

long LumoManageClassSignHistoryViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(signHistoryInfos_.size());
}

std::shared_ptr<kit::TableViewCell> LumoManageClassSignHistoryViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    // A row outside the list gets a plain empty cell, since the table must be given one;
    // heightForRow answers 0 for the same row.
    if (auto cell = cellAt(indexPath))
        return cell;
    return std::make_shared<kit::TableViewCell>();
}

std::optional<double> LumoManageClassSignHistoryViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    // The height depends on how the title wraps, so a whole cell is built just to measure it.
    // cellForRow builds its own, and any costly work added to the cell's layout is paid in both
    // places.
    const auto cell = cellAt(indexPath);
    return cell ? cell->height() : 0.0;
}

// --- Back ---------------------------------------------------------------------------------------

void LumoManageClassSignHistoryViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    if (type != kBackItemType)
        return;
    auto* navigation = navigationController();
    if (!navigation)
        return;
    if (isPresent) {
        // Without a model the detail screen is made from an empty object. If no screen can be
        // made, nothing is pushed and the history stays in view.
        const Json payload = jsonModel ? jsonModel->toDictionary() : Json::object();
        if (auto detail = LumoScreenMakers::makeScreen(kClassDetailClassName, payload))
            UINavigationControllerPushAnimation::pushViewController(
                *navigation, detail, 0, UINavigationControllerPushAnimation::kTransitionFromLeft);
        return;
    }
    const auto& stack = navigation->viewControllers();
    const auto self = std::find_if(stack.begin(), stack.end(), [this](const auto& screen) { return screen.get() == this; });
    // The position is this screen's index in the stack and equals the stack's size when the screen
    // is not found.
    const auto position = static_cast<unsigned long>(std::distance(stack.begin(), self));
    // backType is an index into the stack. In a stack of four with this screen last, position is
    // 3: a backType of 1 pops to the second screen, while 3 or more pops just one. The test also
    // keeps stack[backType] within range.
    if (self != stack.end() && backType < position)
        navigation->popToViewController(stack[backType].get(), true);
    else
        navigation->popViewController(true);
}
