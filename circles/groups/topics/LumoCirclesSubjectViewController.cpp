/*
 * Hosts three topic lists in a pager under a segmented bar. Loading the view registers the
 * notification handlers and then builds the pages, bar, arrow, pager and post button in that
 * order. A segment change goes through the pager base class first and then clears that segment's
 * red point. The menu's state runs through setShowMenu, which turns the arrow and announces the
 * change by notification, while notifications named by the my-topics page come back to close the
 * menu or rename the segment.
 */
#include "circles/groups/topics/LumoCirclesSubjectViewController.h"

#include "circles/groups/topics/LumoCirclesHotSubjectsListViewController.h"
#include "circles/groups/topics/LumoCirclesMyCommentSubjectsViewController.h"
#include "circles/groups/topics/LumoCirclesNewSubjectsListViewController.h"
#include "foundations/circles/LumoCirclesBaseSubjectViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "storage/LumoCacheDatabase.h"
#include "ui/controls/LumoRedPointNotifications.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/views/LumoLineView.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Class.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

namespace {
// The page and the pages it makes by name.
const bool lumoCirclesSubjectViewControllerRegistered = (foundation::registerClasses<LumoCirclesSubjectViewController,
                                                             LumoCirclesHotSubjectsListViewController,
                                                             LumoCirclesNewSubjectsListViewController,
                                                             LumoCirclesMyCommentSubjectsViewController>(),
    true);
} // namespace

LumoCirclesSubjectViewController::LumoCirclesSubjectViewController()
{
    (void)lumoCirclesSubjectViewControllerRegistered;
}

const std::shared_ptr<kit::ImageView>& LumoCirclesSubjectViewController::arrowView()
{
    // Made on first use because setShowMenu also asks for the arrow, which may happen before
    // viewDidLoad has placed it. sizeToFit gives it the image's size, which the layout reads
    // later.
    if (!arrowView_) {
        arrowView_ = std::make_shared<kit::ImageView>();
        arrowView_->setImage(LumoBundleImage::named(kArrowDownImageName));
        arrowView_->sizeToFit();
    }
    return arrowView_;
}

