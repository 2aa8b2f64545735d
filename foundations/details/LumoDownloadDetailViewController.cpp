/*
 * Shows a downloaded course from its stored record and turns its encrypted containers into plain
 * files for the viewers. viewDidLoad builds the header cell, starts the one-second reading timer
 * and, for video and audio, begins decrypting; for the other types decryption waits for a tap.
 * decryptFiles resolves the paths on the main thread, decrypts on a serial queue and reports back
 * on the main thread, where filesReady_, isDecrypting_ and overlay_ are changed. A tap's
 * completion then hands the plain files to viewerForDecryptedFiles and pushes what it returns. The
 * plain files last as long as the screen is on the navigation stack, so clean-up is spread over
 * the end of a run, viewDidDisappear and the destructor.
 */
#include "foundations/details/LumoDownloadDetailViewController.h"

#include "foundations/course/records/LumoCourseNotifications.h"
#include "foundations/course/viewers/LumoCourseImageViewController.h"
#include "foundations/course/viewers/LumoCourseMovieViewController.h"
#include "foundations/course/viewers/LumoCoursePPTViewController.h"
#include "foundations/course/viewers/LumoCourseWebViewController.h"
#include "foundations/details/LumoCourseDetailsCell.h"

#include "app/common/LumoCommonMethod.h"
#include "media/players/OrvBaseVideoPlayerView.h"
#include "shell/AppDelegateManager.h"
#include "ui/data/NSDateTimestamp.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/loop/ThreadCheck.h"
#include "platform/graphics/Image.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/PanGestureRecognizer.h"
#include "platform/kit/Screen.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>

namespace fs = std::filesystem;

