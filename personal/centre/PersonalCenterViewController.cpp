/*
 * Builds the root page of the personal tab and opens screens from its rows. viewDidLoad sets up
 * the table, the header, the backdrop and the rows in that order, because the backdrop is inserted
 * below an existing header. Profile answers update the shared PersonalInfo and then replace the
 * header, while configs_, filled by initFunction, feeds the table callbacks. A tap passes its
 * entry to screenForRow, which picks the screen, and pushTitled names and pushes it. Scrolling
 * moves or stretches the backdrop and fades the strip at the top.
 */
#include "personal/centre/PersonalCenterViewController.h"

#include "foundations/personal/LumoServiceViewController.h"
#include "foundations/personal/PersonalInfo.h"
#include "foundations/personal/PersonalItemCell.h"
#include "foundations/personal/PersonalItemInfo.h"
#include "personal/centre/PersonalInformationViewController.h"
#include "personal/help/LumoHelpCenterViewController.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "app/common/LumoCommonMethod.h"
#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoEmptyViewController.h"
#include "app/config/LumoEntranceConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoFunctionConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalServerConfig.h"
#include "app/session/LoginResultInfo.h"
#include "ui/screens/LumoWebViewController.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/WeakBind.h"
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

namespace {

const bool personalCenterViewControllerRegistered
    = (foundation::registerClasses<PersonalCenterViewController>(), true);

// The identifiers screenForRow handles specially: the first two get their page built there, the
// third only an extra argument.
constexpr const char* kCentreIntroduceIdentifier = "IntroduceFunctionViewController";
constexpr const char* kCentreHelpIdentifier = "LumoHelpCenterViewController";
constexpr const char* kCentreCoinIdentifier = "LumoMyVirtualCoinViewController";

std::string centreServerAddress()
{
    // Either configuration may be absent; the address is then an empty string.
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local && local->localServerConfig ? local->localServerConfig->serverAddress.str() : std::string();
}

// The organisation's coin icon as an address: one relative to the server is made absolute, so
// that the row loads it rather than looking for a shipped picture of that name.
std::string centreCoinIcon()
{
    // An empty result means the coin row gets an empty image name, but the row itself still
    // appears.
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    if (!firstPage || !firstPage->orgConfig || firstPage->orgConfig->coinIcon.empty())
        return {};
    return LumoCommonMethod::sourceUrlWithString(foundation::Value(firstPage->orgConfig->coinIcon));
}

} // namespace

// The order here is the order on screen within each group. A group number must stay within 1 to 3,
// because initFunction uses it, less one, as an index into an array of three. The list is built on
// the first call and lives until the program ends, so the returned reference stays valid.
const std::vector<PersonalCenterViewController::RowSpec>& PersonalCenterViewController::rowSpecs()
{
    // The coin row's picture is the organisation's coin icon (nullptr here).
    static const std::vector<RowSpec> specs{
        {1, "FUN_MINE_PAGE_PERSONGRP_SWITCH", "pc_group", "ClassifyAbilityViewController"},
        {1, "FUN_MINE_PAGE_MY_COLLECT", "pc_collection", "LumoMyFavoritedModuleViewController"},
        {1, "FUN_MINE_PAGE_MY_COMMENT", "pc_comment", "MyCommentViewController"},
        {1, "FUN_MINE_PAGE_OFFLINE_DOWNLOAD", "pc_download", "LumoDownloadMainViewController"},
        {1, "FUN_MINE_PAGE_MY_INTEGRAL", "jifen", "LumoIntegralMainViewController"},
        {1, "FUN_MINE_PAGE_MY_VIRTUAL_COIN", nullptr, kCentreCoinIdentifier},
        {1, "FUN_MINE_PAGE_AWARD_HISTORY", "cjls", "LumoLotteryHistoryViewController"},
        {2, "FUN_MINE_PAGE_SYS_INFO", "pc_tn", "SystemNotificationViewController"},
        {2, kHelpCenterCode, "pc_help", kCentreHelpIdentifier},
        {2, "FUN_MINE_PAGE_FUN_INTRODUCE", "pc_if", kCentreIntroduceIdentifier},
        // The password change of the sign-in screens; its success pops back to this page.
        {2, "FUN_MINE_PAGE_MOD_PASSWORD", "pc_password", "LumoChangePasswordViewController"},
        {3, "FUN_MINE_PAGE_MORE", "pc_more", "MoreInfomationViewController"},
    };
    return specs;
}

