// lumo-hostile-launch: starts the real client again and again against a stand-in service that
// answers badly (HostileAnswers), each launch with a fresh home, every other one with a stored
// session, and judges each: the client must not crash, report a sanitizer error, leave its main
// loop without an answer for more than a second, take more memory than a phone has, or lose the
// stored session. Each launch runs for a fixed time and is then ended.
//
//     lumo-hostile-launch [--launches N] [--seed S] [--jobs J] [--seconds T]
//                         [--client PROGRAM] [--resources DIR] [--out DIR] [--keep]
//
// Launch i uses the seed S + i, so one launch can be run again alone (--seed S+i --launches 1).
// A failed launch keeps its folder (home, resources and the client's output) under --out; --keep
// keeps every one. Exits 0 when every launch passed, 1 when one failed, 2 on a wrong option or
// when the stand-in cannot start.
#include "tools/hostile-launch/HostileAnswers.h"

#include "app/helpers/LumoFileData.h"
#include "app/local/LumoConfigContainer.h"
#include "app/local/LumoLocalConfig.h"
#include "app/session/LoginResultInfo.h"

#include "platform/foundation/process/AppFolders.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kStoredToken = "hostile-access-token";
// The client's own report of a main loop that stopped answering (LUMO_STALL_LIMIT): a pass that
// worked or blocked this long (time spent waiting for a processor does not count). Under
// ThreadSanitizer every memory access costs several times more, a launch's first pass with it.
constexpr const char* kStallReport = "the main loop has not answered for";
#if defined(LUMO_TSAN)
constexpr double kStallLimit = 5.0;
#else
constexpr double kStallLimit = 1.0;
#endif
// After the time is up, how long the client may take to end once asked.
constexpr double kEndGrace = 10.0;
// The sanitizer's limits for the client: no single allocation of a gigabyte, no more resident
// memory than a phone could give an application.
constexpr const char* kSanitizerLimits = "max_allocation_size_mb=1024:allocator_may_return_null=0"
                                         ":hard_rss_limit_mb=2500:detect_leaks=0:abort_on_error=1";

struct Options {
    int launches = 300;
    std::uint64_t seed = 1;
    int jobs = 0;
    double seconds = 6;
    fs::path client = LUMO_HOSTILE_CLIENT;
    fs::path resources = LUMO_HOSTILE_RESOURCES;
    fs::path out = "build/hostile-launch";
    bool keep = false;
};

struct Launch {
    int index = 0;
    std::uint64_t seed = 0;
    bool storedSession = false;
    fs::path folder;
    std::unique_ptr<net::testing::ScriptedService> service;
    std::shared_ptr<HostileAnswers> answers;
    pid_t pid = -1;
    Clock::time_point started;
    bool asked = false; // to end, when its time was up
    Clock::time_point askedAt;
};

std::optional<Options> parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--keep") {
            options.keep = true;
            continue;
        }
        if (i + 1 >= argc)
            return std::nullopt;
        const std::string value = argv[++i];
        if (name == "--launches")
            options.launches = std::atoi(value.c_str());
        else if (name == "--seed")
            options.seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (name == "--jobs")
            options.jobs = std::atoi(value.c_str());
        else if (name == "--seconds")
            options.seconds = std::atof(value.c_str());
        else if (name == "--client")
            options.client = value;
        else if (name == "--resources")
            options.resources = value;
        else if (name == "--out")
            options.out = value;
        else
            return std::nullopt;
    }
    if (options.jobs <= 0)
        options.jobs = std::max(1u, std::thread::hardware_concurrency() / 2);
    if (options.launches < 0 || options.seconds <= 0)
        return std::nullopt;
    return options;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The client's resource folder for one launch: the build's, with a server file of its own that
