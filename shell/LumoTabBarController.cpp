/*
 * Builds one tab per visible module, opens the screens that push payloads ask for and keeps red
 * points on the tabs in step with notifications. Set-up stores the configurations, builds the tabs
 * through themeDidChange and starts listening for red points; loading the view routes a stored
 * launch payload and adds the remaining observers. tabBarItemConfigs_ holds the full list and
 * displayedItemConfigs_ the shown part in tab order, which translates between configurations and
 * tab positions. A payload leads to a detail screen or, for red-point kinds, to a notification
 * that comes back to this class as a badge.
 */
#include "shell/LumoTabBarController.h"

#include "shell/AppDelegateManager.h"
#include "shell/LumoCirclesSubjectPage.h"
#include "shell/LumoConfigMainViewController.h"
#include "shell/LumoPushNavigationController.h"

#include "ui/controls/LumoRedPointNotifications.h"
#include "ui/controls/UITabBarRedPoint.h"
#include "ui/pagers/LumoPlatSegmentedControl.h"
#include "ui/screens/LumoBaseNavigationController.h"
#include "ui/views/UIImageFillColor.h"

#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoAppConfig.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoEmptyViewController.h"
#include "app/config/LumoTabBarConfig.h"
#include "app/config/LumoThemeConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/session/LoginResultInfo.h"
#include "app/session/LumoBeaconManager.h"

#include "storage/LumoCacheDatabase.h"
#include "storage/LumoUserDefaults.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/foundation/values/Value.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Application.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/TabBar.h"
#include "platform/kit/TabBarItem.h"
#include "platform/kit/Window.h"

#include <algorithm>
#include <array>
#include <functional>
#include <set>

