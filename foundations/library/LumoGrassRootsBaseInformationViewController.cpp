/*
 * Drives two paged lists of library materials under a three-segment filter bar, one of them with
 * edit buttons on its rows. Loading the page asks for the tags, and the answer or its failure
 * builds the drop-down menus; a pick in a menu sets a filter field and queries the first page
 * again. The bar, its arrows, the menu view and the share button share one open or closed state,
 * which the menu callbacks move together. The subclasses run the base viewDidLoad, then build the
 * bar, and only then allow menus to open.
 */
#include "foundations/library/LumoGrassRootsBaseInformationViewController.h"

#include "foundations/library/LumoSharedRequestForGrassRoots.h"

#include "app/common/LumoCommonMethod.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/LumoLineView.h"

#include "app/common/LumoScreenMakers.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <cmath>

namespace {

// Runs during static initialisation, so the three screens are registered under their class names
// before one is asked for by name.
const bool lumoGrassRootsListsRegistered
    = (foundation::registerClasses<LumoGrassRootsBaseInformationViewController, LumoGrassRootsAllInforamtionViewController,
           LumoGrassRootsMyInformationViewController>(),
        true);

using Self = LumoGrassRootsBaseInformationViewController;

// Keeps the order given, because didSelectItemWithIndex takes its meaning from a row's position
// and not from its text.
std::vector<std::string> localizedAll(std::initializer_list<const char*> texts)
{
    std::vector<std::string> out;
    for (const char* text : texts)
        out.push_back(LumoLocalizedString::localized(text));
    return out;
}

} // namespace

LumoGrassRootsBaseInformationViewController::LumoGrassRootsBaseInformationViewController()
{
    (void)lumoGrassRootsListsRegistered;
}

LumoGrassRootsBaseInformationViewController::~LumoGrassRootsBaseInformationViewController()
{
    // Drops the menu observer, which was added with this object as its owner. The callback holds
    // only a weak pointer, but its entry would otherwise stay in the center.
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

void LumoGrassRootsBaseInformationViewController::viewDidLoad()
{
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
    // The table is touched only after the base has loaded; the lines below rely on it being there.
    RefreshTableViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    selectStyleNone(true);
    tableView()->registerClass<LumoGrassRootsInfomationCell>(kReuseIdentifier);
    // The top moves down by the bar's height and the height shrinks by the same amount, so the
    // bottom edge stays where it was.
    kit::Rect frame = tableView()->frame();
    frame.origin.y += kFilterBarHeight;
    frame.size.height -= kFilterBarHeight;
    tableView()->setFrame(frame);
    // Starts the tag request; the menus do not exist until it answers or fails, which is why the
    // menu code checks menuView_ for null.
    getMySpaceInfos();
    // Runs parallel to the sort menu in createMenuView: row 2, "浏览最多", sends "read". Change the
    // order of both together.
    orderByTextInfos = {"new", "hot", "read", "appraise", "coin", "collect"};
}

// Puts the table back under the filter bar whenever the page's bounds change, keeping the table's
// own width.
void LumoGrassRootsBaseInformationViewController::viewDidLayoutSubviews()
{
    RefreshTableViewController::viewDidLayoutSubviews();
    if (!tableView())
        return;
    const kit::Rect bounds = view()->bounds();
    const kit::Rect table{0, kFilterBarHeight, tableView()->frame().width(), bounds.height() - kFilterBarHeight};
    // Set only on a difference, so a settled layout is left alone and this pass does not keep
    // asking for another.
    if (table != tableView()->frame())
        tableView()->setFrame(table);
}

// Needs the screen to be held by a shared pointer already, so it is called from viewDidLoad and
// not from a constructor.
void LumoGrassRootsBaseInformationViewController::observeMenuNotification()
{
    auto weak = std::weak_ptr<Self>(std::static_pointer_cast<Self>(shared_from_this()));
    foundation::NotificationCenter::defaultCenter().addObserver(
        menuNotificationName(),
        [weak](const foundation::Notification&) {
            if (auto self = weak.lock())
                self->notificationMenuViewScroll();
        },
        {}, this);
}

// The filters are copied into the request closure, so a later pick does not alter a query already
// set up. An absent sort or tag is passed as an empty Value.
void LumoGrassRootsBaseInformationViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    const bool mySpace = isShowMySpaceEditButton();
    const foundation::Value order = orderByText ? foundation::Value(*orderByText) : foundation::Value();
    const foundation::Value tag = tagId.hasValue() ? foundation::Value(tagId) : foundation::Value();
    queryPage(isLoadMore, [=, share = isShare, type = resTypeId](std::int64_t page, PageSuccess success, PageFailure failure) {
        LumoSharedRequestForGrassRoots::GetGrassRootsInformationTagListWithPage(
            page, mySpace, share, type, order, tag, 0, std::move(success), std::move(failure));
    });
}

void LumoGrassRootsBaseInformationViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    dealWithDataSource(LumoGrassRootsLibraryInfo::fillRows(dataSources, json, isLoadMore), isLoadMore);
}

long LumoGrassRootsBaseInformationViewController::numberOfRows(kit::TableView&, long) { return long(dataSources.size()); }

std::shared_ptr<kit::TableViewCell> LumoGrassRootsBaseInformationViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    // The cast gives null both for no cell and for a cell of another class, and either case falls
    // back to a new one.
    auto cell = std::dynamic_pointer_cast<LumoGrassRootsInfomationCell>(table.dequeueReusableCell(kReuseIdentifier, indexPath));
    if (!cell)
        cell = std::make_shared<LumoGrassRootsInfomationCell>(kit::TableViewCellStyle::Default, kReuseIdentifier);
    configurationCell(*cell, indexPath);
    return cell;
}

std::optional<double> LumoGrassRootsBaseInformationViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    // Every material row is as high as its cover and margins: no template cell is laid out.
    return LumoGrassRootsInfomationCell::kRowHeight;
}

void LumoGrassRootsBaseInformationViewController::configurationCell(
    LumoGrassRootsInfomationCell& cell, const kit::IndexPath& indexPath)
{
    // A row outside the records leaves the cell as it is, rather than reading past the end.
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= dataSources.size())
        return;
    cell.setModel(std::dynamic_pointer_cast<LumoGrassRootsLibraryInfo>(dataSources[std::size_t(indexPath.row)]));
    cell.setIsShowEditButton(isShowMySpaceEditButton());
    // The table holds the cell and the screen holds the table, so a strong pointer in the cell's
    // callback would keep the screen alive in a circle. The callback is set again at each use
    // because cells are recycled.
    auto weak = std::weak_ptr<Self>(std::static_pointer_cast<Self>(shared_from_this()));
    cell.didClickEditData = [weak](const foundation::Number& libraryId, long long action, long long) {
        if (auto self = weak.lock())
            self->didClickEditData(libraryId, action);
    };
}

void LumoGrassRootsBaseInformationViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Done before the checks, so the highlight goes away even when no detail screen opens.
    table.deselectRow(indexPath, true);
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= dataSources.size())
        return;
    if (auto info = std::dynamic_pointer_cast<LumoGrassRootsLibraryInfo>(dataSources[std::size_t(indexPath.row)]))
        pushDetail(*this, info->Id);
}

// Takes the screen as an argument, so it can push from a screen other than this one. Nothing
// happens outside a navigation controller or when the detail screen cannot be made.
void LumoGrassRootsBaseInformationViewController::pushDetail(kit::ViewController& screen, const foundation::Number& libraryId)
{
    kit::NavigationController* navigation = screen.navigationController();
    if (!navigation)
        return;
    if (auto detail = LumoScreenMakers::makeScreen(kDetailClassName, {{"libraryId", libraryId.toJson()}}))
        navigation->pushViewController(detail, true);
}

void LumoGrassRootsBaseInformationViewController::didClickEditData(const foundation::Number& libraryId, long long action)
{
    auto weak = std::weak_ptr<Self>(std::static_pointer_cast<Self>(shared_from_this()));
    // The owner is handed over as a shared pointer, but the answers bind it weakly. The reload
    // closure is weak too, so a pending request does not keep the screen alive.
    performEditAction(std::static_pointer_cast<Self>(shared_from_this()), transfers_, dataSources, libraryId, action,
        [weak] {
            if (auto self = weak.lock())
                self->requestForTheFirstTime();
        });
}