// points at the launch's stand-in.
bool makeResources(const fs::path& from, const fs::path& to, const std::string& baseUrl)
{
    std::error_code error;
    fs::create_directories(to / LumoLocalConfig::kFolderName, error);
    for (const auto& entry : fs::directory_iterator(from, error)) {
        if (entry.path().filename() != LumoLocalConfig::kFolderName)
            fs::create_directory_symlink(fs::absolute(entry.path()), to / entry.path().filename(), error);
    }
    for (const auto& entry : fs::directory_iterator(from / LumoLocalConfig::kFolderName, error)) {
        if (entry.path().filename() != "Server.lumo")
            fs::create_symlink(fs::absolute(entry.path()), to / LumoLocalConfig::kFolderName / entry.path().filename(), error);
    }
    const std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>AppCode</key><string>lumodemo</string>
<key>ServerAddress</key><string></string>
<key>ServerAddressHTTP</key><string>)" + baseUrl + R"(</string>
<key>ServerAddressHTTPS</key><string></string>
</dict></plist>
)";
    const auto sealed = LumoConfigContainer::seal(foundation::Bytes(plist.begin(), plist.end()));
    return sealed && LumoFileData::writeAtomically(to / LumoLocalConfig::kFolderName / "Server.lumo", *sealed);
}

void storeSession(const fs::path& home)
{
    foundation::AppFolders::setHome(home);
    LoginResultInfo session;
    session.userId = foundation::Number(1024);
    session.serviceCode = "lumodemo";
    session.username = "hostile";
    session.authToken = "hostile-auth-token";
    session.accessToken = kStoredToken;
    session.orgId = foundation::Number(8);
    session.save();
}

bool sessionSurvived(const fs::path& home)
{
    foundation::AppFolders::setHome(home);
    const auto session = LoginResultInfo::archivedLoginResult();
    return session && session->accessToken.str() == kStoredToken;
}

std::string childEnvironmentEntry(const char* name, const std::string& value) { return std::string(name) + "=" + value; }

pid_t spawnClient(const Options& options, const Launch& launch)
{
    std::vector<std::string> environment;
    std::string asan = kSanitizerLimits;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.starts_with("ASAN_OPTIONS="))
            asan = text.substr(std::strlen("ASAN_OPTIONS=")) + ":" + kSanitizerLimits;
        else if (!text.starts_with("LUMO_"))
            environment.push_back(text);
    }
    environment.push_back(childEnvironmentEntry("ASAN_OPTIONS", asan));
    environment.push_back(childEnvironmentEntry("LUMO_STALL_LIMIT", std::to_string(kStallLimit)));
    std::vector<char*> env;
    for (auto& entry : environment)
        env.push_back(entry.data());
    env.push_back(nullptr);

    std::vector<std::string> arguments = {options.client.string(), "--home", (launch.folder / "home").string(),
        "--resources", (launch.folder / "resources").string()};
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string output = (launch.folder / "output.txt").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// What went wrong in an ended launch; empty when it passed.
std::string judge(const Launch& launch, int status)
{
    std::string verdict;
    auto add = [&verdict](const std::string& what) { verdict += (verdict.empty() ? "" : "; ") + what; };
    if (WIFSIGNALED(status) && WTERMSIG(status) != SIGTERM)
        add(std::string("ended by signal ") + strsignal(WTERMSIG(status)));
    else if (WIFSIGNALED(status) && !launch.asked)
        add("ended by SIGTERM that nobody sent");
    else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        add("exited with status " + std::to_string(WEXITSTATUS(status)));
    const std::string output = readFile(launch.folder / "output.txt");
    for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", kStallReport})
        if (output.find(report) != std::string::npos)
            add(std::string("reported \"") + report + "\"");
    if (launch.storedSession && !sessionSurvived(launch.folder / "home"))
        add("the stored session is gone");
    return verdict;
}

} // namespace

