// The offline course screen over courses downloaded through the real queue and store, with the
// network off: the stored header, the media tap of each resource type, the scratch folder's life,
// the reading mark after 15 seconds and the message of a container that no longer decrypts.
#include "tests/ui/ScreenTest.h"

#include "foundations/course/download/LumoDownloadedFileManager.h"
#include "foundations/course/download/LumoDownloadingFileManager.h"
#include "foundations/course/records/LumoCourseNotifications.h"
#include "foundations/course/viewers/LumoCourseImageViewController.h"
#include "foundations/course/viewers/LumoCoursePPTViewController.h"
#include "foundations/course/viewers/LumoCourseWebViewController.h"
#include "foundations/details/LumoCourseDetailsCell.h"
#include "foundations/details/LumoDownloadDetailViewController.h"

#include "app/common/LumoScreenMakers.h"
#include "media/players/LumoCourseControlView.h"
#include "media/players/OrvBaseVideoPlayerController.h"
#include "shell/AppDelegateManager.h"
#include "storage/LumoCacheDatabase.h"
#include "tests/support/zip/ZipMaker.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/kit/Application.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/NavigationItem.h"
#include "platform/kit/lists/TableView.h"
#include "platform/net/Reachability.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using foundation::Json;
using kit::testing::settle;
using OfflineCourseType = LumoCourseDetailsInfo;

// This id also appears as a folder name in scratch(), as the payload of the read notification and
// as the string key "5" of the offline row.
constexpr long long kOfflineCourseId = 5;

// Reads the whole file in binary mode, so the bytes can be served, compared or altered unchanged.
// A file that cannot be opened gives an empty string, which is why the container test checks the
// size before changing a byte.
std::string offlineTestBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Encodes a one-colour picture as PNG and returns it as a string, the form that the stubbed
// replies and the zip maker take. A solid colour lets a test recognise the picture from a single
// pixel.
std::string offlineTestPng(graphics::Color color, kit::Size size = {8, 8})
{
    const auto png = graphics::Image::filled(color, size).pngData();
    return {png.begin(), png.end()};
}