// Sends one edit request and shows a toast for its outcome. An answer counts as done only when its
// "flag" is true; an unflagged answer gets the same failure toast as a network error. It uses only
// its arguments, so a caller with its own rows and transfers can use it.
void LumoGrassRootsBaseInformationViewController::performEditAction(const std::shared_ptr<foundation::Object>& owner,
    LumoTransferKeeper& transfers, const std::vector<std::shared_ptr<foundation::Object>>& rows,
    const foundation::Number& libraryId, long long action, std::function<void()> reload)
{
    // The record of the material, changed in place so that the row's next sheet follows.
    std::shared_ptr<LumoGrassRootsLibraryInfo> record;
    // The loop runs to the end, so with two rows of the same id the last one is taken. With no
    // match the request is still sent, and only the change to the record is left out.
    for (const auto& row : rows)
        if (auto info = std::dynamic_pointer_cast<LumoGrassRootsLibraryInfo>(row); info && info->Id == libraryId)
            record = info;
    auto toast = [](const char* text) { LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized(text)); };
    auto flagged = [](const foundation::Json& answer) { return foundation::JsonReader(answer)["flag"].boolValue(); };
    const foundation::Value id(libraryId);
    switch (action) {
    case LumoGrassRootsInfomationCell::kActionShare:
        // The closure holds the record itself, so it outlives a reload of the rows while the
        // request runs. A successful share puts the material in review, not straight into a shared
        // state.
        transfers.keep(LumoSharedRequestForGrassRoots::PostShareDataWithLibraryId(id,
            foundation::bindWeak(owner, [record, toast, flagged](const foundation::Json& answer) {
                if (!flagged(answer))
                    return toast(kShareFailed);
                toast(kShareDone);
                if (record)
                    record->state = LumoGrassRootsLibraryInfo::kStateInReview;
            }),
            foundation::bindWeak(owner, [toast](const net::Error&, bool) { toast(kShareFailed); })));
        break;
    case LumoGrassRootsInfomationCell::kActionDelete:
        // A deletion changes the number of rows, so it reloads the list instead of editing the
        // record.
        transfers.keep(LumoSharedRequestForGrassRoots::PostDeleteShareDataWithLibraryId(id,
            foundation::bindWeak(owner, [toast, flagged, reload](const foundation::Json& answer) {
                // Only a flagged answer deleted the material.
                if (!flagged(answer))
                    return toast(kDeleteFailed);
                toast(kDeleteDone);
                if (reload)
                    reload();
            }),
            foundation::bindWeak(owner, [toast](const net::Error&, bool) { toast(kDeleteFailed); })));
        break;
    case LumoGrassRootsInfomationCell::kActionWithdraw:
        // The counterpart of sharing: a flagged answer sets the record back to not shared, and a
        // failure leaves its state alone.
        transfers.keep(LumoSharedRequestForGrassRoots::PostCancelShareDataWithLibraryId(id,
            foundation::bindWeak(owner, [record, toast, flagged](const foundation::Json& answer) {
                if (!flagged(answer))
                    return toast(kWithdrawFailed);
                toast(kWithdrawDone);
                if (record)
                    record->state = LumoGrassRootsLibraryInfo::kStateNotShared;
            }),
            foundation::bindWeak(owner, [toast](const net::Error&, bool) { toast(kWithdrawFailed); })));
        break;
    // An unknown action sends nothing and shows nothing.
    default:
        break;
    }
}

// --- Tags, filter bar and menus -----------------------------------------------------------------

void LumoGrassRootsBaseInformationViewController::getMySpaceInfos()
{
    // Failure still builds the menus, with "全部" as the only tag, so the type, sort and state
    // filters work without the tags.
    auto weak = std::weak_ptr<Self>(std::static_pointer_cast<Self>(shared_from_this()));
    transfers_.keep(LumoSharedRequestForGrassRoots::GetUploadFileTagWithSuccess(
        foundation::bindWeak(weak, [this](const foundation::Json& json) { dealWithTagInfWithJson(json); }),
        foundation::bindWeak(weak, [this](const net::Error&, bool) {
            LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized(kNoTagsMessage));
            mySpaceTagInfos.clear();
            tagNameInfos = {LumoLocalizedString::localized(kAllText)};
            createMenuView();
        })));
}

void LumoGrassRootsBaseInformationViewController::dealWithTagInfWithJson(const foundation::Json& json)
{
    mySpaceTagInfos.clear();
    // Index 0 stands for no tag, so tagNameInfos is one longer than mySpaceTagInfos: name i + 1
    // belongs to tag i. Both lists must be filled in step, as the loop below does.
    tagNameInfos = {LumoLocalizedString::localized(kAllText)};
    const foundation::Json& result = foundation::JsonReader(json)["result"].json();
    // A result that is not a list counts as no tags.
    if (result.is_array())
        for (const foundation::Json& entry : result) {
            auto tag = LumoMySpaceUploadFileTagInfo::initWithDictionary(entry);
            tagNameInfos.push_back(tag->name.str());
            mySpaceTagInfos.push_back(std::move(tag));
        }
    createMenuView();
}

