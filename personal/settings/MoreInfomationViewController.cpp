/*
 * Turns a fixed table of row descriptions into the settings list and runs the action of a tapped
 * row. `viewDidLoad` reads the edition, lets `buildRows` filter the table into `sections_`, and
 * only then asks the table view to load. The table view calls back for counts, heights and cells,
 * all answered from `sections_` and `isKestrum_`. A tap goes from `didSelectRow` to `open`, which
 * chooses by the row's type. Values that change while the page lives are read again as cells are
 * built, so a reload refreshes them. `numText_` links the bind cell, the number notification and
 * the form opened from that row.
 */
#include "personal/settings/MoreInfomationViewController.h"

#include "personal/settings/ChangeFontSizeViewController.h"
#include "personal/settings/LumoAboutUsViewController.h"
#include "personal/settings/LumoFillFormViewController.h"
#include "personal/settings/SettingsScreens.h"
#include "personal/settings/SettingsStyle.h"

#include "foundations/personal/PersonalInfo.h"

#include "shell/LumoCheckVersionViewController.h"
#include "shell/LumoCustomIntroPageViewController.h"

#include "api/LumoClientInfo.h"
#include "api/LumoSharedRequestForPersonal.h"
#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFunctionConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/local/LumoLocalConfig.h"
#include "ui/pagers/LumoPageFactory.h"
#include "ui/screens/LumoBaseNavigationController.h"
#include "ui/screens/LumoWebViewController.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/WeakBind.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableViewCell.h"
#include "platform/net/ImageLoader.h"

#include <cstdio>

namespace {

constexpr graphics::Color kMoreNumberColor = graphics::Color::rgb(102, 102, 102);
constexpr double kMoreUnboundTextSize = 14;
// The number label's left edge lies this far left of the right edge of the row, so that its
// right edge is 36 points inside: disclosure 13 + 15 + the label's 200 + 8.
constexpr double kMoreNumberLeftInset = 13 + 15 + MoreInfomationViewController::kNumberWidth + 8;
// 1024 * 1024, so sizes are in binary megabytes.
constexpr double kMoreBytesPerMegabyte = 1048576.0;
constexpr const char* kMoreVersionPrefix = "版本: ";

// What a row needs before filtering; `buildRows` turns each entry that passes into a
// `MoreInfomationRow`.
struct MoreRowSpec {
    // Used twice: to ask whether the function is open and to look up the row's title.
    const char* functionCode;
    unsigned long type;
    const char* imageName; // null: no icon
    // A condition on top of the function being open: `Always` adds nothing, and no rule can show a
    // row whose function is closed.
    enum class Rule { Always, NotKestrum, Kestrum, Update } rule;
};

using MoreRowRule = MoreRowSpec::Rule;

// The rows of the three sections in the order they show.
const std::vector<std::vector<MoreRowSpec>> kMoreSections = {
    {
        {"FUN_MINE_PAGE_MORE_BIND_MOBILE", MoreInfomationViewController::kBindMobile, "more_icon_phone", MoreRowRule::NotKestrum},
        {"FUN_MINE_PAGE_MORE_MOD_PASSWORD", MoreInfomationViewController::kModifyPassword, "more_icon_password",
            MoreRowRule::Always},
        {"FUN_MINE_PAGE_MORE_FUN_INTRODUCE", MoreInfomationViewController::kFunctionIntroduce, "more_icon_function",
            MoreRowRule::Always},
        {"FUN_MINE_PAGE_MORE_HELP_CENTER", MoreInfomationViewController::kHelpCenter, "more_icon_help", MoreRowRule::Always},
    },
    {
        {"FUN_MINE_PAGE_MORE_WORD_SIZE", MoreInfomationViewController::kFontSize, "more_icon_font", MoreRowRule::Always},
        {"FUN_MINE_PAGE_MORE_CLEAN_CACHE", MoreInfomationViewController::kCleanCache, "more_icon_cache", MoreRowRule::Always},
        {"FUN_MINE_PAGE_MORE_FEEDBACK", MoreInfomationViewController::kFeedback, nullptr, MoreRowRule::Kestrum},
    },
    {
        {"FUN_MINE_PAGE_MORE_CHECK_UPDATE", MoreInfomationViewController::kCheckUpdate, "more_icon_update", MoreRowRule::Update},
        {"FUN_MINE_PAGE_MORE_INTRODUCE", MoreInfomationViewController::kIntroduce, "more_icon_introduction",
            MoreRowRule::Always},
        {"FUN_MINE_PAGE_MORE_ABOUT_US", MoreInfomationViewController::kAboutUs, "more_icon_aboutus", MoreRowRule::Always},
    },
};

// The comma expression makes the registration the initialiser of a constant, so it runs during
// static initialisation without any call from the page.
const bool moreInfomationViewControllerRegistered = (foundation::registerClasses<MoreInfomationViewController>(), true);

// The version row shows unless the bundle identifier begins with "cn.com", or in the Mirel edition.
bool moreShowsUpdateRow()
{
    // Without a setting configuration the bundle identifier alone decides.
    const auto setting = SettingsStyle::settingConfig();
    if (setting && setting->isMirel)
        return true;
    // Only the beginning counts: "cn.com.example" hides the row, "com.cn.example" shows it.
    return !LumoClientInfo::current().bundleIdentifier.starts_with("cn.com");
}

// Makes a label already fitted to its text, so that callers can place it by an anchor. The text
// and font must be set before `sizeToFit`, which measures them.
std::shared_ptr<kit::Label> moreRowLabel(const std::string& text, double size, graphics::Color color)
{
    auto label = std::make_shared<kit::Label>();
    label->setText(text);
    label->setFont(graphics::Font::system(size));
    label->setTextColor(color);
    label->sizeToFit();
    return label;
}

} // namespace

