#include "circles/groups/circles/LumoCirclesDetailViewController.h"

#include "circles/groups/circles/LumoCirclesGroupHotSubjectsViewController.h"
#include "circles/groups/circles/LumoCirclesGroupNewSubjectsViewController.h"
#include "circles/groups/circles/LumoCirclesIntroductionViewController.h"
#include "circles/groups/circles/LumoCirclesSearchViewController.h"

#include "circles/base/LumoCirclesPostSubjectButtonMaker.h"
#include "circles/base/LumoDiscussGroupInfo.h"

#include "app/common/LumoScreenMakers.h"
#include "app/helpers/LumoLocalizedString.h"
#include "shell/LumoViewControllerMediator.h"
#include "shell/LumoViewControllerSwitch.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/views/LumoLineView.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Application.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <cmath>

using foundation::Json;

namespace {

const bool lumoCirclesDetailRegistered = LumoCirclesDetailViewController::registerScreens();

// {"info": the circle's dictionary}; nothing without a circle.
std::shared_ptr<kit::ViewController> makeCirclesDetail(const Json& arguments)
{
    const foundation::JsonReader circle = foundation::JsonReader(arguments)["info"];
    if (!circle.isDictionary())
        return nullptr;
    auto detail = std::make_shared<LumoCirclesDetailViewController>();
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
    foundation::registerClasses<LumoCirclesDetailViewController, LumoCirclesGroupHotSubjectsViewController,
        LumoCirclesGroupNewSubjectsViewController, LumoCirclesIntroductionViewController,
        LumoCirclesSearchViewController>();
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
    if (infoDictionary.is_object() || !info)
        return infoDictionary.is_object() ? infoDictionary : Json::object();
    return Json{{"id", info->Id.toJson()}, {"groupId", info->groupId.toJson()}, {"name", info->name.str()},
        {"joinStatus", info->status}, {"membersCount", info->membersCount}, {"subjectsCount", info->subjectsCount}};
}

void LumoCirclesDetailViewController::viewDidLoad()
{
    (void)lumoCirclesDetailRegistered;
    kit::ViewController::viewDidLoad();
    if (!info)
        info = std::make_shared<LumoDiscussGroupInfo>();
    setTitle(info->name.str());
    setEdgesForExtendedLayout(kit::RectEdges::None);
    if (kit::NavigationController* navigation = navigationController())
        navigation->navigationBar().setTranslucent(false);
    view()->setBackgroundColor(graphics::Color::white());
    view()->setClipsToBounds(true);

    const kit::Rect screen = kit::Screen::main().bounds();
    const double width = screen.width();
    postSubjectButton_ = LumoCirclesPostSubjectButtonMaker::postSubjectButton();
    postSubjectButton_->addAction(
        kit::ControlEvent::TouchUpInside, [this](kit::Control&) { pushToPostSubjectsView(); }, this);

    viewControllerConfigs_ = Json::array({
        LumoPageFactory::pageConfig("LumoCirclesGroupHotSubjectsViewController",
            LumoLocalizedString::localized("热门话题"), kHotPageCode),
        LumoPageFactory::pageConfig("LumoCirclesGroupNewSubjectsViewController",
            LumoLocalizedString::localized("最新话题"), kNewPageCode),
    });
    addViewControllers();
    // Each list asks for this detail's circle from its first page on, whatever detail was
    // opened last.
    for (const auto& page : viewControllers_)
        if (auto list = std::dynamic_pointer_cast<LumoCirclesGroupBaseViewController>(page))
            list->setGroupInfo(info);

    kit::View& root = *view();
    headerView_ = LumoCirclesDetailsHeaderView::initWithSize(width, 0);
    headerView_->setInfo(info);
    const double headerHeight = headerView_->getDetailHeaderHeight(*info);
    headerView_->setFrame({0, 0, width, headerHeight});
    headerView_->setDelegate(std::dynamic_pointer_cast<LumoCirclesDetailsHeaderViewDelegate>(shared_from_this()));
    root.addSubview(headerView_);

    makeSegmentedControl(headerHeight, width);

    const double pagesTop = headerHeight + kSegmentHeight;
    makePager(pagesTop, std::max(0.0, screen.height() - kBarsHeight - kSegmentHeight - headerHeight));
    clickSegmentrdControl(*segmentedControl_);

    auto self = shared_from_this();
    if (showsBackArrow)
        navigationItem().setLeftBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes(
            {kBackItemType}, std::dynamic_pointer_cast<LumoBarButtonItemDelegate>(self)));
    navigationItem().setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes(
        {long(kSearchItemType)}, std::dynamic_pointer_cast<LumoBarButtonItemDelegate>(self)));

    foundation::NotificationCenter::defaultCenter().post(kGroupInfoNotification,
        foundation::NotificationObject(self), Json{{kGroupInfoKey, announcedDictionary()}});
}