PersonalCenterViewController::~PersonalCenterViewController()
{
    // The observer was added with this page as its owner; removing it here leaves no entry under
    // the address of a destroyed object.
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

std::shared_ptr<PersonalCenterViewController> PersonalCenterViewController::self()
{
    // Works only while a shared pointer owns the page, so it must not be called from the
    // constructor; shared_from_this throws otherwise.
    return std::static_pointer_cast<PersonalCenterViewController>(shared_from_this());
}

std::string PersonalCenterViewController::getFunctionNameWithFunctionCode(const std::string& code)
{
    const auto function = LumoConfig::sharedConfig().functionWithFunctionCode(foundation::Text(code));
    return function ? function->name.str() : std::string();
}

std::string PersonalCenterViewController::virtualCoinUrlString(const std::string& serverAddress)
{
    return LumoServiceViewController::hostNameFromServerAddress(serverAddress) + "/" + kCoinPagePath;
}

void PersonalCenterViewController::viewDidLoad()
{
    // These switches are set before the base's viewDidLoad runs, and tableView() is used only
    // after it.
    setShowsPullToRefresh(false);
    setShowsPushToRefresh(false);
    setIsGroupedTableView(true);
    setIsShowTopButton(false);
    RefreshTableViewController::viewDidLoad();

    const kit::Size screen = kit::Screen::main().size();
    // The strip covers y 20 to 64 and is a child of the page's view, not of the table, so it stays
    // in place while the rows scroll; scrollViewDidScroll fades it.
    transparentView_ = std::make_shared<kit::View>(kit::Rect{0, kStripTop, screen.width, kStripHeight});
    transparentView_->setBackgroundColor(graphics::Color::clear());
    view()->addSubview(transparentView_);

    const auto& table = tableView();
    // The table is shortened by the tab bar's height so that its last rows do not end up behind
    // the bar.
    UIViewFrame::setHeight(*table, screen.height - kTabBarHeight);
    table->setSeparatorColor(graphics::Color::white(0.8));
    table->setTableFooterView(std::make_shared<kit::View>(kit::Rect{0, 0, screen.width, kTableFooterHeight}));
    table->setBackgroundColor(graphics::Color::white(238.0 / 255.0));

    // The header comes first because the backdrop below needs it as its reference view.
    // profileImageView_ is still null during this call, so CreateheaderView leaves out its own
    // insertion.
    CreateheaderView();
    GetUserInfomation();

    // As a subview of the table the backdrop moves with the content, and scrollViewDidScroll
    // corrects its frame from there.
    profileImageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, view()->frame().size.width, kBackdropHeight});
    profileImageView_->setImage(UIImageFillColor::imageWithFillColor(LumoKitStyle::themeColor()));
    profileImageView_->setBackgroundColor(graphics::Color::black());
    table->insertSubviewBelow(profileImageView_, headerView_.get());

    initFunction();

    // The handler captures the raw page pointer but is bound to a weak one, so it does not run for
    // a page that is gone and does not keep the page alive.
    foundation::NotificationCenter::defaultCenter().addObserver(kRefreshNotification,
        foundation::bindWeak(std::weak_ptr(self()), [this](const foundation::Notification&) { GetUserInfomation(); }),
        {}, this);
}

void PersonalCenterViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The rows come from initFunction, so this empty array does not touch configs_.
    successResultWithJson(foundation::Json::array(), isLoadMore);
}

void PersonalCenterViewController::viewWillAppear(bool animated)
{
    RefreshTableViewController::viewWillAppear(animated);
    // Repeated on each appearance, because viewWillDisappear shows the bar again when another
    // screen is pushed.
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
    tableView()->reloadData();
}

// The stack size tells the two cases apart: after a push it holds 2 controllers, so the bar is
// shown, while a tab switch leaves 1 and the bar stays hidden.
void PersonalCenterViewController::viewWillDisappear(bool animated)
{
    RefreshTableViewController::viewWillDisappear(animated);
    auto* navigation = navigationController();
    if (!navigation)
        return;
    // A tab switch leaves the page on top (bar stays hidden); a push shows the bar.
    navigation->setNavigationBarHidden(navigation->viewControllers().size() == 1, false);
}

void PersonalCenterViewController::initFunction()
{
    // One bucket per group number, so a row of group 2 goes to groups[1] and keeps its place
    // relative to the others there.
    std::vector<foundation::Json> groups[3];
    auto& config = LumoConfig::sharedConfig();
    for (const auto& spec : rowSpecs()) {
        if (!config.isOpeningFunction(foundation::Text(spec.code)))
            continue;
        // A null picture in the spec stands for the coin icon, which is looked up only when that
        // row is open.
        const std::string image = spec.image ? std::string(spec.image) : centreCoinIcon();
        groups[spec.group - 1].push_back(
            {{"Name", getFunctionNameWithFunctionCode(spec.code)}, {"Image", image}, {"Identifier", spec.identifier}});
    }
    configs_.clear();
    // Empty groups are dropped, so a section index is not a group number: if group 1 has no open
    // function, section 0 holds the rows of group 2.
    for (auto& group : groups)
        if (!group.empty())
            configs_.push_back(std::move(group));
}