// Fixture whose helpers are meant to run in order: download() fills the store and cuts the
// network, open() pushes the screen and sets navigation_, then tapMedia(), top() and pop() work on
// that stack. Expected paths are computed here from the session's ids instead of being asked of
// the screen.
class OfflineCourseTest : public uitest::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Organisation 9 and user 42 together give the "9_42" in folder(); changing either id
        // means changing that path too.
        auto session = LoginResultInfo::sharedLoginResult();
        session->userId = 42;
        session->accessToken = "token-42";
        chooseOrganisation(9);
        AppDelegateManager::shareInstance().setupDB();
        LumoDownloadingFileManager::sharedManager();
    }
    void TearDown() override
    {
        for (const auto& info : store().downloadFileInfos())
            LumoDownloadingFileManager::sharedManager().cancelDownloadingCourse(info);
        settle();
        // download() forces the shared reachability object to NotReachable; this returns it to its
        // probe so that the next test does not start offline.
        net::Reachability::shared().useProbe();
        storage::Database::closeIdleConnections();
        ScreenTest::TearDown();
    }

    static LumoDownloadedFileManager& store() { return LumoDownloadedFileManager::sharedManager(); }
    fs::path folder() const { return home() / "Library" / "Download" / "9_42"; }
    // For course 5 this is Library/Download/9_42/5/files. Decrypted files are expected here, while
    // the encrypted container and the thumbnail are looked up relative to folder().
    fs::path scratch() const { return folder() / std::to_string(kOfflineCourseId) / "files"; }

    // Downloads course 5 of the type through the queue: its one file (served with the bytes at a
    // path ending in the extension) and a thumbnail. Then the network goes off.
    std::shared_ptr<LumoDownloadFileInfo> download(unsigned long long type, const std::string& bytes,
        const std::string& extension, const std::function<void(LumoCourseDetailsInfo&)>& fill = {})
    {
        // With "png" the served path is files/course.png, while resourceUrl below becomes
        // online/png, for which this helper sets up no reply. The two addresses differ, so a
        // viewer's local path cannot be mistaken for the online one.
        const std::string path = "files/course." + extension;
        service.on("GET", path, testsupport::Reply::bytes(bytes));
        service.on("GET", "pic/cover.png", testsupport::Reply::bytes(offlineTestPng(graphics::Color::rgb(200, 10, 10)), "image/png"));
        auto details = std::make_shared<LumoCourseDetailsInfo>();
        details->courseId = kOfflineCourseId;
        details->title = "离线课程";
        details->desc = "课程简介";
        details->originResourceType = type;
        details->downloadUrl = path;
        details->resourceUrl = service.url("online/" + extension);
        details->middleImageUrl = service.url("pic/cover.png");
        // Runs after the defaults are set and before queueing, so a test can add to or replace any
        // of these details and have the change stored with the course.
        if (fill)
            fill(*details);
        LumoDownloadingFileManager::sharedManager().downloadCourseDetailsInfo(details);
        // The record has to exist as soon as the course is queued, before its file has arrived;
        // its finished state is polled further down.
        auto record = store().downloadFileWithCourseId(kOfflineCourseId);
        EXPECT_TRUE(record);
        // The ASSERT macros return void and cannot be used in a function with a result, so a
        // failure is recorded and null returned. Callers wrap the call in ASSERT_TRUE to stop
        // there.
        if (!record)
            return nullptr;
        const fs::path thumbnail = folder() / record->thumbImagePathName();
        // The thumbnail is waited for separately, because a finished course file does not prove
        // that the picture has been written. Going offline before both exist could leave the
        // header without its image.
        EXPECT_TRUE(runUntil([&] { return record->isFinished() && fs::exists(thumbnail); }, 30));
        net::Reachability::shared().setStatus(net::NetworkStatus::NotReachable);
        // Taken last, so that the downloads above are included and whatever the screen requests
        // from its opening onwards shows up as a difference.
        requestsBeforeOpening_ = service.requests().size();
        return record;
    }

    // The screen as the downloaded page opens it, pushed over a root screen; settled.
    std::shared_ptr<LumoDownloadDetailViewController> open()
    {
        auto screen = std::dynamic_pointer_cast<LumoDownloadDetailViewController>(
            LumoScreenMakers::makeScreen("LumoDownloadDetailViewController", Json{{"courseId", kOfflineCourseId}}));
        EXPECT_TRUE(screen);
        if (!screen)
            return nullptr;
        // The plain root gives the screen something to be popped back to, so a stack of one
        // controller later means that the screen has gone.
        navigation_ = present(std::make_shared<kit::ViewController>());
        navigation_->pushViewController(screen, false);
        settle();
        // Also covers a decryption that begins on opening rather than on a tap. The audio test
        // never calls tapMedia(), so this is its only explicit wait for one.
        EXPECT_TRUE(runUntil([&] { return !screen->isDecrypting(); }));
        settle();
        return screen;
    }

    // Taps the header's media area and waits for the decryption it starts.
    void tapMedia(LumoDownloadDetailViewController& screen)
    {
        tapMediaArea(*screen.headerCell());
        EXPECT_TRUE(runUntil([&] { return !screen.isDecrypting(); }));
        settle();
        // Moves the clock on after the decryption, so that a viewer opened at its end is in place
        // before the caller looks at top() or the windows.
        advance(1);
    }
    // Starts the tap without waiting, for tests that must see the screen while it is still
    // decrypting or act on it in that state.
    static void tapMediaArea(LumoCourseDetailsCell& cell) { cell.tapCourseImage(); }

    // A non-owning pointer, meant for identity checks and casts. It needs open() to have run,
    // since navigation_ is null until then.
    kit::ViewController* top() const { return navigation_->topViewController().get(); }
    void pop()
    {
        navigation_->popViewController(false);
        settle();
    }
    // Compares totals, so a request for any address counts, whether for the cover, the online
    // resource or something else.
    bool noRequestsSinceOpening() const { return service.requests().size() == requestsBeforeOpening_; }

    std::shared_ptr<LumoBaseNavigationController> navigation_;
    // Set at the end of download(); a test that reads it through noRequestsSinceOpening() must
    // have downloaded its course first.
    std::size_t requestsBeforeOpening_ = 0;
};