void LumoCirclesDetailViewController::addViewControllers()
{
    for (const Json& config : viewControllerConfigs_) {
        const foundation::JsonReader record(config);
        auto page = LumoPageFactory::screenWithClassName(record["ClassName"].stringValue());
        if (!page)
            continue;
        addChildViewController(page);
        viewControllers_.push_back(page);
        segmentedItems_.push_back(record["Name"].stringValue());
        pageCodes_.push_back(record["PageCode"].stringValue());
    }
    if (!viewControllers_.empty())
        currentViewController_ = viewControllers_.front();
}

void LumoCirclesDetailViewController::makeSegmentedControl(double top, double width)
{
    segmentedControl_ = LumoPlatSegmentedControl::initWithItems(segmentedItems_, pageCodes_);
    segmentedControl_->setHiddenBottomLine(true);
    if (selectedTextFont)
        segmentedControl_->setSelectedTextFont(*selectedTextFont);
    if (unselectedTextFont)
        segmentedControl_->setUnselectedTextFont(*unselectedTextFont);
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    segmentedControl_->addAction(kit::ControlEvent::ValueChanged, [weak](kit::Control& control) {
        if (auto self = std::dynamic_pointer_cast<LumoCirclesDetailViewController>(weak.lock()))
            self->clickSegmentrdControl(static_cast<LumoPlatSegmentedControl&>(control));
    });
    segmentedControl_->setSelectedSegmentIndex(0);
    segmentedControl_->setFrame({0, top, width, kSegmentHeight});
    kit::View& root = *view();
    root.addSubview(segmentedControl_);
    // A line between the two titles and a hairline along the bar's top.
    auto middleLine = LumoLineView::initWithSize({1, 22}, kLineColor);
    middleLine->setFrame({width / 2, top + (kSegmentHeight - 22) / 2, 1, 22});
    root.addSubview(middleLine);
    auto topLine = LumoLineView::initWithSize({width, 0.5}, kLineColor);
    topLine->setFrame({0, top, width, 0.5});
    root.addSubview(topLine);
}

void LumoCirclesDetailViewController::makePager(double top, double height)
{
    const double width = kit::Screen::main().bounds().width();
    scrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{0, top, width, height});
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setClipsToBounds(false);
    scrollView_->setScrollsToTop(false);
    scrollView_->setDelegate(std::dynamic_pointer_cast<kit::ScrollViewDelegate>(shared_from_this()));
    view()->addSubview(scrollView_);
    for (std::size_t i = 0; i < viewControllers_.size(); ++i) {
        const auto& page = viewControllers_[i];
        kit::View& pageView = *page->view();
        pageView.setFrame({double(i) * width, 0, width, height});
        if (kit::TableView* table = LumoPageFactory::tableViewOf(*page)) {
            kit::Rect frame = table->frame();
            frame.size.height = height;
            table->setFrame(frame);
        }
        scrollView_->addSubview(page->view());
        page->didMoveToParentViewController(this);
    }
    scrollView_->setContentSize({width * double(viewControllers_.size()), height});
}

