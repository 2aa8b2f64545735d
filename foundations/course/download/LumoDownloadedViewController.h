#pragma once

// The "已下载" page of the download centre: the finished courses of the store with their sizes.
// A row opens the course offline; a swipe deletes one course, the footer button all of them
// (after a confirmation). The footer counts the courses against the store's limit. While shown
// the page is the download queue's listener and reloads when a course finishes.
#include "foundations/course/download/LumoDownloadListViewController.h"

#include "platform/kit/overlays/AlertController.h"

#include <memory>
#include <vector>

namespace kit {
class Label;
}
class LumoDownloadControlButton;
class LumoDownloadingFileManager;

class LumoDownloadedViewController : public LumoDownloadListViewController {
    LUMO_OBJECT_WITH_BASE(LumoDownloadedViewController, "LumoDownloadedViewController", LumoDownloadListViewController)
public:
    static constexpr int kDeleteAllAlertTag = 100;
    // The screen a row opens, made by name with {"courseId": id}.
    static constexpr const char* kOfflineCourseClassName = "LumoDownloadDetailViewController";

    LumoDownloadedViewController();

    const std::shared_ptr<kit::Label>& downloadedLabel() const { return downloadedLabel_; }
    const std::shared_ptr<LumoDownloadControlButton>& allDeleteButton() const { return allDeleteButton_; }

    void footView() override;
    void clickAllDeleteButton();
    void alertClickedButton(kit::AlertController& alert, long index) override;
    void resetDownloadedLabelText();

    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    void didSelectRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    bool canEditRow(kit::TableView&, const kit::IndexPath&) override { return true; }
    void commitEditing(kit::TableView& table, kit::TableViewCellEditingStyle style, const kit::IndexPath& indexPath) override;

    void setDownloadingProgress(double progress, const std::shared_ptr<LumoDownloadFileInfo>& fileInfo) override;

private:
    void reloadFileInfos() override;

    std::shared_ptr<kit::Label> downloadedLabel_;
    std::shared_ptr<LumoDownloadControlButton> allDeleteButton_;
};
