/*
 * Runs the materials tab on top of a configurable paged screen: it sizes the pages, swaps the
 * search item as pages change, and looks after a post button that sits on the window, not in its
 * own view. That is why the appearance methods attach, show and hide the button themselves, and
 * why the destructor and the back item take it off. A tap on it leads from share() to a pop-up
 * and, through the delegate call, to an upload screen.
 */
#include "library/LumoGrassRootsModuleViewController.h"

#include "foundations/library/LumoGrassRootsBaseInformationViewController.h"
#include "library/LumoGrassRootsSearchViewController.h"

#include "foundations/circles/LumoCirclesPostSubjectButtonMaker.h"
#include "shell/LumoViewControllerSwitch.h"

#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoConfig.h"
#include "app/helpers/LumoLocalizedString.h"
#include "app/session/LoginResultInfo.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/Application.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"

namespace {

std::shared_ptr<LumoModuleConfig> materialsModule()
{
    const auto tree = LumoConfig::sharedConfig().appConfig();
    return tree ? tree->moduleConfigWithModuleCode(foundation::Text(LumoGrassRootsModuleViewController::kModuleCode))
                : nullptr;
}

// Falls back to the first listed window when none is key, and to null when there is no window at
// all, so callers test the result.
std::shared_ptr<kit::Window> mainWindow()
{
    const kit::Application& application = kit::Application::shared();
    if (auto window = application.keyWindow())
        return window;
    const auto windows = application.windows();
    return windows.empty() ? nullptr : windows.front();
}

} // namespace

LumoGrassRootsModuleViewController::LumoGrassRootsModuleViewController() : LumoConfigMainViewController(materialsModule())
{
}

LumoGrassRootsModuleViewController::~LumoGrassRootsModuleViewController()
{
    // The button lives on the window; it goes with its tab.
    if (shareButton_)
        shareButton_->removeFromSuperview();
}

std::shared_ptr<LumoGrassRootsModuleViewController> LumoGrassRootsModuleViewController::initWithBarButtonItem()
{
    auto screen = std::make_shared<LumoGrassRootsModuleViewController>();
    // viewDidLoad() reads this flag to decide on the back item, so it has to be set before the
    // view loads.
    screen->setIsShowMySpaceBarButtonItemFlag(true);
    return screen;
}

void LumoGrassRootsModuleViewController::postMenuNotifications()
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    center.post(LumoGrassRootsBaseInformationViewController::kMyMenuNotification);
    center.post(LumoGrassRootsBaseInformationViewController::kAllMenuNotification);
}

void LumoGrassRootsModuleViewController::viewDidLoad()
{
    setSegmentedControlWidth(kSegmentWidth);
    LumoConfigMainViewController::viewDidLoad();

    if (!shareButton_) {
        shareButton_ = LumoCirclesPostSubjectButtonMaker::postSubjectButton();
        // The handler holds a bare this while the window can hold the button, so the destructor
        // has to detach it.
        shareButton_->addAction(
            kit::ControlEvent::TouchUpInside, [this](kit::Control&) { share(); }, this);
        placeShareButton();
    }

    // Height left for a page below the bars. A screen 667 high gives 667 - 64 = 603; when this
    // controller is alone on its navigation stack, or has no stack, the tab bar takes 49 more and
    // 554 remain.
    double pageHeight = kit::Screen::main().bounds().height() - kBarsHeight;
    kit::NavigationController* navigation = navigationController();
    if (!navigation || navigation->viewControllers().size() <= 1)
        pageHeight -= kTabBarHeight;
    for (const auto& page : viewControllers()) {
        if (auto list = std::dynamic_pointer_cast<LumoTableViewPage>(page))
            if (kit::TableView* table = list->pageTableView()) {
                // Only the height changes: the table and the page view around it get the same
                // value, and each keeps its origin and width.
                kit::Rect frame = table->frame();
                frame.size.height = pageHeight;
                table->setFrame(frame);
            }
        kit::Rect frame = page->view()->frame();
        frame.size.height = pageHeight;
        page->view()->setFrame(frame);
        if (auto common = std::dynamic_pointer_cast<UIViewControllerCommon>(page))
            common->setMySpaceShareButton(shareButton_);
    }

    if (isShowMySpaceBarButtonItemFlag())
        navigationItem().setLeftBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes(
            {long(kBackItemType)}, std::static_pointer_cast<LumoGrassRootsModuleViewController>(shared_from_this())));
    // The page shown first gets its search item too.
    if (const auto& control = segmentedControl())
        updateSearchItem(control->selectedSegmentIndex());
    else
        updateSearchItem(0);
}

// Does nothing without a button or a window, or when the button already sits on that window, so it
// can be called again on later appearances.
void LumoGrassRootsModuleViewController::placeShareButton()
{
    // On the window, above every screen; a tab loaded before its window is shown gets it when it
    // appears.
    auto window = mainWindow();
    if (!shareButton_ || !window || shareButton_->superview() == window.get())
        return;
    window->addSubview(shareButton_);
    const kit::Rect bounds = window->bounds();
    const double side = LumoCirclesPostSubjectButtonMaker::kSide;
    // The right margin scales with the screen width from a base of 375: it is 28 at 375 and 28 *
    // 414 / 375 = 30.9 at 414. The bottom margin stays at 65.
    const double right = kPostButtonRight * kit::Screen::main().bounds().width() / 375;
    shareButton_->setFrame({bounds.width() - right - side, bounds.height() - kPostButtonBottom - side, side, side});
    shareButton_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.right().equalTo(*window).offset(-right);
        make.bottom().equalTo(*window).offset(-kPostButtonBottom);
        make.size().equalTo(kit::Size{side, side});
    });
}

