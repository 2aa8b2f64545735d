/*
 * Resolves the application's folders from a set path, the environment or a default, and remembers
 * the result. The state sits in one mutex-guarded struct shared by the setters and getters. Every
 * home getter goes through homeFolder(), which fixes the home on first use and creates the
 * requested folder, so an override has to come before the first getter to cover all paths handed
 * out.
 */
#include "platform/foundation/process/AppFolders.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>

namespace foundation {
namespace fs = std::filesystem;
namespace {

struct Folders {
    std::mutex mutex;
    std::optional<fs::path> home;
    std::optional<fs::path> resources;
    std::set<fs::path> created;
};

Folders& folders()
{
    // Never deleted, so the folders can still be asked for during static destruction.
    static Folders* f = new Folders();
    return *f;
}

fs::path defaultHome()
{
    // An empty variable counts as unset here and below.
    if (const char* env = std::getenv("LUMO_HOME"); env && *env)
        return env;
    if (const char* user = std::getenv("HOME"); user && *user)
        return fs::path(user) / ".lumo";
    return fs::temp_directory_path() / "lumo-home";
}

fs::path defaultResources()
{
    if (const char* env = std::getenv("LUMO_RESOURCES"); env && *env)
        return env;
    return LUMO_DEFAULT_RESOURCE_DIR;
}

// The home (or a folder in it), created on first use. Home folders are the owner's only.
fs::path homeFolder(std::string_view relative)
{
    auto& f = folders();
    std::lock_guard lock(f.mutex);
    if (!f.home)
        f.home = fs::absolute(defaultHome());
    fs::path path = relative.empty() ? *f.home : *f.home / relative;
    // insert() reports true for a path's first request only, so later calls skip the file system.
    // The error code keeps a failure from throwing; the path is returned either way.
    if (f.created.insert(path).second) {
        std::error_code ec;
        fs::create_directories(path, ec);
        fs::permissions(*f.home, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    return path;
}

} // namespace

std::vector<std::string> AppFolders::configure(int argc, char** argv)
{
    std::vector<std::string> rest;
    for (int i = 0; i < argc; ++i) {
        std::string_view arg = argv[i];
        // A trailing "--home" without a value is not consumed and stays in the returned arguments,
        // as does argv[0].
        if ((arg == "--home" || arg == "--resources") && i + 1 < argc) {
            (arg == "--home" ? setHome : setResources)(argv[++i]);
            continue;
        }
        rest.emplace_back(arg);
    }
    return rest;
}

void AppFolders::setHome(const fs::path& home)
{
    auto& f = folders();
    std::lock_guard lock(f.mutex);
    // Made absolute now, so a later change of the working directory does not move it.
    f.home = fs::absolute(home);
    f.created.clear();
}

void AppFolders::setResources(const fs::path& resources)
{
    auto& f = folders();
    std::lock_guard lock(f.mutex);
    f.resources = fs::absolute(resources);
}

fs::path AppFolders::home() { return homeFolder(""); }
fs::path AppFolders::documents() { return homeFolder("Documents"); }
fs::path AppFolders::library() { return homeFolder("Library"); }
fs::path AppFolders::caches() { return homeFolder("Library/Caches"); }
fs::path AppFolders::preferences() { return homeFolder("Library/Preferences"); }
fs::path AppFolders::tmp() { return homeFolder("tmp"); }

fs::path AppFolders::resources()
{
    auto& f = folders();
    std::lock_guard lock(f.mutex);
    if (!f.resources)
        f.resources = fs::absolute(defaultResources());
    return *f.resources;
}

} // namespace foundation