// --- Header --------------------------------------------------------------------------------------

TEST_F(OfflineCourseTest, TheHeaderIsBuiltFromTheStoredDetailsWithTheThumbnailAndNoButtons)
{
    ASSERT_TRUE(download(OfflineCourseType::kTypeImage, offlineTestPng(graphics::Color::rgb(0, 0, 255)), "png"));
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->navigationItem().title(), "课程详情");
    // The course is shown entirely in the table's header view, so the table itself has no rows.
    EXPECT_EQ(screen->tableView()->numberOfRows(0), 0);
    const auto& cell = screen->headerCell();
    ASSERT_TRUE(cell);
    EXPECT_EQ(screen->tableView()->tableHeaderView(), cell);
    ASSERT_TRUE(cell->courseDetailsInfo);
    EXPECT_TRUE(cell->courseDetailsInfo->isDownloadedCourse);
    EXPECT_EQ(cell->courseDetailsInfo->title.str(), "离线课程");

    // The button row is hidden and its height taken off a cell built from the same details.
    const auto plain = LumoCourseDetailsCell::initWithCourseDetailsInfo(screen->courseDetailsInfo());
    ASSERT_TRUE(cell->buttonView);
    EXPECT_TRUE(cell->buttonView->isHidden());
    // The hidden row must give up its space as well: if the plain cell were 300 high with a row of
    // 44, this one would have to be 256.
    EXPECT_DOUBLE_EQ(cell->frame().height(), plain->frame().height() - plain->buttonView->frame().height());

    // The stored thumbnail (kept as JPEG) shows, red as the cover was.
    const auto& thumbnail = cell->middleImageView->image();
    ASSERT_FALSE(thumbnail.isNull());
    // The cover was rgb(200, 10, 10), so red is about 0.78 and blue about 0.04 on a scale of 0 to
    // 1. The limits of 0.6 and 0.3 leave room for JPEG loss and still tell it from the blue course
    // image.
    const auto centre = thumbnail.pixelAt(static_cast<int>(thumbnail.size().width / 2), static_cast<int>(thumbnail.size().height / 2));
    EXPECT_GT(centre.red, 0.6);
    EXPECT_LT(centre.blue, 0.3);
    // At its own proportions, as a cover loaded from its address is: filling the frame, cut at its
    // edges, never squashed into the frame's shape.
    EXPECT_EQ(cell->middleImageView->contentMode(), kit::ContentMode::ScaleAspectFill);
    EXPECT_TRUE(cell->middleImageView->clipsToBounds());
    EXPECT_TRUE(noRequestsSinceOpening());
}

TEST_F(OfflineCourseTest, AMissingThumbnailLeavesThePictureEmpty)
{
    auto record = download(OfflineCourseType::kTypeImage, offlineTestPng(graphics::Color::rgb(0, 0, 255)), "png");
    ASSERT_TRUE(record);
    // download() has already waited for this file, so a late save cannot put it back after the
    // removal.
    fs::remove(folder() / record->thumbImagePathName());
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->headerCell()->middleImageView->image().isNull());
    // The details still carry the cover's address, so this shows that a missing local picture is
    // not fetched again.
    EXPECT_TRUE(noRequestsSinceOpening());
}

// --- Media tap -----------------------------------------------------------------------------------

TEST_F(OfflineCourseTest, AnImageOpensInTheImageViewerOverTheScreen)
{
    auto record = download(OfflineCourseType::kTypeImage, offlineTestPng(graphics::Color::rgb(0, 0, 255)), "png");
    ASSERT_TRUE(record);
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(fs::exists(scratch())) << "nothing is decrypted before the tap";

    // Uses the tap that does not wait, because the next two checks concern the time between the
    // tap and the end of decryption.
    tapMediaArea(*screen->headerCell());
    EXPECT_TRUE(screen->isDecrypting()) << "the viewer opens once decryption has ended";
    EXPECT_EQ(top(), screen.get());
    EXPECT_TRUE(runUntil([&] { return !screen->isDecrypting(); }));
    settle();
    advance(1);

    auto* viewer = dynamic_cast<LumoCourseImageViewController*>(top());
    ASSERT_TRUE(viewer);
    // The viewer gets the path of the decrypted copy in the scratch folder, under the first stored
    // file name, and not the container's path.
    EXPECT_EQ(viewer->imagePath, (scratch() / record->downloadFileNames.at(0)).string());
    EXPECT_EQ(viewer->navigationItem().title(), "离线课程");
    EXPECT_TRUE(noRequestsSinceOpening());
}

