/*
 * Shows another user's record in a two-section table and fetches it by user id. Before an answer
 * arrives the record is null and a plain band is the table's header; parsing an answer replaces
 * both the record and the header. Cells and the department row's action read whichever record is
 * current. Appearing and disappearing act as a pair on the navigation bar shared with other
 * screens: what the first changes, the second puts back.
 */
#include "foundations/personal/OtherPersonInfoViewController.h"

#include "foundations/personal/ChangeNickNameViewController.h"
#include "foundations/personal/OtherPersonInfoCell.h"

#include "api/LumoSharedRequestForPersonal.h"
#include "app/common/LumoScreenMakers.h"
#include "app/helpers/LumoBundleImage.h"
#include "ui/views/LumoKitStyle.h"

#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/NavigationBar.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

namespace {

// Lists of people open the page by name with {"userId": ..., "userName": ...}.
const bool otherPersonInfoViewControllerRegistered = (foundation::registerClasses<OtherPersonInfoViewController>(),
    LumoScreenMakers::setScreenMaker("OtherPersonInfoViewController",
        [](const foundation::Json& arguments) -> std::shared_ptr<kit::ViewController> {
            const foundation::JsonReader reader(arguments);
            return OtherPersonInfoViewController::initWithUserid(reader["userId"].number(), reader["userName"].text());
        }),
    true);


std::shared_ptr<kit::View> themeBand()
{
    auto band = std::make_shared<kit::View>(kit::Rect{0, 0, kit::Screen::main().size().width, OtherPersonInfoViewController::kBandHeight});
    band->setBackgroundColor(LumoKitStyle::themeColor());
    return band;
}

} // namespace

std::shared_ptr<OtherPersonInfoViewController> OtherPersonInfoViewController::initWithUserid(
    const foundation::Number& userId, const foundation::Text& userName)
{
    // The name and the id are only stored here; nothing is requested until the list asks for its
    // data.
    auto screen = std::make_shared<OtherPersonInfoViewController>();
    screen->userId_ = userId;
    screen->userName_ = userName;
    return screen;
}

void OtherPersonInfoViewController::viewDidLoad()
{
    // Set ahead of the base's viewDidLoad, so the flag already holds when that code runs.
    setShowsPullToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    const auto& table = tableView();
    table->setTableFooterView(std::make_shared<kit::View>());
    table->setBackgroundColor(kPageColor);
    table->setTableHeaderView(themeBand());
    // The list never moves down past its top, so the pull-down control is never pulled: a
    // finger's pull is stopped at the edge, and any other move there is set back.
    table->setBounces(false);

    // The navigation bar is hidden on this page, so the page carries its own way back.
    backButton_ = std::make_shared<kit::Button>(kit::Rect{10, 27, 30, 30});
    backButton_->setImage(LumoBundleImage::named("form_back"));
    // The screen owns the button and the button owns this action. A strong pointer in the action
    // would close that circle and keep the screen alive after it is popped.
    std::weak_ptr<OtherPersonInfoViewController> weak =
        std::dynamic_pointer_cast<OtherPersonInfoViewController>(shared_from_this());
    backButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto screen = weak.lock())
            screen->goBack();
    });
    view()->addSubview(backButton_);
}

void OtherPersonInfoViewController::viewWillAppear(bool animated)
{
    RefreshTableViewController::viewWillAppear(animated);
    auto* navigation = navigationController();
    if (!navigation)
        return;
    navigation->setNavigationBarHidden(true, animated);
    // The shared bar gets its own shadow image back when the page goes away.
    auto& bar = navigation->navigationBar();
    // The outer optional tells whether something was saved, the inner one whether the bar had an
    // image at all. Saving only when the outer is empty means that a second appearance without a
    // disappearance between them cannot record the blank image set below as the bar's own.
    if (!savedShadowImage_)
        savedShadowImage_ = bar.shadowImage();
    bar.setShadowImage(graphics::Image());
}

