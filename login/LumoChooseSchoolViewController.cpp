/*
 * Serves two tables from one screen: the main table shows a fixed row and schoolInfos_, the
 * results table shows searchResultInfos_, and isMainTable tells them apart in the callbacks. The
 * main list arrives through queryDataSourceIsLoadMore and parseResultWithJson, the results through
 * searchWithText and setSearchResultsWithReply. A tap ends in didSelectRow, which asks the
 * delegate what it answers and then either hands over name and code or goes through
 * getFirstPageForOrg. Requests outlive the call that starts them, so their callbacks hold the
 * screen weakly and look it up again.
 */
#include "login/LumoChooseSchoolViewController.h"

#include "app/config/LumoConfig.h"
#include "app/helpers/LumoLocalizedString.h"
#include "shell/LumoConfigRequests.h"
#include "api/LumoSharedRequestForLogin.h"
#include "ui/alerts/UIViewControllerAlertMessage.h"
#include "ui/views/UILabelResize.h"

#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"
#include "platform/kit/text/TextField.h"

#include <algorithm>

namespace {

const bool lumoChooseSchoolViewControllerRegistered = (foundation::registerClasses<LumoChooseSchoolViewController>(), true);

// Only page 1 is requested, so this is also the largest number of popular schools asked for.
constexpr long long kListPageSize = 20;
constexpr double kHeaderHeight = 40;

} // namespace

// Reads the edition from the local settings on each call and keeps no copy. Missing settings count
// as not the school edition.
bool LumoChooseSchoolViewController::isKestrum()
{
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local && local->localSettingConfig && local->localSettingConfig->isKestrum;
}

// shared_from_this returns a base pointer, hence the cast. It throws if no shared_ptr owns the
// screen yet, so it must not be used in a constructor.
std::shared_ptr<LumoChooseSchoolViewController> LumoChooseSchoolViewController::selfPointer()
{
    return std::dynamic_pointer_cast<LumoChooseSchoolViewController>(shared_from_this());
}

void LumoChooseSchoolViewController::viewDidLoad()
{
    // Set ahead of the base's viewDidLoad so that the value is in place when the base loads. The
    // school edition requests no list here, so a pull would have nothing to fetch.
    setShowsPullToRefresh(!isKestrum());
    RefreshTableViewController::viewDidLoad();
    const auto& table = tableView();
    table->setBackgroundColor(kListBackground);
    // An empty footer keeps a plain table from drawing separators for rows that do not exist.
    table->setTableFooterView(std::make_shared<kit::View>());
    setTitle(LumoLocalizedString::localized("选择学校"));

    mySearchBar_ = std::make_shared<kit::SearchBar>();
    mySearchBar_->searchField()->setReturnKeyType(kit::ReturnKeyType::Done);
    mySearchBar_->searchField()->setAutocapitalizes(false);
    mySearchBar_->setFrame({0, 0, table->bounds().width(), 44});
    mySearchBar_->sizeToFit();
    mySearchBar_->setBackgroundColor(graphics::Color::rgb(220, 220, 220));
    mySearchBar_->setPlaceholder(LumoLocalizedString::localized("搜索"));
    const auto self = selfPointer();
    mySearchBar_->setDelegate(self);
    table->setTableHeaderView(mySearchBar_);

    // Needs the finished search bar, so it comes after the bar's setup.
    mySearchDisplayController_ = kit::SearchDisplayController::create(mySearchBar_, self);
    mySearchDisplayController_->setDelegate(self);
    // The results table asks this same screen for its rows, which is why the table callbacks must
    // check which table is calling.
    mySearchDisplayController_->setSearchResultsDataSource(self);
    mySearchDisplayController_->setSearchResultsDelegate(self);
}

// In the school edition the list comes from elsewhere; otherwise page 1 of the popular schools.
void LumoChooseSchoolViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    if (isKestrum())
        return;
    setPageNumber(1);
    std::weak_ptr<LumoChooseSchoolViewController> weak = selfPointer();
    // Posted to the main loop, so the request starts only after the current call has returned; the
    // screen may be gone by then, hence the weak pointer. The empty keyword asks for schools
    // without a name filter.
    foundation::RunLoop::main().post([weak, isLoadMore] {
        if (auto self = weak.lock())
            LumoSharedRequestForLogin::requestJoinCompanyWithSvcCode(kServiceCode, kOrgType, foundation::Text(), 1,
                kListPageSize, self->pageSuccess(isLoadMore), self->pageFailure(isLoadMore));
    });
}

void LumoChooseSchoolViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    auto schools = SchoolInfo::listOfReply(json);
    // A fresh load replaces the list and a further one appends: with 20 schools held and 5 in the
    // reply, the list ends with 5 or with 25.
    if (!isLoadMore)
        schoolInfos_.clear();
    schoolInfos_.insert(schoolInfos_.end(), schools.begin(), schools.end());
    if (!isLoadMore)
        tableView()->setTableFooterView(std::make_shared<kit::View>());
}

long LumoChooseSchoolViewController::numberOfSections(kit::TableView& table) { return isMainTable(table) ? 2 : 1; }

long LumoChooseSchoolViewController::numberOfRows(kit::TableView& table, long section)
{
    if (!isMainTable(table)) {
        const long all = long(searchResultInfos_.size());
        // The cap limits the rows, not the stored results: 37 matches give 10 rows in the school
        // edition and 37 otherwise. Row numbers still match the vector, because the first ones are
        // shown.
        return isKestrum() ? std::min(all, kShownResults) : all;
    }
    return section == 0 ? 1 : long(schoolInfos_.size());
}

std::shared_ptr<kit::TableViewCell> LumoChooseSchoolViewController::cellForRow(
    kit::TableView& table, const kit::IndexPath& indexPath)
{
    if (!isMainTable(table)) {
        // at() throws on a row beyond the results, so the row count and the vector must change
        // together.
        const auto& info = searchResultInfos_.at(std::size_t(indexPath.row));
        return std::make_shared<SchoolCell>(*info, indexPath, true);
    }
    if (indexPath.section == 0) {
        // Made anew each time the row is built, and null until then; didSelectRow checks for that.
        // Its code is the service code, not one from a reply.
        firstLineInfo_ = SchoolInfo::make(LumoLocalizedString::localized("禾野大学"), kServiceCode);
        return std::make_shared<SchoolCell>(*firstLineInfo_, indexPath, false);
    }
    return std::make_shared<SchoolCell>(*schoolInfos_.at(std::size_t(indexPath.row)), indexPath, false);
}

std::optional<double> LumoChooseSchoolViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return SchoolCell::height();
}

// Only the list of schools below the fixed row has a header; the fixed row and the results table
// get height 0.
std::optional<double> LumoChooseSchoolViewController::heightForHeader(kit::TableView& table, long section)
{
    return isMainTable(table) && section == 1 ? kHeaderHeight : 0.0;
}

// A grey band with a white strip naming the list.
std::shared_ptr<kit::View> LumoChooseSchoolViewController::viewForHeader(kit::TableView& table, long section)
{
    const double width = kit::Screen::main().size().width;
    auto header = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
    // The other sections get an empty view of height 0, matching heightForHeader, rather than
    // null.
    if (!isMainTable(table) || section != 1)
        return header;
    header->setFrame({0, 0, width, kHeaderHeight});
    header->setBackgroundColor(kListBackground);
    // The strip fills 10 to 40 of the header, so a grey gap of 10 remains above it.
    auto strip = std::make_shared<kit::View>(kit::Rect{0, 10, width, 30});
    strip->setBackgroundColor(graphics::Color::white());
    header->addSubview(strip);
    const std::string title = LumoLocalizedString::localized(isKestrum() ? "学校列表" : "热门大学");
    auto label = UILabelResize::initResizeLabelWithText(title, width - 30, graphics::Font::system(14), false);
    label->setTextColor(graphics::Color::rgb(153, 153, 153));
    const kit::Size size = label->frame().size;
    // Centres the text in the strip, 15 from the left: a label 17 high starts at (30 - 17) / 2 =
    // 6.5.
    label->setFrame({15, (30 - size.height) / 2, size.width, size.height});
    strip->addSubview(label);
    return header;
}

