/*
 * Assembles the points screen from a title area, a segmented strip and a horizontal pager of child
 * pages. viewDidLoad builds the pages from viewControllerConfigs_ first, because the strip takes
 * its titles and the pager its views from the resulting lists. A tap on the strip and the end of a
 * swipe both finish in clickSegmentrdControl, which keeps strip, pager and currentViewController_
 * in step. The points summary is fetched separately, and its band is added whenever the request
 * ends, with or without data.
 */
#include "points/LumoIntegralMainViewController.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "app/common/LumoScreenMakers.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/session/LoginResultInfo.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"

#include <cmath>

namespace {

// Registers the class at static initialisation; the constructor only mentions the flag so that it
// counts as used.
const bool lumoIntegralMainViewControllerRegistered =
    (foundation::registerClasses<LumoIntegralMainViewController>(), true);

// A page by class name: the screen maker of the name, else the registered class.
std::shared_ptr<kit::ViewController> pointsPageNamed(const std::string& className)
{
    if (LumoScreenMakers::hasScreenMaker(className))
        return LumoScreenMakers::makeScreen(className, foundation::Json::object());
    return LumoPageFactory::screenWithClassName(className);
}

} // namespace

// The configurations are only stored here and read in viewDidLoad, so setViewControllerConfigs has
// an effect on the pages if called before the view loads.
LumoIntegralMainViewController::LumoIntegralMainViewController()
    : viewControllerConfigs_(pageConfigs())
{
    (void)lumoIntegralMainViewControllerRegistered;
}

LumoIntegralMainViewController::~LumoIntegralMainViewController() = default;

foundation::Json LumoIntegralMainViewController::pageConfigs()
{
    const auto config = [](const char* name, const char* className, const char* pageCode) {
        // Name is localised here, once; addViewControllers passes it on to the strip as it stands.
        return foundation::Json{
            {"Name", LumoLocalizedString::localized(name)}, {"ClassName", className}, {"PageCode", pageCode}};
    };
    return foundation::Json::array({
        config("积分奖励", "ScoreRewardViewController", "FUN_CONFIG_SCOREREWARD"),
        config("积分来源", "LumoIntergralViewController", "FUN_MINE_PAGE_STUDY_INTEGRAL"),
        config("等级说明", "LevelDescViewController", "FUN_CONFIG_LEVELDESC"),
        config("积分规则", "ScoreRuleViewController", "FUN_CONFIG_SCORERULE"),
    });
}

void LumoIntegralMainViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    if (kit::NavigationController* navigation = navigationController())
        navigation->navigationBar().setShadowImage(graphics::Image{});
    view()->setBackgroundColor(LumoKitStyle::themeColor());
    createBackButton();
    // Must follow createBackButton, whose frame gives the title its height on screen.
    createTitle();
    requestIntegralData();
    addViewControllers();
    // The first page is current from the start, matching segment 0 selected in
    // createSegmentedControl.
    currentViewController_ = viewControllers_.empty() ? nullptr : viewControllers_.front();
    createSegmentedControl();
    createPager();
}