MoreInfomationViewController::~MoreInfomationViewController()
{
    // Matches the `this` passed as the last argument of `addObserver` in `viewDidLoad`; the two
    // must stay the same for the observer to be removed.
    foundation::NotificationCenter::defaultCenter().removeObservers(this);
}

foundation::Text MoreInfomationViewController::getFunctionNameWithFunctionCode(const std::string& functionCode)
{
    const auto function = LumoConfig::sharedConfig().functionWithFunctionCode(functionCode);
    return function ? function->name : foundation::Text();
}

std::string MoreInfomationViewController::cacheSizeText()
{
    // The cast comes before the division to keep the fraction: 1572864 bytes give 1.5 and the text
    // "1.50 MB".
    const double megabytes = static_cast<double>(net::ImageLoader::shared().cache().diskSize()) / kMoreBytesPerMegabyte;
    char text[64];
    std::snprintf(text, sizeof text, "%0.2f MB", megabytes);
    return text;
}

// The page must already be owned by a `shared_ptr` when its view loads, because `shared_from_this`
// is used here. `isKestrum_` has to be set before `buildRows` and before the first height is asked
// for, since both depend on it.
void MoreInfomationViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    const auto setting = SettingsStyle::settingConfig();
    isKestrum_ = setting && setting->isKestrum;

    tableView_ = std::make_shared<kit::TableView>(view()->bounds(), kit::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(kit::Autoresizing::FlexibleWidth | kit::Autoresizing::FlexibleHeight);
    tableView_->setTableFooterView(std::make_shared<kit::View>());
    tableView_->setBackgroundColor(SettingsStyle::kPageColor);
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::SingleLine);
    auto self = std::static_pointer_cast<MoreInfomationViewController>(shared_from_this());
    // The aliasing constructor yields a pointer to the base subobject that shares the page's
    // reference count, instead of starting a second owner for the same object.
    tableView_->setDataSource(std::shared_ptr<kit::TableViewDataSource>(self, this));
    tableView_->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self, this));
    view()->addSubview(tableView_);

    buildRows();

    // Both subscriptions below hold the page weakly, so neither keeps it alive.
    std::weak_ptr<MoreInfomationViewController> weak = self;
    foundation::NotificationCenter::defaultCenter().addObserver(
        LumoFillFormViewController::kBandNumberNotification,
        [weak](const foundation::Notification& notification) {
            // An object that is not a string is ignored, because `get<std::string>` is valid only
            // for a string.
            const auto& object = notification.object.value();
            if (auto page = weak.lock(); page && object.is_string())
                page->changeAccountNumber(object.get<std::string>());
        },
        {}, this);
    // Without a cache configuration there is nothing to follow. The new type is not used: the
    // reload makes `cellForRow` read the current size name itself. `bindWeak` guards the raw
    // `this` in the callback.
    if (const auto cache = SettingsStyle::cacheConfig())
        cache->fontSizeTypeChanges().boundTo(lifetime()).subscribe(
            foundation::bindWeak(weak, [this](unsigned long) { tableView_->reloadData(); }));
    tableView_->reloadData();
}