void LumoCirclesSubjectViewController::viewDidLoad()
{
    LumoCirclesTopicPager::viewDidLoad();
    auto& center = foundation::NotificationCenter::defaultCenter();
    // The handlers are registered before the child pages are created below, so a message posted
    // while those pages are being set up already finds them.
    center.addObserver(LumoCirclesMyCommentSubjectsViewController::kMenuArrowNotification,
        [this](const foundation::Notification&) { hiddenMenuView(); }, {}, this);
    center.addObserver(LumoCirclesMyCommentSubjectsViewController::kMenuSelectNotification,
        [this](const foundation::Notification& notification) { changeSegmentedControlTitleWithNotification(notification); },
        {}, this);
    center.addObserver(LumoCirclesBaseSubjectViewController::kRefreshNotification,
        [this](const foundation::Notification&) { postSubjectNotifacation(); }, {}, this);

    // The order of these entries fixes the page indexes. kNewTopicsIndex (1) and kMyTopicsIndex
    // (2) must be changed together with it, or refreshes and the filter menu would act on the
    // wrong page.
    setViewControllerConfigs(foundation::Json::array({
        LumoPageFactory::pageConfig("LumoCirclesHotSubjectsListViewController", LumoLocalizedString::localized("热门话题"),
            LumoCirclesHotSubjectsListViewController::kFunctionCode),
        LumoPageFactory::pageConfig("LumoCirclesNewSubjectsListViewController", LumoLocalizedString::localized("最新话题"),
            LumoCirclesNewSubjectsListViewController::kFunctionCode),
        LumoPageFactory::pageConfig("LumoCirclesMyCommentSubjectsViewController",
            LumoLocalizedString::localized("我参与的"), LumoCirclesMyCommentSubjectsViewController::kFunctionCode),
    }));
    prepareView();
    addViewControllers();

    const kit::Rect screen = kit::Screen::main().bounds();
    const double width = screen.width();
    // The bar is 44 points high on a 320-point screen and grows with the width: 375 points give
    // 51.5625.
    const double barHeight = width / 320 * 44;
    makeSegmentedControl(true);
    const auto& bar = segmentedControl();
    // shared_from_this needs the controller to be owned by a shared_ptr by the time its view
    // loads.
    bar->setDelegate(std::dynamic_pointer_cast<LumoPlatSegmentedControlItemSelectedDelegate>(shared_from_this()));
    bar->setFrame({0, 0, width, barHeight});
    kit::View& root = *view();
    root.addSubview(bar);

    // The dividers stand at the thirds, where the segments meet: at 125 and 250 on a 375-point
    // screen. Each is 22 high and centred in the bar.
    for (const double x : {width / 3, width * 2 / 3}) {
        auto line = LumoLineView::initWithSize({1, 22}, kLineColor);
        line->setFrame({x, (barHeight - 22) / 2, 1, 22});
        root.addSubview(line);
    }
    auto bottomLine = LumoLineView::initWithSize({width, 1}, kLineColor);
    bottomLine->setFrame({0, barHeight - 1, width, 1});
    root.addSubview(bottomLine);

    const auto& arrow = arrowView();
    const kit::Size arrowSize = arrow->frame().size;
    // The gap at the right scales like the bar. On a 320-point screen it is 11, so an arrow 10
    // wide starts at 320 - 11 - 10 = 299.
    arrow->setFrame({width - width * 11 / 320 - arrowSize.width, (barHeight - arrowSize.height) / 2, arrowSize.width,
        arrowSize.height});
    root.addSubview(arrow);

    const kit::NavigationController* navigation = navigationController();
    // With fewer than two controllers on the stack, or no stack, the page counts as a tab's root
    // and the tab bar's height is taken off too. A pushed page keeps that space.
    const bool inTabRoot = !navigation || navigation->viewControllers().size() < 2;
    const double pageHeight = screen.height() - kBarsHeight - (inTabRoot ? kTabBarHeight : 0);
    makePager(barHeight, pageHeight - barHeight);
    // Runs the segment handling once by hand, so the segment selected at the start also has its
    // red point and push records cleared without a tap. It comes after makePager because the base
    // class handling is part of the call.
    clickSegmentrdControl(*bar);

    postButton_ = std::make_shared<kit::Button>(kit::Rect{0, 0, kPostButtonSide, kPostButtonSide});
    postButton_->setBackgroundImage(LumoBundleImage::named(kPostButtonImageName));
    postButton_->addAction(kit::ControlEvent::TouchUpInside, [this](kit::Control&) { pushToPostSubjectsView(); }, this);
    root.addSubview(postButton_);
    postButton_->makeConstraints([&](kit::ConstraintMaker& make) {
        // Offsets from the right and bottom edges are negative to move the button inwards; the
        // right margin is 28 points at a width of 375.
        make.right().equalTo(root).offset(-width * 28 / 375);
        make.bottom().equalTo(root).offset(-kPostButtonBottom);
        make.size().equalTo(kit::Size{kPostButtonSide, kPostButtonSide});
    });
    addBackArrowIfAsked();
}

void LumoCirclesSubjectViewController::viewWillDisappear(bool animated)
{
    LumoCirclesTopicPager::viewWillDisappear(animated);
    // Closes the menu on leaving, so the page does not come back with the arrow up and showMenu_
    // still true.
    setShowMenu(false);
}

void LumoCirclesSubjectViewController::clickSegmentrdControl(LumoPlatSegmentedControl& control)
{
    LumoCirclesTopicPager::clickSegmentrdControl(control);
    clearRedPoint(control.selectedSegmentIndex(), control);
}

