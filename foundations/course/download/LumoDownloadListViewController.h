#pragma once

// What the two pages of the download centre share: their courses (`fileInfos`, read from the
// store on the main thread in place of a page request), the queue whose listener a page becomes
// while it shows, the set-up around the page's own footer, and the table shortened above it.
#include "foundations/course/download/LumoDownloadFileInfo.h"
#include "foundations/course/download/LumoDownloadingFileDelegate.h"

#include "ui/lists/RefreshTableViewController.h"

#include "platform/kit/Label.h"
#include "platform/kit/overlays/AlertController.h"

#include <memory>
#include <vector>

class LumoDownloadingFileManager;

class LumoDownloadListViewController : public RefreshTableViewController,
                                       public LumoDownloadingFileDelegate,
                                       public kit::AlertDelegate {
    LUMO_OBJECT_WITH_BASE(LumoDownloadListViewController, "LumoDownloadListViewController", RefreshTableViewController)
public:
    LumoDownloadListViewController();

    std::vector<std::shared_ptr<LumoDownloadFileInfo>> fileInfos;
    LumoDownloadingFileManager& downloadingedFileManager;

    // Pull-to-refresh, a white page, the footer and no separators.
    void viewDidLoad() override;
    // Reads the courses again and listens to the queue.
    void viewWillAppear(bool animated) override;
    // The list is the store's: an empty answer, read on the main thread. The page number is set
    // once that answer is on its way.
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;

    // The page's footer, made once by viewDidLoad.
    virtual void footView() {}
    // Reads the page's courses from the store and shows them.
    virtual void reloadFileInfos() {}

    // Under the no-content picture of an empty page.
    static constexpr const char* kEmptyText = "暂无任何内容";
    // The line under the no-content picture; hidden while the page has courses.
    const std::shared_ptr<kit::Label>& emptyLabel() const { return emptyLabel_; }

protected:
    // Shortens the table so that it ends above a footer of the height.
    void shortenTableAboveFooter(double footerHeight);
    // Shows the no-content picture with its line exactly when the page has no course.
    void showEmptyState();

private:
    std::shared_ptr<kit::Label> emptyLabel_;
};
