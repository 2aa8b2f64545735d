/*
 * Turns one class record into a list of row kinds and, for anyone not yet joined, a bar below the
 * table. An answer enters through parseResultWithJson, which replaces classInfo_ and cellTypes_
 * before the bar is rebuilt; the row callbacks read only those two. An accepted join marks the
 * record as waiting and queries again, so the same parse path settles the final state. The flag
 * isJoinedSuccess_ is separate from the record's joinStatus and affects only the way back.
 */
#include "training/LumoManageClassInfoViewController.h"

#include "training/LumoBaseManageClassViewController.h"
#include "training/LumoManageClassMembersViewController.h"

#include "api/LumoSharedRequestForManageClass.h"
#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/graphics/Font.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

#include <algorithm>

using foundation::Json;

namespace {

// The comma expression runs the registration while statics are initialised and yields true as the
// constant's value.
const bool lumoManageClassIntroductionRegistered = (foundation::registerClasses<LumoManageClassInfoViewController>(), true);

} // namespace

std::shared_ptr<LumoManageClassInfoViewController> LumoManageClassInfoViewController::initWithClassId(
    const foundation::Number& classId)
{
    (void)lumoManageClassIntroductionRegistered;
    auto introduction = std::make_shared<LumoManageClassInfoViewController>();
    introduction->classId = classId;
    return introduction;
}

// Sets only the flag for the way back; whether the join bar appears still depends on the
// joinStatus in the loaded record.
std::shared_ptr<LumoManageClassInfoViewController> LumoManageClassInfoViewController::initWithJoinedClassId(
    const foundation::Number& classId)
{
    auto introduction = initWithClassId(classId);
    introduction->isJoinedSuccess_ = true;
    return introduction;
}

void LumoManageClassInfoViewController::keep(LumoNetworkRequest::Transfer transfer)
{
    // An empty transfer is dropped, so callers can hand over a request's result without testing it
    // first.
    if (!transfer)
        return;
    transfers_.keep(std::move(transfer));
}

void LumoManageClassInfoViewController::viewDidLoad()
{
    // Set ahead of the base viewDidLoad, so the choice is already in place when the base sets up
    // the list.
    setShowsPullToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized("班级简介"));
    selectStyleNone(true);
    tableView()->setAllowsSelection(false);
    tableView()->setBackgroundColor(kBackgroundColor);
}

// --- Loading ------------------------------------------------------------------------------------

void LumoManageClassInfoViewController::queryDataSourceIsLoadMore(bool)
{
    // The id is read here and copied into the closure, so a later change to classId does not alter
    // a query already under way. An unset id goes out as an empty Value.
    const foundation::Value theClass = classId.isNothing() ? foundation::Value() : foundation::Value(classId);
    // The flag is always false and the page number is ignored, because a class is a single record
    // with no further pages.
    queryPage(false, [this, theClass](std::int64_t, PageSuccess success, PageFailure failure) {
        keep(LumoSharedRequestForManageClass::GetManagerClassDescInfoWithClassId(
            theClass, std::move(success), std::move(failure)));
    });
}

void LumoManageClassInfoViewController::parseResultWithJson(const Json& json, bool)
{
    classInfo_ = LumoManageClassInfo::initWithDictionary(foundation::JsonReader(json)["result"].json());
    const LumoManageClassInfo& info = *classInfo_;
    // The name and member rows are unconditional; the others need content. A class with a
    // description and an address but no teachers, seen by a non-member, gives {0, 1, 3, 4}. The
    // push order is the display order.
    std::vector<long> types{kNameRow};
    if (!info.desc.str().empty())
        types.push_back(kIntroRow);
    if (!info.teacherInfos.empty())
        types.push_back(kTeacherRow);
    types.push_back(kMemberRow);
    if (!info.address.str().empty())
        types.push_back(kAddressRow);
    // Both conditions count: a non-member gets no QR row even when the answer carries the image's
    // address.
    if (info.joinStatus == LumoManageClassInfo::kJoinStatusJoined && !info.qrCodeImageUrl.str().empty())
        types.push_back(kQRCodeRow);
    cellTypes_ = std::move(types);
    // Must follow the assignment of classInfo_, since the bar is chosen from the new joinStatus.
    showsJoinViewOrNot();
}

