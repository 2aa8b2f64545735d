// The upload screen: the checks in order, the steps one after the other with their requests,
// every failing step, the back item during a publish and the success alert.
#include "tests/library/UploadTest.h"

#include "library/LumoMySpaceRecordView.h"

#include "platform/foundation/process/AppFolders.h"
#include "platform/kit/BarButtonItem.h"
#include "platform/kit/Button.h"
#include "platform/kit/NavigationItem.h"

#include <filesystem>
#include <functional>

namespace uploadtest {
namespace {

// Joins whole strings because a Chinese character takes several bytes in UTF-8, which the fill
// constructor of std::string can't repeat. The count is therefore in characters: repeated("字", 16)
// gives 16 of them. A count of zero or less gives an empty string.
std::string repeated(const std::string& unit, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

// Each row opens a fresh screen, fills in the form and starts a publish. A refused row must show
// its toast without asking for a signature. An accepted row is driven through to the end of its
// publish.
TEST_F(UploadTest, TheChecksStopAtTheFirstFailure)
{
    struct Case {
        std::string name;
        bool picture;
        std::string title;
        std::string summary;
        std::string toast; // "" when the publish starts
    };
    // The first row breaks two rules at once and expects the picture message, which pins the
    // picture check before the title check. The summary limit counts UTF-16 units: 29 + 2 = 31 is
    // refused, while 28 + 2 = 30 passes. A title of three spaces counts as filled in.
    const std::vector<Case> cases = {
        {"no picture, no title", false, "", "", "请选择图片"},
        {"no picture", false, "标题", "", "请选择图片"},
        {"no title", true, "", "", "标题不能为空"},
        {"16 characters", true, repeated("字", 16), "", "标题字数不能超过15个字"},
        // 29 characters and one emoji of two UTF-16 units.
        {"31 units of summary", true, repeated("字", 15), repeated("简", 29) + "😀", "资料简介字数不能超过30个字"},
        {"15 and 30 pass", true, repeated("字", 15), repeated("简", 28) + "😀", ""},
        {"spaces and no summary pass", true, "   ", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = open(1);
        ASSERT_TRUE(screen);
        if (c.picture)
            ASSERT_TRUE(pickPicture(*screen, true, graphics::Color::rgb(200, 60, 40)));
        fill(*screen, c.title, c.summary);
        screen->issueData();
        driver::settle();
        if (c.toast.empty()) {
            EXPECT_TRUE(screen->isPublishing());
            EXPECT_TRUE(showsMessage("发布中..."));
            EXPECT_FALSE(screen->isPublishEnabled());
            // The create step waits for a delay, so the row first runs until that wait begins and
            // only then moves time on by the delay. Advancing earlier would use up the time before
            // the create is waiting. The result isn't asserted here, as a publish that got stuck
            // fails the assertion two lines down.
            runUntil([&] { return screen->isCreateWaiting(); }, 15);
            advance(LumoMySpaceUploadDataViewController::kCreateDelay);
            ASSERT_TRUE(runUntil([&] { return !screen->isPublishing(); }, 15));
        } else {
            EXPECT_TRUE(showsMessage(c.toast));
            EXPECT_FALSE(screen->isPublishing());
            // The form is checked before the first step, so a refused form must leave no signing
            // request at all.
            EXPECT_EQ(service.count("ossAuth/signForUploadMaterial"), 0u);
        }
        // Cleared for the next row, which would otherwise be judged by this row's toast or by its
        // signing request, and would then fail its zero count.
        kit::AlertController::dismissAll();
        clearToasts();
        service.clearLog();
    }
}

// Publishes the same form with and without the optional parts, then checks three things: the order
// of the steps across both servers, the body of the create request, and the shape of each stored
// form.
TEST_F(UploadTest, StepsRunOneAfterTheOtherAndCreateTheMaterial)
{
    struct Case {
        std::string name;
        bool cover;
        std::vector<long> tags; // indexes of the tag buttons tapped
        std::vector<std::string> steps;
        Json body;
    };
    const std::string host = storageHost();
    // With a cover, both signatures are fetched before either file is sent. The picture comes
    // first: material/1 becomes resUrl and material/2 becomes smallIcon. Tapping the tag buttons
    // at 2 and then 0 gives classifyIds 13, 11, so the ids follow the order of the taps and not
    // that of the buttons.
    const std::vector<Case> cases = {
        {"the picture alone", false, {},
            {"service /ossAuth/signForUploadMaterial", "storage material/1/abc.png", "service /celebrity/createLibrary"},
            {{"title", "门店陈列"}, {"minDescription", "介绍"}, {"description", "摘要"},
                {"resUrl", host + "/material/1/abc.png"}}},
        {"with a cover and tags", true, {2, 0},
            {"service /ossAuth/signForUploadMaterial", "service /ossAuth/signForUploadMaterial",
                "storage material/1/abc.png", "storage material/2/abc.png", "service /celebrity/createLibrary"},
            {{"title", "门店陈列"}, {"minDescription", "介绍"}, {"description", "摘要"},
                {"smallIcon", host + "/material/2/abc.png"}, {"resUrl", host + "/material/1/abc.png"},
                {"classifyIds", {13, 11}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rows expect object keys that start at material/1, so the counter goes back to zero
        // before each publish.
        signings = 0;
        {
            // The inner block keeps the lock to the clearing alone. Held through the publish, it
            // would block other code that takes the same mutex.
            std::lock_guard lock(mutex);
            order.clear();
        }
        service.clearLog();
        storage.clearLog();
        auto screen = open(1);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(pickPicture(*screen, true, graphics::Color::rgb(200, 60, 40)));
        if (c.cover)
            ASSERT_TRUE(pickPicture(*screen, false, graphics::Color::rgb(40, 90, 200)));
        for (long tag : c.tags)
            ASSERT_TRUE(driver::tap(*screen->dataCell()->tagButtons()[static_cast<std::size_t>(tag)]));
        fill(*screen, "门店陈列", "摘要");
        screen->introductionCell()->introductionTextView()->setText("介绍");
        publish(*screen);

        EXPECT_EQ(steps(), c.steps);
        // The picture and the cover are signed under the same file name, so only the object key
        // tells the two stored files apart.
        for (const auto& signing : service.requests("ossAuth/signForUploadMaterial"))
            EXPECT_EQ(signing.param("fileName"), "abc.png");
        ASSERT_EQ(service.count("celebrity/createLibrary"), 1u);
        // The whole body is compared. In the first row smallIcon and classifyIds must therefore be
        // absent, not merely empty.
        EXPECT_EQ(service.last("celebrity/createLibrary").json(), c.body);

        // Each file as a signed form without the session's token, the file last.
        for (const auto& stored : storage.requests("/")) {
            // Six form fields plus the file. This has to be an assertion that stops the test,
            // because the lines below use end() - 1 and back(), which need a part to be there.
            ASSERT_EQ(stored.parts.size(), 7u);
            std::vector<std::string> names;
            for (const auto& part : stored.parts)
                names.push_back(part.name);
            // Compares the names in sequence, so a changed field order fails too. The last part is
            // left out here and is recognised by its file name below.
            EXPECT_EQ(std::vector<std::string>(names.begin(), names.end() - 1),
                (std::vector<std::string>{"OSSAccessKeyId", "key", "name", "policy", "signature", "success_action_status"}));
            EXPECT_EQ(stored.parts.back().fileName, "abc.png");
            EXPECT_EQ(stored.part("name")->data, "abc.png");
            EXPECT_FALSE(stored.headers.has("X-Access-Token"));
        }
        EXPECT_EQ(screen->libraryId.integerValue(), 77);
        ASSERT_TRUE(driver::alert());
        EXPECT_EQ(driver::alert()->title(), "温馨提示");
        EXPECT_TRUE(screen->isPublishEnabled());
        kit::AlertController::dismissAll();
        clearToasts();
    }
}

// Breaks one step per row and expects the same outcome each time: the failure toast, a publish
// button that works again, no library id and no alert.
TEST_F(UploadTest, AFailingStepStopsThePublish)
{
    struct Case {
        std::string name;
        std::function<void()> script;
        std::size_t stored; // files that reached the storage
    };
    // The stored count shows how far the publish got. It is 0 when the signing answer is missing
    // or unusable, and 1 once a file was sent. An upload the storage refuses still counts, since
    // the request reached it.
    const std::vector<Case> cases = {
        {"signing fails", [&] { service.on("GET", "ossAuth/signForUploadMaterial", Reply::withStatus(500)); }, 0},
        {"signing without result",
            [&] { service.on("GET", "ossAuth/signForUploadMaterial", Reply::json({{"flag", true}})); }, 0},
        {"a storage that is not https",
            [&] {
                // Starts from a good signing answer and changes only the host, so nothing else in
                // the answer can cause the failure. The row below does the same with dir.
                service.on("GET", "ossAuth/signForUploadMaterial", [&](const RecordedRequest&) {
                    auto answer = signingAnswer("abc.png");
                    answer["result"]["host"] = "http://localhost:" + std::to_string(storage.port()) + "/";
                    return Reply::json(answer);
                });
            },
            0},
        {"no object name",
            [&] {
                service.on("GET", "ossAuth/signForUploadMaterial", [&](const RecordedRequest&) {
                    auto answer = signingAnswer("abc.png");
                    answer["result"]["dir"] = nullptr;
                    return Reply::json(answer);
                });
            },
            0},
        {"the storage refuses",
            [&] { storage.on("POST", "/", Reply::json({{"sever", "AliyunOSS"}, {"stateCode", 403}})); }, 1},
        {"the storage fails", [&] { storage.on("POST", "/", Reply::withStatus(503)); }, 1},
        {"create refused",
            [&] { service.on("POST", "celebrity/createLibrary", Reply::json({{"flag", false}, {"msg", "标题重复"}})); }, 1},
        {"create without result",
            [&] { service.on("POST", "celebrity/createLibrary", Reply::json({{"flag", true}})); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The working routes are put back first and the row's script then replaces one of them. In
        // the opposite order the fault would be overwritten, and without the reset the faults of
        // earlier rows would pile up.
        installRoutes();
        service.clearLog();
        storage.clearLog();
        c.script();
        auto screen = open(1);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(pickPicture(*screen, true, graphics::Color::rgb(200, 60, 40)));
        fill(*screen, "门店陈列", "");
        publish(*screen);
        // The toast is the same for every row, even where the create answer carries a msg of its
        // own.
        EXPECT_TRUE(showsMessage("发布失败"));
        EXPECT_FALSE(screen->isPublishing());
        EXPECT_TRUE(screen->isPublishEnabled());
        EXPECT_EQ(storage.count("/"), c.stored);
        EXPECT_TRUE(screen->libraryId.isNothing()) << "nothing created";
        EXPECT_FALSE(driver::alert());
        clearToasts();
    }
}

TEST_F(UploadTest, BackDuringThePublishCancelsTheWaitingCreate)
{
    auto screen = open(1);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(pickPicture(*screen, true, graphics::Color::rgb(200, 60, 40)));
    fill(*screen, "门店陈列", "");
    screen->issueData();
    // Back is tapped only once the create is waiting, so what gets cancelled is the delayed last
    // step and not an upload.
    ASSERT_TRUE(runUntil([&] { return screen->isCreateWaiting(); }, 15));
    auto* back = driver::findTag(35);
    ASSERT_TRUE(back);
    ASSERT_TRUE(driver::tap(*back));
    driver::settle();
    EXPECT_TRUE(showsMessage("资料已取消发布"));
    EXPECT_EQ(navigation->topViewController(), module) << "the screen went";
    EXPECT_EQ(devices::AudioSession::shared().category(), devices::AudioCategory::Playback);
    // Time has to move on before the count below means anything: straight after the tap, a create
    // that was still scheduled would not have been sent either. The local pointer keeps the screen
    // alive meanwhile, so its destruction can't be what stopped the request.
    advance(5);
    driver::settle();
    EXPECT_EQ(service.count("celebrity/createLibrary"), 0u);
}

// Runs a whole publish once for each alert button and checks where the navigation stack ends up.
TEST_F(UploadTest, TheSuccessAlertOpensTheMaterialOrReturnsToTheTab)
{
    for (const std::string button : {"前往查看", "取消"}) {
        SCOPED_TRACE(button);
        auto screen = open(1);
        ASSERT_TRUE(screen);
        // Another screen between the tab and the upload screen.
        navigation->popViewController(false);
        // The stack is now the tab's screen, a plain screen and the upload screen. With the extra
        // one in between, going back to the tab differs from popping a single screen, and the
        // stack size of 1 below tells them apart.
        navigation->pushViewController(std::make_shared<kit::ViewController>(), false);
        navigation->pushViewController(screen, false);
        driver::settle();
        ASSERT_TRUE(pickPicture(*screen, true, graphics::Color::rgb(200, 60, 40)));
        fill(*screen, "门店陈列", "");
        publish(*screen);
        ASSERT_TRUE(driver::alert());
        EXPECT_EQ(driver::alert()->message(), "资料上传成功,已传至你的资料");
        ASSERT_TRUE(driver::pressAlertButton(button));
        driver::settle();
        if (button == "前往查看") {
            ASSERT_EQ(detailsMade.size(), 1u);
            EXPECT_EQ(navigation->topViewController(), detailsMade[0]);
            // The detail screen must receive the id that the create step returned, not only be
            // opened.
            EXPECT_EQ(foundation::JsonReader(detailsMade[0]->arguments)["libraryId"].integerValue(), 77);
        } else {
            EXPECT_EQ(navigation->topViewController(), module);
            EXPECT_EQ(navigation->viewControllers().size(), 1u);
        }
        clearToasts();
    }
}

} // namespace
} // namespace uploadtest