namespace {

using OfflineCourseType = LumoCourseDetailsInfo;

// The last path component of an address or path (trailing slashes ignored); "" when it would
// not name a file inside the scratch folder (empty, "." or "..").
std::string offlineLastPathComponent(std::string_view path)
{
    // "a/b/page.html//" is first cut to "a/b/page.html" and then yields "page.html"; "/" is cut to
    // nothing and yields "".
    while (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    const auto slash = path.rfind('/');
    const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    if (name.empty() || name == "." || name == "..")
        return {};
    return name;
}

// The absolute path of a file of the record's scratch folder; "" when nobody is signed in or the
// name does not stay inside the store.
std::string offlineScratchPath(const LumoDownloadFileInfo& record, std::string_view name)
{
    // offlineLastPathComponent answers "" for an unusable address; passing it on as "" leaves the
    // callers one value to test.
    if (name.empty())
        return {};
    return LumoDownloadedFileManager::sharedManager().filePathByFileName(record.decryptPathWithFileName(name));
}

// Builds the path without decrypting anything, so callers decrypt first or go through
// readyFilePath, which tests filesReady_. A record without files gives "".
std::string offlineFirstPlainPath(const LumoDownloadFileInfo& record)
{
    if (record.downloadFileNames.empty())
        return {};
    return offlineScratchPath(record, record.downloadFileNames.front());
}

// One container and the plain file it decrypts to, both absolute.
struct OfflineDecryptJob {
    fs::path container;
    fs::path plain;
};

// The jobs of every file of the record, or nothing when a path cannot be made (nobody signed
// in, names that leave the store, fewer containers than files).
std::optional<std::vector<OfflineDecryptJob>> offlineDecryptJobs(const LumoDownloadFileInfo& record)
{
    auto& store = LumoDownloadedFileManager::sharedManager();
    // The two name lists are matched by index, so a shorter container list would be read past its
    // end in the loop below. Surplus containers are ignored.
    if (record.encryptedDownloadFileNames.size() < record.downloadFileNames.size())
        return std::nullopt;
    std::vector<OfflineDecryptJob> jobs;
    for (std::size_t i = 0; i < record.downloadFileNames.size(); ++i) {
        const auto container = store.filePathByFileName(record.fileSubPathWithFileName(record.encryptedDownloadFileNames[i]));
        const auto plain = store.filePathByFileName(record.decryptPathWithFileName(record.downloadFileNames[i]));
        // One unusable path gives up the whole list, so a run never starts on part of a course.
        if (container.empty() || plain.empty())
            return std::nullopt;
        jobs.push_back({container, plain});
    }
    // A record without files gives an empty list, not nullopt; decryptFiles then runs through no
    // jobs and reports success.
    return jobs;
}

} // namespace

LumoDownloadDetailViewController::~LumoDownloadDetailViewController()
{
    stopTimer();
    // overlay_ is still set here when a decryption is running. The run's completion holds the
    // screen weakly and returns before its hide step once the screen is gone, so the overlay has
    // to be taken down here.
    if (overlay_)
        overlay_->hide(false);
    // A screen that goes without having disappeared leaves no decrypted files behind.
    if (filesReady_ && downloadFileInfo_)
        LumoDownloadedFileManager::sharedManager().deleteDecryptedFilesWithDownloadFileInfo(*downloadFileInfo_);
}

// Needs a screen already owned by a shared_ptr, so it cannot be used in the constructor or the
// destructor.
std::shared_ptr<LumoDownloadDetailViewController> LumoDownloadDetailViewController::self()
{
    return std::static_pointer_cast<LumoDownloadDetailViewController>(shared_from_this());
}

std::shared_ptr<LumoDownloadDetailViewController> LumoDownloadDetailViewController::initWithDownloadFileInfo(
    std::shared_ptr<LumoDownloadFileInfo> downloadFileInfo)
{
    auto screen = std::make_shared<LumoDownloadDetailViewController>();
    // Set before the view loads, because viewDidLoad takes the course details from this record.
    screen->downloadFileInfo_ = std::move(downloadFileInfo);
    return screen;
}

// --- Class operations ----------------------------------------------------------------------------

std::string LumoDownloadDetailViewController::getDownloadFileFilePathForDownloadFileInfo(
    const LumoDownloadFileInfo& downloadFileInfo)
{
    // Blocks until the files are decrypted. The path is built afterwards and stands for the first
    // file alone, although the whole record was decrypted.
    if (!LumoDownloadedFileManager::sharedManager().decryptDownloadFilesWithDownloadFileInfo(downloadFileInfo))
        return {};
    return offlineFirstPlainPath(downloadFileInfo);
}

// Decrypts before looking at the type, since the viewers read the plain files. A null result has
// several meanings: decryption failed, the content was shown from here, or there is nothing to
// show. The caller just pushes what is not null.
std::shared_ptr<kit::ViewController> LumoDownloadDetailViewController::clickCourseDetailsForDownloadFileInfo(
    const LumoDownloadFileInfo& downloadFileInfo, const LumoCourseDetailsInfo& courseDetailsInfo)
{
    if (!LumoDownloadedFileManager::sharedManager().decryptDownloadFilesWithDownloadFileInfo(downloadFileInfo)) {
        LumoCommonMethod::alertDisappearMessage(kDecryptFailedMessage);
        return nullptr;
    }
    // Handled before the common path because viewerForDecryptedFiles answers null for a video.
    // Playback is started here and nothing is left for the caller to push.
    if (courseDetailsInfo.originResourceType == OfflineCourseType::kTypeVideo) {
        const auto path = offlineFirstPlainPath(downloadFileInfo);
        if (!path.empty())
            if (auto movie = LumoCourseMovieViewController::initWithFilePath(path))
                movie->moviePlayer()->play();
        return nullptr;
    }
    return viewerForDecryptedFiles(downloadFileInfo, courseDetailsInfo);
}

std::shared_ptr<kit::ViewController> LumoDownloadDetailViewController::viewerForDecryptedFiles(
    const LumoDownloadFileInfo& downloadFileInfo, const LumoCourseDetailsInfo& courseDetailsInfo)
{
    std::shared_ptr<kit::ViewController> viewer;
    // Branches that cannot or need not give a viewer return at once, so after the switch viewer is
    // set and can take its title.
    switch (courseDetailsInfo.originResourceType) {
    case OfflineCourseType::kTypeSlides:
    case OfflineCourseType::kTypePdf: {
        std::vector<std::string> paths;
        // The stored addresses are the online ones; their last components name the plain files. An
        // address ending in "/3.png" becomes the scratch path of "3.png". Pages without a usable
        // name are skipped and the rest keep their order.
        for (const auto& url : courseDetailsInfo.targetResourceUrls) {
            const auto path = offlineScratchPath(downloadFileInfo, offlineLastPathComponent(url));
            if (!path.empty())
                paths.push_back(path);
        }
        LumoCoursePPTViewController::showWithImagePaths(std::move(paths), courseDetailsInfo.title.str());
        return nullptr;
    }
    case OfflineCourseType::kTypeHtmlPackage:
    case OfflineCourseType::kTypeWebLink:
    case OfflineCourseType::kTypeHtml5Page: {
        // The page is served from its folder, the scratch folder, and sees nothing above it.
        const auto path
            = offlineScratchPath(downloadFileInfo, offlineLastPathComponent(courseDetailsInfo.targetResourceUrl.str()));
        if (path.empty())
            return nullptr;
        viewer = LumoCourseWebViewController::initWithFilePath(path);
        break;
    }
    case OfflineCourseType::kTypeImage: {
        // Uses the record's first file name, not the course address as the web types do.
        const auto path = offlineFirstPlainPath(downloadFileInfo);
        if (path.empty())
            return nullptr;
        viewer = LumoCourseImageViewController::initWithImagePath(path);
        break;
    }
    // Video and audio end here as well: the header cell plays them from a path, so no viewer is
    // pushed.
    default:
        return nullptr;
    }
    viewer->navigationItem().setTitle(courseDetailsInfo.title.str());
    return viewer;
}

// --- Opening -------------------------------------------------------------------------------------

void LumoDownloadDetailViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::rgb(250, 250, 250));
    setStatusBarHidden(false);
    if (auto volume = OrvBaseVideoPlayerView::shareVolumeInstance())
        view()->addSubview(volume);

    // Must come before buildHeaderCell and the type test below, which both read it. Without a
    // record it stays null and the header is built from empty details.
    if (downloadFileInfo_)
        courseDetailsInfo_ = downloadFileInfo_->courseDetailsInfo;
    setTitle(kTitle);
    navigationItem().setTitle(kTitle);
    navigationItem().setLeftBarButtonItems(LumoBarButtonItem::barButtonItemsWithTypes({1}, self()));

    tableView_ = std::make_shared<kit::TableView>(view()->bounds(), kit::TableViewStyle::Plain);
    tableView_->setBackgroundColor(graphics::Color::rgb(250, 250, 250));
    tableView_->setSeparatorStyle(kit::TableViewSeparatorStyle::None);
    // The aliasing constructor yields a pointer to the data source base that shares ownership with
    // the screen; the delegate below is made the same way.
    tableView_->setDataSource(std::shared_ptr<kit::TableViewDataSource>(self(), this));
    tableView_->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self(), this));
    view()->addSubview(tableView_);

    // The cell is complete, with its reduced height, before the table receives it as its header.
    buildHeaderCell();
    tableView_->setTableHeaderView(headerCell_);

    // The screen owns the timer, so a strong pointer in the callback would form a cycle and the
    // destructor, which stops the timer, would not run.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    timer_ = foundation::Timer::scheduled(kTickInterval, true, [weak](foundation::Timer&) {
        if (auto screen = std::static_pointer_cast<LumoDownloadDetailViewController>(weak.lock()))
            screen->incTime();
    });

    // The player and the audio bar ask for their file at once: have it ready.
    if (courseDetailsInfo_ && downloadFileInfo_
        && (courseDetailsInfo_->originResourceType == OfflineCourseType::kTypeVideo
            || courseDetailsInfo_->originResourceType == OfflineCourseType::kTypeAudio))
        decryptFiles([](bool) {});
}

