/*
 * Lists the unfinished courses, each row with a button that pauses or resumes it, above a footer
 * that pauses, starts or deletes them all. reloadFileInfos copies the store's list into fileInfos,
 * taps go to the download manager, and rebuilding the rows shows what the manager changed in those
 * records. Progress below 1 updates a row's button in place, while exactly 1 or a deletion reads
 * the list again. The footer's buttons do not exist until footView has run, so the methods shared
 * with other steps check them for null.
 */
#include "foundations/course/download/LumoDownloadingViewController.h"

#include "foundations/course/download/LumoDownloadControlButton.h"
#include "foundations/course/download/LumoDownloadGeneralCell.h"
#include "foundations/course/download/LumoDownloadGeneralFunctions.h"
#include "foundations/course/download/LumoDownloadedFileManager.h"
#include "foundations/course/download/LumoDownloadingButton.h"
#include "foundations/course/download/LumoDownloadingFileManager.h"

#include "app/common/LumoCommonMethod.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/Application.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/lists/TableView.h"

#include <algorithm>
#include <cstdio>

namespace {

// The comma expression registers the class during static initialisation and then gives the
// constant its value.
const bool lumoDownloadingViewControllerRegistered = (foundation::registerClasses<LumoDownloadingViewController>(), true);

// Space on each side of the footer's centre line, so the two buttons stand 10 apart.
constexpr double kButtonGap = 5;

} // namespace

LumoDownloadingViewController::LumoDownloadingViewController() = default;

LumoDownloadingViewController::~LumoDownloadingViewController()
{
    for (const auto& token : observers_)
        foundation::NotificationCenter::defaultCenter().removeObserver(token);
}

void LumoDownloadingViewController::viewDidLoad()
{
    (void)lumoDownloadingViewControllerRegistered;
    LumoDownloadListViewController::viewDidLoad();
    // The notification centre keeps the handlers below; a strong pointer in them would keep the
    // screen alive, and the destructor that removes them would not run.
    std::weak_ptr<LumoDownloadingViewController> weak =
        std::dynamic_pointer_cast<LumoDownloadingViewController>(shared_from_this());
    auto& centre = foundation::NotificationCenter::defaultCenter();
    observers_.push_back(centre.addObserver(kit::Application::WillResignActiveNotification, [weak](const auto&) {
        if (auto self = weak.lock())
            self->applicationWillResignActive();
    }));
    observers_.push_back(centre.addObserver(kit::Application::DidBecomeActiveNotification, [weak](const auto&) {
        if (auto self = weak.lock())
            self->applicationDidBecomeActive();
    }));
}

void LumoDownloadingViewController::viewWillAppear(bool animated)
{
    LumoDownloadListViewController::viewWillAppear(animated);
    // Courses may have been paused or resumed while the screen was hidden, so the button's type is
    // chosen again.
    resetAllPauseButton();
}

void LumoDownloadingViewController::footView()
{
    const kit::Size screen = kit::Screen::main().size();
    const double pageWidth = view()->frame().width() > 0 ? view()->frame().width() : screen.width;
    auto base = LumoDownloadGeneralFunctions::footerView();
    const double footerHeight = base->frame().height();
    const double containerHeight = kHintHeight + footerHeight;
    auto container = std::make_shared<kit::View>(
        kit::Rect{0, screen.height - kBarsHeight - LumoDownloadGeneralFunctions::kPageTop - containerHeight, pageWidth,
            containerHeight});
    container->setBackgroundColor(graphics::Color::white());

    auto hint = std::make_shared<kit::Label>(kit::Rect{0, 0, pageWidth, kHintHeight});
    hint->setFont(graphics::Font::system(12));
    hint->setTextColor(graphics::Color::rgb(136, 136, 136));
    hint->setTextAlignment(graphics::TextAlignment::Center);
    // In UTF-8 the fixed text takes 42 bytes and an int at most 11, so with the closing zero 54 of
    // the 96 bytes are enough.
    char text[96];
    std::snprintf(text, sizeof text, "温馨提示：最多只能同时下载%i个",
        static_cast<int>(LumoDownloadedFileManager::maxDownloadingNumber()));
    hint->setText(text);
    container->addSubview(hint);

    base->setFrame({0, kHintHeight, base->frame().width(), footerHeight});
    container->addSubview(base);
    const double centre = base->frame().width() / 2;
    std::weak_ptr<LumoDownloadingViewController> weak =
        std::dynamic_pointer_cast<LumoDownloadingViewController>(shared_from_this());

    allPauseButton_ = LumoDownloadControlButton::initWithType(LumoDownloadControlButton::PauseAll);
    const kit::Size size = allPauseButton_->frame().size;
    // With a footer 320 wide and buttons 100 wide, the centre is 160: this button spans 165 to 265
    // and the delete button, placed with the same size, 55 to 155.
    allPauseButton_->setFrame({centre + kButtonGap, (footerHeight - size.height) / 2, size.width, size.height});
    allPauseButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto self = weak.lock())
            self->clickAllPauseButton();
    });
    base->addSubview(allPauseButton_);

    allDeleteButton_ = LumoDownloadControlButton::initWithType(LumoDownloadControlButton::DeleteAll);
    allDeleteButton_->setFrame(
        {centre - kButtonGap - size.width, (footerHeight - size.height) / 2, size.width, size.height});
    allDeleteButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto self = weak.lock())
            self->clickAllDeleteButton();
    });
    base->addSubview(allDeleteButton_);
    view()->addSubview(container);
    // The table gives up the container's height, so its last rows do not end up behind the footer.
    shortenTableAboveFooter(containerHeight);
}