TEST_F(OfflineCourseTest, APackagePageIsServedFromTheScratchFolderWithItsSiblings)
{
    const fs::path zip = home() / "package.zip";
    ASSERT_TRUE(testsupport::makeZip(zip, {{"index.html", "<html><head><title>页</title></head><body>课</body></html>"},
                                              {"style.css", "body{}"}}));
    // Only the last part of targetResourceUrl matters offline: index.html is looked up among the
    // unpacked files, and the address's host plays no part in the expected path.
    auto record = download(OfflineCourseType::kTypeHtmlPackage, offlineTestBytes(zip), "zip",
        [](LumoCourseDetailsInfo& details) { details.targetResourceUrl = "http://cdn.example/pkg/index.html"; });
    ASSERT_TRUE(record);
    auto screen = open();
    ASSERT_TRUE(screen);
    tapMedia(*screen);

    auto* viewer = dynamic_cast<LumoCourseWebViewController*>(top());
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->urlString(), (scratch() / "index.html").string());
    EXPECT_EQ(viewer->navigationItem().title(), "离线课程");
    EXPECT_TRUE(fs::exists(scratch() / "style.css")) << "unpacked next to the page";
    EXPECT_TRUE(fs::exists(scratch() / record->downloadFileNames.at(0))) << "beside the zip itself";
}

TEST_F(OfflineCourseTest, APageNameThatLeavesTheScratchFolderOpensNothing)
{
    const fs::path zip = home() / "package.zip";
    ASSERT_TRUE(testsupport::makeZip(zip, {{"index.html", "<html></html>"}}));
    // The last part of this address is "..", which joined to the scratch folder would name the
    // course's own folder above it. The zip is valid and holds a page, so only the page name can
    // be the reason that nothing opens.
    auto record = download(OfflineCourseType::kTypeHtmlPackage, offlineTestBytes(zip), "zip",
        [](LumoCourseDetailsInfo& details) { details.targetResourceUrl = "http://cdn.example/pkg/.."; });
    ASSERT_TRUE(record);
    auto screen = open();
    ASSERT_TRUE(screen);
    tapMedia(*screen);
    EXPECT_EQ(top(), screen.get());
}

TEST_F(OfflineCourseTest, PageImagesShowInTheirOwnWindowOverTheScreen)
{
    const fs::path zip = home() / "pages.zip";
    ASSERT_TRUE(testsupport::makeZip(zip, {{"p1.png", offlineTestPng(graphics::Color::rgb(1, 2, 3))},
                                              {"p2.png", offlineTestPng(graphics::Color::rgb(4, 5, 6))}}));
    // Each address is matched to an unpacked file by its last part, and the order of this list is
    // the page order checked below.
    auto record = download(OfflineCourseType::kTypeSlides, offlineTestBytes(zip), "zip", [](LumoCourseDetailsInfo& details) {
        details.targetResourceUrls = {"http://cdn.example/doc/p1.png", "http://cdn.example/doc/p2.png"};
    });
    ASSERT_TRUE(record);
    auto screen = open();
    ASSERT_TRUE(screen);
    tapMedia(*screen);

    // Each window with a non-empty navigation stack overwrites the result, so the last one
    // decides. The test's own window has a plain root controller at the front, which the cast
    // turns into null; the pages' window must therefore come after it.
    LumoCoursePPTViewController* pages = nullptr;
    for (const auto& window : kit::Application::shared().windows())
        if (window->rootViewController())
            if (auto* navigation = dynamic_cast<kit::NavigationController*>(window->rootViewController().get()))
                if (!navigation->viewControllers().empty())
                    pages = dynamic_cast<LumoCoursePPTViewController*>(navigation->viewControllers().front().get());
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->title(), "离线课程");
    EXPECT_THAT(pages->imagePaths(),
        ::testing::ElementsAre((scratch() / "p1.png").string(), (scratch() / "p2.png").string()));
    EXPECT_EQ(top(), screen.get()) << "the screen stays underneath";
    EXPECT_TRUE(fs::exists(scratch() / "p2.png"));
}