void LumoGrassRootsBaseInformationViewController::configSegmentControlWithItems(const std::vector<std::string>& items)
{
    // The arrows belong to the bar being replaced; they are refilled below, one per button, so
    // that an arrow's index equals its segment.
    arrowViews_.clear();
    const double width = kit::Screen::main().bounds().width();
    segmentedControl_ = LumoPlatSegmentedControl::initWithItems(items, {});
    auto weak = std::weak_ptr<Self>(std::static_pointer_cast<Self>(shared_from_this()));
    segmentedControl_->addAction(kit::ControlEvent::ValueChanged, [weak](kit::Control& control) {
        if (auto self = weak.lock())
            if (auto* bar = dynamic_cast<LumoPlatSegmentedControl*>(&control))
                self->clickSegmentedControl(*bar);
    });
    segmentedControl_->setHiddenBottomLine(true);
    segmentedControl_->setDelegate(std::static_pointer_cast<Self>(shared_from_this()));
    segmentedControl_->setFrame({0, 0, width, kFilterBarHeight});
    view()->addSubview(segmentedControl_);
    segmentedControl_->setSelectedSegmentIndex(0);

    const double viewWidth = view()->bounds().width();
    // The separators stand at the thirds of the width, 120 and 240 on a 360-point page, and are
    // centred vertically by halving what 22 points leave of the bar.
    for (double share : {1.0 / 3, 2.0 / 3}) {
        auto line = LumoLineView::initWithSize({1, 22}, kLineColor);
        line->setFrame({viewWidth * share, (kFilterBarHeight - 22) / 2, 1, 22});
        segmentedControl_->addSubview(line);
    }
    auto bottom = LumoLineView::initWithSize({viewWidth, 1}, kLineColor);
    bottom->setFrame({0, kFilterBarHeight - 1, viewWidth, 1});
    segmentedControl_->addSubview(bottom);

    for (const auto& button : segmentedControl_->platButtons()) {
        button->setSelected(true);
        const kit::Rect frame = button->frame();
        // The arrow goes 5 points after a centred title: for a button at 120, 120 wide with a
        // 30-point title, 120 + (120 + 30) / 2 + 5 = 200, where the title ends at 195. A button
        // without a label counts as having a title of width 0.
        const double titleWidth = button->titleLabel() ? button->titleLabel()->intrinsicContentSize().width : 0;
        auto arrow = std::make_shared<kit::ImageView>(kit::Rect{
            frame.x() + (frame.width() + titleWidth) / 2 + 5, (kFilterBarHeight - 6) / 2, 9, 6});
        arrow->setImage(LumoBundleImage::named(kArrowDown));
        segmentedControl_->addSubview(arrow);
        arrowViews_.push_back(arrow);
    }
    // The subclasses raise isShowMenuViewFlag only after this method returns; while it is down,
    // the call just tints the bar grey and opens no menu.
    clickSegmentedControl(*segmentedControl_);
}

void LumoGrassRootsBaseInformationViewController::createMenuView()
{
    // The position of a list here is its meaning in didSelectItemWithIndex: 0 type, 1 tag, 2 sort,
    // 3 sharing state. All four are built on both pages, and menuIndexOfSegment picks the three in
    // use.
    menuItems = {
        localizedAll({"全部", "视频", "图片", "PDF", "PPT", "WORD", "URL", "纯文本", "HTML5", "音频"}),
        tagNameInfos,
        localizedAll({"最新", "最热", "浏览最多", "点赞最多", "打赏最多", "收藏最多"}),
        localizedAll({"所有状态", "已共享", "未共享"}),
    };
    // The old menu goes first, so a rebuild leaves no second menu on the page and no stale child
    // controllers.
    if (menuView_)
        menuView_->removeFromSuperview();
    for (const auto& list : menuLists_)
        list->removeFromParentViewController();
    menuLists_.clear();
    const double height = view()->bounds().height();
    std::vector<std::shared_ptr<kit::View>> views;
    auto self = std::static_pointer_cast<Self>(shared_from_this());
    for (const auto& items : menuItems) {
        auto list = LumoMySpaceMenuViewItemViewController::initWithMenuItem(items);
        list->setDelegate(std::static_pointer_cast<LumoMySpaceMenuViewItemViewControllerDelegate>(self));
        addChildViewController(list);
        // A list that would reach 0.6 of the page stops at the last whole row below that, so no
        // row is cut where the dimmed part starts; the rest scroll into view.
        constexpr double row = LumoMySpaceMenuViewItemViewController::kRowHeight;
        // Were a row 40 high on a 620-point page, the limit would be 372: ten rows need 400, so
        // the list stops at floor(9.3) * 40 = 360.
        double listHeight = row * double(items.size());
        if (listHeight >= height * kMenuShareOfHeight)
            listHeight = std::floor(height * kMenuShareOfHeight / row) * row;
        kit::Rect frame = list->view()->frame();
        frame.size.height = listHeight;
        list->view()->setFrame(frame);
        views.push_back(list->view());
        menuLists_.push_back(list);
    }
    // Under the filter bar down to the page's bottom, so the dimmed part ends above the tab bar.
    menuView_ = LumoMySpaceMenuView::initWithSize(
        {kit::Screen::main().bounds().width(), std::max(0.0, height - kFilterBarHeight)}, views);
    // Only a size was given above, so the origin under the filter bar is set here.
    kit::Rect frame = menuView_->frame();
    frame.origin = {0, kFilterBarHeight};
    menuView_->setFrame(frame);
    menuView_->setDelegate(std::static_pointer_cast<LumoMySpaceMenuViewDelegate>(self));
    view()->addSubview(menuView_);
    // A rebuilt menu starts at the first list and closed.
    menuView_->setScrollViewWithIndex(0);
    menuView_->HideMenuView();
}