// Filters `kMoreSections` into `sections_`. With every function open and the update row allowed,
// Kestrum gets 3, 3 and 3 rows, and other editions get 4, 2 and 3.
void MoreInfomationViewController::buildRows()
{
    const bool update = moreShowsUpdateRow();
    // Replaces whatever was there, so a repeated call would not double the rows, and sets one
    // empty list for each section of the table.
    sections_.assign(kMoreSections.size(), {});
    for (std::size_t section = 0; section < kMoreSections.size(); ++section) {
        for (const MoreRowSpec& spec : kMoreSections[section]) {
            // The configuration decides first; the rules below can only take a row away.
            bool shown = LumoConfig::sharedConfig().isOpeningFunction(spec.functionCode);
            switch (spec.rule) {
            case MoreRowRule::Always:
                break;
            case MoreRowRule::NotKestrum:
                shown = shown && !isKestrum_;
                break;
            case MoreRowRule::Kestrum:
                shown = shown && isKestrum_;
                break;
            case MoreRowRule::Update:
                shown = shown && update;
                break;
            }
            if (!shown)
                continue;
            MoreInfomationRow row;
            row.Title = getFunctionNameWithFunctionCode(spec.functionCode).str();
            row.Type = spec.type;
            // A null name must not reach `std::string`. The field then stays absent, which
            // `cellForRow` tests before loading an image.
            if (spec.imageName)
                row.imageName = std::string(spec.imageName);
            // The section index is that of the source table, so a section that loses all its rows
            // does not shift the ones after it.
            sections_[section].push_back(std::move(row));
        }
    }
}

// Does nothing until a bind cell has been built; that cell takes its number from the personal
// record. Only the text changes here, and the next reload replaces the label with one built from
// the record.
void MoreInfomationViewController::changeAccountNumber(const std::string& number)
{
    if (numText_)
        numText_->setText(number);
}

long MoreInfomationViewController::numberOfSections(kit::TableView&) { return static_cast<long>(sections_.size()); }

long MoreInfomationViewController::numberOfRows(kit::TableView&, long section)
{
    // The signed range check precedes the cast, as a negative section would become a huge index.
    return section >= 0 && section < static_cast<long>(sections_.size())
        ? static_cast<long>(sections_[static_cast<std::size_t>(section)].size())
        : 0;
}

std::optional<double> MoreInfomationViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    // Every row has the same height, and `cellForRow` centres its views with this value.
    return isKestrum_ ? kKestrumRowHeight : kRowHeight;
}

std::optional<double> MoreInfomationViewController::heightForHeader(kit::TableView&, long section)
{
    // The gap separates sections, so the first one has none; outside Kestrum no section has one.
    return section > 0 && isKestrum_ ? kKestrumSectionGap : 0;
}

std::shared_ptr<kit::View> MoreInfomationViewController::viewForHeader(kit::TableView& table, long section)
{
    // Takes its height from `heightForHeader` so that the two cannot differ; it is 0 where there
    // is no gap.
    auto gap = std::make_shared<kit::View>(
        kit::Rect{0, 0, kit::Screen::main().size().width, heightForHeader(table, section).value_or(0)});
    gap->setBackgroundColor(SettingsStyle::kPageColor);
    return gap;
}

