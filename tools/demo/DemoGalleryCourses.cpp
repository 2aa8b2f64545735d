// The gallery's course details: opened from the rows of the ranking and the related list as a
// user opens them, their pictures tapped, a paid course's coin dialog, and a stored course opened
// from the download centre with the network off.
#include "tools/demo/DemoChecks.h"
#include "tools/demo/DemoGallery.h"

#include "tools/demo/DemoService.h"

#include "foundations/course/download/LumoDownloadMainViewController.h"
#include "foundations/course/viewers/LumoCoursePPTViewController.h"
#include "foundations/course/viewers/LumoCourseWebViewController.h"
#include "foundations/details/LumoCourseDetailsActivityView.h"
#include "foundations/details/LumoCourseDetailsCell.h"
#include "foundations/details/LumoCourseDetailsViewController.h"
#include "foundations/details/LumoDownloadDetailViewController.h"
#include "media/players/LumoCourseControlView.h"
#include "media/players/OrvBaseVideoPlayerController.h"
#include "ui/alerts/LumoCirlesDeleteView.h"
#include "ui/screens/LumoBaseNavigationController.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/devices/media/MoviePlayerController.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/Window.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/testing/Driver.h"
#include "platform/kit/web/WebView.h"
#include "platform/net/Reachability.h"

#include <algorithm>
#include <string>

namespace {

// Opens course details from rows of whichever list is on screen and exercises what each kind of
// course shows. openCourseRow records the opened screen in courseDetails_, the play and show steps
// read it from there, and leaveCourseDetails clears it and uncovers the list for the next row. The
// slide viewer sits in a window of its own and is kept in pager_ until the audio step closes it.
// The two offline steps form a pair: the first turns the network off and fills offlineCourse_, the
// second uses both and gives the network state back to the probe.
constexpr const char* kGalleryDetailsPath = "basicCourse/getCourseDetail";
constexpr const char* kGalleryCommentsPath = "newBasicCourse/getCommentLs";

// The demo courses the walk opens, by the titles their rows show.
constexpr long long kRankedVideoCourse = 3001;
constexpr const char* kRankedVideoTitle = "安全生产法规解读";
constexpr long long kRankedSlideCourse = 3002;
constexpr const char* kRankedSlideTitle = "应急预案编制实务";
constexpr long long kRankedAudioCourse = 3004;
constexpr const char* kRankedAudioTitle = "高效沟通的七个习惯";
constexpr long long kRankedTextCourse = 3005;
constexpr const char* kRankedTextTitle = "消防器材的正确使用";
constexpr long long kPaidRelatedCourse = 3103;
constexpr const char* kPaidRelatedTitle = "班组长管理七项修炼（进阶）";
constexpr const char* kOfflinePackageTitle = "消防安全手册";

// The label showing the text whose centre lies on the key window's screen, or null.
kit::View* labelOnScreen(const std::string& text)
{
    // Without a key window there is nothing to tap, so the result is null.
    const auto window = kit::Application::shared().keyWindow();
    if (!window)
        return nullptr;
    kit::testing::Query query;
    query.text = text;
    for (kit::View* view : kit::testing::findAll(query, window.get())) {
        // Views can hold the title while scrolled out of sight. Comparing centres in the window's
        // own coordinates skips them: in a window 800 high, a row centred at y = 900 is passed
        // over.
        const kit::Point centre = view->convertPointTo(view->bounds().center(), window.get());
        if (window->bounds().contains(centre))
            return view;
    }
    return nullptr;
}

// The page-image viewer's window, when one shows.
std::shared_ptr<LumoCoursePPTViewController> shownSlideViewer()
{
    // The viewer is not on study_'s stack, so the windows are searched for a navigation controller
    // whose first screen is the viewer. The empty test comes before front(), which is undefined on
    // an empty list.
    for (const auto& window : kit::Application::shared().windows()) {
        const auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(window->rootViewController());
        if (navigation && !navigation->viewControllers().empty())
            if (auto viewer = std::dynamic_pointer_cast<LumoCoursePPTViewController>(navigation->viewControllers().front()))
                return viewer;
    }
    return nullptr;
}

} // namespace

