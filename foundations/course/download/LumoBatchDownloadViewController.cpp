/*
 * Lists courses from one request and queues them for download, singly through the row buttons or
 * together through the footer button. An answer fills courseInfos, and the rows, the count in the
 * header and the state of the footer button are worked out from that list and the store of
 * downloaded courses. The footer is built in viewDidLoad, and parsing an answer uses it unchecked,
 * so no answer may be parsed before then. Moving to another page goes up through the parent view
 * controllers.
 */
#include "foundations/course/download/LumoBatchDownloadViewController.h"

#include "foundations/course/download/LumoCourseDownloadButton.h"
#include "foundations/course/download/LumoDownloadControlButton.h"
#include "foundations/course/download/LumoDownloadGeneralCell.h"
#include "foundations/course/download/LumoDownloadGeneralFunctions.h"
#include "foundations/course/download/LumoDownloadMainViewController.h"
#include "foundations/course/download/LumoDownloadedFileManager.h"
#include "foundations/course/download/LumoDownloadingFileManager.h"

#include "api/LumoSharedRequestForCourse.h"
#include "app/common/LumoCommonMethod.h"
#include "ui/pagers/LumoPlatSegmentedControl.h"
#include "ui/pagers/LumoSegmentedPageViewController.h"

#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/JsonReader.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"

#include <algorithm>
#include <cstdio>

namespace {

const bool lumoBatchDownloadViewControllerRegistered = (foundation::registerClasses<LumoBatchDownloadViewController>(), true);

// Page indexes count from zero, as the range check in gotoContainerPage shows, so page 1 is the
// second segment.
constexpr long kCleanUpPage = 1;
constexpr long kInProgressPage = 2;

} // namespace

LumoBatchDownloadViewController::LumoBatchDownloadViewController()
    : downloadingedFileManager(LumoDownloadingFileManager::sharedManager())
{
}

void LumoBatchDownloadViewController::viewDidLoad()
{
    (void)lumoBatchDownloadViewControllerRegistered;
    setShowsPullToRefresh(true);
    RefreshTableViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::white());
    // footView changes the table's frame, so the table must exist by now, which is why this
    // follows the base viewDidLoad. The footer then stays hidden until the first answer is parsed,
    // and nobody can tap the button over a list that has not been loaded.
    footView();
    footerView_->setHidden(true);
    selectStyleNone(true);
}

void LumoBatchDownloadViewController::viewWillAppear(bool animated)
{
    RefreshTableViewController::viewWillAppear(animated);
    // The store may have changed while another page was in front, so the row icons and the footer
    // button are worked out again on each appearance.
    if (tableView())
        tableView()->reloadData();
    if (allDownloadButton_)
        allDownloadButton_->setCanTouch(!isAllCoursesDownloaded());
}

// Run this once per screen: a second call would add another footer and take its height off the
// table again.
void LumoBatchDownloadViewController::footView()
{
    const kit::Size screen = kit::Screen::main().size();
    footerView_ = LumoDownloadGeneralFunctions::footerView();
    const double footerHeight = footerView_->frame().height();
    // The position comes from the screen height less the bars, the page top and the footer's own
    // height, not from the bounds of the view.
    footerView_->setFrame({0, screen.height - kBarsHeight - LumoDownloadGeneralFunctions::kPageTop - footerHeight,
        screen.width, footerHeight});
    allDownloadButton_ = LumoDownloadControlButton::initWithType(LumoDownloadControlButton::DownloadAll);
    const kit::Size button = allDownloadButton_->frame().size;
    allDownloadButton_->setFrame(
        {(screen.width - button.width) / 2, (footerHeight - button.height) / 2, button.width, button.height});
    // The controller owns the button and the button keeps its action, so a strong capture would
    // form a cycle and neither would be freed. shared_from_this also requires the controller to be
    // held by a shared_ptr already.
    std::weak_ptr<LumoBatchDownloadViewController> weak =
        std::dynamic_pointer_cast<LumoBatchDownloadViewController>(shared_from_this());
    allDownloadButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto self = weak.lock())
            self->clickAllDownloadButton();
    });
    footerView_->addSubview(allDownloadButton_);
    view()->addSubview(footerView_);

    // The table gives up the room of the footer and the page top; the lower bound of 0 avoids a
    // negative height when the table is shorter than the two together.
    const kit::Rect table = tableView()->frame();
    tableView()->setFrame({table.x(), table.y(), table.width(),
        std::max(0.0, table.height() - footerHeight - LumoDownloadGeneralFunctions::kPageTop)});
}

void LumoBatchDownloadViewController::queryDataSourceIsLoadMore(bool)
{
    // Always the first page: the list holds the newest courses only.
    setPageNumber(1);
    // The weak pointer lets the screen go away while the request is running; a late answer is then
    // dropped.
    std::weak_ptr<LumoBatchDownloadViewController> weak =
        std::dynamic_pointer_cast<LumoBatchDownloadViewController>(shared_from_this());
    LumoSharedRequestForCourse::GetCourseListWithPageNumber(
        1,
        [weak](const foundation::Json& answer) {
            if (auto self = weak.lock())
                self->successResultWithJson(answer, false);
        },
        [weak](const net::Error&, bool) {
            if (auto self = weak.lock())
                self->failureResultIsLoadMore(false);
        });
}