TEST_F(OfflineCourseTest, AVideoPlaysItsLocalFileInline)
{
    auto record = download(OfflineCourseType::kTypeVideo, offlineTestBytes(fs::path(LUMO_MEDIA_DIR) / "clip.mp4"), "mp4");
    ASSERT_TRUE(record);
    auto screen = open();
    ASSERT_TRUE(screen);
    tapMedia(*screen);
    // The player belongs to the header cell, so success is a player with the local path while the
    // top controller stays the same.
    const auto& player = screen->headerCell()->videoPlayerController;
    ASSERT_TRUE(player);
    EXPECT_EQ(player->url(), (scratch() / record->downloadFileNames.at(0)).string());
    EXPECT_EQ(top(), screen.get());
    EXPECT_TRUE(noRequestsSinceOpening());
}

TEST_F(OfflineCourseTest, AnAudioBarGetsItsLocalFile)
{
    auto record = download(OfflineCourseType::kTypeAudio, offlineTestBytes(fs::path(LUMO_MEDIA_DIR) / "tone.m4a"), "m4a");
    ASSERT_TRUE(record);
    auto screen = open();
    ASSERT_TRUE(screen);
    const auto& bar = screen->headerCell()->controlView;
    ASSERT_TRUE(bar);
    // The bar has its own play button, so this test goes through that and not through the media
    // area.
    ASSERT_TRUE(kit::testing::tap(*bar->playButton()));
    EXPECT_EQ(bar->mediaURLString(), (scratch() / record->downloadFileNames.at(0)).string());
    // The message says that there is nothing to play; its absence shows that the bar had its file
    // by the time play was tapped.
    EXPECT_THAT(messages(), ::testing::Not(::testing::Contains("无播放资源")));
    // Compares the whole file with its source, which checks the full round trip of download,
    // encryption and decryption and not just that a file exists.
    EXPECT_EQ(offlineTestBytes(scratch() / record->downloadFileNames.at(0)),
        offlineTestBytes(fs::path(LUMO_MEDIA_DIR) / "tone.m4a"));
}

// --- Scratch folder ------------------------------------------------------------------------------

TEST_F(OfflineCourseTest, FilesStayUnderAPushedViewerAndGoWhenTheScreenIsPopped)
{
    auto record = download(OfflineCourseType::kTypeImage, offlineTestPng(graphics::Color::rgb(0, 0, 255)), "png");
    ASSERT_TRUE(record);
    auto screen = open();
    ASSERT_TRUE(screen);
    tapMedia(*screen);
    // Makes sure that a viewer is on the stack; without one, the first pop below would remove the
    // course screen itself and the later checks would mean something else.
    ASSERT_NE(top(), screen.get());
    EXPECT_TRUE(fs::exists(scratch() / record->downloadFileNames.at(0)));

    pop();
    ASSERT_EQ(top(), screen.get());
    EXPECT_TRUE(fs::exists(scratch())) << "back from the viewer, the files stay";

    pop();
    // The test still holds the screen, so the clean-up has to come from the pop and cannot depend
    // on the screen being destroyed.
    EXPECT_FALSE(fs::exists(scratch()));
    EXPECT_TRUE(fs::exists(folder() / record->encryptedDownloadFilePathName())) << "the container stays";
}

TEST_F(OfflineCourseTest, ADecryptionEndingAfterThePopLeavesNoFiles)
{
    auto record = download(OfflineCourseType::kTypeImage, offlineTestPng(graphics::Color::rgb(0, 0, 255)), "png");
    ASSERT_TRUE(record);
    auto screen = open();
    ASSERT_TRUE(screen);
    tapMediaArea(*screen->headerCell());
    // The case only means something if the pop happens during decryption, so the test stops here
    // if the work is already over.
    ASSERT_TRUE(screen->isDecrypting());
    pop();
    // The local pointer keeps the popped screen alive, which allows its state to be polled until
    // the background work ends.
    EXPECT_TRUE(runUntil([&] { return !screen->isDecrypting(); }));
    settle();
    EXPECT_FALSE(fs::exists(scratch()));
    EXPECT_EQ(navigation_->viewControllers().size(), 1u) << "no viewer is pushed for a screen that went";
}

