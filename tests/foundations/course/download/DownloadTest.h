#pragma once

// The fixture of the offline download tests: a signed-in user (42 of organisation 9, with an
// access token), the fake learning service as the server, the store folder they get, course
// details made to order, and a listener that records what the queue reports.
#include "tests/api/RequestTest.h"

#include "foundations/course/download/LumoDownloadedFileManager.h"
#include "foundations/course/download/LumoDownloadingFileDelegate.h"
#include "foundations/course/records/LumoCourseDetailsInfo.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace downloadtest {

namespace fs = std::filesystem;

inline std::string contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void put(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// Bytes that differ from position to position.
inline std::string courseBytes(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 251) & 0xFF);
    return bytes;
}

class Listener : public LumoDownloadingFileDelegate {
public:
    struct Report {
        double progress;
        int status;
        long long courseId;
    };
    void setDownloadingProgress(double progress, const std::shared_ptr<LumoDownloadFileInfo>& fileInfo) override
    {
        reports.push_back({progress, fileInfo->status, fileInfo->courseId.integerValue()});
        if (onReport)
            onReport(progress, fileInfo);
    }
    void downloadingFaildWithFileInfo(const std::shared_ptr<LumoDownloadFileInfo>& fileInfo) override
    {
        failures.push_back(fileInfo->courseId.integerValue());
    }

    std::vector<Report> reports;
    std::vector<long long> failures;
    std::function<void(double, const std::shared_ptr<LumoDownloadFileInfo>&)> onReport;
};

class DownloadTest : public apitest::RequestTest {
protected:
    void SetUp() override
    {
        RequestTest::SetUp();
        signInAs(kUserId);
    }

    // Signs in the user of organisation 9, with an access token.
    static void signInAs(long long userId)
    {
        signIn();
        auto session = LoginResultInfo::sharedLoginResult();
        session->userId = userId;
        session->accessToken = "token-" + std::to_string(userId);
    }
    static void signOut() { LoginResultInfo::sharedLoginResult()->accessToken = foundation::Text(); }

    static LumoDownloadedFileManager& store() { return LumoDownloadedFileManager::sharedManager(); }
    fs::path folderOf(long long userId) const
    {
        return home() / "Library" / "Download" / ("9_" + std::to_string(userId));
    }
    fs::path folder() const { return folderOf(kUserId); }

    // A video course with the download address.
    static std::shared_ptr<LumoCourseDetailsInfo> details(
        long long courseId, const std::string& downloadUrl, unsigned long long type = LumoCourseDetailsInfo::kTypeVideo)
    {
        auto info = std::make_shared<LumoCourseDetailsInfo>();
        info->courseId = courseId;
        info->title = "Course " + std::to_string(courseId);
        info->originResourceType = type;
        info->downloadUrl = downloadUrl;
        return info;
    }
};

} // namespace downloadtest