void PersonalCenterViewController::CreateheaderView()
{
    auto header = PersonalHeaderView::initWithPersonalInfo(PersonalInfo::sharedPersonal(), true);
    // The page owns the header and the header owns these callbacks, so a strong pointer here would
    // form a cycle and neither would be freed.
    const std::weak_ptr<PersonalCenterViewController> weak = self();
    header->clickEditInfoButtonCallback = [weak] {
        if (auto page = weak.lock())
            if (auto* navigation = page->navigationController())
                navigation->pushViewController(std::make_shared<PersonalInformationViewController>(), true);
    };
    header->clickPersonalHeaderLearningButtonCallback = [weak](const std::string& type) {
        // The locked pointer stays in scope until the push is done, which keeps the page alive
        // while its navigation controller is used.
        auto page = weak.lock();
        auto* navigation = page ? page->navigationController() : nullptr;
        if (!navigation)
            return;
        // The study screen keeps its own title.
        navigation->pushViewController(LumoEntranceConfig().viewControllerByModuleCode(foundation::Text(type)), true);
    };
    headerView_ = header;
    // Replacing the table's header brings in a new view, so the backdrop has to be placed again,
    // below the new one.
    tableView()->setTableHeaderView(header);
    // The backdrop stays behind whichever header shows.
    if (profileImageView_)
        tableView()->insertSubviewBelow(profileImageView_, header.get());
}

void PersonalCenterViewController::GetUserInfomation()
{
    // Without a login result the request is still sent, with an empty Value as the user id.
    const auto login = LoginResultInfo::sharedLoginResult();
    transfers_.keep(LumoSharedRequestForPersonal::GetUserInfomationWithUserId(
        login ? foundation::Value(login->userId) : foundation::Value(),
        foundation::bindWeak(std::weak_ptr(self()),
            [this](const foundation::Json& answer) {
                // The shared record is updated before the header is built, because
                // CreateheaderView reads from it; the other way round the header would show the
                // previous data.
                PersonalInfo::sharedPersonal()->parseInfoWithDictionary(foundation::JsonReader(answer)["result"].json());
                CreateheaderView();
            }),
        [](const net::Error&, bool) {}));
}

// Tries the sources in a fixed order: the two pages built by hand, a registered maker, a class of
// that name, and last the empty screen. The order matters, since an earlier match hides the later
// ones.
std::shared_ptr<kit::ViewController> PersonalCenterViewController::screenForRow(const foundation::Json& entry) const
{
    const foundation::JsonReader reader(entry);
    const std::string identifier = reader["Identifier"].stringValue();
    if (identifier == kCentreIntroduceIdentifier)
        return LumoWebViewController::initWithUrlString(LumoSharedRequestForPersonal::GetFunctionIntroduceURL());
    // Handled before the makers because the address comes from the function's configuration;
    // without that function it is an empty string.
    if (identifier == kCentreHelpIdentifier) {
        const auto function = LumoConfig::sharedConfig().functionWithFunctionCode(foundation::Text(kHelpCenterCode));
        const std::string address
            = function ? function->attributeStringValueWithAttributeCode(foundation::Text(kHelpCenterAttribute)).str() : "";
        return LumoHelpCenterViewController::initWithUrlString(address);
    }
    foundation::Json arguments = foundation::Json::object();
    // Other identifiers go to their maker with an empty object.
    if (identifier == kCentreCoinIdentifier)
        arguments["urlString"] = virtualCoinUrlString(centreServerAddress());
    // Makers come before classes because they accept arguments. A class created by name below
    // receives none, so the coin page's address reaches a maker only.
    if (auto screen = LumoScreenMakers::makeScreen(identifier, arguments))
        return screen;
    // The cast gives null for a registered class that is not a view controller, and the row then
    // falls through to the empty screen.
    if (const auto* cls = foundation::Class::named(identifier))
        if (auto screen = std::dynamic_pointer_cast<kit::ViewController>(cls->create()))
            return screen;
    return std::make_shared<LumoEmptyViewController>();
}

