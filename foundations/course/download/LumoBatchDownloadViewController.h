#pragma once

// The newest courses (the first page of the course list) with a download icon on each
// downloadable row and a footer button "全部下载" that queues all of them at once, within the
// store's limit: either every listed course is handed to the queue or none is. It lives as a
// page of a container with pages (the download centre, a segmented page screen) and asks it for
// page 1 to clean up stored courses and page 2 for the courses in progress.
#include "foundations/course/records/LumoCourseInfo.h"

#include "ui/lists/RefreshTableViewController.h"

#include "platform/kit/overlays/AlertController.h"

#include <memory>
#include <vector>

class LumoDownloadControlButton;
class LumoDownloadingFileManager;

class LumoBatchDownloadViewController : public RefreshTableViewController, public kit::AlertDelegate {
    LUMO_OBJECT_WITH_BASE(LumoBatchDownloadViewController, "LumoBatchDownloadViewController", RefreshTableViewController)
public:
    static constexpr int kLimitAlertTag = 100;
    static constexpr double kHeaderHeight = 32;

    LumoBatchDownloadViewController();

    std::vector<std::shared_ptr<LumoCourseInfo>> courseInfos;
    LumoDownloadingFileManager& downloadingedFileManager;

    const std::shared_ptr<LumoDownloadControlButton>& allDownloadButton() const { return allDownloadButton_; }
    const std::shared_ptr<kit::View>& footerView() const { return footerView_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    // The store holds every listed course (also when none is listed).
    bool isAllCoursesDownloaded() const;
    void clickAllDownloadButton();
    void alertClickedButton(kit::AlertController& alert, long index) override;
    void footView();

    long numberOfRows(kit::TableView& table, long section) override;
    std::shared_ptr<kit::TableViewCell> cellForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForRow(kit::TableView& table, const kit::IndexPath& indexPath) override;
    std::optional<double> heightForHeader(kit::TableView& table, long section) override;
    std::shared_ptr<kit::View> viewForHeader(kit::TableView& table, long section) override;

private:
    // Asks the container of pages this screen sits in to show a page; nothing without one.
    void gotoContainerPage(long index);

    std::shared_ptr<LumoDownloadControlButton> allDownloadButton_;
    std::shared_ptr<kit::View> footerView_;
};