void LumoDownloadDetailViewController::buildHeaderCell()
{
    // The header shows the stored thumbnail: the cover's address is not asked for, offline.
    auto shown = courseDetailsInfo_ ? std::make_shared<LumoCourseDetailsInfo>(*courseDetailsInfo_)
                                    : std::make_shared<LumoCourseDetailsInfo>();
    // Cleared in the copy made above, so the details kept in the record still have their cover
    // address.
    shown->middleImageUrl = foundation::Text();
    headerCell_ = LumoCourseDetailsCell::initWithCourseDetailsInfo(shown);
    auto& cell = *headerCell_;
    cell.downloadFileInfo = downloadFileInfo_;
    if (const auto& buttons = cell.buttonView) {
        buttons->setHidden(true);
        // The hidden button row would leave a gap, so the cell gives up its height: a cell of 400
        // with a row of 50 becomes 350.
        UIViewFrame::setHeight(cell, UIViewFrame::height(cell) - UIViewFrame::height(*buttons));
    }
    cell.videoChangeDelegate = std::weak_ptr<LumoBaseCourseDetailsCellDelegate>(self());
    // Called before the return below so that a record without details still shows its picture; it
    // needs headerCell_ to be set.
    showStoredThumbnail();
    if (!courseDetailsInfo_ || !downloadFileInfo_)
        return;

    // The screen owns the cell and the cell owns these callbacks, so they hold the screen weakly
    // and look it up on each call.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    auto screenOf = [weak] { return std::static_pointer_cast<LumoDownloadDetailViewController>(weak.lock()); };
    if (courseDetailsInfo_->originResourceType == OfflineCourseType::kTypeAudio)
        cell.setControlViewDecryptDownloadedFileCallback([screenOf]() -> std::optional<std::string> {
            // Two different answers: nullopt when the screen is gone, and "" from readyFilePath
            // while the files are not decrypted yet.
            const auto screen = screenOf();
            if (!screen)
                return std::nullopt;
            return screen->readyFilePath();
        });
    cell.clickCourseDetailsImageCallback = [screenOf](const std::shared_ptr<kit::ViewController>&, bool animated) {
        const auto screen = screenOf();
        return screen ? screen->clickCourseDetailsImage(animated) : std::string();
    };
}