// The third segment means the sharing state (list 3) on the page with edit buttons and the sort
// order (list 2) on the other; the first two segments map to themselves.
long LumoGrassRootsBaseInformationViewController::menuIndexOfSegment(long segment) const
{
    return segment == 2 && isShowMySpaceEditButton() ? 3 : segment;
}

// Grey is the bar's look while no menu is open; setThemeTint marks an open one.
void LumoGrassRootsBaseInformationViewController::setGreyTint()
{
    if (segmentedControl_)
        segmentedControl_->setTintColor(kGreyTint);
}

void LumoGrassRootsBaseInformationViewController::setThemeTint()
{
    if (segmentedControl_)
        segmentedControl_->setTintColor(LumoKitStyle::themeColor());
}

// An index with no arrow is ignored, which covers both a bar with no selection and calls made
// before the bar is built.
void LumoGrassRootsBaseInformationViewController::setArrow(long segment, bool up)
{
    if (segment >= 0 && std::size_t(segment) < arrowViews_.size())
        arrowViews_[std::size_t(segment)]->setImage(LumoBundleImage::named(up ? kArrowUp : kArrowDown));
}

void LumoGrassRootsBaseInformationViewController::setShareButtonHidden(bool hidden)
{
    if (const auto& button = mySpaceShareButton())
        button->setHidden(hidden);
}

// Opens the menu at the chosen segment's list. With a menu already open it only scrolls across, so
// moving between segments does not close it.
void LumoGrassRootsBaseInformationViewController::clickSegmentedControl(LumoPlatSegmentedControl& control)
{
    setGreyTint();
    if (!isShowMenuViewFlag)
        return;
    const long selected = control.selectedSegmentIndex();
    // Exactly the chosen segment's arrow points up; the loop also lowers the one left behind.
    for (long i = 0; i < long(arrowViews_.size()); ++i)
        setArrow(i, i == selected);
    setThemeTint();
    if (menuView_) {
        if (menuView_->isHidden())
            menuView_->showMenuView();
        menuView_->setScrollViewWithIndex(menuIndexOfSegment(selected));
    }
    // The share button stays hidden while a menu is open; the paths that close the menu show it
    // again.
    setShareButtonHidden(true);
}

// Works as a toggle: a closed menu opens and an open one closes, with arrow, tint and share button
// following. Opening leaves the menu at the list it last showed.
void LumoGrassRootsBaseInformationViewController::selectedItemWithSegmentIndex(long index)
{
    const bool showing = menuView_ && !menuView_->isHidden();
    if (!showing) {
        if (menuView_)
            menuView_->showMenuView();
        setArrow(index, true);
        setThemeTint();
        setShareButtonHidden(true);
        return;
    }
    menuView_->HideMenuView();
    setArrow(index, false);
    setGreyTint();
    setShareButtonHidden(false);
}

