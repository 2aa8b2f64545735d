/*
 * Shows one theme as a table whose header view is the theme's header cell and whose sections are
 * its stages, each of which can be folded. A details request fills themeDetailsInfo_ through
 * parseResultWithJson, which also rebuilds the header and resets the folding; the table methods
 * then read the stages through stage() and the folding through isHiddenInSection(). Tapping a
 * stage header flips its entry and reloads the table. The navigation bar is hidden while the page
 * shows, so the page draws its own back button and a bar that fades in with scrolling.
 */
#include "themes/LumoThemeDetailsViewController.h"

#include "foundations/course/lists/LumoCourseDetailsOpener.h"
#include "foundations/course/lists/LumoThemeCourseCell.h"
#include "foundations/course/records/LumoCourseNotifications.h"

#include "api/LumoSharedRequestForCourse.h"
#include "api/LumoSharedRequestForTheme.h"
#include "app/common/LumoScreenMakers.h"
#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoThemeConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "ui/lists/LumoSectionFooterView.h"
#include "ui/lists/LumoSectionHeaderView.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIImageFillColor.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

#include <algorithm>

namespace {

const bool lumoThemeDetailsViewControllerRegistered
    = (foundation::registerClasses<LumoThemeDetailsViewController>(), true);

// The theme's navigation image, or a 1 x 1 image of the theme colour.
graphics::Image themeDetailsBackdropImage()
{
    // The fill colour is used in three cases: no first-page configuration, no theme configuration
    // in it, or an empty image path.
    const auto firstPage = LumoConfig::sharedConfig().firstPageConfig();
    if (firstPage && firstPage->themeConfig) {
        if (const std::string path = firstPage->themeConfig->navigationImagePath().str(); !path.empty())
            return graphics::Image::fromFile(path);
    }
    return UIImageFillColor::imageWithFillColor(LumoKitStyle::themeColor());
}

} // namespace

LumoThemeDetailsViewController::LumoThemeDetailsViewController(unsigned long long type, foundation::Number id)
    : interfaceType(type)
    , themeId(std::move(id))
{
}

// Ends what could still call back for this screen: the notification observer, which exists only
// once viewDidLoad has run, and the requests still under way.
LumoThemeDetailsViewController::~LumoThemeDetailsViewController()
{
    if (readObserver_)
        foundation::NotificationCenter::defaultCenter().removeObserver(readObserver_);
    transfers_.cancelAll();
}

std::shared_ptr<LumoThemeDetailsViewController> LumoThemeDetailsViewController::self()
{
    // Needs the screen to be owned by a shared_ptr already, so it can't be used in the constructor
    // or the destructor.
    return std::dynamic_pointer_cast<LumoThemeDetailsViewController>(shared_from_this());
}

void LumoThemeDetailsViewController::keep(LumoNetworkRequest::Transfer transfer)
{
    transfers_.keep(std::move(transfer));
}

void LumoThemeDetailsViewController::viewDidLoad()
{
    (void)lumoThemeDetailsViewControllerRegistered;
    // The grouped style is set ahead of the base viewDidLoad, and the table itself is touched only
    // after that call.
    setIsGroupedTableView(true);
    RefreshTableViewController::viewDidLoad();
    setTitle(kTitle);
    const kit::Size screen = kit::Screen::main().size();

    backdropView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, screen.width, kBackdropHeight});
    backdropView_->setImage(themeDetailsBackdropImage());
    // Lies under the table, which starts below the status strip, so the backdrop stays visible in
    // that strip.
    view()->insertSubviewBelow(backdropView_, tableView().get());

    tableView()->setFrame({0, kStatusStripHeight, screen.width, screen.height - kStatusStripHeight});
    tableView()->setBackgroundColor(kBackgroundColor);
    selectStyleNone(true);

    backButton_ = std::make_shared<kit::Button>(kit::Rect{10, 27, kBackButtonSize, kBackButtonSize});
    backButton_->layer().setCornerRadius(kBackButtonSize / 2);
    backButton_->setClipsToBounds(true);
    backButton_->setImage(LumoBundleImage::named("form_back"));
    backButton_->setBackgroundImage(UIImageFillColor::imageWithFillColor(kBackDiscColor));
    auto me = self();
    backButton_->addTarget(me, &LumoThemeDetailsViewController::clickBackButton, kit::ControlEvent::TouchUpInside);
    // The bar that comes in under the button and the status strip once the picture has gone.
    scrolledBar_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, screen.width, kBackdropHeight});
    scrolledBar_->setImage(themeDetailsBackdropImage());
    scrolledBar_->setAlpha(0);
    auto barTitle = std::make_shared<kit::Label>(kit::Rect{
        kBackButtonSize + 20, kStatusStripHeight, screen.width - 2 * (kBackButtonSize + 20), kBackdropHeight - kStatusStripHeight});
    barTitle->setText(kTitle);
    barTitle->setFont(graphics::Font::boldSystem(17));
    barTitle->setTextColor(graphics::Color::white());
    barTitle->setTextAlignment(graphics::TextAlignment::Center);
    scrolledBar_->addSubview(barTitle);
    view()->addSubview(scrolledBar_);
    // Added after the bar so that the button stays above it and can still be tapped once the bar
    // is opaque.
    view()->addSubview(backButton_);

    // The notification centre keeps the callback. A strong pointer in it would keep the screen
    // alive, and the destructor that removes the observer would never run.
    std::weak_ptr<LumoThemeDetailsViewController> weak = me;
    readObserver_ = foundation::NotificationCenter::defaultCenter().addObserver(
        NotificationSendReaded, [weak](const foundation::Notification&) {
            if (auto screenSelf = weak.lock())
                screenSelf->sendReadedSignal();
        });
}