void LumoDownloadDetailViewController::showStoredThumbnail()
{
    if (!downloadFileInfo_ || !headerCell_->middleImageView)
        return;
    // A missing file leaves the picture empty.
    const auto path = LumoDownloadedFileManager::sharedManager().filePathByFileName(downloadFileInfo_->thumbImagePathName());
    // With an error code the file test reports a failure as false instead of throwing.
    std::error_code error;
    const bool stored = !path.empty() && fs::is_regular_file(path, error);
    auto& picture = *headerCell_->middleImageView;
    picture.setImage(stored ? graphics::Image::fromFile(path) : graphics::Image());
    // At its own proportions, as the cover loaded from its address shows online: the picture
    // fills the frame and is cut at its edges.
    if (stored) {
        picture.setContentMode(kit::ContentMode::ScaleAspectFill);
        picture.setClipsToBounds(true);
    }
}

long LumoDownloadDetailViewController::numberOfRows(kit::TableView&, long) { return 0; }

// --- Media ---------------------------------------------------------------------------------------

std::string LumoDownloadDetailViewController::readyFilePath() const
{
    // filesReady_ turns true only at the end of a successful run, so a player that asks during
    // decryption gets "" rather than the path of a half-written file.
    if (!filesReady_ || !downloadFileInfo_)
        return {};
    return offlineFirstPlainPath(*downloadFileInfo_);
}