// --- Reading mark --------------------------------------------------------------------------------

TEST_F(OfflineCourseTest, FifteenSecondsMarkTheOfflineRowReadAndTellTheListsOnce)
{
    // One round of the timing test. The fields notified and marked are separate because a course
    // without an offline row still tells the lists but has nothing to mark.
    struct Case {
        const char* name;
        bool withRow;
        // Total time counted from the opened screen, including any part that passes after leaving
        // at 14 seconds.
        double seconds;
        bool leaveAt14;
        bool notified;
        bool marked;
    };
    // The rounds of 14 and 15 seconds enclose the limit from both sides, so opening the screen
    // must not use up a tick. The 60-second round shows that nothing is repeated later, and the
    // one left after 14 that the count does not go on after leaving.
    const Case cases[] = {
        {"a row, 15 s", true, 15, false, true, true},
        {"a row, 60 s", true, 60, false, true, true},
        {"a row, 14 s", true, 14, false, false, false},
        {"a row, left after 14 s", true, 60, true, false, false},
        {"no row, 15 s", false, 15, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds share one database, so rows and read marks from the previous round have to go
        // before the next begins.
        AppDelegateManager::shareInstance().cleanJSONList();
        AppDelegateManager::shareInstance().cleanReadedList();
        // Stores the row under the key "5", the same string that the query after the round uses to
        // find it.
        if (c.withRow)
            AppDelegateManager::insertJSONDataWithJson(
                Json{{"courseId", kOfflineCourseId}}, 1, "FUN_OFFLINE", std::to_string(kOfflineCourseId), "", "");
        // Only the first round downloads; the later ones find the course still in the store and
        // reuse it, with the network already off.
        if (!store().downloadFileWithCourseId(kOfflineCourseId)) {
            ASSERT_TRUE(download(OfflineCourseType::kTypeImage, offlineTestPng(graphics::Color::rgb(0, 0, 255)), "png"));
        }
        std::vector<Json> posted;
        const auto token = foundation::NotificationCenter::defaultCenter().addObserver(NotificationSendReaded,
            [&posted](const foundation::Notification& n) { posted.push_back(n.object.value()); });
        auto screen = open();
        ASSERT_TRUE(screen);
        if (c.leaveAt14) {
            // Leaves one tick short of the mark, then lets the remaining 46 of the 60 seconds
            // pass, so a timer that was still running would reach 15 and be noticed.
            advance(14);
            kit::Button back;
            screen->clickBackBarButtonItem(back);
            settle();
            advance(c.seconds - 14);
        } else {
            advance(c.seconds);
        }
        // The observer writes to posted, which lives for one round only, so it must be removed
        // before the round ends.
        foundation::NotificationCenter::defaultCenter().removeObserver(token);

        // Comparing whole lists checks the count as well as the payload: after 60 seconds there
        // must be exactly one entry, the number 5.
        EXPECT_EQ(posted, c.notified ? std::vector<Json>{Json(kOfflineCourseId)} : std::vector<Json>{});
        const auto row = LumoCacheDatabase::shareInstance().queryJSONDataWithOfflineCacheId(std::to_string(kOfflineCourseId));
        EXPECT_EQ(row.has_value(), c.withRow);
        if (row) {
            // A marked row carries "isCache" and a timestamp; an unmarked one has both empty. A
            // half-written mark fails one of these two checks.
            EXPECT_EQ(row->jsonCacheId.str(), c.marked ? "isCache" : "");
            EXPECT_EQ(row->timestamp.str().empty(), !c.marked);
        }
        EXPECT_EQ(LumoCacheDatabase::shareInstance().isReadedForDetailId(std::to_string(kOfflineCourseId)), c.marked);
        EXPECT_EQ(screen->timer()->isValid(), c.seconds < 15) << "stopped by the 15th tick or the back button";
        // Drops the fixture's hold on the old stack and then the local one, so that the next round
        // opens a new screen whose timer starts from zero.
        navigation_.reset();
        screen.reset();
        settle();
    }
}

TEST_F(OfflineCourseTest, TheBackButtonStopsTheTimerAndPops)
{
    ASSERT_TRUE(download(OfflineCourseType::kTypeImage, offlineTestPng(graphics::Color::rgb(0, 0, 255)), "png"));
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(navigation_->interactivePopGestureRecognizer()->isEnabled()) << "no swipe back while shown";
    // The handler is called directly with a stand-alone button, so no tap on the navigation bar is
    // involved.
    kit::Button button;
    screen->clickBackBarButtonItem(button);
    settle();
    EXPECT_FALSE(screen->timer()->isValid());
    EXPECT_EQ(navigation_->viewControllers().size(), 1u);
    // The gesture belongs to the navigation controller and not to the screen, so leaving it
    // disabled would also affect the screens that remain.
    EXPECT_TRUE(navigation_->interactivePopGestureRecognizer()->isEnabled());
}

// --- Failures ------------------------------------------------------------------------------------

TEST_F(OfflineCourseTest, AChangedContainerShowsTheReadErrorAndOpensNothing)
{
    auto record = download(OfflineCourseType::kTypeImage, offlineTestPng(graphics::Color::rgb(0, 0, 255)), "png");
    ASSERT_TRUE(record);
    const fs::path container = folder() / record->encryptedDownloadFilePathName();
    std::string bytes = offlineTestBytes(container);
    // Guards the change below: an empty or tiny container would make the middle byte meaningless
    // or missing.
    ASSERT_GT(bytes.size(), 40u);
    // XOR with a non-zero value changes the byte whatever it was, whereas writing a fixed value
    // could happen to match. The length stays the same, so the damage is in the content alone.
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x5A);
    // The temporary stream closes at the end of this statement, so the altered container is on
    // disk before the screen opens.
    std::ofstream(container, std::ios::binary | std::ios::trunc) << bytes;

    auto screen = open();
    ASSERT_TRUE(screen);
    tapMediaArea(*screen->headerCell());
    EXPECT_TRUE(runUntil([&] { return !screen->isDecrypting(); }));
    settle();
    // The message says that reading the downloaded file failed. It is checked before the clock
    // moves on; the checks after that look for a viewer or files that should not have appeared.
    EXPECT_THAT(messages(), ::testing::Contains("读取下载文件出错"));
    advance(1);
    EXPECT_EQ(top(), screen.get());
    EXPECT_FALSE(fs::exists(scratch()));
}