// Builds a new cell on every call, so no view or text of an earlier row can remain in it. The cost
// is that each reload also repeats the lookups below, the disk size among them.
std::shared_ptr<kit::TableViewCell> MoreInfomationViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Not range-checked: it relies on the table view asking only for rows within the counts given
    // above.
    const MoreInfomationRow& row
        = sections_[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.row)];
    // The layout follows the main screen's width, not the table's.
    const double width = kit::Screen::main().size().width;
    const double height = heightForRow(table, indexPath).value_or(kRowHeight);
    auto cell = std::make_shared<kit::TableViewCell>(kit::TableViewCellStyle::Default, std::string());
    cell->setFrame({0, 0, width, height});
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSeparatorInset({0, isKestrum_ ? kKestrumTitleX : kTitleX, 0, 0});
    const auto& content = cell->contentView();

    // Centred vertically: y is (50 - 20) / 2 = 15 in a normal row and (44 - 20) / 2 = 12 in a
    // Kestrum row.
    auto icon = std::make_shared<kit::ImageView>(kit::Rect{kIconX, (height - kIconSize) / 2, kIconSize, kIconSize});
    if (row.imageName.hasValue())
        icon->setImage(LumoBundleImage::named(row.imageName.str()));
    // Kestrum titles start at x 15, where the icon would be, so the icon must be hidden there.
    icon->setHidden(isKestrum_);
    content->addSubview(icon);

    auto title = moreRowLabel(row.Title, SettingsStyle::kTextSize, SettingsStyle::kTitleColor);
    UIViewFrame::setPosition(*title, {isKestrum_ ? kKestrumTitleX : kTitleX, height / 2}, {0, 0.5});
    content->addSubview(title);

    // Stays empty for rows without a value; the label is added all the same.
    std::string detail;
    if (row.Type == kFontSize) {
        if (const auto cache = SettingsStyle::cacheConfig())
            detail = cache->fontSizeName();
    } else if (row.Type == kCleanCache) {
        detail = cacheSizeText();
    } else if (row.Type == kCheckUpdate) {
        detail = kMoreVersionPrefix + LumoClientInfo::current().shortVersion;
    }
    auto detailLabel = moreRowLabel(detail, SettingsStyle::kTextSize, SettingsStyle::kDetailColor);
    // Anchored at its right middle, so longer text grows to the left. On a screen 375 wide the
    // right edge is at 340.
    UIViewFrame::setPosition(*detailLabel, {width - kDetailRightInset, height / 2}, {1, 0.5});
    content->addSubview(detailLabel);

    // The number has its own label because it must be reachable after the cell is built:
    // `changeAccountNumber` writes to it and `open` reads from it. Each build of this row points
    // `numText_` at the newest label.
    if (row.Type == kBindMobile) {
        const std::string mobile = PersonalInfo::sharedPersonal()->mobile.str();
        const bool bound = !mobile.empty();
        numText_ = std::make_shared<kit::Label>();
        numText_->setText(bound ? mobile : kUnboundText);
        numText_->setFont(graphics::Font::system(bound ? SettingsStyle::kTextSize : kMoreUnboundTextSize));
        numText_->setTextColor(kMoreNumberColor);
        numText_->setTextAlignment(kit::TextAlignment::Right);
        // The label is only as high as its text needs, and the frame centres it. On a screen 375
        // wide it runs from x 139 to 339.
        const double labelHeight = numText_->sizeThatFits({kNumberWidth, height}).height;
        numText_->setFrame({width - kMoreNumberLeftInset, (height - labelHeight) / 2, kNumberWidth, labelHeight});
        content->addSubview(numText_);
    }
    return cell;
}

void MoreInfomationViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Comes before the range checks, so the row is deselected even when nothing opens.
    table.deselectRow(indexPath, true);
    // Signed checks again come before the casts to an unsigned index.
    if (indexPath.section < 0 || indexPath.section >= static_cast<long>(sections_.size()))
        return;
    const auto& section = sections_[static_cast<std::size_t>(indexPath.section)];
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(section.size()))
        return;
    // A copy: opening a screen may rebuild nothing, but the row must outlive any reload.
    const MoreInfomationRow row = section[static_cast<std::size_t>(indexPath.row)];
    open(row);
}

