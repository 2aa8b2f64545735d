// The direction of the project's includes: every arrow points down.
//
//   platform (foundation < graphics < kit; graphics < net; devices, outside above them)
//   < storage < app (the application's facts) < api < ui < media < app/shell < features,
//   each feature above the features before it.
//
// A code file may include its own folder and the folders below it, by paths from the project's
// root; test support only from a platform's testing folder; a library's internal/ headers only
// from that library.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Folder {
    std::string path;
    // The folders its files may include besides its own.
    std::vector<std::string> below;
};

std::vector<Folder> makeFolders()
{
    const std::vector<std::string> platform
        = {"platform/foundation", "platform/graphics", "platform/kit", "platform/net", "platform/devices",
            "platform/outside"};
    std::vector<Folder> folders = {
        {"platform/foundation", {}},
        {"platform/graphics", {"platform/foundation"}},
        {"platform/kit", {"platform/foundation", "platform/graphics"}},
        {"platform/net", {"platform/foundation", "platform/graphics"}},
        {"platform/devices", {"platform/foundation", "platform/graphics", "platform/kit", "platform/net"}},
        {"platform/outside",
            {"platform/foundation", "platform/graphics", "platform/kit", "platform/net", "platform/devices"}},
    };
    // The system, from the bottom up; each folder stands on everything before it.
    // The base folders of the personal centre, themes and activities hold what lower features use of them.
    const std::vector<std::string> system = {"storage", "app", "api", "ui", "media", "app/shell", "personal/base",
        "themes/base", "activity/base", "login", "course", "comment", "exam", "assessment", "adventure", "task",
        "training", "circles/groups", "circles/posts", "library", "workbench", "points", "personal", "themes", "activity"};
    std::vector<std::string> below = platform;
    for (const auto& folder : system) {
        folders.push_back({folder, below});
        below.push_back(folder);
    }
    return folders;
}

const std::vector<Folder>& folders()
{
    static const auto all = makeFolders();
    return all;
}