// --- Table --------------------------------------------------------------------------------------

long LumoManageClassInfoViewController::numberOfRows(kit::TableView&, long)
{
    // Zero until the first answer has been parsed.
    return static_cast<long>(cellTypes_.size());
}

// Builds a new cell on every call, with no reuse. Both cellForRow and heightForRow come through
// here, so a new row kind needs its case in this switch as well as its push in
// parseResultWithJson.
std::shared_ptr<kit::TableViewCell> LumoManageClassInfoViewController::cellAtIndexPath(const kit::IndexPath& indexPath)
{
    // Without a record, or with an index outside the current list, the table gets an empty cell
    // instead of a read past the end.
    if (!classInfo_ || indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= cellTypes_.size())
        return std::make_shared<kit::TableViewCell>();
    const LumoManageClassInfo& info = *classInfo_;
    switch (cellTypes_[static_cast<std::size_t>(indexPath.row)]) {
    case kNameRow: return LumoManageClassInfoCell::titleCellWithClassInfo(info);
    case kIntroRow: return LumoManageClassInfoCell::introCellWithClassInfo(info);
    case kTeacherRow: return LumoManageClassInfoCell::teacherCellWithTeacherInfos(info.teacherInfos);
    case kMemberRow: {
        auto cell = LumoManageClassInfoCell::memberCellWithClassInfo(info);
        // The cell holds its delegate weakly, so it does not keep the screen alive. The cast needs
        // the controller to be owned by a shared_ptr, as the init methods arrange.
        cell->delegate = std::static_pointer_cast<LumoManageClassInfoViewController>(shared_from_this());
        return cell;
    }
    case kAddressRow: return LumoManageClassInfoCell::addressCellWithClassInfo(info);
    case kQRCodeRow: return LumoManageClassInfoCell::qrCodeCellWithClassInfo(info);
    default: return std::make_shared<kit::TableViewCell>();
    }
}

std::shared_ptr<kit::TableViewCell> LumoManageClassInfoViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    return cellAtIndexPath(indexPath);
}

std::optional<double> LumoManageClassInfoViewController::heightForRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    // Measures by building the whole cell and reading its frame, so height and content cannot
    // drift apart. The price is an extra cell for each height asked.
    return UIViewFrame::height(*cellAtIndexPath(indexPath));
}

// --- Join bar -----------------------------------------------------------------------------------

void LumoManageClassInfoViewController::showsJoinViewOrNot()
{
    // The old bar goes first, so repeated answers do not stack bars and a user who has become a
    // member loses it.
    if (joinView_) {
        joinView_->removeFromSuperview();
        joinView_.reset();
        joinButton_.reset();
    }
    // The space left between the screen's fixed bars. A member's table takes all of it; otherwise
    // the table gives up the join bar's height, 35 + 2 * 18 = 71 points.
    const double height = kit::Screen::main().size().height - kBarsHeight;
    if (!classInfo_ || classInfo_->joinStatus == LumoManageClassInfo::kJoinStatusJoined) {
        UIViewFrame::setHeight(*tableView(), height);
        return;
    }
    joinView_ = createJoinView();
    // The {0, 1} anchor puts the bar's bottom-left corner at the end of that space, in the strip
    // the shortened table leaves free.
    UIViewFrame::setPosition(*joinView_, {0, height}, {0, 1});
    view()->addSubview(joinView_);
    UIViewFrame::setHeight(*tableView(), height - UIViewFrame::height(*joinView_));
}

