// A process killed (SIGKILL) in the middle of a settings save or of a course download, and the
// next launch over the same app home: the settings file is the old one or the new one, the user
// is still signed in, the download index reads, the course resumes from its partial file with a
// range request and finishes whole, and no temporary file is left.
#include "tests/hardening/kill/KillCourse.h"

#include "app/session/LoginResultInfo.h"
#include "foundations/course/download/LumoDownloadFileInfo.h"
#include "foundations/course/records/LumoCourseDetailsInfo.h"

#include "platform/foundation/files/SettingsStore.h"
#include "tests/support/AppTest.h"
#include "tests/support/fakeservice/FakeService.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace killtest;
using testsupport::RecordedRequest;
using testsupport::Reply;

// A started child program and the read end of its output.
struct Child {
    pid_t pid = -1;
    int output = -1;
};

Child start(const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    Child child;
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    child.output = pipeEnds[0];
    return child;
}

// What the child wrote until it ended or stopped writing for `seconds`.
std::string readUntil(int fd, double seconds, const std::string& stopAfter = {})
{
    std::string text;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0)
            continue;
        char buffer[512];
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(count));
        if (!stopAfter.empty() && text.find(stopAfter) != std::string::npos)
            break;
    }
    return text;
}

// The child's "name=value" lines.
std::map<std::string, std::string> fields(const std::string& text)
{
    std::map<std::string, std::string> found;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = text.find('\n', at);
        const auto line = text.substr(at, end - at);
        if (const auto equals = line.find('='); equals != std::string::npos)
            found[line.substr(0, equals)] = line.substr(equals + 1);
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return found;
}

// Files a writer leaves behind while it works: hidden temporaries.
std::vector<fs::path> temporaries(const fs::path& folder)
{
    std::vector<fs::path> found;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (it->path().filename().string().ends_with(".tmp"))
            found.push_back(it->path());
    }
    return found;
}

class KillTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Signed in, with a setting of its own, before the first run.
        LoginResultInfo session;
        session.userId = kUserId;
        session.accessToken = kToken;
        ASSERT_TRUE(session.save());
        ASSERT_TRUE(foundation::SettingsStore::standard().setObject("fontSize", foundation::Value(2)));
    }

    std::vector<std::string> command(const std::string& scenario, const std::string& point = {}) const
    {
        std::vector<std::string> arguments{LUMO_KILL_CHILD, home().string(), service.baseUrl(), scenario};
        if (!point.empty())
            arguments.push_back(point);
        return arguments;
    }

    // Runs the child to the point and kills it there; false when it never got there.
    bool killAt(const std::string& scenario, const std::string& point)
    {
        const Child child = start(command(scenario, point));
        if (child.pid < 0)
            return false;
        const std::string said = readUntil(child.output, 60, "at " + point + "\n");
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        ::close(child.output);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "ended on its own: " << status;
        return said.find("at " + point + "\n") != std::string::npos;
    }

    // The next launch over the home, and what it found.
    std::map<std::string, std::string> relaunch(const std::string& how = {})
    {
        const Child child = start(command("relaunch", how));
        EXPECT_GE(child.pid, 0);
        const std::string said = readUntil(child.output, 60);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        ::close(child.output);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
        return fields(said);
    }

    fs::path storeFolder() const
    {
        return home() / "Library" / "Download" / (std::to_string(kOrgId) + "_" + std::to_string(kUserId));
    }

    testsupport::FakeService service;
};

TEST_F(KillTest, SettingsSaveLeavesTheOldFileOrTheNew)
{
    struct Case {
        const char* point;
        const char* fontSize;
    };
    const Case cases[] = {{"before-rename", "2"}, {"after-rename", "4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        ASSERT_TRUE(foundation::SettingsStore::standard().setObject("fontSize", foundation::Value(2)));
        ASSERT_TRUE(killAt("settings", c.point));
        const auto found = relaunch();
        EXPECT_EQ(found.count("fontSize") ? found.at("fontSize") : "", c.fontSize);
        EXPECT_EQ(found.count("signedIn") ? found.at("signedIn") : "", "yes");
        EXPECT_EQ(temporaries(home()), std::vector<fs::path>{});
        foundation::SettingsStore::standard().reload();
    }
}

TEST_F(KillTest, CourseDownloadResumesWholeAfterAKill)
{
    struct Case {
        const char* point;
        // Whether the next launch continues a partial file with a range request.
        bool ranged;
    };
    const Case cases[] = {{"mid-body", true}, {"before-index-save", false}, {"mid-encryption", false}};
    const std::string bytes = courseBytes();
    auto details = std::make_shared<LumoCourseDetailsInfo>();
    details->courseId = kCourseId;
    details->originResourceType = LumoCourseDetailsInfo::kTypeVideo;
    details->downloadUrl = kFilePath;
    // Where the finished file waits in the clear while it is encrypted.
    const std::string plainName = LumoDownloadFileInfo::initWithCourseDetailsInfo(details)->currentFileName();
    ASSERT_FALSE(plainName.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        fs::remove_all(home() / "Library" / "Download");
        service.clearLog();
        const bool slow = c.point == std::string("mid-body");
        // The children ask for the file: nothing this process sees orders their answers before
        // the case's end, so the answer keeps its own copy of the bytes.
        service.on("GET", kFilePath, [bytes, slow](const RecordedRequest& request) {
            auto reply = Reply::bytes(bytes, "video/mp4");
            if (slow && request.headers.value("Range").empty())
                reply.trickle(16384, 0.05);
            return reply;
        });
        ASSERT_TRUE(killAt("download", c.point));
        if (c.point == std::string("mid-encryption"))
            EXPECT_TRUE(fs::exists(storeFolder() / plainName)) << "cut while its file waits in the clear";
        std::uintmax_t partial = 0;
        std::error_code listing;
        for (const auto& entry : fs::directory_iterator(storeFolder() / "Incomplete", listing))
            partial += entry.file_size();

        // A launch that only lists the course: nothing of the cut run stays, in the clear least of all.
        const auto listed = relaunch("without-resuming");
        EXPECT_EQ(listed.count("restored") ? listed.at("restored") : "", "3") << "listed again, paused";
        EXPECT_FALSE(fs::exists(storeFolder() / plainName)) << "no course content in the clear";
        EXPECT_EQ(temporaries(home()), std::vector<fs::path>{});

        const auto found = relaunch();
        EXPECT_EQ(found.count("signedIn") ? found.at("signedIn") : "", "yes");
        EXPECT_EQ(found.count("restored") ? found.at("restored") : "", "3");
        EXPECT_EQ(found.count("finished") ? found.at("finished") : "", "yes");
        EXPECT_EQ(found.count("failures") ? found.at("failures") : "", "0");
        EXPECT_EQ(found.count("content") ? found.at("content") : "", "whole");
        const auto range = service.last(kFilePath).headers.value("Range");
        if (c.ranged) {
            EXPECT_GT(partial, 0U);
            EXPECT_LT(partial, bytes.size());
            EXPECT_EQ(range, "bytes=" + std::to_string(partial) + "-");
        } else {
            EXPECT_EQ(range, "");
        }
        EXPECT_EQ(temporaries(home()), std::vector<fs::path>{});
        std::error_code error;
        EXPECT_TRUE(fs::is_empty(storeFolder() / "Incomplete", error)) << "no partial file left";
    }
}

} // namespace
