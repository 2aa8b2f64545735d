// The client's work over an app home, stopped at a chosen point for its parent to kill, or a
// launch over that home that reports what it finds. Usage:
//   lumo_kill_child HOME SERVICE_URL settings before-rename|after-rename
//   lumo_kill_child HOME SERVICE_URL download mid-body|before-index-save|mid-encryption
//   lumo_kill_child HOME SERVICE_URL relaunch [without-resuming]
// At its point the program writes "at POINT" on its output and waits to be killed. A relaunch
// writes "name=value" lines and ends.
#include "tests/hardening/kill/KillCourse.h"

#include "app/config/LumoConfig.h"
#include "app/config/LumoFirstPageConfig.h"
#include "app/config/LumoOrgConfig.h"
#include "app/local/LumoLocalConfig.h"
#include "app/local/LumoLocalServerConfig.h"
#include "app/session/LoginResultInfo.h"
#include "foundations/course/download/LumoDownloadFileInfo.h"
#include "foundations/course/download/LumoDownloadedFileManager.h"
#include "foundations/course/download/LumoDownloadingFileDelegate.h"
#include "foundations/course/download/LumoDownloadingFileManager.h"
#include "foundations/course/records/LumoCourseDetailsInfo.h"

#include "platform/foundation/files/FileWriter.h"
#include "platform/foundation/files/SettingsStore.h"
#include "platform/foundation/loop/RunLoop.h"
#include "platform/foundation/process/AppFolders.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace killtest;

[[noreturn]] void stopAt(const std::string& point)
{
    const std::string line = "at " + point + "\n";
    (void)!::write(STDOUT_FILENO, line.data(), line.size());
    for (;;)
        ::pause();
}

void report(const std::string& name, const std::string& value)
{
    std::printf("%s=%s\n", name.c_str(), value.c_str());
    std::fflush(stdout);
}

void useService(const std::string& baseUrl)
{
    auto local = std::make_shared<LumoLocalConfig>(fs::path());
    auto server = std::make_shared<LumoLocalServerConfig>();
    server->serverAddressHTTP = baseUrl;
    server->serverAddress = baseUrl;
    local->localServerConfig = std::move(server);
    local->localSettingConfig = std::make_shared<LumoLocalSettingConfig>();
    local->localApiKeyConfig = std::make_shared<LumoLocalApiKeyConfig>();
    LumoConfig::sharedConfig().setLocalConfig(std::move(local));
    // The organisation's first page is fetched at every launch; here it is given.
    auto firstPage = std::make_shared<LumoFirstPageConfig>();
    firstPage->orgConfig = std::make_shared<LumoOrgConfig>();
    firstPage->orgConfig->id = kOrgId;
    LumoConfig::sharedConfig().setFirstPageConfig(firstPage);
}

// Hears the queue; stops the program at the first report of a partly received file when asked.
class Listener : public LumoDownloadingFileDelegate {
public:
    bool stopMidBody = false;
    int failures = 0;

    void setDownloadingProgress(double progress, const std::shared_ptr<LumoDownloadFileInfo>& fileInfo) override
    {
        if (stopMidBody && progress > 0 && fileInfo->fileReceivedSize > 0
            && fileInfo->fileReceivedSize < static_cast<long long>(kFileSize))
            stopAt("mid-body");
    }
    void downloadingFaildWithFileInfo(const std::shared_ptr<LumoDownloadFileInfo>&) override { ++failures; }
};

std::shared_ptr<LumoCourseDetailsInfo> course()
{
    auto info = std::make_shared<LumoCourseDetailsInfo>();
    info->courseId = kCourseId;
    info->title = "Course 5";
    info->originResourceType = LumoCourseDetailsInfo::kTypeVideo;
    info->downloadUrl = kFilePath;
    return info;
}

int saveSettings(const std::string& point)
{
    auto& store = foundation::SettingsStore::standard();
    if (point == "before-rename")
        foundation::SettingsStore::setBeforeReplaceHook([](const fs::path&) { stopAt("before-rename"); });
    if (!store.setObject("fontSize", foundation::Value(4)))
        return 3;
    if (point == "after-rename")
        stopAt("after-rename");
    return 4;
}

int download(const std::string& point)
{
    auto& store = LumoDownloadedFileManager::sharedManager();
    auto& queue = LumoDownloadingFileManager::sharedManager();
    const auto listener = std::make_shared<Listener>();
    listener->stopMidBody = point == "mid-body";
    queue.setDelegate(listener);

    const fs::path folder = store.documentDirectory();
    const auto expected = LumoDownloadFileInfo::initWithCourseDetailsInfo(course());
    const fs::path container = folder / expected->fileDirectory() / expected->encryptedDownloadFileNames.at(0);
    auto pieces = std::make_shared<std::atomic<int>>(0);
    foundation::FileWriter::setWriteHookForTesting([point, container, pieces](const fs::path& target) {
        if (point == "before-index-save" && target.filename() == LumoDownloadedFileManager::kIndexFileName
            && fs::exists(container))
            stopAt(point);
        // The third piece: the header and the body are in, the end and the digest not yet.
        if (point == "mid-encryption" && target == container && ++*pieces == 3)
            stopAt(point);
        return std::error_code();
    });
    queue.downloadCourseDetailsInfo(course());
    foundation::RunLoop::main().runUntil([] { return false; }, 30);
    return 5; // the point was never reached
}

// With `resume` off the launch only lists the store, as when the user does not open the centre.
int relaunch(bool resume)
{
    const auto session = LoginResultInfo::sharedLoginResult();
    report("signedIn", session->hasAccessToken() && session->accessToken.str() == kToken ? "yes" : "no");
    report("fontSize", foundation::SettingsStore::standard().object("fontSize").textValue().str());

    auto& store = LumoDownloadedFileManager::sharedManager();
    auto& queue = LumoDownloadingFileManager::sharedManager();
    const auto listener = std::make_shared<Listener>();
    queue.setDelegate(listener);
    const auto info = store.downloadFileWithCourseId(kCourseId);
    report("restored", info ? std::to_string(info->status) : "none");
    if (!info || !resume)
        return 0;
    if (!info->isFinished()) {
        queue.resumeDownloadingCourse(info);
        foundation::RunLoop::main().runUntil([&] { return info->isFinished() || listener->failures > 0; }, 20);
    }
    report("finished", info->isFinished() ? "yes" : "no");
    report("failures", std::to_string(listener->failures));
    bool same = false;
    if (store.decryptDownloadFilesWithDownloadFileInfo(*info)) {
        const auto plain = info->decryptPathWithFileName(info->downloadFileNames.at(0));
        std::ifstream in(fs::path(store.documentDirectory()) / plain, std::ios::binary);
        same = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == courseBytes();
        store.deleteDecryptedFilesWithDownloadFileInfo(*info);
    }
    report("content", same ? "whole" : "wrong");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    foundation::RunLoop::main();
    if (argc < 4)
        return 2;
    const std::string scenario = argv[3];
    const std::string point = argc > 4 ? argv[4] : "";
    foundation::AppFolders::setHome(argv[1]);
    useService(argv[2]);
    int status = 2;
    if (scenario == "settings")
        status = saveSettings(point);
    else if (scenario == "download")
        status = download(point);
    else if (scenario == "relaunch")
        status = relaunch(point != "without-resuming");
    std::fflush(stdout);
    // Straight out, as the system ends an app: no static destructors, no leak report on the
    // objects the run keeps for its whole life.
    std::_Exit(status);
}