std::shared_ptr<kit::View> LumoManageClassInfoViewController::createJoinView()
{
    const double width = kit::Screen::main().size().width;
    auto bar = std::make_shared<kit::View>(
        kit::Rect{0, 0, width, kJoinButtonSize.height + 2 * kJoinButtonTop});
    bar->setBackgroundColor(graphics::Color::white());
    bar->addSubview(LumoLineView::initWithSize({width, 0.5}));

    // Centred horizontally: on a screen 375 points wide the button starts at (375 - 270) / 2 =
    // 52.5.
    auto button = std::make_shared<kit::Button>(kit::Rect{(width - kJoinButtonSize.width) / 2, kJoinButtonTop,
        kJoinButtonSize.width, kJoinButtonSize.height});
    button->setTitle(LumoLocalizedString::localized("加入班级"));
    button->setTitleColor(graphics::Color::white());
    button->titleLabel()->setFont(graphics::Font::system(kJoinFontSize));
    button->layer().setCornerRadius(4);
    button->setClipsToBounds(true);
    // Bound weakly because the controller owns the button through joinButton_; an action holding
    // the controller strongly would keep both alive.
    button->addAction(
        kit::ControlEvent::TouchUpInside,
        foundation::bindWeak(std::static_pointer_cast<LumoManageClassInfoViewController>(shared_from_this()),
            [this](kit::Control& sender) {
                if (auto* tapped = dynamic_cast<kit::Button*>(&sender))
                    clickJoinButton(*tapped);
            }),
        this);
    resetJoinButtonAppearance(*button);
    bar->addSubview(button);
    joinButton_ = button;
    return bar;
}

// Only switches the button off, never on again. An active button returns when showsJoinViewOrNot
// builds a new one for the next answer.
void LumoManageClassInfoViewController::resetJoinButtonAppearance(kit::Button& button)
{
    if (classInfo_ && classInfo_->joinStatus == LumoManageClassInfo::kJoinStatusWaiting) {
        button.setEnabled(false);
        button.setBackgroundImage(UIImageFillColor::imageWithFillColor(kWaitingColor));
        return;
    }
    button.setBackgroundImage(UIImageFillColor::imageWithFillColor(LumoKitStyle::themeColor()));
}

void LumoManageClassInfoViewController::clickJoinButton(kit::Button& button)
{
    if (!classInfo_)
        return;
    const foundation::Value theClass
        = classInfo_->id.isNothing() ? foundation::Value() : foundation::Value(classInfo_->id);
    // A refresh may replace the bar while the request runs, so the button is held weakly and its
    // repaint is skipped if it has gone.
    std::weak_ptr<kit::Button> tapped = std::static_pointer_cast<kit::Button>(button.shared_from_this());
    // A failed request changes nothing: the status, the button and the way back stay as they were.
    keep(LumoSharedRequestForManageClass::JoinManagerClassWithClassId(theClass,
        foundation::bindWeak(std::static_pointer_cast<LumoManageClassInfoViewController>(shared_from_this()),
            [this, tapped](const Json& answer) {
                const foundation::JsonReader reader(answer);
                if (reader["flag"].boolValue()) {
                    // Waiting for review until the class comes again with the state the service
                    // decided, which may already be joined.
                    classInfo_->joinStatus = LumoManageClassInfo::kJoinStatusWaiting;
                    // Set as soon as the service accepts the request, even if membership still
                    // waits for review, so back skips the list from now on.
                    isJoinedSuccess_ = true;
                    if (auto joinButton = tapped.lock())
                        resetJoinButtonAppearance(*joinButton);
                    auto& center = foundation::NotificationCenter::defaultCenter();
                    center.post(NotificationRefreshMyManageClassInfo);
                    center.post(NotificationRefreshAllManageClassInfo);
                    queryDataSourceIsLoadMore(false);
                }
                // Runs for refusals too, where the message is the only effect.
                LumoCommonMethod::alertDisappearMessage(reader["msg"].stringValue());
            }),
        [](const net::Error&, bool) {}));
}

// --- Taps ---------------------------------------------------------------------------------------

void LumoManageClassInfoViewController::clickMembersButton(kit::Button&)
{
    if (auto* navigation = navigationController())
        navigation->pushViewController(LumoManageClassMembersViewController::initWithClassInfo(classInfo_), true);
}

void LumoManageClassInfoViewController::clickBackBarButtonItem(kit::Button&)
{
    auto* navigation = navigationController();
    if (!navigation)
        return;
    if (!isJoinedSuccess_) {
        navigation->popViewController(true);
        return;
    }
    // With four screens on the stack the index is 1, two below this one. With only two it falls
    // back to 0, the root, since the unsigned subtraction would otherwise wrap around.
    const auto& stack = navigation->viewControllers();
    const std::size_t index = stack.size() >= 3 ? stack.size() - 3 : 0;
    navigation->popToViewController(stack[index].get(), true);
}