// Taps the visible row and returns the details once their header exists; null means the step has
// already ended in failure and the caller should just return. courseDetails_ is set only on
// success. The course id serves only the failure message, since the row is found by its title.
std::shared_ptr<LumoCourseDetailsViewController> DemoGallery::openCourseRow(const std::string& title, long long courseId)
{
    settle();
    kit::View* row = labelOnScreen(title);
    if (!row) {
        failStep("no row of " + title + " on screen");
        return nullptr;
    }
    // Both counts are taken before the tap, so requests made for courses opened earlier don't
    // satisfy the waits below.
    const std::size_t asked = service_->count(kGalleryDetailsPath);
    const std::size_t comments = service_->count(kGalleryCommentsPath);
    kit::testing::tap(*row);
    settle();
    auto details = study_ ? std::dynamic_pointer_cast<LumoCourseDetailsViewController>(study_->topViewController())
                          : nullptr;
    if (!details) {
        failStep("the row did not open course details");
        return nullptr;
    }
    if (!waitForRequest(kGalleryDetailsPath, asked + 1, 10))
        return nullptr;
    // The screen is on top before its data has arrived; the header cell appears later, and the
    // play steps need it.
    if (!waitFor([&details] { return details->headerCell() != nullptr; }, 10)) {
        failStep("the details of course " + std::to_string(courseId) + " did not show");
        return nullptr;
    }
    // The result is ignored, so late comments don't fail the opening.
    service_->waitForRequest(kGalleryCommentsPath, comments + 1, 5);
    // The cover and the comment authors' pictures come in.
    rest();
    courseDetails_ = details;
    return details;
}

void DemoGallery::leaveCourseDetails()
{
    // The local pointer keeps the screen alive for the comparisons below, while the field is
    // emptied first so that no path leaves a stale screen in it. When the details are not on top,
    // nothing is tapped.
    auto details = courseDetails_;
    courseDetails_.reset();
    if (!details || !study_ || study_->topViewController() != details)
        return;
    const auto& left = details->navigationItem().leftBarButtonItems();
    auto back = left.empty() ? nullptr : std::dynamic_pointer_cast<kit::Button>(left.back()->customView());
    if (back)
        kit::testing::tap(*back);
    settle();
    // A course not yet learned asks before it is left: "确定" leaves.
    if (details->leaveAlert() && details->leaveAlert()->isVisible())
        kit::testing::tapText(LumoLocalizedString::localized("确定"));
    // If neither the back item nor the dialog took the screen away, it is popped without
    // animation, so that the next step finds the list and its rows.
    if (!waitFor([this, &details] { return study_->topViewController() != details; }, 3))
        study_->popViewController(false);
    settle();
}

void DemoGallery::openRankedVideoCourse()
{
    // The ranking page of the previous steps is on top, on its third list.
    openCourseRow(kRankedVideoTitle, kRankedVideoCourse);
}

void DemoGallery::playRankedVideoCourse()
{
    // Null when no details are open or their header is not built yet; both end the step before the
    // cell is used.
    const auto cell = courseDetails_ ? courseDetails_->headerCell() : nullptr;
    if (!cell)
        return failStep("no course details");
    const std::string video = "demo/videos/law.mp4";
    const std::size_t asked = service_->count(video);
    kit::testing::tap(*cell->middleImageView);
    if (!waitForRequest(video, asked + 1, 10))
        return;
    const auto player = cell->videoPlayerController;
    // A playing state alone could be reported before anything moves, so the position must also
    // reach 1.
    if (!player || !waitFor([&player] { return player->playbackState() == devices::MoviePlaybackState::Playing
                                     && player->currentPlaybackTime() >= 1; }, 10))
        return failStep("the video did not play inline");
    // Waits for a decoded frame so there is a picture to show. The result is ignored: a missing
    // frame doesn't fail the step.
    waitFor([&player] { return !player->currentFrame().isNull(); }, 3);
    // The cast cuts the fraction off, so a position of 1.8 is noted as 1 s.
    notes_ = "playing inline: " + std::to_string(static_cast<int>(player->currentPlaybackTime())) + " s in\n";
}