void LumoThemeDetailsViewController::viewWillAppear(bool animated)
{
    RefreshTableViewController::viewWillAppear(animated);
    // Paired with viewWillDisappear, which shows the bar again so that the next screen doesn't
    // inherit the hidden one.
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
}

void LumoThemeDetailsViewController::viewWillDisappear(bool animated)
{
    RefreshTableViewController::viewWillDisappear(animated);
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void LumoThemeDetailsViewController::scrollViewDidScroll(kit::ScrollView& scrollView)
{
    RefreshTableViewController::scrollViewDidScroll(scrollView);
    updateScrolledBar();
}

// Transparent while the picture still lies under the bar; it comes in over the last 20 points
// before the picture's bottom edge reaches the bar's and stays while the rows pass under it.
void LumoThemeDetailsViewController::updateScrolledBar()
{
    // Covers a call before viewDidLoad has made the bar. The back button is made before the bar,
    // so once the bar exists the button can be used below without a check.
    if (!scrolledBar_ || !tableView())
        return;
    const double width = kit::Screen::main().size().width;
    // The table starts under the status strip, so the picture's bottom edge lies at
    // kStatusStripHeight + width / 2 - offset. This is the offset at which that edge meets the
    // bar's bottom, kBackdropHeight.
    const double pictureGone = width / 2 - (kBackdropHeight - kStatusStripHeight);
    constexpr double kFade = 20;
    const double offset = tableView()->contentOffset().y;
    // With pictureGone at 116, an offset of 96 or less gives 0, 106 gives 0.5, and 116 or more
    // gives 1.
    const double shown = std::clamp((offset - (pictureGone - kFade)) / kFade, 0.0, 1.0);
    // Most scrolling happens at either end of the fade, where this saves filling a new button
    // image for each call.
    if (shown == scrolledBar_->alpha())
        return;
    scrolledBar_->setAlpha(shown);
    // The dark disc is for the picture; on the bar the button is a plain back arrow.
    backButton_->setBackgroundImage(
        UIImageFillColor::imageWithFillColor(kBackDiscColor.withAlpha(kBackDiscColor.alpha * (1 - shown))));
}

void LumoThemeDetailsViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The same request serves a first load and a load-more; the flag only reaches the two
    // callbacks.
    keep(LumoSharedRequestForTheme::GetThemeDetailsWithThemeId(
        themeId, pageSuccess(isLoadMore), pageFailure(isLoadMore)));
}

void LumoThemeDetailsViewController::parseResultWithJson(const foundation::Json& json, bool /*isLoadMore*/)
{
    themeDetailsInfo_ = LumoThemeDetailsInfo::initWithDictionary(foundation::JsonReader(json)["result"].json());
    // The header is made anew for each answer because it lays itself out only in its constructor.
    // Its frame is final by the time the table gets it.
    headerCell_ = LumoThemeDetailsCell::initWithInterfaceType(interfaceType, themeDetailsInfo_);
    headerCell_->setDelegate(self());
    tableView()->setTableHeaderView(headerCell_);
    // Each answer starts with the first stage open and the rest folded: three stages leave entries
    // for 1 and 2 only. Clearing first drops entries of stages that the new answer may no longer
    // have.
    sectionHiddenInfo_.clear();
    const auto count = static_cast<long>(themeDetailsInfo_->sectionInfos.size());
    for (long section = 1; section < count; ++section)
        sectionHiddenInfo_[section] = true;
}

bool LumoThemeDetailsViewController::isHiddenInSection(long section) const
{
    // A section without an entry counts as open, which is why the first stage needs none.
    const auto found = sectionHiddenInfo_.find(section);
    return found != sectionHiddenInfo_.end() && found->second;
}

void LumoThemeDetailsViewController::changeHiddenInSection(long section)
{
    // For the first stage, the first tap stores true and folds it, and the next stores false and
    // opens it again.
    sectionHiddenInfo_[section] = !isHiddenInSection(section);
}

// Answers null before the first answer and for a section out of range. The pointer belongs to
// themeDetailsInfo_, so it must not be kept past the next parseResultWithJson, which replaces that
// record.
const LumoThemeDetailsSectionInfo* LumoThemeDetailsViewController::stage(long section) const
{
    if (!themeDetailsInfo_ || section < 0 || static_cast<std::size_t>(section) >= themeDetailsInfo_->sectionInfos.size())
        return nullptr;
    return themeDetailsInfo_->sectionInfos[static_cast<std::size_t>(section)].get();
}