std::string LumoDownloadDetailViewController::clickCourseDetailsImage(bool animated)
{
    if (!courseDetailsInfo_ || !downloadFileInfo_)
        return {};
    // The video's file was decrypted as the screen opened; without it the cell plays the
    // course's own address.
    if (courseDetailsInfo_->originResourceType == OfflineCourseType::kTypeVideo)
        return readyFilePath();
    // decryptFiles does not test this itself. A second run would replace overlay_, and the first
    // overlay could then no longer be hidden.
    if (isDecrypting_)
        return {};
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    decryptFiles([weak, animated](bool ok) {
        auto screen = std::static_pointer_cast<LumoDownloadDetailViewController>(weak.lock());
        if (!screen)
            return;
        if (!ok) {
            LumoCommonMethod::alertDisappearMessage(kDecryptFailedMessage);
            return;
        }
        // Null is a normal result here: page images have already been shown by the call, and audio
        // has no viewer.
        auto viewer = viewerForDecryptedFiles(*screen->downloadFileInfo_, *screen->courseDetailsInfo_);
        if (auto* navigation = screen->navigationController(); viewer && navigation)
            navigation->pushViewController(viewer, animated);
    });
    // Returned while the decryption is still running: the cell gets no path to play, and the
    // viewer is opened later by the completion above.
    return {};
}

// Needs a record, which both callers check. `done` can run before this method returns, namely when
// the paths cannot be made; otherwise it runs after the queue has finished.
void LumoDownloadDetailViewController::decryptFiles(std::function<void(bool)> done)
{
    LUMO_ASSERT_MAIN_THREAD();
    // A shared copy, so the completion can still delete the files when the screen has been
    // destroyed meanwhile.
    const auto record = downloadFileInfo_;
    // Resolved here so that the worker deals with finished paths and touches neither the record
    // nor the screen.
    auto jobs = offlineDecryptJobs(*record);
    if (!jobs) {
        LumoDownloadedFileManager::sharedManager().deleteDecryptedFilesWithDownloadFileInfo(*record);
        filesReady_ = false;
        done(false);
        return;
    }
    isDecrypting_ = true;
    overlay_ = LumoCommonMethod::progressHudWith("");
    if (!decryptQueue_)
        decryptQueue_ = foundation::DispatchQueue::serial("decrypt the course");

    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    // Runs on the main thread. Deleting comes before the test for a vanished screen, because in
    // that case nothing else would remove the files; the state is reset before onEnd, so that a
    // callback finds the run closed.
    auto finish = [weak, record, onEnd = std::move(done)](bool ok) {
        auto screen = std::static_pointer_cast<LumoDownloadDetailViewController>(weak.lock());
        auto& store = LumoDownloadedFileManager::sharedManager();
        // Files of a failed run or of a screen that has gone are not left behind.
        if (!ok || !screen || !screen->isOnNavigationStack())
            store.deleteDecryptedFilesWithDownloadFileInfo(*record);
        if (!screen)
            return;
        screen->isDecrypting_ = false;
        if (screen->overlay_) {
            screen->overlay_->hide(true);
            screen->overlay_.reset();
        }
        // The same condition that spared the files above, so the flag is true exactly when this
        // run has left its files in place.
        screen->filesReady_ = ok && screen->isOnNavigationStack();
        if (screen->isOnNavigationStack())
            onEnd(ok);
    };
    // mutable allows the completion to be moved on to the main queue instead of copied.
    decryptQueue_->async([work = std::move(*jobs), report = std::move(finish)]() mutable {
        bool ok = true;
        for (const auto& job : work) {
            // The first failure ends the run. If the second of three files fails, the third is not
            // tried and the completion deletes the first.
            if (!LumoDownloadedFileManager::decryptFileAtPath(job.container, job.plain)) {
                ok = false;
                break;
            }
        }
        foundation::DispatchQueue::main().async([ok, toMain = std::move(report)] { toMain(ok); });
    });
}

// --- Leaving and returning -----------------------------------------------------------------------