void PersonalCenterViewController::pushTitled(const std::shared_ptr<kit::ViewController>& screen, const std::string& title)
{
    // Set after the screen is made, so the row's name replaces a title given by its maker. The
    // screen must not be null, which screenForRow ensures. Without a navigation controller nothing
    // is pushed and the screen is released with its last pointer.
    screen->setTitle(title);
    if (auto* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

long PersonalCenterViewController::numberOfSections(kit::TableView&) { return long(configs_.size()); }

long PersonalCenterViewController::numberOfRows(kit::TableView&, long section)
{
    // The sign is tested before the cast, and a section outside configs_ has no rows.
    return section >= 0 && std::size_t(section) < configs_.size() ? long(configs_[std::size_t(section)].size()) : 0;
}

std::shared_ptr<kit::TableViewCell> PersonalCenterViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    // Both at() calls throw for a position outside configs_, unlike didSelectRow, which ignores
    // one.
    const auto& entry = configs_.at(std::size_t(indexPath.section)).at(std::size_t(indexPath.row));
    return std::make_shared<PersonalItemCell>(PersonalItemInfo(entry));
}

std::optional<double> PersonalCenterViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return PersonalItemCell::height();
}

// The height here and the view in viewForHeader use the same constant and must change together;
// the footer pair works the same way. Between two sections the gap is 0.01 + 12 = 12.01 points.
std::optional<double> PersonalCenterViewController::heightForHeader(kit::TableView&, long)
{
    return kSectionHeaderHeight;
}

std::shared_ptr<kit::View> PersonalCenterViewController::viewForHeader(kit::TableView&, long)
{
    return std::make_shared<kit::View>(kit::Rect{0, 0, kit::Screen::main().size().width, kSectionHeaderHeight});
}

std::optional<double> PersonalCenterViewController::heightForFooter(kit::TableView&, long)
{
    return kSectionFooterHeight;
}

std::shared_ptr<kit::View> PersonalCenterViewController::viewForFooter(kit::TableView&, long)
{
    return std::make_shared<kit::View>(kit::Rect{0, 0, kit::Screen::main().size().width, kSectionFooterHeight});
}

void PersonalCenterViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    table.deselectRow(indexPath, true);
    // A negative index turns into a huge unsigned value, so one comparison covers both ends. The
    // section is tested first because the row test already indexes with it.
    if (std::size_t(indexPath.section) >= configs_.size()
        || std::size_t(indexPath.row) >= configs_[std::size_t(indexPath.section)].size())
        return;
    const auto& entry = configs_[std::size_t(indexPath.section)][std::size_t(indexPath.row)];
    pushTitled(screenForRow(entry), foundation::JsonReader(entry)["Name"].stringValue());
}

void PersonalCenterViewController::scrollViewDidScroll(kit::ScrollView& scrollView)
{
    RefreshTableViewController::scrollViewDidScroll(scrollView);
    // Covers scrolling reported before viewDidLoad has made both views.
    if (!profileImageView_ || !transparentView_)
        return;
    const double y = scrollView.contentOffset().y;
    const double width = view()->frame().size.width;
    // Scrolled up: the backdrop's top centre is pinned to the top of the content, so it leaves the
    // screen together with the header.
    if (y > 0) {
        UIViewFrame::setPosition(*profileImageView_, {width / 2, 0}, {0.5, 0});
        if (y > 30) {
            transparentView_->setAlpha(1);
            transparentView_->setHidden(true);
        } else {
            transparentView_->setHidden(false);
            // Fades the strip as the list moves up: y = 5 gives 1, y = 20 gives 15 / 30 = 0.5 and
            // y = 30 gives about 0.17. Beyond 30 it is hidden, with alpha back at 1.
            transparentView_->setAlpha((30 - y + 5) / 30);
        }
        return;
    }
    transparentView_->setHidden(false);
    transparentView_->setAlpha(1);
    // Pulled further than the limit, for example to -160, the offset is put back to -150 and this
    // pass leaves the backdrop's frame alone. Exactly -150 does not enter here, so the frame for
    // the limit itself is still computed below.
    if (y < -kBackdropHeight) {
        scrollView.setContentOffset({scrollView.contentOffset().x, -kBackdropHeight});
        return;
    }
    // For y at or below 0, the height grows by the distance pulled. With y = -50 it is 200, and
    // since the frame starts at y, its bottom edge stays at -50 + 200 = 150.
    const double height = kBackdropHeight - y;
    // The width grows by the same factor and the centre stays put. For a width of 375 and a height
    // of 200 the factor is 4/3, so the backdrop is 500 wide and starts at 187.5 - 250 = -62.5. At
    // y = 0 the frame is back to the full width and 150 points high.
    profileImageView_->setFrame({width / 2 - height / kBackdropHeight * width / 2, y, height / kBackdropHeight * width, height});
}