// Runs the action for the row's type. An unknown type does nothing, so a new row type needs a case
// here as well as an entry in `kMoreSections`.
void MoreInfomationViewController::open(const MoreInfomationRow& row)
{
    switch (row.Type) {
    case kFontSize: {
        auto screen = std::make_shared<ChangeFontSizeViewController>();
        screen->setTitle(row.Title);
        pushScreen(screen);
        break;
    }
    case kCleanCache:
        askToCleanCache();
        break;
    case kFeedback:
        // The screen is looked up by name and may be null; the tap then has no effect.
        if (auto screen = SettingsScreens::makeScreen(kFeedbackScreen, foundation::Json::object())) {
            screen->setTitle(row.Title);
            pushScreen(screen);
        }
        break;
    case kCheckUpdate:
        LumoCheckVersionViewController::manualCheckVersionUpdate();
        break;
    case kIntroduce:
        LumoCustomIntroPageViewController::manualShowsIntroPage();
        break;
    case kAboutUs: {
        auto screen = LumoAboutUsViewController::initWithTitle(row.Title, LumoSharedRequestForPersonal::GetAboutUsURL());
        // Set before the push, so the screen has the flag by the time it is shown.
        screen->setIsWithToken(true);
        pushScreen(screen);
        break;
    }
    case kHelpCenter:
        openHelpCenter();
        break;
    case kFunctionIntroduce: {
        auto screen = LumoWebViewController::initWithUrlString(LumoSharedRequestForPersonal::GetFunctionIntroduceURL());
        screen->setTitle(row.Title);
        pushScreen(screen);
        break;
    }
    case kModifyPassword: {
        // The sign-in's password screen, made by its class name.
        auto screen = LumoPageFactory::screenWithClassName("LumoChangePasswordViewController");
        // Without this screen the tap does nothing; the `break` leaves the switch.
        if (!screen)
            break;
        screen->setTitle(row.Title);
        pushScreen(screen);
        break;
    }
    case kBindMobile: {
        auto screen = std::make_shared<LumoFillFormViewController>();
        // Passes on what the row shows, which is either the number or `kUnboundText`, so the form
        // receives that text and not an empty string for an account without a number. The fallback
        // covers a bind cell that was never built.
        screen->setBandAccountNumber(numText_ ? numText_->text() : std::string(kUnboundText));
        pushScreen(screen);
        break;
    }
    default:
        break;
    }
}

// Does nothing when the page is not inside a navigation controller.
void MoreInfomationViewController::pushScreen(const std::shared_ptr<kit::ViewController>& screen)
{
    if (kit::NavigationController* navigation = navigationController())
        navigation->pushViewController(screen, true);
}

// Presents the help centre over the page instead of pushing it, inside a navigation controller of
// its own with the bar hidden.
void MoreInfomationViewController::openHelpCenter()
{
    std::string address;
    // The address stays empty when the function is not configured, and the screen is still opened.
    if (const auto function = LumoConfig::sharedConfig().functionWithFunctionCode(kHelpCenterCode))
        address = function->attributeStringValueWithAttributeCode(kHelpCenterUrlAttribute).str();
    auto screen = SettingsScreens::makeScreen(kHelpCenterScreen, {{"urlString", address}});
    if (!screen)
        return;
    // A screen created through the class registry never sees the arguments, so the address is set
    // here. The comparison avoids setting it again on a page that already took it from them.
    if (auto page = std::dynamic_pointer_cast<LumoWebViewController>(screen); page && page->urlString() != address)
        page->setUrlString(address);
    auto navigation = std::make_shared<LumoBaseNavigationController>(screen);
    navigation->setNavigationBarHidden(true);
    presentViewController(navigation, true);
}

void MoreInfomationViewController::askToCleanCache()
{
    auto alert = kit::AlertController::alert("清除缓存", "你确定要清除缓存吗？", std::string("取消"), {"确定"});
    // `alertClickedButton` recognises this alert by the tag.
    alert->setTag(kCleanCacheAlertTag);
    auto self = std::static_pointer_cast<MoreInfomationViewController>(shared_from_this());
    alert->setDelegate(std::shared_ptr<kit::AlertDelegate>(self, this));
    alert->show();
}

void MoreInfomationViewController::alertClickedButton(kit::AlertController& alert, long index)
{
    // Index 1 is the confirming button, after the cancel button; every other index leaves the
    // cache alone.
    if (alert.tag() == kCleanCacheAlertTag && index == 1)
        cleanCache();
}

void MoreInfomationViewController::cleanCache()
{
    // Weak, so a clearing that takes long does not hold a closed page.
    std::weak_ptr<MoreInfomationViewController> weak
        = std::static_pointer_cast<MoreInfomationViewController>(shared_from_this());
    // The rest waits for the disk to be cleared: a reload started earlier could still show the old
    // size, since `cacheSizeText` reads the disk size at that moment.
    net::ImageLoader::shared().cache().clearDisk([weak] {
        // The memory goes whether or not the page is still there; the page then shows it.
        net::ImageLoader::shared().cache().clearMemory();
        if (const auto page = weak.lock())
            page->tableView_->reloadData();
        // Shown even when the page has gone, as the clearing has finished either way.
        LumoCommonMethod::alertDisappearMessage("清除缓存成功");
    });
}