void LumoChooseSchoolViewController::didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath)
{
    using Op = LumoChooseSchoolViewControllerDelegate::Operation;
    // Locks the weak delegate once, so it stays alive for the whole tap; it may be null.
    const auto d = delegate();
    if (!isMainTable(table)) {
        if (std::size_t(indexPath.row) >= searchResultInfos_.size())
            return;
        // Copies the shared pointer, so the record survives a later search reply that replaces the
        // results while its configuration loads.
        const auto info = searchResultInfos_[std::size_t(indexPath.row)];
        // Here the record operation is tested first, while the main list below tests name and code
        // first. A delegate that answers both therefore gets a record from a search and a name and
        // code from the list.
        if (d && d->answers(Op::PassOrgInfo)) {
            getFirstPageForOrg(info);
        } else if (d && !isKestrum() && d->answers(Op::SchoolNameAndCode)) {
            d->chooseSchoolViewController(*this, info->orgName, info->orgCode);
            popSelf();
        }
        return;
    }
    // The fixed row never loads a first-page configuration. The screen pops even if there is no
    // delegate or it does not take name and code.
    if (indexPath.section == 0) {
        if (d && d->answers(Op::SchoolNameAndCode) && firstLineInfo_)
            d->chooseSchoolViewController(*this, firstLineInfo_->orgName, firstLineInfo_->orgCode);
        popSelf();
        return;
    }
    // Unlike the fixed row, a listed school does nothing without a delegate, and the screen stays.
    if (std::size_t(indexPath.row) >= schoolInfos_.size() || !d)
        return;
    const auto info = schoolInfos_[std::size_t(indexPath.row)];
    if (d->answers(Op::SchoolNameAndCode)) {
        d->chooseSchoolViewController(*this, info->orgName, info->orgCode);
        popSelf();
    } else if (d->answers(Op::PassOrgInfo)) {
        getFirstPageForOrg(info);
    }
}

void LumoChooseSchoolViewController::popSelf()
{
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

void LumoChooseSchoolViewController::getFirstPageForOrg(const std::shared_ptr<SchoolInfo>& info)
{
    UIViewControllerAlertMessage::hud_AlertLoading();
    std::weak_ptr<LumoChooseSchoolViewController> weak = selfPointer();
    // The handler captures the record as well, so it is still there when the reply arrives.
    LumoConfigRequests::requestFirstPageConfigWithAppCode(
        info->orgCode,
        [weak, info] {
            auto self = weak.lock();
            if (!self)
                return;
            using Op = LumoChooseSchoolViewControllerDelegate::Operation;
            // The delegate is looked up again, as it may have gone during the request. It is told
            // before the pop, so the page beneath has the new school by the time it shows.
            if (auto d = self->delegate(); d && d->answers(Op::PassOrgInfo))
                d->didSelectRowPassOrgInfo(info);
            UIViewControllerAlertMessage::hud_hide();
            self->popSelf();
        },
        [] { UIViewControllerAlertMessage::hud_hide(); });
}

// Returning true reloads the results table at once with the results held so far; the search reply
// reloads it again.
bool LumoChooseSchoolViewController::shouldReloadTableForSearchString(kit::SearchDisplayController&, const std::string& text)
{
    searchWithText(text);
    return true;
}

void LumoChooseSchoolViewController::setSearchResultsWithReply(const foundation::Json& reply)
{
    searchResultInfos_ = SchoolInfo::listOfReply(reply);
    // The controller exists only once the view has loaded; before that the results are stored
    // without a reload.
    if (mySearchDisplayController_)
        mySearchDisplayController_->searchResultsTableView()->reloadData();
}

// One request per text; only the reply to the latest one is shown.
void LumoChooseSchoolViewController::searchWithText(const std::string& text)
{
    // Typing "a" and then "ab" gives searches 1 and 2. If reply 1 comes in last, 1 differs from
    // latestSearch_ = 2 and it is dropped.
    const std::uint64_t number = ++latestSearch_;
    std::weak_ptr<LumoChooseSchoolViewController> weak = selfPointer();
    LumoSharedRequestForLogin::requestJoinCompanyWithSvcCode(kServiceCode, kOrgType, foundation::Text(text), 1,
        kSearchPageSize,
        [weak, number](const foundation::Json& answer) {
            auto self = weak.lock();
            if (!self || number != self->latestSearch_)
                return;
            self->setSearchResultsWithReply(answer);
        },
        [](const net::Error&, bool) {});
}