void LumoDownloadingViewController::reloadFileInfos()
{
    // The list is replaced first, because the type of the pause-all button is worked out from it.
    fileInfos = downloadingedFileManager.downloadedFileManager().allUnfinishedDownloadFileInfos();
    resetAllPauseButton();
    if (allPauseButton_)
        allPauseButton_->setCanTouch(!fileInfos.empty());
    if (allDeleteButton_)
        allDeleteButton_->setCanTouch(!fileInfos.empty());
    redrawRows();
    showEmptyState();
}

void LumoDownloadingViewController::redrawRows()
{
    if (tableView())
        tableView()->reloadData();
}

bool LumoDownloadingViewController::isAllTaskPaused() const
{
    // std::all_of is true for an empty list, so with no courses the footer shows StartAll, which
    // reloadFileInfos makes untouchable.
    return std::all_of(fileInfos.begin(), fileInfos.end(), [](const auto& record) { return record->isPaused(); });
}

bool LumoDownloadingViewController::anyResumePending() const
{
    return std::any_of(fileInfos.begin(), fileInfos.end(), [](const auto& record) { return record->isResume(); });
}

// One course that is not paused is enough for PauseAll: with one of three paused, a tap pauses the
// other two and the button then offers StartAll.
void LumoDownloadingViewController::resetAllPauseButton()
{
    if (allPauseButton_)
        allPauseButton_->setType(
            isAllTaskPaused() ? LumoDownloadControlButton::StartAll : LumoDownloadControlButton::PauseAll);
}

void LumoDownloadingViewController::clickDownloadingButton(LumoDownloadingButton& button)
{
    // The tag carries the course id, not the row number, so a tap still finds its course after
    // other rows have gone.
    const long courseId = button.tag();
    const auto it = std::find_if(fileInfos.begin(), fileInfos.end(),
        [courseId](const auto& record) { return record->courseId.longLongValue() == courseId; });
    if (it == fileInfos.end()) {
        resetAllPauseButton();
        return;
    }
    // A copy of the pointer: resuming a course without files finishes it at once, and the
    // resulting report of 1 can replace fileInfos during the call.
    const auto record = *it;
    // A resuming course takes no further taps until its first bytes turn the record to
    // downloading.
    if (record->isResume()) {
        LumoCommonMethod::alertDisappearMessage("请等待操作完成");
    } else if (record->isPaused()) {
        downloadingedFileManager.resumeDownloadingCourse(record);
    } else {
        downloadingedFileManager.pauseDownloadingCourse(record);
    }
    redrawRows();
    resetAllPauseButton();
}

void LumoDownloadingViewController::clickAllPauseButton()
{
    if (anyResumePending()) {
        LumoCommonMethod::alertDisappearMessage("请等待操作完成");
        return;
    }
    // The loops run over a copy because a report of progress 1 in the middle of a call refills
    // fileInfos, which would invalidate the iteration.
    const auto records = fileInfos;
    if (allPauseButton_ && allPauseButton_->type() == LumoDownloadControlButton::PauseAll) {
        for (const auto& record : records)
            if (!record->isResume() && !record->isPaused())
                downloadingedFileManager.pauseDownloadingCourse(record);
    } else if (allPauseButton_ && allPauseButton_->type() == LumoDownloadControlButton::StartAll) {
        for (const auto& record : records)
            if (record->isPaused())
                downloadingedFileManager.resumeDownloadingCourse(record);
    }
    redrawRows();
    resetAllPauseButton();
}

