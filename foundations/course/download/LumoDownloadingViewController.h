#pragma once

// The "下载中" page of the download centre: the unfinished courses of the store, each with a
// round progress button that pauses or resumes it. The footer pauses or starts all of them and
// deletes all of them (after a confirmation); a swipe deletes one. While shown the page is the
// download queue's listener: progress moves the row's button, a finished course leaves the page,
// a failure shows "网络请求超时". A course whose resume is pending refuses actions with
// "请等待操作完成". A report for a course the page does not list changes no row.
#include "foundations/course/download/LumoDownloadListViewController.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/kit/overlays/AlertController.h"

#include <memory>
#include <vector>

class LumoDownloadControlButton;
class LumoDownloadingButton;
class LumoDownloadingFileManager;

class LumoDownloadingViewController : public LumoDownloadListViewController {
    LUMO_OBJECT_WITH_BASE(LumoDownloadingViewController, "LumoDownloadingViewController", LumoDownloadListViewController)
public:
    static constexpr int kDeleteAllAlertTag = 100;
    static constexpr double kHintHeight = 25;

    LumoDownloadingViewController();
    ~LumoDownloadingViewController() override;

    const std::shared_ptr<LumoDownloadControlButton>& allPauseButton() const { return allPauseButton_; }
    const std::shared_ptr<LumoDownloadControlButton>& allDeleteButton() const { return allDeleteButton_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void footView() override;
    void clickAllPauseButton();
    void clickAllDeleteButton();
    void alertClickedButton(kit::AlertController& alert, long index) override;
    // Every listed course is paused (also when none is listed).
    bool isAllTaskPaused() const;
    void resetAllPauseButton();
    void clickDownloadingButton(LumoDownloadingButton& button);
    void applicationWillResignActive() {}
    void applicationDidBecomeActive();

    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    bool canEditRow(kit::TableView&, const kit::IndexPath&) override { return true; }
    void commitEditing(kit::TableView& table, kit::TableViewCellEditingStyle style, const kit::IndexPath& indexPath) override;

    void setDownloadingProgress(double progress, const std::shared_ptr<LumoDownloadFileInfo>& fileInfo) override;
    void downloadingFaildWithFileInfo(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo) override;

private:
    void reloadFileInfos() override;
    void redrawRows();
    bool anyResumePending() const;

    std::shared_ptr<LumoDownloadControlButton> allPauseButton_;
    std::shared_ptr<LumoDownloadControlButton> allDeleteButton_;
    std::vector<foundation::NotificationCenter::Token> observers_;
};