void LumoCirclesSubjectViewController::clearRedPoint(long index, LumoPlatSegmentedControl& control)
{
    const auto& buttons = control.platButtons();
    // An index outside the bar or a segment without a red point ends here, before the database is
    // read.
    if (index < 0 || std::size_t(index) >= buttons.size() || !buttons[std::size_t(index)]->redPointView())
        return;
    const std::string& pageCode = buttons[std::size_t(index)]->pageCode().str();
    LumoCacheDatabase& database = LumoCacheDatabase::shareInstance();
    const auto records = database.queryCacheDBAllData();
    if (!records)
        return;
    for (const LumoPushRecord& record : *records) {
        // A push record belongs to a segment when its objType equals the segment's page code.
        if (record.objType.str() != pageCode)
            continue;
        // One call deletes by type, not by single record, so the loop can stop after the first
        // match. The records were read beforehand, so this one can still fill the message below.
        database.deleteAllKindRowWithKey(record.objType.str());
        const foundation::Json message{{"objType", record.objType.str()}, {"objId", record.objId}};
        auto& center = foundation::NotificationCenter::defaultCenter();
        center.post(LumoRedPointNotifications::NotificationRemoveSegmentVCRedPoint, message);
        center.post(LumoRedPointNotifications::NotificationRemoveRedPoint, message);
        // Even when several records share the page code, each of the two notifications is posted
        // once, carrying the objId of the first match.
        return;
    }
}

void LumoCirclesSubjectViewController::selectedItemWithSegmentIndex(long index)
{
    // The other two segments have no menu, so selecting them again does nothing here.
    if (index == kMyTopicsIndex)
        menuShow();
}

void LumoCirclesSubjectViewController::menuShow()
{
    setShowMenu(!showMenu_);
}

void LumoCirclesSubjectViewController::hiddenMenuView()
{
    setShowMenu(false);
}

void LumoCirclesSubjectViewController::setShowMenu(bool show)
{
    // The new state is stored before the notification goes out, so a receiver that asks showMenu()
    // gets the new value. The notification is posted even when the state has not changed.
    showMenu_ = show;
    arrowView()->setImage(LumoBundleImage::named(show ? kArrowUpImageName : kArrowDownImageName));
    foundation::NotificationCenter::defaultCenter().post(show
            ? LumoCirclesMyCommentSubjectsViewController::kMenuShowNotification
            : LumoCirclesMyCommentSubjectsViewController::kMenuHiddenNotification);
}

void LumoCirclesSubjectViewController::changeSegmentedControlTitleWithNotification(
    const foundation::Notification& notification)
{
    const foundation::Json& title = notification.object.value();
    // A notification without a string, or one that arrives before the bar exists, leaves the title
    // alone.
    if (title.is_string() && segmentedControl())
        segmentedControl()->setSegmentTitle(title.get<std::string>(), kMyTopicsIndex);
}

void LumoCirclesSubjectViewController::postSubjectNotifacation()
{
    gotoPageIndex(kNewTopicsIndex);
}

void LumoCirclesSubjectViewController::pushToPostSubjectsView()
{
    showPostPopUp(std::dynamic_pointer_cast<LumoPostSubjectViewDelegate>(shared_from_this()));
}

void LumoCirclesSubjectViewController::postSubjectView(LumoPostSubjectView&, kit::Button& withButton)
{
    // The pop-up's buttons are told apart by tag: 1 opens the topic editor, 2 the vote editor, and
    // any other tag leads to the early return.
    const char* className = withButton.tag() == 1 ? kTopicEditorClassName
        : withButton.tag() == 2                   ? kVoteEditorClassName
                                                  : nullptr;
    kit::NavigationController* navigation = navigationController();
    if (!className || !navigation)
        return;
    // When no screen can be made for the class name, nothing is pushed.
    if (auto editor = LumoScreenMakers::makeScreen(className, {{"enterType", 1}}))
        navigation->pushViewController(editor, true);
}