void LumoDownloadingViewController::clickAllDeleteButton()
{
    // Nothing is deleted here; the answer arrives in alertClickedButton, which knows this alert by
    // its tag.
    auto alert = kit::AlertController::alert("温馨提示", "确定要删除所有下载中的课程吗？", "取消", {"确定"});
    alert->setTag(kDeleteAllAlertTag);
    alert->setDelegate(std::dynamic_pointer_cast<kit::AlertDelegate>(shared_from_this()));
    alert->show();
}

void LumoDownloadingViewController::alertClickedButton(kit::AlertController& alert, long index)
{
    if (alert.tag() != kDeleteAllAlertTag || index != 1)
        return;
    const auto records = fileInfos;
    // Cancelling removes the records from the store but not from fileInfos; the reload at the end
    // brings the two together.
    for (const auto& record : records)
        downloadingedFileManager.cancelDownloadingCourse(record);
    redrawRows();
    resetAllPauseButton();
    reloadFileInfos();
}

// Rebuilds the cells from the status and progress the records hold now, without reading the
// store's list again.
void LumoDownloadingViewController::applicationDidBecomeActive() { redrawRows(); }

long LumoDownloadingViewController::numberOfRows(kit::TableView&, long) { return static_cast<long>(fileInfos.size()); }

std::shared_ptr<kit::TableViewCell> LumoDownloadingViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(fileInfos.size()))
        return nullptr;
    const auto& record = fileInfos[static_cast<std::size_t>(indexPath.row)];
    auto cell = LumoDownloadGeneralCell::initWithCourseDetailsInfo(record->courseDetailsInfo);
    cell->setFileSizeLabelTextWithFileSize(record->allFileSize);
    auto button = LumoDownloadingButton::initWithStatus(record->status);
    // Taken from the record, which the manager updates before it reports, so a row that had no
    // cell during a report still shows the latest progress.
    button->setProgress(record->progress);
    button->setTag(static_cast<int>(record->courseId.longLongValue()));
    std::weak_ptr<LumoDownloadingViewController> weak =
        std::dynamic_pointer_cast<LumoDownloadingViewController>(shared_from_this());
    button->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control& control) {
        if (auto self = weak.lock())
            self->clickDownloadingButton(static_cast<LumoDownloadingButton&>(control));
    });
    cell->setDownloadingButton(button);
    return cell;
}

std::optional<double> LumoDownloadingViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return LumoDownloadGeneralCell::height();
}

void LumoDownloadingViewController::commitEditing(
    kit::TableView& table, kit::TableViewCellEditingStyle, const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(fileInfos.size()))
        return;
    auto record = fileInfos[static_cast<std::size_t>(indexPath.row)];
    // Removed from fileInfos before deleteRows, so numberOfRows already gives the smaller count
    // when the table updates. The local pointer keeps the record for the cancel call below.
    fileInfos.erase(fileInfos.begin() + indexPath.row);
    table.deleteRows({indexPath}, kit::TableViewRowAnimation::Fade);
    downloadingedFileManager.cancelDownloadingCourse(record);
    reloadFileInfos();
}

void LumoDownloadingViewController::setDownloadingProgress(
    double progress, const std::shared_ptr<LumoDownloadFileInfo>& fileInfo)
{
    // The exact comparison works because the manager holds unfinished courses below 1 and passes
    // 1.0 itself on finishing.
    if (progress == 1) {
        reloadFileInfos();
        return;
    }
    // The row is the listed record of the same course; a course not listed here has no row.
    if (!fileInfo || !tableView())
        return;
    const auto it = std::find_if(fileInfos.begin(), fileInfos.end(), [&fileInfo](const auto& record) {
        return record == fileInfo || record->courseId.longLongValue() == fileInfo->courseId.longLongValue();
    });
    if (it == fileInfos.end())
        return;
    const long row = static_cast<long>(it - fileInfos.begin());
    auto cell = std::dynamic_pointer_cast<LumoDownloadGeneralCell>(tableView()->cellForRow({0, row}));
    if (!cell || !cell->downloadingButton())
        return;
    const auto& button = cell->downloadingButton();
    button->setProgress(progress);
    // The first report after a start switches the button from its icon to the percentage. The
    // pause check keeps a report that arrives just after a pause from doing so.
    if (button->status() != LumoDownloadFileInfo::kStatusDownloading && !fileInfo->isPaused())
        button->setStatus(LumoDownloadFileInfo::kStatusDownloading);
}

// The manager has already paused the record when it calls this, so the redraw shows the start icon
// and the footer counts the course as paused.
void LumoDownloadingViewController::downloadingFaildWithFileInfo(const std::shared_ptr<LumoDownloadFileInfo>&)
{
    LumoCommonMethod::alertDisappearMessage("网络请求超时");
    resetAllPauseButton();
    redrawRows();
}
