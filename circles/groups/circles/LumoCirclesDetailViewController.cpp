/*
 * Assembles the screen of one circle: a header, a two-part segment bar and a pager with hot and
 * new topics, plus a floating post button. viewDidLoad builds these from top to bottom, since each
 * part's position follows from the header's measured height, and then announces the circle by
 * notification. All parts share the one info object. The post button lives outside this screen's
 * own view, so the appear, disappear and destructor methods have to place, hide and remove it.
 * Makers registered at start-up build this screen and the circle search from Json arguments.
 */
#include "circles/groups/circles/LumoCirclesDetailViewController.h"

#include "circles/groups/circles/LumoCirclesGroupHotSubjectsViewController.h"
#include "circles/groups/circles/LumoCirclesGroupNewSubjectsViewController.h"
#include "circles/groups/circles/LumoCirclesIntroductionViewController.h"
#include "circles/groups/circles/LumoCirclesSearchResultViewController.h"
#include "circles/groups/circles/LumoCirclesSearchViewController.h"

#include "foundations/circles/LumoCirclesPostSubjectButtonMaker.h"
#include "foundations/circles/LumoDiscussGroupInfo.h"

#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoScreenMakers.h"
#include "app/helpers/LumoLocalizedString.h"
#include "shell/LumoViewControllerMediator.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/views/LumoLineView.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"

#include <algorithm>

using foundation::Json;

namespace {

// Initialising this constant runs the registration at program start, ahead of any request for
// these screens by name.
const bool lumoCirclesDetailRegistered = LumoCirclesDetailViewController::registerScreens();

// {"info": the circle's dictionary}; nothing without a circle.
std::shared_ptr<kit::ViewController> makeCirclesDetail(const Json& arguments)
{
    const foundation::JsonReader circle = foundation::JsonReader(arguments)["info"];
    // The caller gets a null pointer for a missing or malformed "info", so it has to test the
    // result before pushing it.
    if (!circle.isDictionary())
        return nullptr;
    auto detail = std::make_shared<LumoCirclesDetailViewController>();
    // The circle is kept twice: parsed for use on this screen, and as received so that
    // announcedDictionary can pass on every field.
    detail->infoDictionary = circle.json();
    detail->info = LumoDiscussGroupInfo::groupInfoWithDictionary(circle.json());
    return detail;
}

// {"searchFlag", "groupId"}, as the switch sends them; an absent circle searches all circles.
std::shared_ptr<kit::ViewController> makeCirclesSearch(const Json& arguments)
{
    const foundation::JsonReader given(arguments);
    auto search = std::make_shared<LumoCirclesSearchViewController>();
    // Always a text, so that the search always sends its kind.
    search->searchFlag = foundation::Text(given["searchFlag"].stringValue());
    search->groupId = given["groupId"].number();
    return search;
}

} // namespace

bool LumoCirclesDetailViewController::registerScreens()
{
    // The two topic lists are named by strings in viewDidLoad, so their classes have to be in the
    // registry before a detail loads.
    foundation::registerClasses<LumoCirclesDetailViewController, LumoCirclesGroupHotSubjectsViewController,
        LumoCirclesGroupNewSubjectsViewController, LumoCirclesIntroductionViewController,
        LumoCirclesSearchViewController, LumoCirclesSearchResultViewController>();
    LumoScreenMakers::setScreenMaker("LumoCirclesDetailViewController", makeCirclesDetail);
    LumoScreenMakers::setScreenMaker("LumoCirclesSearchViewController", makeCirclesSearch);
    return true;
}

LumoCirclesDetailViewController::~LumoCirclesDetailViewController()
{
    // The button lives in the navigation controller's view; it goes with its detail.
    if (postSubjectButton_)
        postSubjectButton_->removeFromSuperview();
}

Json LumoCirclesDetailViewController::announcedDictionary() const
{
    // The dictionary as received wins, since it may hold more fields than the parsed circle. With
    // neither dictionary nor circle the result is an empty object, so receivers always get an
    // object.
    if (infoDictionary.is_object() || !info)
        return infoDictionary.is_object() ? infoDictionary : Json::object();
    // A detail opened with only a parsed circle rebuilds the main fields; note that status goes
    // out under the key "joinStatus".
    return Json{{"id", info->Id.toJson()}, {"groupId", info->groupId.toJson()}, {"name", info->name.str()},
        {"joinStatus", info->status}, {"membersCount", info->membersCount}, {"subjectsCount", info->subjectsCount}};
}