namespace {

constexpr const char* kDisplayModuleFlag = "DISPLAY_MODULE_FLAG";
constexpr const char* kMineModuleCode = "MODEL_CONFIG_MINE";
constexpr const char* kMinePageCode = "MODEL_CONFIG_MINE_PAGE";
constexpr const char* kCommunityModuleCode = "MODEL_CONFIG_COMMUNITY";
constexpr const char* kCommunityTopicPageCode = "MODEL_CONFIG_COMMUNITY_TOPIC_PAGE";
constexpr kit::Point kTitleOffset{0, -2};

// The payload kinds that raise a red point (stored, then announced with their page code).
constexpr std::array<std::string_view, 6> kRedPointKinds{
    "taskRedPoint", "columnRedPoint", "topicalRedPoint", "colnToplCourse", "subjectReply", "subjectInvite"};

// The codes that reach the community tab when no module holds a page of them: the three
// segments of the circles topic page and the community module itself.
bool isCommunityRedPointCode(std::string_view code)
{
    return code == "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_MY_PARTICIPATE"
        || code == "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_NEW_TOPIC" || code == "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_HOT_TOPIC"
        || code == kCommunityModuleCode;
}

// A true answer guarantees that moduleConfig is not null, which the red-point loops rely on when
// they dereference it.
bool isCommunity(const LumoTabBarItemConfig& item)
{
    return item.moduleConfig && item.moduleConfig->moduleCode == kCommunityModuleCode;
}

bool holdsPage(const LumoModuleConfig& module, std::string_view pageCode)
{
    return std::any_of(module.modulePageConfgs.begin(), module.modulePageConfgs.end(),
        [&](const auto& page) { return page && page->pageCode.str() == pageCode; });
}

// The modules of the shared module tree that hold a page of the code, each once, in order.
std::vector<std::shared_ptr<LumoModuleConfig>> modulesHoldingPage(const std::string& pageCode)
{
    std::vector<std::shared_ptr<LumoModuleConfig>> modules;
    const auto tree = LumoConfig::sharedConfig().appConfig();
    // A missing tree or an empty code gives an empty list, which sends the red-point operations on
    // to their community rules.
    if (!tree || pageCode.empty())
        return modules;
    // Repeats are dropped by pointer identity and the first occurrence keeps its place: A, B, A
    // becomes A, B, so each module is handled once per message.
    for (auto& module : tree->checkFunctionModelWithPageCode(pageCode))
        if (module && std::find(modules.begin(), modules.end(), module) == modules.end())
            modules.push_back(std::move(module));
    return modules;
}

// The detail screen a payload kind opens, made with the payload's id; null for other kinds.
// A kind whose screen has no maker yet opens the empty screen.
std::shared_ptr<kit::ViewController> detailScreen(std::string_view kind, long long id)
{
    // For kind course with id 12 the maker receives courseId 12; game puts the id in stageId and
    // passes advantureId as null.
    const char* className = nullptr;
    foundation::Json arguments;
    if (kind == "course") {
        className = LumoTabBarController::kCourseDetailClassName;
        arguments = {{"courseId", id}};
    } else if (kind == "game") {
        className = LumoTabBarController::kLevelSummaryClassName;
        arguments = {{"advantureId", nullptr}, {"stageId", id}};
    } else if (kind == "task") {
        className = LumoTabBarController::kTaskDetailClassName;
        arguments = {{"taskId", id}};
    } else if (kind == "class") {
        className = LumoTabBarController::kClassDetailClassName;
        arguments = {{"classId", id}};
    } else {
        return nullptr;
    }
    if (auto screen = LumoScreenMakers::makeScreen(className, arguments))
        return screen;
    return std::make_shared<LumoEmptyViewController>();
}

// Counts the segments of the control that show a red point, or (kRedPointRemoveAll) takes
// every such point away and answers 0.
long segmentRedPoints(LumoPlatSegmentedControl* control, long operationType)
{
    if (!control)
        return 0;
    long count = 0;
    for (const auto& button : control->platButtons()) {
        if (!button || !button->redPointView())
            continue;
        if (operationType == LumoTabBarController::kRedPointRemoveAll)
            button->removeRedRound();
        else
            ++count;
    }
    return count;
}

bool isHidden(const LumoTabBarItemConfig& item)
{
    // Only the exact value N hides a tab; a missing module or any other value leaves it visible.
    return item.moduleConfig && item.moduleConfig->attributeStringValueWithAttributeCode(kDisplayModuleFlag) == "N";
}

// The selected icon rendered for the current theme; null without a theme or a file.
graphics::Image selectedIcon(const foundation::Text& name)
{
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    if (!firstPage || !firstPage->themeConfig || name.empty())
        return {};
    return graphics::Image::fromFile(firstPage->themeConfig->iconImagePathWithImageName(name.str()));
}

std::shared_ptr<kit::ViewController> rootScreen(const LumoTabBarItemConfig& item)
{
    // The mine module is looked up by its page code, so its module code is swapped before the
    // lookup. Other codes pass unchanged, and an item without a module looks up an empty code.
    const foundation::Text code = item.moduleConfig ? item.moduleConfig->moduleCode : foundation::Text();
    const auto& registry = LumoConfig::sharedConfig().entranceConfig();
    return registry.viewControllerByModuleCode(code == kMineModuleCode ? foundation::Text(kMinePageCode) : code);
}

} // namespace

LumoTabBarController::LumoTabBarController() = default;