bool LumoDownloadDetailViewController::isOnNavigationStack() const
{
    // Tells being covered from being gone: under a pushed viewer the screen is still in the stack
    // and this is true; after a pop, or without a navigation controller, it is false.
    const kit::NavigationController* navigation = navigationController();
    if (!navigation)
        return false;
    const auto& stack = navigation->viewControllers();
    return std::any_of(stack.begin(), stack.end(), [this](const auto& screen) { return screen.get() == this; });
}

void LumoDownloadDetailViewController::viewDidAppear(bool animated)
{
    kit::ViewController::viewDidAppear(animated);
    // The pop gesture belongs to the navigation controller and is shared with its other screens,
    // so viewWillDisappear switches it on again.
    if (auto* navigation = navigationController())
        navigation->interactivePopGestureRecognizer()->setEnabled(false);
}

void LumoDownloadDetailViewController::viewWillDisappear(bool animated)
{
    kit::ViewController::viewWillDisappear(animated);
    // Sent without testing the stack, so audio also stops when a viewer is pushed over this
    // screen.
    foundation::NotificationCenter::defaultCenter().post(kAudioStopNotification);
    if (auto* navigation = navigationController())
        navigation->interactivePopGestureRecognizer()->setEnabled(true);
}

void LumoDownloadDetailViewController::viewDidDisappear(bool animated)
{
    kit::ViewController::viewDidDisappear(animated);
    // A pushed viewer still uses the files; they go with the screen, and so does its reading.
    if (isOnNavigationStack() || !downloadFileInfo_)
        return;
    // The screen has left the stack. Clearing filesReady_ below makes readyFilePath answer "" and
    // spares the destructor a second deletion.
    stopTimer();
    LumoDownloadedFileManager::sharedManager().deleteDecryptedFilesWithDownloadFileInfo(*downloadFileInfo_);
    filesReady_ = false;
}

void LumoDownloadDetailViewController::clickBackBarButtonItem(kit::Button&)
{
    // Stopped before the pop begins; a tick during its animation could otherwise bring times_ to
    // 15 and mark the course as read.
    stopTimer();
    if (auto* navigation = navigationController())
        navigation->popViewController(true);
}

// --- Status bar ----------------------------------------------------------------------------------

void LumoDownloadDetailViewController::setStatusBarHidden(bool hidden)
{
    // Stored first, because prefersStatusBarHidden answers from this field when the update asks
    // for it.
    isHideStateBar_ = hidden;
    setNeedsStatusBarAppearanceUpdate();
}

// The argument is ignored: the call itself means entering full screen, and its counterpart below
// means leaving it.
void LumoDownloadDetailViewController::willChangeToFullscreenModeByValue(bool) { setStatusBarHidden(true); }

void LumoDownloadDetailViewController::willTransformedSmallScreenByValue(bool) { setStatusBarHidden(false); }

// --- Reading mark --------------------------------------------------------------------------------

void LumoDownloadDetailViewController::stopTimer()
{
    // The stopped timer stays in timer_. Several exits call this, so one visit may stop it more
    // than once.
    if (timer_)
        timer_->invalidate();
}

// At one tick a second, ticks 1 to 14 just count and tick 15 marks the course. Time spent in a
// pushed viewer counts too, since the timer runs on while the screen is covered.
void LumoDownloadDetailViewController::incTime()
{
    ++times_;
    if (times_ != kReadSeconds || marked_)
        return;
    // Set before the record is checked, so a course without an id ends the count as well and is
    // not tried again.
    marked_ = true;
    stopTimer();
    if (!downloadFileInfo_ || downloadFileInfo_->courseId.isNothing())
        return;
    const foundation::Number& courseId = downloadFileInfo_->courseId;
    // The cache entry, made of the course id and the current timestamp, is written before the
    // notification announces the id.
    AppDelegateManager::modityJSONDataWithValue(
        kCacheMarkValue, foundation::Value::fromJson(courseId.toJson()), NSDateTimestamp::timestampString());
    foundation::NotificationCenter::defaultCenter().post(NotificationSendReaded, courseId.toJson());
}
