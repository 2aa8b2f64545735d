#pragma once

// The offline course screen: a downloaded course without network. Its table has only a header,
// the course details cell built from the details stored with the download, showing the stored
// thumbnail and no action buttons. A tap on the media area decrypts the course's files into its
// scratch folder {courseId}/files and opens the local copy in the viewer of its type; the scratch
// folder goes when the screen leaves the navigation stack. After 15 seconds the course is marked
// read in the offline cache, from which the application uploads reading marks at the next login.
//
// What it guarantees:
// - Decryption runs off the main thread behind an overlay; a viewer opens when it has ended. A
//   failure shows "读取下载文件出错" and opens nothing. Taps while it runs are ignored.
// - Video and audio files are decrypted in the background as the screen opens, so the header
//   cell's player and audio bar, which ask for a path at once, get the local file.
// - A package page is served to the web viewer only from the scratch folder (the web page
//   screen's loopback file server is rooted at the page's folder); a page name that is not a
//   plain file name opens nothing.
// - The decrypted files stay while a pushed viewer covers the screen and are removed once the
//   screen has left the stack, also when a decryption ends after that.
// - The reading mark is made at most once per visit.
//
// The two class operations decrypt on the calling (main) thread, for the online details screen.
#include "foundations/course/download/LumoDownloadFileInfo.h"
#include "foundations/course/download/LumoDownloadedFileManager.h"
#include "foundations/course/records/LumoCourseDetailsInfo.h"
#include "foundations/details/LumoBaseCourseDetailsCellDelegate.h"

#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/loop/DispatchQueue.h"
#include "platform/foundation/loop/Timer.h"
#include "platform/foundation/values/Object.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/overlays/ProgressHUD.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LumoCourseDetailsCell;

class LumoDownloadDetailViewController : public kit::ViewController,
                                         public foundation::Object,
                                         public kit::TableViewDataSource,
                                         public kit::TableViewDelegate,
                                         public LumoBarButtonItemDelegate,
                                         public LumoBaseCourseDetailsCellDelegate {
    LUMO_OBJECT(LumoDownloadDetailViewController)
public:
    static constexpr const char* kTitle = "课程详情";
    static constexpr const char* kDecryptFailedMessage = "读取下载文件出错";
    static constexpr const char* kCacheMarkValue = "isCache";
    static constexpr const char* kAudioStopNotification = "NotificationCourseDetailsAudioStopPlaying";
    static constexpr int kReadSeconds = 15;
    static constexpr double kTickInterval = 1.0;

    LumoDownloadDetailViewController() = default;
    ~LumoDownloadDetailViewController() override;

    static std::shared_ptr<LumoDownloadDetailViewController> initWithDownloadFileInfo(
        std::shared_ptr<LumoDownloadFileInfo> downloadFileInfo);

    // Decrypts every file of the record; the absolute path of its first plain file, or "" when
    // the decryption failed (no message).
    static std::string getDownloadFileFilePathForDownloadFileInfo(const LumoDownloadFileInfo& downloadFileInfo);
    // Decrypts every file and answers the viewer of the course's type for the caller to push
    // (types 2, 5, 6, 8); shows the page-image viewer itself (3, 4); for a video opens the
    // full-screen movie screen. A failure shows "读取下载文件出错". Null for all but the pushed kinds.
    static std::shared_ptr<kit::ViewController> clickCourseDetailsForDownloadFileInfo(
        const LumoDownloadFileInfo& downloadFileInfo, const LumoCourseDetailsInfo& courseDetailsInfo);

    // The viewer for files already decrypted into the scratch folder, as above: null for page
    // images (shown here), for video and for types without a viewer.
    static std::shared_ptr<kit::ViewController> viewerForDecryptedFiles(
        const LumoDownloadFileInfo& downloadFileInfo, const LumoCourseDetailsInfo& courseDetailsInfo);

    const std::shared_ptr<LumoDownloadFileInfo>& downloadFileInfo() const { return downloadFileInfo_; }
    const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo() const { return courseDetailsInfo_; }
    const std::shared_ptr<LumoCourseDetailsCell>& headerCell() const { return headerCell_; }
    const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<foundation::Timer>& timer() const { return timer_; }
    std::int32_t times() const { return times_; }
    bool isHideStateBar() const { return isHideStateBar_; }
    // True while files are being decrypted.
    bool isDecrypting() const { return isDecrypting_; }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool prefersStatusBarHidden() const override { return isHideStateBar_; }

    // One tick of the reading timer.
    void incTime();

    // LumoBaseCourseDetailsCellDelegate: full-screen video hides the status bar.
    bool answersWillChangeToFullscreenMode() const override { return true; }
    void willChangeToFullscreenModeByValue(bool value) override;
    bool answersWillTransformedSmallScreen() const override { return true; }
    void willTransformedSmallScreenByValue(bool value) override;

    // LumoBarButtonItemDelegate: stops the timer and pops the screen.
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }

    // kit::TableViewDataSource: the table has only its header.
    long numberOfRows(kit::TableView& table, long section) override;

private:
    std::shared_ptr<LumoDownloadDetailViewController> self();
    void buildHeaderCell();
    void showStoredThumbnail();
    // The media tap of the header cell: answers the ready local path for a video, else "".
    std::string clickCourseDetailsImage(bool animated);
    // The path of the first plain file once decrypted in this visit; "" before.
    std::string readyFilePath() const;
    // Decrypts the record's files on a queue of the screen's own behind an overlay; `done` runs
    // on the main thread with the outcome while the screen is on the navigation stack.
    void decryptFiles(std::function<void(bool)> done);
    void setStatusBarHidden(bool hidden);
    void stopTimer();
    bool isOnNavigationStack() const;

    std::shared_ptr<LumoDownloadFileInfo> downloadFileInfo_;
    std::shared_ptr<LumoCourseDetailsInfo> courseDetailsInfo_;
    std::shared_ptr<LumoCourseDetailsCell> headerCell_;
    std::shared_ptr<kit::TableView> tableView_;
    std::shared_ptr<foundation::Timer> timer_;
    std::shared_ptr<foundation::DispatchQueue> decryptQueue_;
    std::shared_ptr<kit::ProgressHUD> overlay_;
    std::int32_t times_ = 0;
    bool isHideStateBar_ = false;
    bool isDecrypting_ = false;
    bool filesReady_ = false;
    bool marked_ = false;
};