LumoTabBarController::~LumoTabBarController()
{
    // The observers are registered with this object as their owner, so one call drops them all.
    // Their handlers hold weak pointers and would do nothing from here on, but would otherwise
    // stay registered.
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

std::shared_ptr<LumoTabBarController> LumoTabBarController::initWithServerTarBarItemConfigs()
{
    static const std::vector<std::shared_ptr<LumoModuleConfig>> noModules;
    const auto tree = LumoConfig::sharedConfig().appConfig();
    const auto config = LumoTabBarConfig::initWithAppModuleConfigs(tree ? tree->moduleConfigs : noModules);
    return initWithTarBarItemConfigs(config->tabBarItems);
}

std::shared_ptr<LumoTabBarController> LumoTabBarController::initWithTarBarItemConfigs(ItemConfigs configs)
{
    foundation::registerClasses<LumoTabBarController>();
    // Made here only; it keeps its own class (objectClass) for the registry's member tests.
    struct Made : LumoTabBarController {};
    // Set-up runs after make_shared and not in the constructor, because observe calls
    // shared_from_this, which needs an owning shared pointer to exist already.
    std::shared_ptr<LumoTabBarController> controller = std::make_shared<Made>();
    controller->setUp(std::move(configs));
    return controller;
}

void LumoTabBarController::setUp(ItemConfigs configs)
{
    // The module containers are made by name from the registry.
    LumoConfigMainViewController::registerClasses();
    tabBarItemConfigs_ = std::move(configs);
    tabBar().setBackgroundImage(UIImageFillColor::imageWithFillColor(kBarBackgroundColor));
    setModalTransitionStyle(kit::ModalTransitionStyle::FlipHorizontal);
    // This builds the tabs as well as their colours, so tabBarItemConfigs_ must already be filled.
    themeDidChange();
    // Listening starts before checkCacheDB is called, so a red point announced during that call
    // would reach this tab bar.
    observe(LumoRedPointNotifications::NotificationCreateRedPoint,
        [](LumoTabBarController& self, const foundation::Notification& n) { self.createRedRoundWithNotification(n); });
    observe(LumoRedPointNotifications::NotificationRemoveRedPoint,
        [](LumoTabBarController& self, const foundation::Notification& n) { self.removeRedPointWithNotification(n); });
    AppDelegateManager::shareInstance().checkCacheDB();
}

void LumoTabBarController::observe(
    const char* name, std::function<void(LumoTabBarController&, const foundation::Notification&)> handler)
{
    // The handler gets its reference only after the weak pointer is locked, so registered
    // observers do not keep the tab bar alive and no handler runs on a destroyed one. Passing this
    // as the owner lets the destructor remove them together.
    std::weak_ptr<LumoTabBarController> weak = std::static_pointer_cast<LumoTabBarController>(shared_from_this());
    foundation::NotificationCenter::defaultCenter().addObserver(
        name,
        [weak, handler = std::move(handler)](const foundation::Notification& notification) {
            if (auto self = weak.lock())
                handler(*self, notification);
        },
        {}, this);
}

void LumoTabBarController::viewDidLoad()
{
    kit::TabBarController::viewDidLoad();
    dealWithPushMessageCache();
    observe(LumoConfig::NotificationThemeDidChanged,
        [](LumoTabBarController& self, const foundation::Notification&) { self.onThemeDidChange(); });
    observe(NotificationReceivePushMessage,
        [](LumoTabBarController& self, const foundation::Notification& n) { self.receivePushMessageNotification(n); });
    observe(LumoBeaconManager::NotificationScanIbeaconForResult,
        [](LumoTabBarController& self, const foundation::Notification& n) { self.iBeaconSignIn(n); });
}

void LumoTabBarController::onThemeDidChange() { themeDidChange(); }

void LumoTabBarController::themeDidChange()
{
    const kit::TabBarItem::TitleAttributes normal{graphics::Font::system(kTitleFontSize), kNormalTitleColor};
    // The selected style names no font and sets only the colour, which is read from the current
    // theme on each rebuild.
    const kit::TabBarItem::TitleAttributes selected{std::nullopt, LumoThemeConfig::currentThemeColor()};

    std::vector<std::shared_ptr<kit::ViewController>> tabs;
    ItemConfigs displayed;
    for (const auto& config : tabBarItemConfigs_) {
        // Hidden tabs are left out of both lists, so a tab's position can differ from its
        // configuration's: with the second of three hidden, the third configuration is at tab
        // index 1.
        if (!config || isHidden(*config))
            continue;
        const graphics::Image icon = config->unSelectedImageName.empty()
            ? graphics::Image()
            : LumoBundleImage::named(config->unSelectedImageName.str());
        // A new navigation stack is made on every call, so screens pushed onto a tab's old stack
        // are gone after a theme change.
        auto navigation = std::make_shared<LumoBaseNavigationController>(rootScreen(*config));
        kit::TabBarItem& item = navigation->tabBarItem();
        item.setTitle(config->title.str());
        item.setImage(icon);
        item.setSelectedImage(icon);
        // A missing rendering leaves the tab with its normal icon when selected.
        if (const graphics::Image pressed = selectedIcon(config->selectedImageName); !pressed.isNull())
            item.setSelectedImage(pressed);
        item.setTitlePositionAdjustment(kTitleOffset);
        item.setTitleAttributes(normal, false);
        item.setTitleAttributes(selected, true);
        tabs.push_back(std::move(navigation));
        displayed.push_back(config);
    }

    // The platform's rule: the same position stays selected when the new list has it.
    const auto previous = selectedIndex();
    // The configurations are replaced before the tabs, so a selection event raised while the tabs
    // are being set already meets the new list.
    displayedItemConfigs_ = std::move(displayed);
    setViewControllers(std::move(tabs));
    if (previous)
        setSelectedIndex(*previous);
}

void LumoTabBarController::tabBarDidSelectItem(kit::TabBar& tabBar, kit::TabBarItem& item)
{
    // The item's position among the displayed tabs names its configuration. Titles cannot:
    // two modules may share a name, and each must act as its own tab.
    const auto& items = tabBar.items();
    const auto found = std::find(items.begin(), items.end(), &item);
    if (found == items.end())
        return;
    const auto index = std::size_t(found - items.begin());
    if (index >= displayedItemConfigs_.size())
        return;
    const auto& module = displayedItemConfigs_[index]->moduleConfig;
    if (module && module->moduleCode == kCommunityModuleCode)
        AppDelegateManager::shareInstance().updateRedPointCacheDB();
}

void LumoTabBarController::iBeaconSignIn(const foundation::Notification& notification)
{
    const foundation::Json arguments{{"classId", notification.object.value()}, {"isIBeacon", true}};
    auto detail = LumoScreenMakers::makeScreen(kClassDetailClassName, arguments);
    // When the screen has no maker nothing is presented, unlike push payloads, which fall back to
    // the empty screen.
    if (!detail)
        return;
    presentViewController(std::make_shared<LumoBaseNavigationController>(std::move(detail)), true);
}

bool LumoTabBarController::shouldAutorotate() const
{
    const auto selected = selectedViewController();
    return selected && selected->shouldAutorotate();
}

kit::InterfaceOrientationMask LumoTabBarController::supportedInterfaceOrientations() const
{
    return kit::OrientationMask::AllButUpsideDown;
}

// --- Push routing ---

void LumoTabBarController::dealWithPushMessageCache()
{
    auto payload = LumoUserDefaults::dictionaryForKey(LumoUserDefaults::kLaunchNotification);
    // Removed before routing, so the payload is routed at most once.
    LumoUserDefaults::removeObjectForKey(LumoUserDefaults::kLaunchNotification);
    // When nothing was stored the payload has no textual objType, and dealWithPushMessage returns
    // at once.
    dealWithPushMessage(foundation::Value(std::move(payload)).toJson());
}

void LumoTabBarController::receivePushMessageNotification(const foundation::Notification& notification)
{
    dealWithPushMessage(notification.object.value());
}

void LumoTabBarController::dealWithPushMessage(const foundation::Json& payload)
{
    const foundation::JsonReader reader(payload);
    if (!reader["objType"].isText())
        return;
    const auto session = LoginResultInfo::sharedLoginResult();
    // Without a signed-in user the payload is dropped, not put off: a launch payload has already
    // been removed from storage by this point.
    if (!session || session->authToken.empty())
        return;
    const std::string kind = reader["objType"].stringValue();
    // Ids are only ever integers (0 when objId is not a number).
    const long long id = reader["objId"].integerValue();
    const bool redPoint = checkObjtype(kind);
    if (redPoint) {
        auto record = LumoPushRecord::initWithDictionary(payload);
        insertCacheDBWithInfo(record);
    }

    // A kind with a detail screen ends here. The detail kinds and the red-point kinds share no
    // name, so task opens a screen while taskRedPoint passes on to the announcement below.
    if (auto screen = detailScreen(kind, id)) {
        // objName is only ever a title.
        screen->navigationItem().setTitle(reader["objName"].stringValue());
        presentPushStack(LumoPushNavigationController::initWithRootViewController(std::move(screen)), true);
        return;
    }
    if (!redPoint)
        return;
    // The kind is translated to a function code because the red-point handlers look modules up by
    // page code. An id of 15 is sent as 15, while zero, which also stands for a missing id, or a
    // negative one is sent as an empty text.
    const foundation::Json message{{"objType", LumoPushRecord::checkFunctionCode(kind)},
        {"objId", id > 0 ? foundation::Json(id) : foundation::Json("")}};
    auto& center = foundation::NotificationCenter::defaultCenter();
    // This tab bar observes the name itself, so posting leads back to
    // redPointCreateOperationMessage; other observers get the same message.
    center.post(LumoRedPointNotifications::NotificationCreateRedPoint, message);
}

void LumoTabBarController::presentPushStack(const std::shared_ptr<kit::ViewController>& stack, bool mayWait)
{
    // The window's root presents the stack when there is one, so it works from whatever root is in
    // place; this tab bar is the fallback without a window or root.
    std::shared_ptr<kit::ViewController> presenter = shared_from_this();
    if (const auto window = kit::Application::shared().mainWindow(); window && window->rootViewController())
        presenter = window->rootViewController();
    if (presenter->isViewLoaded() && presenter->view()->window()) {
        presenter->presentViewController(stack, true);
        return;
    }
    // The retry passes false, so a stack is put off at most once; if its presenter is still not in
    // a window, the stack is released unshown.
    if (!mayWait)
        return;
    // The launch payload is routed while this view loads, before it is in its window: the
    // stack follows as soon as the load is over.
    std::weak_ptr<LumoTabBarController> weak = std::static_pointer_cast<LumoTabBarController>(shared_from_this());
    // The queued block keeps the stack alive until it runs but holds the tab bar weakly, so a tab
    // bar released in the meantime presents nothing.
    foundation::DispatchQueue::main().async([weak, stack] {
        if (auto self = weak.lock())
            self->presentPushStack(stack, false);
    });
}

bool LumoTabBarController::checkObjtype(std::string_view kind)
{
    return std::find(kRedPointKinds.begin(), kRedPointKinds.end(), kind) != kRedPointKinds.end();
}

void LumoTabBarController::insertCacheDBWithInfo(LumoPushRecord& info)
{
    auto& database = LumoCacheDatabase::shareInstance();
    database.insertCacheDBDateWithTableName(LumoCacheDatabase::kDateBaseApplePushLiseName, info);
}

// --- Red points ---

void LumoTabBarController::createRedRoundWithNotification(const foundation::Notification& notification)
{
    checkOnMessage(notification.object.value(), kRedPointCreate);
}

void LumoTabBarController::removeRedPointWithNotification(const foundation::Notification& notification)
{
    checkOnMessage(notification.object.value(), kRedPointRemove);
}

void LumoTabBarController::checkOnMessage(const foundation::Json& message, long operationType)
{
    switch (operationType) {
    case kRedPointCreate:
        redPointCreateOperationMessage(message, tabBarItemConfigs_);
        break;
    case kRedPointRemove:
        redPointRemoveOperationMessage(message, tabBarItemConfigs_);
        break;
    case kRedPointRemoveAll:
        removeAllRedPoint();
        break;
    default:
        break;
    }
}

void LumoTabBarController::redPointCreateOperationMessage(const foundation::Json& message, const ItemConfigs& configs)
{
    const std::string code = foundation::JsonReader(message)["objType"].stringValue();
    const auto modules = modulesHoldingPage(code);
    // Modules that hold the page take precedence: once one is found the community rules below are
    // not tried, even if none of the modules has a tab.
    if (!modules.empty()) {
        for (const auto& module : modules)
            drawBadge(tabIndexOfModule(*module));
        return;
    }
    if (!isCommunityRedPointCode(code))
        return;
    for (const auto& item : configs) {
        if (!item || !isCommunity(*item))
            continue;
        // The module's own code marks the first community item's tab and stops; a segment code
        // goes on to mark each community tab that holds the topic page.
        if (code == kCommunityModuleCode) {
            drawBadge(tabIndexOfItemConfig(*item));
            return;
        }
        if (holdsPage(*item->moduleConfig, kCommunityTopicPageCode))
            drawBadge(tabIndexOfItemConfig(*item));
    }
}

void LumoTabBarController::redPointRemoveOperationMessage(const foundation::Json& message, const ItemConfigs& configs)
{
    const foundation::JsonReader reader(message);
    const std::string code = reader["objType"].stringValue();
    const auto modules = modulesHoldingPage(code);
    if (!modules.empty()) {
        for (const auto& module : modules) {
            const long index = tabIndexOfModule(*module);
            // The badge goes only when both levels count exactly zero. A module without a tab
            // gives -1 at the first test, so nothing more is done for it. With one segment still
            // marked inside the circles page the counts are 0 and 1, and the badge stays.
            if (firstGradeRedPointCountOfTab(index, kRedPointRemove) == 0
                && secondGradeRedPointCountOfTab(index, kRedPointRemove) == 0)
                hideBadge(index);
        }
        return;
    }
    if (!isCommunityRedPointCode(code))
        return;
    for (const auto& item : configs) {
        if (!item || !isCommunity(*item))
            continue;
        const long index = tabIndexOfItemConfig(*item);
        // Checked before anything is posted: while a topic segment still shows a point, the outer
        // segment is not told to drop its own.
        if (index < 0 || secondGradeRedPointCountOfTab(index, kRedPointRemove) != 0)
            continue;
        // The circles module's topic-page segment loses its red point with the topic pages'.
        const foundation::Json topicPage{{"objType", kCommunityTopicPageCode}, {"objId", reader["objId"].json()}};
        auto& center = foundation::NotificationCenter::defaultCenter();
        center.post(LumoRedPointNotifications::NotificationRemoveSegmentVCRedPoint, topicPage);
        // Counted after the post, because an observer may take the outer segment's point away
        // while handling it, which can bring the count to 0.
        if (firstGradeRedPointCountOfTab(index, kRedPointRemove) == 0)
            hideBadge(index);
    }
}

void LumoTabBarController::removeAllRedPoint()
{
    const long tabs = static_cast<long>(viewControllers().size());
    for (long index = 0; index < tabs; ++index) {
        hideBadge(index);
        firstGradeRedPointCountOfTab(index, kRedPointRemoveAll);
    }
}

long LumoTabBarController::checkItemsTitle(const std::string& title) const
{
    const auto& items = tabBar().items();
    // The search runs from the last tab, so of two tabs with the same title the later index is
    // returned: titles A, B, A give 2 for A.
    for (long index = static_cast<long>(items.size()) - 1; index >= 0; --index)
        if (items[static_cast<std::size_t>(index)]->title() == title)
            return index;
    return -1;
}

long LumoTabBarController::checkFirstGradeSegmentcontrollerRedPointCountWithTitle(
    const std::string& title, long operationType)
{
    // An unknown title becomes index -1, which the tab version answers with -1, so callers can
    // tell a missing tab from one with no red points.
    return firstGradeRedPointCountOfTab(checkItemsTitle(title), operationType);
}

long LumoTabBarController::checkSecondGradeSegmentcontrollerRedPointCountWithTitle(
    const std::string& title, long operationType)
{
    return secondGradeRedPointCountOfTab(checkItemsTitle(title), operationType);
}

long LumoTabBarController::firstGradeRedPointCountOfTab(long index, long operationType)
{
    if (index < 0 || static_cast<std::size_t>(index) >= viewControllers().size())
        return -1;
    long count = 0;
    // The whole stack of the tab is searched, so containers below the top screen count too; the
    // cast skips other kinds of screen.
    for (const auto& screen : stackOfTab(index))
        if (auto* container = dynamic_cast<LumoConfigMainViewController*>(screen.get()))
            count += segmentRedPoints(container->segmentedControl().get(), operationType);
    return count;
}

long LumoTabBarController::secondGradeRedPointCountOfTab(long index, long operationType)
{
    if (index < 0 || static_cast<std::size_t>(index) >= viewControllers().size())
        return -1;
    const foundation::Class* circles = foundation::Class::named(LumoCirclesSubjectPage::kCirclesModuleClassName);
    if (!circles)
        return 0;
    long count = 0;
    for (const auto& screen : stackOfTab(index)) {
        auto* container = dynamic_cast<LumoSegmentedPageViewController*>(screen.get());
        // Two tests are needed: the cast gives access to the container's pages, and isKindOf
        // narrows the match to the circles class, which is known here only by its registered name.
        if (!container || !container->isKindOf(*circles))
            continue;
        // The points counted here sit one level deeper than the first grade: on the segments
        // inside a topics page, which is itself one page of the container.
        for (const auto& page : container->viewControllers())
            if (auto* topics = dynamic_cast<LumoCirclesSubjectPage*>(page.get()))
                count += segmentRedPoints(topics->subjectSegmentedControl().get(), operationType);
    }
    return count;
}

long LumoTabBarController::tabIndexOfModule(const LumoModuleConfig& module) const
{
    // Identity is tried first because module names can repeat. A module whose configuration is
    // known but hidden gives -1 at once and does not fall through to the title search.
    for (const auto& item : tabBarItemConfigs_)
        if (item && item->moduleConfig.get() == &module)
            return tabIndexOfItemConfig(*item);
    // A module of a tree that came after this tab bar was made: matched by its name.
    return checkItemsTitle(module.moduleName.str());
}

long LumoTabBarController::tabIndexOfItemConfig(const LumoTabBarItemConfig& config) const
{
    // The smaller of the two sizes bounds the search, so an index returned here is valid in both
    // lists even if their lengths differ.
    const auto tabs = std::min(displayedItemConfigs_.size(), viewControllers().size());
    for (std::size_t index = 0; index < tabs; ++index)
        if (displayedItemConfigs_[index].get() == &config)
            return static_cast<long>(index);
    return -1;
}

std::vector<std::shared_ptr<kit::ViewController>> LumoTabBarController::stackOfTab(long index) const
{
    // The callers check the index against the tab count first; at() throws for one that is out of
    // range.
    const auto& tab = viewControllers().at(static_cast<std::size_t>(index));
    if (auto* navigation = dynamic_cast<kit::NavigationController*>(tab.get()))
        return navigation->viewControllers();
    return {tab};
}

void LumoTabBarController::drawBadge(long index)
{
    // The lookups answer -1 for a module without a tab, such as a hidden one; ignoring it here
    // lets callers pass their result straight in.
    if (index >= 0)
        UITabBarRedPoint::drawRedPointWithItemIndex(tabBar(), index);
}

void LumoTabBarController::hideBadge(long index)
{
    if (index >= 0)
        UITabBarRedPoint::hideBadgeOnItemIndex(tabBar(), index);
}