void LumoIntegralMainViewController::viewWillAppear(bool animated)
{
    kit::ViewController::viewWillAppear(animated);
    // The bar belongs to the navigation controller and is shared with its other screens, so it is
    // hidden on each appearance rather than once at load.
    if (kit::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
}

void LumoIntegralMainViewController::viewDidDisappear(bool animated)
{
    kit::ViewController::viewDidDisappear(animated);
    if (kit::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
}

void LumoIntegralMainViewController::createBackButton()
{
    backButton_ = std::make_shared<kit::Button>(kit::Rect{10, 27, 30, 30});
    backButton_->setImage(LumoBundleImage::named(kBackImageName), kit::ControlStates::Normal);
    // shared_from_this needs a shared_ptr that already owns the screen, so this cannot be called
    // from the constructor.
    backButton_->addTarget(std::static_pointer_cast<LumoIntegralMainViewController>(shared_from_this()),
        &LumoIntegralMainViewController::goBack, kit::ControlEvent::TouchUpInside);
    view()->addSubview(backButton_);
}

void LumoIntegralMainViewController::createTitle()
{
    const double width = kit::Screen::main().size().width;
    titleLabel_ = UILabelResize::initResizeLabelWithText(
        LumoLocalizedString::localized("我的积分"), width, graphics::Font::system(17), false);
    titleLabel_->setTextColor(graphics::Color::white());
    // Centres the title on the button: with the frame {10, 27, 30, 30} its middle is at y = 27 +
    // 15 = 42.
    const kit::Rect back = backButton_->frame();
    UIViewFrame::setPosition(*titleLabel_, {width / 2, back.y() + back.height() / 2}, {0.5, 0.5});
    view()->addSubview(titleLabel_);
}

void LumoIntegralMainViewController::requestIntegralData()
{
    auto self = std::static_pointer_cast<LumoIntegralMainViewController>(shared_from_this());
    // Queued rather than called directly, so the user id is read and the request sent after
    // viewDidLoad has returned. The block holds the screen strongly until it has run.
    foundation::DispatchQueue::main().async([self] {
        // The answer callbacks hold only a weak reference: a request in flight does not keep a
        // closed screen alive, and a late answer finds nothing to update.
        std::weak_ptr<LumoIntegralMainViewController> weak = self;
        const foundation::Value userId(LoginResultInfo::sharedLoginResult()->userId);
        self->transfers_.keep(LumoSharedRequestForPersonal::GetIntergralWithUserId(
            userId, 1,
            [weak](const foundation::Json& json) {
                if (auto screen = weak.lock()) {
                    screen->handleJson(json);
                    // Comes after handleJson, which sets the summary the band is built from.
                    screen->createHeaderView(screen->intergralInfo_);
                }
            },
            [weak](const net::Error&, bool) {
                // handleJson has not run on this path, so after a failed first request the band is
                // built from a null summary.
                if (auto screen = weak.lock())
                    screen->createHeaderView(screen->intergralInfo_);
            }));
    });
}

void LumoIntegralMainViewController::handleJson(const foundation::Json& json)
{
    intergralInfo_ = std::make_shared<LumoIntergralInfo>(foundation::JsonReader(json)["result"].json());
}

void LumoIntegralMainViewController::createHeaderView(const std::shared_ptr<LumoIntergralInfo>& info)
{
    headerView_ = LumoIntergralHeaderView::initWithIntergralInfo(info);
    // The band starts below the 64 points of the bars and has 180 - 64 = 116 points before the
    // strip. It arrives after viewDidLoad, so it lies above the strip and pager in the view order.
    UIViewFrame::setOrigin(*headerView_, {0, kBarsHeight});
    view()->addSubview(headerView_);
}

void LumoIntegralMainViewController::addViewControllers()
{
    // The three lists are rebuilt together, because one index must mean the same page in each of
    // them.
    viewControllers_.clear();
    segmentedItems_.clear();
    pageCodes_.clear();
    for (const foundation::Json& config : foundation::JsonReader(viewControllerConfigs_).arrayValue()) {
        const foundation::JsonReader record(config);
        auto page = pointsPageNamed(record["ClassName"].stringValue());
        // Skipping before anything is stored keeps the lists aligned. If the second name gives no
        // screen, the third page takes index 1 in all three and no blank page is left in the
        // pager.
        if (!page)
            continue;
        addChildViewController(page);
        viewControllers_.push_back(page);
        segmentedItems_.push_back(record["Name"].stringValue());
        pageCodes_.push_back(record["PageCode"].stringValue());
    }
}

void LumoIntegralMainViewController::createSegmentedControl()
{
    const double width = kit::Screen::main().size().width;
    segmentedControl_ = std::make_shared<kit::IndicatorSegmentedControl>(segmentedItems_);
    segmentedControl_->setFrame({0, kSegmentedTop, width, kSegmentedHeight});
    segmentedControl_->setBackgroundColor(LumoKitStyle::themeColor());
    // Both states use the same white title, so the selected segment is told apart only by its box
    // at 0.2 opacity; the indicator line is switched off below.
    const kit::IndicatorSegmentedControl::TitleAttributes white{graphics::Font::system(16), graphics::Color::white()};
    segmentedControl_->setTitleTextAttributes(white, kit::ControlStates::Normal);
    segmentedControl_->setTitleTextAttributes(white, kit::ControlStates::Selected);
    segmentedControl_->setSelectionStyle(kit::IndicatorSegmentedControl::SelectionStyle::Box);
    segmentedControl_->setSelectionIndicatorBoxOpacity(0.2);
    segmentedControl_->setSelectionIndicatorHeight(0);
    segmentedControl_->setSelectionIndicatorLocation(kit::IndicatorSegmentedControl::SelectionIndicatorLocation::None);
    segmentedControl_->setShouldAnimateUserSelection(false);
    segmentedControl_->setSelectedSegmentIndex(0);
    std::weak_ptr<LumoIntegralMainViewController> weak =
        std::static_pointer_cast<LumoIntegralMainViewController>(shared_from_this());
    // The control is owned by the screen and owns this block, so a strong capture would form a
    // cycle. The handler uses scrollView_ unchecked and must not run before createPager has set
    // it.
    segmentedControl_->setIndexChangeBlock([weak](long) {
        if (auto screen = weak.lock())
            screen->clickSegmentrdControl(*screen->segmentedControl_);
    });
    view()->addSubview(segmentedControl_);
}

void LumoIntegralMainViewController::createPager()
{
    const kit::Size screen = kit::Screen::main().size();
    // The pager fills what is left below the strip, which ends at 180 + 48 = 228: a 667-point
    // screen leaves 439.
    const double height = screen.height - kPagerTop;
    scrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{0, kPagerTop, screen.width, height});
    scrollView_->setPagingEnabled(true);
    scrollView_->setDelegate(std::static_pointer_cast<LumoIntegralMainViewController>(shared_from_this()));
    scrollView_->setClipsToBounds(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setBounces(false);
    // Keeps the pager itself out of the status-bar tap, which clickSegmentrdControl assigns to a
    // page's table.
    scrollView_->setScrollsToTop(false);
    for (std::size_t i = 0; i < viewControllers_.size(); ++i) {
        const auto& page = viewControllers_[i];
        // Pages lie side by side, one screen width each: at 375 points page 2 starts at x = 750.
        // clickSegmentrdControl and scrollViewDidEndDecelerating rely on this same step.
        UIViewFrame::setOrigin(*page->view(), {double(i) * screen.width, 0});
        // Pages without a table are left at their own height.
        if (kit::TableView* table = LumoPageFactory::tableViewOf(*page))
            UIViewFrame::setHeight(*table, height);
        // Completes the parent link begun by addChildViewController in addViewControllers.
        page->didMoveToParentViewController(this);
        scrollView_->addSubview(page->view());
    }
    scrollView_->setContentSize({screen.width * double(viewControllers_.size()), height});
    view()->addSubview(scrollView_);
}

void LumoIntegralMainViewController::clickSegmentrdControl(kit::IndicatorSegmentedControl& control)
{
    const long index = control.selectedSegmentIndex();
    const double width = kit::Screen::main().size().width;
    const kit::Size size = scrollView_->frame().size;
    // The rectangle has the size of the pager, so making it visible brings exactly one page into
    // view: index 2 at 375 points scrolls to x = 750.
    scrollView_->scrollRectToVisible({double(index) * width, 0, size.width, size.height}, true);
    // Guards the lookup below against a negative index and against an empty page list.
    if (index < 0 || std::size_t(index) >= viewControllers_.size())
        return;
    currentViewController_ = viewControllers_[std::size_t(index)];
    // Visits every page, so the table that was current before loses the status-bar tap when the
    // new one gains it.
    for (const auto& page : viewControllers_)
        if (kit::TableView* table = LumoPageFactory::tableViewOf(*page))
            table->setScrollsToTop(page == currentViewController_);
}

void LumoIntegralMainViewController::scrollViewDidEndDecelerating(kit::ScrollView& scrollView)
{
    // The delegate call names its sender; anything but the pager is ignored.
    if (&scrollView != scrollView_.get() || !segmentedControl_)
        return;
    const double width = kit::Screen::main().size().width;
    // The pager comes to rest on whole pages, so an offset of 750 at a width of 375 gives segment
    // 2.
    segmentedControl_->setSelectedSegmentIndex(long(std::trunc(scrollView.contentOffset().x / width)));
    // Called directly to update the current page and its table as a tap would; the pager is
    // already at the requested position.
    clickSegmentrdControl(*segmentedControl_);
}

void LumoIntegralMainViewController::goBack(kit::Control&)
{
    // The pager does not exist until viewDidLoad has reached createPager.
    if (scrollView_)
        scrollView_->setContentOffset({0, 0});
    if (kit::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
}