void LumoCirclesDetailViewController::viewDidLoad()
{
    (void)lumoCirclesDetailRegistered;
    LumoCirclesTopicPager::viewDidLoad();
    // An empty circle stands in when none was given, because the code below dereferences info
    // without further tests.
    if (!info)
        info = std::make_shared<LumoDiscussGroupInfo>();
    setTitle(info->name.str());
    prepareView();

    const kit::Rect screen = kit::Screen::main().bounds();
    const double width = screen.width();
    // The button is only created here. It reaches the screen in placePostButton, which needs the
    // navigation controller.
    postSubjectButton_ = LumoCirclesPostSubjectButtonMaker::postSubjectButton();
    postSubjectButton_->addAction(
        kit::ControlEvent::TouchUpInside, [this](kit::Control&) { pushToPostSubjectsView(); }, this);

    // The order of the entries is the order of the pages: hot topics first, new topics second.
    setViewControllerConfigs(Json::array({
        LumoPageFactory::pageConfig("LumoCirclesGroupHotSubjectsViewController",
            LumoLocalizedString::localized("热门话题"), kHotPageCode),
        LumoPageFactory::pageConfig("LumoCirclesGroupNewSubjectsViewController",
            LumoLocalizedString::localized("最新话题"), kNewPageCode),
    }));
    // Has to follow the configurations and precede the loop, which hands the circle to the pages
    // made here.
    addViewControllers();
    // Each list asks for this detail's circle from its first page on, whatever detail was
    // opened last.
    for (const auto& page : viewControllers())
        if (auto list = std::dynamic_pointer_cast<LumoCirclesGroupBaseViewController>(page))
            list->setGroupInfo(info);

    kit::View& root = *view();
    // The header starts with height 0, because its real height is known only after the circle is
    // set and measured; the frame is then set again.
    headerView_ = LumoCirclesDetailsHeaderView::initWithSize(width, 0);
    headerView_->setInfo(info);
    const double headerHeight = headerView_->getDetailHeaderHeight(*info);
    headerView_->setFrame({0, 0, width, headerHeight});
    headerView_->setDelegate(std::dynamic_pointer_cast<LumoCirclesDetailsHeaderViewDelegate>(shared_from_this()));
    root.addSubview(headerView_);

    placeSegmentedControl(headerHeight, width);

    const double pagesTop = headerHeight + kSegmentHeight;
    // The pages get what is left of the screen below bars, header and segment bar. A very tall
    // header would make that negative, so it stops at 0.
    makePager(pagesTop, std::max(0.0, screen.height() - kBarsHeight - kSegmentHeight - headerHeight));
    // Runs the segment handler once by hand, so the initial page is chosen by the same path as a
    // tap. Both the segment bar and the pager must exist by now.
    clickSegmentrdControl(*segmentedControl());

    auto self = shared_from_this();
    addBackArrowIfAsked();
    navigationItem().setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes(
        {long(kSearchItemType)}, std::dynamic_pointer_cast<LumoBarButtonItemDelegate>(self)));

    // Posted last, when the circle, the pages and the header are in place, so an observer that
    // reaches back into this screen finds it complete.
    foundation::NotificationCenter::defaultCenter().post(kGroupInfoNotification,
        foundation::NotificationObject(self), Json{{kGroupInfoKey, announcedDictionary()}});
}

void LumoCirclesDetailViewController::placeSegmentedControl(double top, double width)
{
    // Creates the control that segmentedControl() returns in the lines below, so it has to come
    // first.
    makeSegmentedControl(true);
    segmentedControl()->setFrame({0, top, width, kSegmentHeight});
    kit::View& root = *view();
    root.addSubview(segmentedControl());
    // A line between the two titles and a hairline along the bar's top.
    auto middleLine = LumoLineView::initWithSize({1, 22}, kLineColor);
    // Centres the 22-point line in the bar: a bar of 40 would leave (40 - 22) / 2 = 9 points above
    // and below. Both lines are added after the control so that they lie on top of it.
    middleLine->setFrame({width / 2, top + (kSegmentHeight - 22) / 2, 1, 22});
    root.addSubview(middleLine);
    auto topLine = LumoLineView::initWithSize({width, 0.5}, kLineColor);
    topLine->setFrame({0, top, width, 0.5});
    root.addSubview(topLine);
}