void LumoBatchDownloadViewController::parseResultWithJson(const foundation::Json& json, bool isLoadMore)
{
    // A refresh replaces the list. Without the clearing, each refresh of the same page would show
    // its courses once more.
    if (!isLoadMore)
        courseInfos.clear();
    const foundation::JsonReader reader(json);
    // Items that give no record are skipped, so courseInfos holds no null pointers; the store
    // checks and cellForRow dereference its entries without a test and depend on this.
    for (const auto& item : reader["result"].arrayValue())
        if (auto info = LumoCourseInfo::initWithDictionary(item))
            courseInfos.push_back(std::move(info));
    // An empty answer counts as all downloaded, so the footer appears with its button disabled.
    allDownloadButton_->setCanTouch(!isAllCoursesDownloaded());
    footerView_->setHidden(false);
}

bool LumoBatchDownloadViewController::isAllCoursesDownloaded() const
{
    auto& store = downloadingedFileManager.downloadedFileManager();
    return std::all_of(courseInfos.begin(), courseInfos.end(),
        [&store](const auto& info) { return store.isDownloadWithCourseId(info->courseId); });
}

void LumoBatchDownloadViewController::clickAllDownloadButton()
{
    auto& store = downloadingedFileManager.downloadedFileManager();
    const auto notStored = std::count_if(courseInfos.begin(), courseInfos.end(),
        [&store](const auto& info) { return !store.isDownloadWithCourseId(info->courseId); });
    // This also catches a button whose enabled state is out of date because the last course was
    // stored since it was set.
    if (notStored == 0) {
        LumoCommonMethod::alertDisappearMessage("所有课程都已下载");
        return;
    }
    const long limit = LumoDownloadedFileManager::maxDownloadNumber();
    // Only courses not yet stored add to the total. With a limit of 50, for example, 20 new
    // courses beside 30 held make 50 and pass, while beside 35 held they make 55 and the whole
    // batch is refused.
    if (static_cast<long>(notStored) + static_cast<long>(store.allDownloadFilesCount()) > limit) {
        char message[160];
        std::snprintf(message, sizeof message, "离线课程的数量不能超过%i个，请清理后继续下载。", static_cast<int>(limit));
        auto alert = kit::AlertController::alert("提示", message, "取消", {"现在清理"});
        alert->setTag(kLimitAlertTag);
        alert->setDelegate(std::dynamic_pointer_cast<kit::AlertDelegate>(shared_from_this()));
        alert->show();
        return;
    }
    for (const auto& info : courseInfos)
        downloadingedFileManager.downloadCourseWithCourseId(info->courseId);
    tableView()->reloadData();
    // The button is disabled directly, without asking the store, and keeps that state until
    // viewWillAppear or the next parsed answer works it out again.
    allDownloadButton_->setCanTouch(false);
    gotoContainerPage(kInProgressPage);
}

void LumoBatchDownloadViewController::alertClickedButton(kit::AlertController& alert, long index)
{
    // Index 1 is "现在清理"; "取消" leaves the user on this page. The tag tells this alert from others
    // that might use the same delegate.
    if (alert.tag() == kLimitAlertTag && index == 1)
        gotoContainerPage(kCleanUpPage);
}

void LumoBatchDownloadViewController::gotoContainerPage(long index)
{
    // The nearest matching ancestor takes the request and ends the search. For a segmented
    // container the index is checked first: with two segments the valid indexes are 0 and 1, so a
    // request for page 2 does nothing.
    for (kit::ViewController* parent = parentViewController(); parent; parent = parent->parentViewController()) {
        if (auto* centre = dynamic_cast<LumoDownloadMainViewController*>(parent)) {
            centre->gotoPageIndex(index);
            return;
        }
        if (auto* pages = dynamic_cast<LumoSegmentedPageViewController*>(parent)) {
            const auto& control = pages->segmentedControl();
            if (control && index >= 0 && static_cast<unsigned long>(index) < control->numberOfSegments())
                pages->gotoPageIndex(index);
            return;
        }
    }
}

long LumoBatchDownloadViewController::numberOfRows(kit::TableView&, long)
{
    return static_cast<long>(courseInfos.size());
}

std::shared_ptr<kit::TableViewCell> LumoBatchDownloadViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(courseInfos.size()))
        return nullptr;
    const auto& info = courseInfos[static_cast<std::size_t>(indexPath.row)];
    auto cell = LumoDownloadGeneralCell::initWithCourseInfo(info);
    // Courses that cannot be downloaded get no button. The button reads the store as it is
    // created, so reloading the table is enough to bring its icon up to date.
    if (info->isCanDownload())
        cell->setAccessoryOnRight(LumoCourseDownloadButton::initWithType(0, info->courseId));
    return cell;
}

std::optional<double> LumoBatchDownloadViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return LumoDownloadGeneralCell::height();
}

std::optional<double> LumoBatchDownloadViewController::heightForHeader(kit::TableView&, long) { return kHeaderHeight; }

std::shared_ptr<kit::View> LumoBatchDownloadViewController::viewForHeader(kit::TableView&, long)
{
    const double W = kit::Screen::main().size().width;
    auto header = std::make_shared<kit::View>(kit::Rect{0, 0, W, kHeaderHeight});
    header->setBackgroundColor(graphics::Color::rgb(239, 239, 239));
    // The label is 21 high, so its top at 32 / 2 - 10.5 = 5.5 leaves 5.5 above and below it.
    auto label = std::make_shared<kit::Label>(kit::Rect{12, kHeaderHeight / 2 - 10.5, 100, 21});
    label->setFont(graphics::Font::system(13));
    label->setTextColor(graphics::Color::black());
    label->setTextAlignment(graphics::TextAlignment::Left);
    char text[64];
    // In UTF-8 the six fixed characters take 18 bytes and a 64-bit count at most 20 digits, so
    // with the ending NUL 39 of the 64 bytes are enough.
    std::snprintf(text, sizeof text, "最新课程（%lu）", static_cast<unsigned long>(courseInfos.size()));
    label->setText(text);
    header->addSubview(label);
    return header;
}