void DemoGallery::openRankedSlideCourse()
{
    // The next row belongs to the ranking under the open details, so those have to go first.
    leaveCourseDetails();
    openCourseRow(kRankedSlideTitle, kRankedSlideCourse);
}

void DemoGallery::showRankedSlideViewer()
{
    const auto cell = courseDetails_ ? courseDetails_->headerCell() : nullptr;
    if (!cell)
        return failStep("no course details");
    const std::size_t asked = service_->count(slidePath(1));
    kit::testing::tap(*cell->middleImageView);
    settle();
    const auto viewer = shownSlideViewer();
    if (!viewer)
        return failStep("the slides did not open");
    // Recorded before the waits below, so the viewer is known to later steps even if its first
    // slide fails to load.
    pager_ = viewer;
    if (!waitForRequest(slidePath(1), asked + 1, 10))
        return;
    const auto slide = viewer->imageViews().empty() ? nullptr : viewer->imageViews().front();
    // A size alone doesn't prove that the slide arrived, because the glyph drawn for a missing
    // picture has a size too; it is ruled out separately.
    if (!slide || !waitFor([&slide] { return slide->image().size().width > 0
                && !DemoChecks::isMissingPictureGlyph(slide->image()); }, 10))
        return failStep("the first slide did not show");
    rest();
    notes_ = "counter: " + viewer->documentLabel()->text() + "\n";
}

void DemoGallery::playRankedAudioCourse()
{
    // The slides' window goes, then the details they were opened from.
    closePager();
    settle();
    leaveCourseDetails();
    const auto details = openCourseRow(kRankedAudioTitle, kRankedAudioCourse);
    const auto cell = details ? details->headerCell() : nullptr;
    // openCourseRow has already reported why there are no details, so no second failure is raised
    // here.
    if (!cell)
        return;
    const auto bar = cell->controlView;
    if (!bar || !bar->playButton())
        return failStep("no audio bar");
    const std::size_t asked = service_->count(kAudioPath);
    kit::testing::tap(*bar->playButton());
    if (!waitForRequest(kAudioPath, asked + 1, 10))
        return;
    if (!waitFor([&bar] { return bar->isPlaying(); }, 10))
        return failStep("the audio did not play");
    // The second wait shows that playback moves on: the position has to reach 2, not just the
    // playing flag be set.
    if (!waitFor([&bar] { return bar->currentTime() >= 2; }, 10))
        return failStep("the audio did not play on");
}

void DemoGallery::openRankedTextCourse()
{
    // Leaving the details stops the audio.
    leaveCourseDetails();
    openCourseRow(kRankedTextTitle, kRankedTextCourse);
}

void DemoGallery::showTextCourseActivities()
{
    if (!courseDetails_)
        return failStep("no course details");
    auto* table = courseDetails_->tableView().get();
    const auto rows = kit::testing::findAllOf<LumoCourseDetailsActivityView>(table, false);
    if (!table || rows.empty())
        return failStep("no activity rows");
    // The first activity (the topmost row: the search lists views front to back) a little below
    // the bar.
    const auto* top = *std::min_element(rows.begin(), rows.end(), [table](const auto* a, const auto* b) {
        // Each row's bounds are in its own coordinates and say nothing about order, so both are
        // converted to the table's before their tops are compared.
        return a->convertRectTo(a->bounds(), table).y() < b->convertRectTo(b->bounds(), table).y();
    });
    const kit::Rect first = top->convertRectTo(top->bounds(), table);
    const double limit = std::max(0.0, table->contentSize().height - table->bounds().height());
    // Leaves 120 points above the row and keeps the offset within the content. With a content
    // height of 2000 and a table of 600 the limit is 1400: a row at 700 gives 580, one at 1800 is
    // held at 1400, and one at 80 gives 0.
    table->setContentOffset({0, std::min(limit, std::max(0.0, first.y() - 120))});
    settle();
    rest();
    notes_ = "activities: " + std::to_string(rows.size()) + "\n";
}