int main(int argc, char** argv)
{
    const auto parsed = parse(argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "usage: lumo-hostile-launch [--launches N] [--seed S] [--jobs J] [--seconds T] "
                             "[--client PROGRAM] [--resources DIR] [--out DIR] [--keep]\n");
        return 2;
    }
    const Options& options = *parsed;
    const std::string samplePng = readFile(options.resources / "images" / "Default_4_0_inch@2x.png");
    if (samplePng.empty() || !fs::exists(options.client)) {
        std::fprintf(stderr, "lumo-hostile-launch: no client at %s or no pictures in %s\n", options.client.c_str(),
            options.resources.c_str());
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    std::error_code ignored;
    fs::create_directories(options.out, ignored);

    std::vector<std::unique_ptr<Launch>> running;
    int next = 0;
    int failed = 0;
    int requests = 0;
    const auto began = Clock::now();
    while (next < options.launches || !running.empty()) {
        while (next < options.launches && static_cast<int>(running.size()) < options.jobs) {
            auto launch = std::make_unique<Launch>();
            launch->index = next++;
            launch->seed = options.seed + static_cast<std::uint64_t>(launch->index);
            launch->storedSession = launch->index % 2 == 1;
            launch->folder = options.out / ("launch-" + std::to_string(launch->seed));
            fs::remove_all(launch->folder, ignored);
            fs::create_directories(launch->folder / "home", ignored);
            launch->service = std::make_unique<net::testing::ScriptedService>();
            std::string error;
            if (!launch->service->start("127.0.0.1", 0, &error)) {
                std::fprintf(stderr, "lumo-hostile-launch: the stand-in cannot start: %s\n", error.c_str());
                return 2;
            }
            launch->answers = std::make_shared<HostileAnswers>(launch->seed, launch->service->baseUrl(), samplePng);
            launch->service->otherwise([answers = launch->answers](const net::testing::RecordedRequest& request) {
                return answers->answer(request);
            });
            if (!makeResources(options.resources, launch->folder / "resources", launch->service->baseUrl())) {
                std::fprintf(stderr, "lumo-hostile-launch: cannot write the resources of %s\n", launch->folder.c_str());
                return 2;
            }
            if (launch->storedSession)
                storeSession(launch->folder / "home");
            launch->started = Clock::now();
            launch->pid = spawnClient(options, *launch);
            if (launch->pid < 0) {
                std::fprintf(stderr, "lumo-hostile-launch: cannot start %s\n", options.client.c_str());
                return 2;
            }
            running.push_back(std::move(launch));
        }

        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (auto it = running.begin(); it != running.end();) {
            Launch& launch = **it;
            const double age = std::chrono::duration<double>(Clock::now() - launch.started).count();
            int status = 0;
            const pid_t ended = waitpid(launch.pid, &status, WNOHANG);
            if (ended == 0) {
                if (!launch.asked && age >= options.seconds) {
                    launch.asked = true;
                    launch.askedAt = Clock::now();
                    kill(launch.pid, SIGTERM);
                } else if (launch.asked
                    && std::chrono::duration<double>(Clock::now() - launch.askedAt).count() > kEndGrace) {
                    kill(launch.pid, SIGKILL);
                }
                ++it;
                continue;
            }
            const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && launch.asked;
            launch.service->stop();
            const auto served = launch.service->requests().size();
            {
                std::ofstream answers(launch.folder / "answers.txt");
                for (const auto& line : launch.answers->log())
                    answers << line << '\n';
            }
            requests += static_cast<int>(served);
            std::string verdict = killed ? "did not end when asked" : judge(launch, status);
            if (!verdict.empty()) {
                ++failed;
                std::printf("launch %llu (%s): FAILED after %.1f s, %zu requests: %s; see %s\n",
                    static_cast<unsigned long long>(launch.seed), launch.storedSession ? "stored session" : "fresh home",
                    age, served, verdict.c_str(), launch.folder.c_str());
            } else {
                std::printf("launch %llu (%s): passed, %zu requests\n", static_cast<unsigned long long>(launch.seed),
                    launch.storedSession ? "stored session" : "fresh home", served);
                if (!options.keep)
                    fs::remove_all(launch.folder, ignored);
            }
            std::fflush(stdout);
            it = running.erase(it);
        }
    }
    const double took = std::chrono::duration<double>(Clock::now() - began).count();
    std::printf("%d launches from seed %llu, %d requests answered: %d passed, %d failed (%.0f s)\n",
        options.launches, static_cast<unsigned long long>(options.seed), requests, options.launches - failed, failed,
        took);
    return failed ? 1 : 0;
}