void LumoCirclesDetailViewController::placePostButton()
{
    kit::NavigationController* navigation = navigationController();
    // Without a navigation controller there is no view to hold the button, so the next appearance
    // tries again.
    if (!postSubjectButton_ || !navigation)
        return;
    const kit::Rect screen = kit::Screen::main().bounds();
    const double side = LumoCirclesPostSubjectButtonMaker::kSide;
    // The right margin is 28 points on a screen 375 wide and grows in proportion: at 375 the
    // button's right edge is at 347, at 750 the margin is 56 and the edge is at 694.
    const double right = screen.width() - 28 * screen.width() / 375;
    const double bottom = screen.height() - kPostButtonBottom;
    postSubjectButton_->setFrame({right - side, bottom - side, side, side});
    // The first call adds the button; later ones just raise it above views added to the navigation
    // controller since then.
    if (postSubjectButton_->superview() != navigation->view().get())
        navigation->view()->addSubview(postSubjectButton_);
    else
        navigation->view()->bringSubviewToFront(postSubjectButton_.get());
}

void LumoCirclesDetailViewController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    // Placed on each appearance, because the button may have been covered, or not yet added, when
    // the screen was last shown.
    placePostButton();
    if (postSubjectButton_)
        postSubjectButton_->setHidden(false);
}

void LumoCirclesDetailViewController::viewWillDisappear(bool animated)
{
    kit::ViewController::viewWillDisappear(animated);
    // The button sits in the navigation controller's view, which other screens share, so it would
    // float over the next screen if it stayed visible.
    if (postSubjectButton_)
        postSubjectButton_->setHidden(true);
}

void LumoCirclesDetailViewController::pushToPostSubjectsView()
{
    // Posting is for members: a missing circle or any status other than joined shows a brief
    // message and opens no choice.
    if (!info || info->status != LumoDiscussGroupInfo::kStatusJoined) {
        LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized(kNotJoinedMessage));
        return;
    }
    // This screen is the pop-up's delegate, so the kind chosen there comes back through
    // postSubjectView.
    showPostPopUp(std::dynamic_pointer_cast<LumoPostSubjectViewDelegate>(shared_from_this()));
}

void LumoCirclesDetailViewController::postSubjectView(LumoPostSubjectView&, kit::Button& withButton)
{
    kit::NavigationController* navigation = navigationController();
    if (!navigation || !info)
        return;
    std::shared_ptr<kit::ViewController> editor;
    // The tag of the tapped button picks the editor. Any other tag leaves editor null, and the
    // check at the end then pushes nothing. The topic editor also receives the circle's name, the
    // vote editor does not.
    if (withButton.tag() == kTopicTag)
        editor = LumoScreenMakers::makeScreen(kTopicEditorClassName,
            {{"enterType", kEditorEnterType}, {"groupStr", info->name.str()}, {"publishType", info->publishType},
                {"groupId_", info->groupId.toJson()}});
    else if (withButton.tag() == kVoteTag)
        editor = LumoScreenMakers::makeScreen(kVoteEditorClassName,
            {{"enterType", kEditorEnterType}, {"publishType", info->publishType}, {"groupId_", info->groupId.toJson()}});
    if (editor)
        navigation->pushViewController(editor, true);
}

void LumoCirclesDetailViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    kit::NavigationController* navigation = navigationController();
    if (type != kSearchItemType || !navigation || !info)
        return;
    // The flag asks for topics and the id limits the search to this circle; makeCirclesSearch
    // reads these same two keys.
    auto search = LumoViewControllerMediator::shareInstance().mediator_viewControllerForSearchViewWithInfo(
        Json{{"searchFlag", "subject"}, {"groupId", info->groupId.toJson()}});
    if (search)
        navigation->pushViewController(search, true);
}

void LumoCirclesDetailViewController::pushToIntroductionViewWithInfo(const std::shared_ptr<LumoDiscussGroupInfo>& circle)
{
    kit::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    auto introduction = std::make_shared<LumoCirclesIntroductionViewController>();
    // The introduction shares the circle object instead of copying it, so a change made to it on
    // either screen is seen by both.
    introduction->info = circle;
    navigation->pushViewController(introduction, true);
}

void LumoCirclesDetailViewController::cancelJoinedToGroupWithGroupId(const foundation::Number&)
{
    kit::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // Back to the screen below this detail, also when another screen was pushed meanwhile.
    const auto& stack = navigation->viewControllers();
    // The id is not used: the target follows from this screen's place in the stack. With list,
    // detail, introduction on it, the detail is found at index 1 and the pop goes to the list,
    // taking the introduction along.
    const auto self = std::find_if(stack.begin(), stack.end(), [this](const auto& screen) { return screen.get() == this; });
    if (self == stack.end())
        return;
    // As the root screen the detail has nothing below it, and std::prev of the first element would
    // be undefined.
    if (self == stack.begin())
        return;
    navigation->popToViewController(std::prev(self)->get(), true);
}