void OtherPersonInfoViewController::viewWillDisappear(bool animated)
{
    RefreshTableViewController::viewWillDisappear(animated);
    auto* navigation = navigationController();
    if (!navigation)
        return;
    navigation->setNavigationBarHidden(false, animated);
    // Clearing the saved value after the restore lets the next appearance read the bar afresh. A
    // bar that had no shadow image is also restored, since the outer optional is still filled in
    // that case.
    if (savedShadowImage_) {
        navigation->navigationBar().setShadowImage(*savedShadowImage_);
        savedShadowImage_.reset();
    }
}

void OtherPersonInfoViewController::goBack()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void OtherPersonInfoViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    // The profile is a single answer with no further pages, so each query starts at page 1;
    // isLoadMore only selects the handlers passed along.
    setPageNumber(1);
    LumoSharedRequestForPersonal::GetOtherPersonInfomationWithOtherUserId(
        userId_, pageSuccess(isLoadMore), pageFailure(isLoadMore));
}

void OtherPersonInfoViewController::parseResultWithJson(const foundation::Json& json, bool)
{
    // A new record is made for each answer instead of changing the old one, so cells built earlier
    // keep the values they were given.
    otherPersonalInfo_ = std::make_shared<PersonalInfo>(foundation::JsonReader(json)["result"].json());
    // The header takes its content only while it is built, so a new record needs a new header.
    // Passing false leaves out the edit arrow and the study buttons.
    personView_ = PersonalHeaderView::initWithPersonalInfo(otherPersonalInfo_, false);
    personView_->setBackgroundColor(LumoKitStyle::themeColor());
    tableView()->setTableHeaderView(personView_);
}

long OtherPersonInfoViewController::numberOfSections(kit::TableView&) { return 2; }

long OtherPersonInfoViewController::numberOfRows(kit::TableView&, long section) { return section == 0 ? 1 : 4; }

std::shared_ptr<kit::TableViewCell> OtherPersonInfoViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    // The record may still be null here; the cell then shows its title with an empty value.
    return std::make_shared<OtherPersonInfoCell>(otherPersonalInfo_, indexPath);
}

std::optional<double> OtherPersonInfoViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return OtherPersonInfoCell::kHeight;
}

std::optional<double> OtherPersonInfoViewController::heightForFooter(kit::TableView&, long section)
{
    // Must agree with viewForFooter: 12 points separate the gender from the other rows, and
    // nothing follows the last section.
    return section == 0 ? kSectionGap : 0.0;
}

std::shared_ptr<kit::View> OtherPersonInfoViewController::viewForFooter(kit::TableView&, long section)
{
    return std::make_shared<kit::View>(kit::Rect{0, 0, kit::Screen::main().size().width, section == 0 ? kSectionGap : 0.0});
}

void OtherPersonInfoViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    // Done before the row is checked, so rows without an action do not stay highlighted either.
    table.deselectRow(indexPath, true);
    if (indexPath.section != OtherPersonInfoCell::kDepartmentSection || indexPath.row != OtherPersonInfoCell::kDepartmentRow)
        return;
    // The row shows the shortened path; the view shows the whole one.
    const foundation::Text path = otherPersonalInfo_ ? otherPersonalInfo_->deptFullName : foundation::Text();
    // Without a record the path is empty, and the next page still opens with that empty text.
    if (auto* navigation = navigationController())
        navigation->pushViewController(ChangeNickNameViewController::initWithContent(path), true);
}

void OtherPersonInfoViewController::scrollViewDidScroll(kit::ScrollView& scrollView)
{
    RefreshTableViewController::scrollViewDidScroll(scrollView);
    // Unlike a test for y below 0, this also resets a sideways shift at the top: {5, 0} and {0,
    // -12} both become {0, 0}, while {0, 30} is left alone. The second condition stops the
    // correction from repeating once the list is at the origin.
    if (scrollView.contentOffset().y <= 0 && scrollView.contentOffset() != kit::Point{0, 0})
        scrollView.setContentOffset({0, 0});
}