void DemoGallery::openPaidRelatedCourse()
{
    // The related list of the previous step is on top.
    const auto details = openCourseRow(kPaidRelatedTitle, kPaidRelatedCourse);
    if (!details)
        return;
    // The dialog object may exist without being shown; having a superview is what tells that it is
    // up.
    if (!waitFor([&details] { return details->deleteView() && details->deleteView()->superview(); }, 5))
        return failStep("the coin dialog did not show");
    rest();
}

void DemoGallery::cancelCoinDialog()
{
    // Moving the pointer out empties courseDetails_ whatever happens next, so later steps don't
    // take this course for an open one. The local copy keeps the screen alive after it has left
    // the stack, which the timer note at the end relies on.
    auto details = std::move(courseDetails_);
    const auto dialog = details ? details->deleteView() : nullptr;
    if (!dialog || !dialog->superview())
        return failStep("no coin dialog");
    if (!kit::testing::tapText(LumoLocalizedString::localized("取消")))
        return failStep("the dialog's cancel button did not take the tap");
    if (!waitFor([this, &details] { return study_->topViewController() != details; }, 3))
        return failStep("cancelling did not leave the course");
    rest();
    notes_ = std::string("study timer: ") + (details->isStudyTimerRunning() ? "running" : "stopped") + "\n";
}

void DemoGallery::openOfflineCourse()
{
    if (!downloadCentre_)
        return failStep("no download centre");
    // Stored courses open on the download centre's own navigation controller, so the result is
    // looked for there and not on study_.
    auto* navigation = downloadCentre_->navigationController();
    // Set before the row is tapped, so the course has to open from its stored files. It stays off
    // when the step succeeds, because openOfflineCoursePage needs it too.
    net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
    settle();
    kit::View* row = labelOnScreen(kOfflinePackageTitle);
    if (!row || !navigation)
        return failStep("no row of the stored package course");
    kit::testing::tap(*row);
    settle();
    offlineCourse_ = std::dynamic_pointer_cast<LumoDownloadDetailViewController>(navigation->topViewController());
    if (!offlineCourse_)
        return failStep("the row did not open the stored course");
    if (!waitFor([this] { return offlineCourse_->headerCell() != nullptr; }, 5))
        return failStep("the stored course did not show");
    rest();
    notes_ = "network: not reachable\n";
}

void DemoGallery::openOfflineCoursePage()
{
    // Takes the screen out of the field, so it is used once. The checks below pass null along: no
    // screen gives no navigation and no cell.
    auto screen = std::move(offlineCourse_);
    auto* navigation = screen ? screen->navigationController() : nullptr;
    const auto cell = screen ? screen->headerCell() : nullptr;
    if (!cell || !navigation) {
        // From here on, every way out of this step calls useProbe, or the following steps would
        // still run as if offline.
        net::Reachability::shared().useProbe();
        return failStep("no stored course");
    }
    kit::testing::tap(*cell->middleImageView);
    std::shared_ptr<LumoCourseWebViewController> page;
    // The lambda stores the page it finds, so the wait's own result isn't needed; a null page
    // afterwards means time ran out.
    waitFor([&] {
        page = std::dynamic_pointer_cast<LumoCourseWebViewController>(navigation->topViewController());
        return page != nullptr;
    }, 10);
    if (!page) {
        net::Reachability::shared().useProbe();
        return failStep("the package's page did not open");
    }
    // Not loading is also true before a load has begun, so a non-empty title is required as well.
    // The result is kept in a variable so the network can be restored before success or failure is
    // decided.
    const bool loaded = waitFor([&page] { return page->webView() && !page->webView()->isLoading()
                                              && !page->webView()->title().empty(); }, 20);
    net::Reachability::shared().useProbe();
    if (!loaded)
        return failStep("the package's page did not load");
    rest();
    notes_ = "network: not reachable; the page read from the course's stored files\n";
}