// Renders the screen to a PNG for viewing by eye. The only demand is that the snapshot succeeds;
// it is not compared with a reference picture.
TEST_F(OfflineCourseTest, ThePicture)
{
    const char* where = std::getenv("LUMO_COURSE_PNG_DIR");
    // Without the environment variable the picture goes to the test's home folder; with it, to a
    // directory of the caller's choice.
    const fs::path out = where ? fs::path(where) : home();
    ASSERT_TRUE(download(OfflineCourseType::kTypeImage, offlineTestPng(graphics::Color::rgb(0, 0, 255)), "png",
        [](LumoCourseDetailsInfo& details) {
            details.columnName = "职场";
            details.content = "离线时也能查看下载过的课程内容。";
        }));
    ASSERT_TRUE(open());
    ASSERT_TRUE(kit::testing::snapshot(out / "offline-course-375x667.png"));
}

TEST_F(OfflineCourseTest, TheMakerNeedsAStoredCourse)
{
    // Nothing has been downloaded in this test, so id 77 has no record, and the second call gives
    // no id at all. Both must yield an empty pointer and not a screen without a course.
    EXPECT_FALSE(LumoScreenMakers::makeScreen("LumoDownloadDetailViewController", Json{{"courseId", 77}}));
    EXPECT_FALSE(LumoScreenMakers::makeScreen("LumoDownloadDetailViewController", Json::object()));
}

} // namespace
