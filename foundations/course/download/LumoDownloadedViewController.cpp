/*
 * Shows the finished courses of the store as a table, with a footer for the count and for deleting
 * them all. reloadFileInfos copies the finished records into fileInfos, and the table callbacks
 * read that copy, not the store. Deletions therefore change the store and then reload, and so does
 * a progress report of exactly 1. The footer's label and button stay null until footView has run,
 * which is why code that a reload reaches checks them first.
 */
#include "foundations/course/download/LumoDownloadedViewController.h"

#include "foundations/course/download/LumoDownloadControlButton.h"
#include "foundations/course/download/LumoDownloadGeneralCell.h"
#include "foundations/course/download/LumoDownloadGeneralFunctions.h"
#include "foundations/course/download/LumoDownloadedFileManager.h"
#include "foundations/course/download/LumoDownloadingFileManager.h"

#include "app/common/LumoScreenMakers.h"

#include "platform/foundation/values/Class.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <cstdio>

namespace {

// The comma expression runs the registration during static initialisation and then yields true.
// The constructor mentions the constant only so that it counts as used.
const bool lumoDownloadedViewControllerRegistered = (foundation::registerClasses<LumoDownloadedViewController>(), true);

constexpr kit::Size kCountLabelSize{70, 20};

} // namespace

LumoDownloadedViewController::LumoDownloadedViewController() { (void)lumoDownloadedViewControllerRegistered; }

void LumoDownloadedViewController::footView()
{
    const kit::Size screen = kit::Screen::main().size();
    auto footer = LumoDownloadGeneralFunctions::footerView();
    const double footerHeight = footer->frame().height();
    // The y position is measured within the page's view, so the bars and the page top are taken
    // off the screen height before the footer's own height.
    footer->setFrame({0, screen.height - kBarsHeight - LumoDownloadGeneralFunctions::kPageTop - footerHeight,
        screen.width, footerHeight});
    allDeleteButton_ = LumoDownloadControlButton::initWithType(LumoDownloadControlButton::DeleteAll);
    const kit::Size button = allDeleteButton_->frame().size;
    allDeleteButton_->setFrame(
        {(screen.width - button.width) / 2, (footerHeight - button.height) / 2, button.width, button.height});
    // The page owns the button and the button owns this action, so a strong capture would keep
    // both alive for ever. shared_from_this needs a page already held by a shared_ptr, so footView
    // must not be called from the constructor.
    std::weak_ptr<LumoDownloadedViewController> weak =
        std::dynamic_pointer_cast<LumoDownloadedViewController>(shared_from_this());
    allDeleteButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto self = weak.lock())
            self->clickAllDeleteButton();
    });
    footer->addSubview(allDeleteButton_);

    // The right edge stays 12 points from the screen edge: on a screen 320 wide, x is 320 - 12 -
    // 70 = 238.
    downloadedLabel_ = std::make_shared<kit::Label>(
        kit::Rect{screen.width - 12 - kCountLabelSize.width, 22, kCountLabelSize.width, kCountLabelSize.height});
    downloadedLabel_->setFont(graphics::Font::system(12));
    downloadedLabel_->setTextColor(graphics::Color::rgb(136, 136, 136));
    downloadedLabel_->setTextAlignment(graphics::TextAlignment::Right);
    footer->addSubview(downloadedLabel_);
    view()->addSubview(footer);
    shortenTableAboveFooter(footerHeight);
    resetDownloadedLabelText();
}

void LumoDownloadedViewController::reloadFileInfos()
{
    fileInfos = downloadingedFileManager.downloadedFileManager().allFinishedDownloadFileInfos();
    if (allDeleteButton_)
        allDeleteButton_->setCanTouch(!fileInfos.empty());
    resetDownloadedLabelText();
    if (tableView())
        tableView()->reloadData();
    showEmptyState();
}

void LumoDownloadedViewController::resetDownloadedLabelText()
{
    if (!downloadedLabel_)
        return;
    // Three finished courses give "已下:3/30". The buffer has room for the prefix and the longest
    // values both numbers can take.
    char text[64];
    std::snprintf(text, sizeof text, "已下:%lu/%i", static_cast<unsigned long>(fileInfos.size()),
        static_cast<int>(LumoDownloadedFileManager::maxDownloadNumber()));
    downloadedLabel_->setText(text);
}

void LumoDownloadedViewController::clickAllDeleteButton()
{
    auto alert = kit::AlertController::alert("提示", "确定要删除所有已下载的课程吗？", "取消", {"确定"});
    alert->setTag(kDeleteAllAlertTag);
    alert->setDelegate(std::dynamic_pointer_cast<kit::AlertDelegate>(shared_from_this()));
    alert->show();
}

void LumoDownloadedViewController::alertClickedButton(kit::AlertController& alert, long index)
{
    // The tag ties the answer to this page's own alert, and only index 1 goes on to delete; any
    // other button leaves the store untouched.
    if (alert.tag() != kDeleteAllAlertTag || index != 1)
        return;
    downloadingedFileManager.downloadedFileManager().deleteAllFinishedDownloadFile();
    reloadFileInfos();
}

long LumoDownloadedViewController::numberOfRows(kit::TableView&, long) { return static_cast<long>(fileInfos.size()); }

std::shared_ptr<kit::TableViewCell> LumoDownloadedViewController::cellForRow(
    kit::TableView&, const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(fileInfos.size()))
        return nullptr;
    const auto& record = fileInfos[static_cast<std::size_t>(indexPath.row)];
    auto cell = LumoDownloadGeneralCell::initWithCourseDetailsInfo(record->courseDetailsInfo);
    cell->setFileSizeLabelTextWithFileSize(record->allFileSize);
    return cell;
}

std::optional<double> LumoDownloadedViewController::heightForRow(kit::TableView&, const kit::IndexPath&)
{
    return LumoDownloadGeneralCell::height();
}

void LumoDownloadedViewController::didSelectRow(kit::TableView&, const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(fileInfos.size()))
        return;
    const auto& record = fileInfos[static_cast<std::size_t>(indexPath.row)];
    // Only the course id is handed over, as JSON. If no screen is made, or the page is in no
    // navigation controller, the tap does nothing.
    auto screen = LumoScreenMakers::makeScreen(kOfflineCourseClassName, {{"courseId", record->courseId.toJson()}});
    auto* navigation = navigationController();
    if (screen && navigation)
        navigation->pushViewController(screen, true);
}

void LumoDownloadedViewController::commitEditing(
    kit::TableView& table, kit::TableViewCellEditingStyle, const kit::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= static_cast<long>(fileInfos.size()))
        return;
    // Copied rather than taken by reference: the erase below would leave a reference pointing at
    // the next record or past the end, and the store still needs this one.
    auto record = fileInfos[static_cast<std::size_t>(indexPath.row)];
    // The row leaves fileInfos before the table is told, so numberOfRows already gives the reduced
    // count when the table animates the removal.
    fileInfos.erase(fileInfos.begin() + indexPath.row);
    table.deleteRows({indexPath}, kit::TableViewRowAnimation::Fade);
    downloadingedFileManager.downloadedFileManager().deleteDownloadFileWithFileInfo(record);
    // Brings the count, the delete button and the empty state into line with the store after the
    // single deletion.
    reloadFileInfos();
}

void LumoDownloadedViewController::setDownloadingProgress(double progress, const std::shared_ptr<LumoDownloadFileInfo>&)
{
    // Progress below 1, such as 0.99, causes no reload. The course appears only if the store
    // already lists it as finished when this call arrives.
    if (progress == 1)
        reloadFileInfos();
}