bool within(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// The innermost folder holding the path (app/shell before app); nullptr outside every code folder.
const Folder* folderOf(const std::string& path)
{
    const Folder* found = nullptr;
    for (const auto& folder : folders())
        if (within(path, folder.path) && (!found || folder.path.size() > found->path.size()))
            found = &folder;
    return found;
}

bool inTestingFolder(const std::string& path) { return path.find("/testing/") != std::string::npos; }

// Why `file` (a path from the root) may not include `included`; nothing when it may.
std::optional<std::string> violation(const std::string& file, const std::string& included)
{
    const Folder* from = folderOf(file);
    if (!from)
        return std::nullopt;
    if (within(included, "tests/support") && inTestingFolder(file))
        return std::nullopt;
    const Folder* to = folderOf(included);
    if (!to)
        return "includes " + included + ", which is not a code file named from the project's root";
    if (const auto internal = included.find("/internal/"); internal != std::string::npos
        && !within(file, included.substr(0, internal)))
        return "includes " + included + ", which is internal to " + included.substr(0, internal);
    if (to == from || std::find(from->below.begin(), from->below.end(), to->path) != from->below.end())
        return std::nullopt;
    return "includes " + included + ", which stands above it (" + from->path + " -> " + to->path + ")";
}

std::vector<std::string> quotedIncludes(const fs::path& file)
{
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> found;
    std::ifstream in(file);
    std::smatch match;
    for (std::string line; std::getline(in, line);)
        if (std::regex_search(line, match, include))
            found.push_back(match[1]);
    return found;
}

// Every violation in the code folders under root, as "file: reason".
std::vector<std::string> violationsUnder(const fs::path& root)
{
    std::vector<std::string> found;
    for (const auto& top : {"platform", "storage", "app", "api", "ui", "media", "login", "course", "comment", "exam",
             "assessment", "adventure", "task", "training", "circles", "library", "workbench", "points", "personal",
             "themes", "activity"}) {
        if (!fs::is_directory(root / top))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
                continue;
            const std::string file = entry.path().lexically_relative(root).generic_string();
            for (const auto& included : quotedIncludes(entry.path()))
                if (const auto why = violation(file, included))
                    found.push_back(file + ": " + *why);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(LayeringTest, EveryIncludeOfTheProjectPointsDown)
{
    const auto found = violationsUnder(LUMO_SOURCE_DIR);
    for (const auto& line : found)
        ADD_FAILURE() << line;
    EXPECT_TRUE(found.empty());
}

TEST(LayeringTest, UpwardAndSidewaysIncludesAreCaught)
{
    struct Case {
        const char* file;
        const char* included;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"platform/kit/View.cpp", "platform/graphics/Context.h", true},
        {"platform/net/ImageLoader.cpp", "platform/graphics/Image.h", true},
        {"platform/foundation/Value.cpp", "platform/graphics/Image.h", false},
        {"platform/foundation/Value.cpp", "platform/net/Url.h", false},
        {"platform/net/Client.cpp", "platform/kit/View.h", false},
        {"platform/kit/View.cpp", "app/LumoConfig.h", false},
        {"platform/kit/testing/KitTest.h", "tests/support/AppTest.h", true},
        {"platform/kit/View.cpp", "tests/support/AppTest.h", false},
        {"storage/NSObjectDB.cpp", "platform/foundation/Value.h", true},
        {"storage/NSObjectDB.cpp", "app/LoginResultInfo.h", false},
        {"storage/NSObjectDB.cpp", "api/LumoNetworkRequest.h", false},
        {"app/LumoConfig.cpp", "storage/LumoUserDefaults.h", true},
        {"app/LumoConfig.cpp", "api/LumoSharedRequestForConfig.h", false},
        {"app/LumoConfig.cpp", "app/shell/LumoConfigRequests.h", false},
        {"api/LumoNetworkRequest.cpp", "app/LumoConfig.h", true},
        {"api/LumoNetworkRequest.cpp", "app/shell/LumoConfigRequests.h", false},
        {"app/shell/LumoConfigRequests.cpp", "api/LumoSharedRequestForConfig.h", true},
        {"app/shell/LumoTabBarController.cpp", "ui/LumoBaseNavigationController.h", true},
        {"ui/LumoBaseNavigationController.cpp", "app/shell/LumoTabBarController.h", false},
        {"media/LumoPlayer.cpp", "ui/LumoToast.h", true},
        {"ui/LumoToast.cpp", "media/LumoPlayer.h", false},
        {"comment/LumoCommentList.cpp", "course/LumoCourse.h", true},
        {"course/LumoCourse.cpp", "comment/LumoCommentList.h", false},
        {"course/LumoCourse.cpp", "app/shell/LumoTabBarController.h", true},
        {"app/shell/LumoTabBarController.cpp", "course/LumoCourse.h", false},
        {"course/LumoCourse.cpp", "activity/base/LumoActivityInfo.h", true},
        {"training/LumoClass.cpp", "personal/base/LumoServiceViewController.h", true},
        {"activity/base/LumoActivityInfo.cpp", "course/LumoCourse.h", false},
        {"themes/base/LumoThemeCell.cpp", "themes/LumoThemePage.h", false},
        {"themes/LumoThemePage.cpp", "themes/base/LumoThemeCell.h", true},
        {"personal/base/PersonalInfo.cpp", "app/shell/LumoTabBarController.h", true},
        {"circles/posts/LumoPost.cpp", "circles/groups/LumoGroup.h", true},
        {"circles/groups/LumoGroup.cpp", "circles/posts/LumoPost.h", false},
        {"api/LumoNetworkRequest.cpp", "LumoUploadFileInfo.h", false},
        {"tools/lumo-config/main.cpp", "app/LumoCipher.h", true},
        {"platform/net/Download.cpp", "platform/net/internal/ClientAccess.h", true},
        {"platform/net/internal/NetworkThread.cpp", "platform/net/internal/NetworkThread.h", true},
        {"platform/kit/ImageView.cpp", "platform/net/internal/ClientAccess.h", false},
        {"api/LumoNetworkRequest.cpp", "platform/net/internal/ClientAccess.h", false},
        {"platform/kit/Label.cpp", "platform/graphics/internal/LayoutData.h", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!violation(c.file, c.included).has_value(), c.allowed) << c.file << " -> " << c.included;
}

TEST(LayeringTest, AFileThatIncludesUpwardIsNamedWithItsReason)
{
    const fs::path root = fs::temp_directory_path() / ("layering-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "storage");
    fs::create_directories(root / "app");
    std::ofstream(root / "storage" / "Cache.cpp") << "#include \"storage/Cache.h\"\n#include \"app/LumoConfig.h\"\n";
    std::ofstream(root / "app" / "LumoConfig.h") << "#pragma once\n  #  include \"storage/Cache.h\"\n";
    const auto found = violationsUnder(root);
    fs::remove_all(root);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], "storage/Cache.cpp: includes app/LumoConfig.h, which stands above it (storage -> app)");
}

} // namespace