long LumoThemeDetailsViewController::numberOfSections(kit::TableView&)
{
    return themeDetailsInfo_ ? static_cast<long>(themeDetailsInfo_->sectionInfos.size()) : 0;
}

long LumoThemeDetailsViewController::numberOfRows(kit::TableView&, long section)
{
    const auto* found = stage(section);
    // A folded stage keeps its section and header and only loses its rows, so it can still be
    // tapped open.
    if (!found || isHiddenInSection(section))
        return 0;
    return static_cast<long>(found->courseInfos.size());
}

std::optional<double> LumoThemeDetailsViewController::heightForHeader(kit::TableView&, long section)
{
    const auto* found = stage(section);
    if (!found || isHiddenInSection(section))
        return LumoSectionHeaderView::themeDetailsSectionHeaderViewHeight();
    // An open header also shows the description, so its height depends on the text: a header is
    // built just to be measured. The title, description and folding must match those in
    // viewForHeader, or the height won't fit the view.
    return LumoSectionHeaderView::initThemeDetailsSectionHeaderViewWithTitle(found->name.str(), found->desc.str(), false)
        ->frame()
        .height();
}

std::shared_ptr<kit::View> LumoThemeDetailsViewController::viewForHeader(kit::TableView&, long section)
{
    const auto* found = stage(section);
    if (!found)
        return nullptr;
    auto header = LumoSectionHeaderView::initThemeDetailsSectionHeaderViewWithTitle(
        found->name.str(), found->desc.str(), isHiddenInSection(section));
    // The screen's table holds the header and the header holds the callback, so a strong pointer
    // here would form a cycle.
    std::weak_ptr<LumoThemeDetailsViewController> weak = self();
    header->clickViewCallback = [weak, section] {
        auto screen = weak.lock();
        if (!screen)
            return;
        screen->changeHiddenInSection(section);
        // The reload asks again for row counts, header heights and header views, all of which
        // depend on the folding just changed.
        screen->tableView()->reloadData();
    };
    return header;
}

std::optional<double> LumoThemeDetailsViewController::heightForFooter(kit::TableView&, long section)
{
    // The last section gets no footer: with three sections, section 2 gives 3 >= 3. viewForFooter
    // makes the same test, and the two must stay in step.
    if (section + 1 >= numberOfSections(*tableView()))
        return 0.0;
    return LumoSectionFooterView::defaultSectionFooterViewHeight();
}

std::shared_ptr<kit::View> LumoThemeDetailsViewController::viewForFooter(kit::TableView&, long section)
{
    if (section + 1 >= numberOfSections(*tableView()))
        return nullptr;
    return LumoSectionFooterView::initDefaultSectionFooterView();
}

std::optional<double> LumoThemeDetailsViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return LumoThemeCourseCell::height();
}

std::shared_ptr<kit::TableViewCell> LumoThemeDetailsViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    const auto* found = stage(indexPath.section);
    // A negative row turns into a huge unsigned number here, so the single bounds check below
    // rejects it too.
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (!found || row >= found->courseInfos.size())
        return std::make_shared<kit::TableViewCell>();
    // A new row for every index: its parts are made for that course only.
    return LumoThemeCourseCell::initWithCourseInfo(found->courseInfos[row]);
}

void LumoThemeDetailsViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Comes before the checks so that the row doesn't stay selected when there is no course to
    // open.
    table.deselectRow(indexPath, true);
    const auto* found = stage(indexPath.section);
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (!found || row >= found->courseInfos.size())
        return;
    LumoCourseDetailsOpener::pushDetailsOfCourse(*this, found->courseInfos[row]->courseId);
}

// Called by the header cell, which passes its own record, so the teacher id belongs to the header
// that was tapped.
void LumoThemeDetailsViewController::didClickTeacherHeadButton(
    kit::Button&, const std::shared_ptr<LumoThemeDetailsInfo>& info)
{
    auto* navigation = navigationController();
    if (!navigation || !info)
        return;
    // The page is made by class name from the teacher id alone; when no screen comes back, nothing
    // is pushed.
    if (auto teacher = LumoScreenMakers::makeScreen(kTeacherDetailsClassName, {{"teacherId", info->teacherId.toJson()}}))
        navigation->pushViewController(teacher, true);
}

void LumoThemeDetailsViewController::clickBackButton(kit::Control&)
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void LumoThemeDetailsViewController::sendReadedSignal()
{
    // cellForRow makes a new cell on each call, so a reload rebuilds the visible rows from their
    // course records. The folding is left as it was.
    if (tableView())
        tableView()->reloadData();
}

void LumoThemeDetailsViewController::recordClick()
{
    // Type 0 records nothing. For other types both callbacks are empty, so a failed recording goes
    // unnoticed by the page; the request is still kept so that it is cancelled with the screen.
    if (interfaceType == 0)
        return;
    keep(LumoSharedRequestForCourse::RecodeClickWithInterfaceType(static_cast<long long>(interfaceType),
        foundation::Value(themeId), [](const foundation::Json&) {}, [](const net::Error&, bool) {}));
}