// Applies a menu pick: the segment takes the row's text as its title, the matching filter field is
// set, the list is queried again and the menu closes.
void LumoGrassRootsBaseInformationViewController::didSelectItemWithIndex(long index)
{
    setGreyTint();
    if (!segmentedControl_)
        return;
    const long segment = segmentedControl_->selectedSegmentIndex();
    const long list = menuIndexOfSegment(segment);
    // The list and the row are both checked before indexing, since the row index comes from
    // outside and the tag list varies in length.
    if (list < 0 || std::size_t(list) >= menuItems.size() || index < 0
        || std::size_t(index) >= menuItems[std::size_t(list)].size())
        return;
    std::string title = menuItems[std::size_t(list)][std::size_t(index)];
    // The limit counts UTF-16 units and keeps a long tag name from overfilling its segment; the
    // filter uses the index, so cutting the title loses nothing.
    if (foundation::utf16Length(title) > kTitleLimit)
        title = foundation::utf16SubstringTo(title, kTitleLimit);
    segmentedControl_->setSegmentTitle(title, segment);

    switch (list) {
    case 0:
        // The row index itself is the type sent: 0 for "全部", 1 for "视频", 3 for "PDF". Reordering
        // the type menu would change what is asked for.
        resTypeId = index;
        break;
    case 1:
        // Row 0 clears the tag. The others step back by one for the leading "全部", so row 3 reads
        // mySpaceTagInfos[2].
        tagId = index == 0 || std::size_t(index - 1) >= mySpaceTagInfos.size()
            ? foundation::Number()
            : mySpaceTagInfos[std::size_t(index - 1)]->Id;
        break;
    case 2:
        if (std::size_t(index) < orderByTextInfos.size())
            orderByText = orderByTextInfos[std::size_t(index)];
        break;
    case 3:
        // The states are not in row order: "所有状态" sends 2, "已共享" 1 and "未共享" 0.
        isShare = index == 0 ? 2 : index == 1 ? 1 : 0;
        break;
    default:
        break;
    }
    // Must follow the switch, because the query copies the filter fields at the moment it is
    // called.
    queryDataSourceIsLoadMore(false);
    if (menuView_)
        menuView_->HideMenuView();
    setShareButtonHidden(false);
    setArrow(segment, false);
}

void LumoGrassRootsBaseInformationViewController::didCloseMenuView()
{
    setGreyTint();
    if (!menuView_)
        return;
    // Without a bar the first segment is assumed.
    const long segment = segmentedControl_ ? segmentedControl_->selectedSegmentIndex() : 0;
    if (menuView_->isHidden()) {
        menuView_->showMenuView();
        setArrow(segment, true);
    } else {
        menuView_->HideMenuView();
        setArrow(segment, false);
    }
    setShareButtonHidden(false);
}

// Brings the menus back to the first segment, closed. The filters already picked stay in force,
// and nothing is queried.
void LumoGrassRootsBaseInformationViewController::notificationMenuViewScroll()
{
    if (segmentedControl_) {
        segmentedControl_->setSelectedSegmentIndex(0);
        clickSegmentedControl(*segmentedControl_);
    }
    setGreyTint();
    if (menuView_) {
        // Needed after the click above, which opens the menu once menus are allowed; the arrow and
        // the share button are put back below for the same reason.
        menuView_->HideMenuView();
        menuView_->setScrollViewWithIndex(0);
    }
    setArrow(0, false);
    setShareButtonHidden(false);
}

// --- The two pages ------------------------------------------------------------------------------

LumoGrassRootsAllInforamtionViewController::LumoGrassRootsAllInforamtionViewController()
{
    setIsShowMySpaceEditButton(false);
}

void LumoGrassRootsAllInforamtionViewController::viewDidLoad()
{
    // Set before the base loads, since the queries, the cells and the choice of the third menu all
    // read it.
    setIsShowMySpaceEditButton(false);
    LumoGrassRootsBaseInformationViewController::viewDidLoad();
    // The titles name the filters until a pick replaces them; the third one opens the sort menu
    // here.
    configSegmentControlWithItems(localizedAll({"类型", "标签", "最新"}));
    // Raised after the bar is built, so that building it does not open a menu.
    isShowMenuViewFlag = true;
    observeMenuNotification();
}

LumoGrassRootsMyInformationViewController::LumoGrassRootsMyInformationViewController()
{
    setIsShowMySpaceEditButton(true);
}

void LumoGrassRootsMyInformationViewController::viewDidLoad()
{
    LumoGrassRootsBaseInformationViewController::viewDidLoad();
    // The third segment opens the sharing states on this page, through the edit-button flag set in
    // the constructor.
    configSegmentControlWithItems(localizedAll({"类型", "标签", "所有状态"}));
    isShowMenuViewFlag = true;
    // Comes last, so a notification finds the bar already built.
    observeMenuNotification();
}