void LumoGrassRootsModuleViewController::viewWillAppear(bool animated)
{
    LumoConfigMainViewController::viewWillAppear(animated);
    if (!shareButton_)
        return;
    // Covers the case where viewDidLoad() found no window. After the back item was used, the flag
    // keeps the button off.
    if (!shareButton_->superview() && !removedByBackItem_)
        placeShareButton();
    shareButton_->setHidden(false);
}

void LumoGrassRootsModuleViewController::viewDidAppear(bool animated)
{
    LumoConfigMainViewController::viewDidAppear(animated);
    // Second attempt, for a window that was still missing in viewWillAppear(); the hidden state
    // was already cleared there.
    if (shareButton_ && !shareButton_->superview() && !removedByBackItem_)
        placeShareButton();
}

void LumoGrassRootsModuleViewController::viewWillDisappear(bool animated)
{
    LumoConfigMainViewController::viewWillDisappear(animated);
    postMenuNotifications();
    // The button is a child of the window, not of this view, so it would stay over the next screen
    // unless hidden here.
    if (shareButton_)
        shareButton_->setHidden(true);
}

void LumoGrassRootsModuleViewController::scrollviewdidScrollToPageIndex(long index, LumoPlatSegmentedControl& control)
{
    postMenuNotifications();
    selectIndex = index;
    LumoConfigMainViewController::scrollviewdidScrollToPageIndex(index, control);
    updateSearchItem(index);
}

void LumoGrassRootsModuleViewController::updateSearchItem(long index)
{
    // By the shown page's own code: hidden pages do not shift it.
    const auto& codes = pageCodes();
    // The sign is tested before the cast, since -1 as std::size_t would become a huge number. With
    // two codes, index 2 already counts as no list page and clears the item.
    const bool listPage = index >= 0 && std::size_t(index) < codes.size()
        && (codes[std::size_t(index)] == kLibraryPageCode || codes[std::size_t(index)] == kMyPageCode);
    if (!listPage) {
        navigationItem().setRightBarButtonItems({});
        return;
    }
    navigationItem().setRightBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes(
        {long(kSearchItemType)}, std::static_pointer_cast<LumoGrassRootsModuleViewController>(shared_from_this())));
}

void LumoGrassRootsModuleViewController::clickBarButtonItem(kit::Button&, unsigned long type)
{
    kit::NavigationController* navigation = navigationController();
    if (type == kBackItemType) {
        // Set before the pop, so a later appearance callback does not put the button back on the
        // window.
        removedByBackItem_ = true;
        if (shareButton_)
            shareButton_->removeFromSuperview();
        if (navigation)
            navigation->popViewController(true);
        return;
    }
    if (type != kSearchItemType || !navigation)
        return;
    const auto& control = segmentedControl();
    const long index = control ? control->selectedSegmentIndex() : 0;
    const auto& pages = viewControllers();
    if (index < 0 || std::size_t(index) >= pages.size())
        return;
    auto search = std::make_shared<LumoGrassRootsSearchViewController>();
    const auto& page = pages[std::size_t(index)];
    // The page's class picks the scope: all materials without edit buttons, or the user's own with
    // them. Any other page leaves the search screen's defaults.
    if (std::dynamic_pointer_cast<LumoGrassRootsAllInforamtionViewController>(page)) {
        search->setIsShowMySpaceEditButton(false);
        search->setSearchType(LumoGrassRootsSearchViewController::kSearchAll);
    } else if (std::dynamic_pointer_cast<LumoGrassRootsMyInformationViewController>(page)) {
        search->setIsShowMySpaceEditButton(true);
        search->setSearchType(LumoGrassRootsSearchViewController::kSearchOwn);
        if (auto session = LoginResultInfo::sharedLoginResult())
            search->setCreatorId(session->userId);
    }
    navigation->pushViewController(search, true);
}

void LumoGrassRootsModuleViewController::share()
{
    const foundation::Json configs = foundation::Json::array({
        {{"name", LumoLocalizedString::localized("图文")}, {"imageName", "myspace_picture"}},
        {{"name", LumoLocalizedString::localized("语音")}, {"imageName", "myspace_voice"}},
    });
    auto self = std::static_pointer_cast<LumoGrassRootsModuleViewController>(shared_from_this());
    // The pop-up gets this screen as its delegate, which is how a choice arrives in
    // postSubjectView(); the two casts lead self to the interface the call expects.
    auto popUp = LumoViewControllerSwitch::postViewWithConfig(
        configs, {view()}, std::static_pointer_cast<LumoMadeViewDelegate>(std::static_pointer_cast<LumoPostSubjectViewDelegate>(self)));
    if (!popUp)
        return;
    if (auto window = mainWindow())
        window->addSubview(popUp);
}

void LumoGrassRootsModuleViewController::postSubjectView(LumoPostSubjectView&, kit::Button& withButton)
{
    if (shareButton_)
        shareButton_->setHidden(true);
    kit::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    // The tapped button's tag travels along as uploadDataType. When no screen can be made, nothing
    // is pushed.
    if (auto upload = LumoScreenMakers::makeScreen(kUploadClassName, {{"uploadDataType", withButton.tag()}}))
        navigation->pushViewController(upload, true);
}