void LumoCirclesDetailViewController::clickSegmentrdControl(LumoPlatSegmentedControl& control)
{
    const long index = control.selectedSegmentIndex();
    const double width = kit::Screen::main().bounds().width();
    if (scrollView_)
        scrollView_->scrollRectToVisible(
            {double(index) * width, 0, scrollView_->frame().width(), scrollView_->frame().height()}, true);
    if (index < 0 || std::size_t(index) >= viewControllers_.size())
        return;
    currentViewController_ = viewControllers_[std::size_t(index)];
    for (const auto& page : viewControllers_)
        if (kit::TableView* table = LumoPageFactory::tableViewOf(*page))
            table->setScrollsToTop(page == currentViewController_);
}

void LumoCirclesDetailViewController::gotoPageIndex(long index)
{
    if (!segmentedControl_)
        return;
    segmentedControl_->setSelectedSegmentIndex(index);
    clickSegmentrdControl(*segmentedControl_);
}

void LumoCirclesDetailViewController::scrollViewDidEndDecelerating(kit::ScrollView& scrollView)
{
    if (&scrollView != scrollView_.get())
        return;
    gotoPageIndex(long(std::floor(scrollView.contentOffset().x / kit::Screen::main().bounds().width())));
}

void LumoCirclesDetailViewController::clickBackBarButtonItem(kit::Button&)
{
    if (scrollView_)
        scrollView_->setContentOffset({0, 0});
    if (kit::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
}

void LumoCirclesDetailViewController::placePostButton()
{
    kit::NavigationController* navigation = navigationController();
    if (!postSubjectButton_ || !navigation)
        return;
    const kit::Rect screen = kit::Screen::main().bounds();
    const double side = LumoCirclesPostSubjectButtonMaker::kSide;
    const double right = screen.width() - 28 * screen.width() / 375;
    const double bottom = screen.height() - kPostButtonBottom;
    postSubjectButton_->setFrame({right - side, bottom - side, side, side});
    if (postSubjectButton_->superview() != navigation->view().get())
        navigation->view()->addSubview(postSubjectButton_);
    else
        navigation->view()->bringSubviewToFront(postSubjectButton_.get());
}

void LumoCirclesDetailViewController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    placePostButton();
    if (postSubjectButton_)
        postSubjectButton_->setHidden(false);
}

void LumoCirclesDetailViewController::viewWillDisappear(bool animated)
{
    kit::ViewController::viewWillDisappear(animated);
    if (postSubjectButton_)
        postSubjectButton_->setHidden(true);
}

void LumoCirclesDetailViewController::pushToPostSubjectsView()
{
    if (!info || info->status != LumoDiscussGroupInfo::kStatusJoined) {
        UIViewControllerAlertMessage::alertDisappearMessage(LumoLocalizedString::localized(kNotJoinedMessage));
        return;
    }
    auto popUp = LumoViewControllerSwitch::postViewWithConfig(Json(), {view()},
        std::dynamic_pointer_cast<LumoMadeViewDelegate>(
            std::dynamic_pointer_cast<LumoPostSubjectViewDelegate>(shared_from_this())));
    if (!popUp)
        return;
    const kit::Application& application = kit::Application::shared();
    auto window = application.keyWindow();
    if (!window) {
        const auto windows = application.windows();
        if (windows.empty())
            return;
        window = windows.front();
    }
    window->addSubview(popUp);
}

void LumoCirclesDetailViewController::postSubjectView(LumoPostSubjectView&, kit::Button& withButton)
{
    kit::NavigationController* navigation = navigationController();
    if (!navigation || !info)
        return;
    std::shared_ptr<kit::ViewController> editor;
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
    const auto self = std::find_if(stack.begin(), stack.end(), [this](const auto& screen) { return screen.get() == this; });
    if (self == stack.end())
        return;
    if (self == stack.begin())
        return;
    navigation->popToViewController(std::prev(self)->get(), true);
}
