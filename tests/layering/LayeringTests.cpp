// The direction of the project's includes: every arrow points down.
//
//   platform (foundation < graphics < kit; graphics < net; devices, outside above them)
//   < storage < app (the application's facts) < api < ui < media < shell
//   < foundations (what features share, its parts in a fixed order)
//   < the features, which include no other feature and reach one another by class name.
//
// A code file may include its own floor and the floors below it, by paths from the project's
// root; test support only from a platform's testing folder; an internal/ folder's headers only
// from the folder that holds it.
//
// Inside a floor, no two of its parts include each other: the files of the floor's own folder are
// one part, each role subfolder (with what it holds) another.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Floor {
    std::string path;
    // The floors its files may include besides its own.
    std::vector<std::string> below;
    bool feature = false;
};

std::vector<Floor> makeFloors()
{
    std::vector<Floor> floors = {
        {"platform/foundation", {}},
        {"platform/graphics", {"platform/foundation"}},
        {"platform/kit", {"platform/foundation", "platform/graphics"}},
        {"platform/net", {"platform/foundation", "platform/graphics"}},
        {"platform/devices", {"platform/foundation", "platform/graphics", "platform/kit", "platform/net"}},
        {"platform/outside",
            {"platform/foundation", "platform/graphics", "platform/kit", "platform/net", "platform/devices"}},
    };
    std::vector<std::string> below
        = {"platform/foundation", "platform/graphics", "platform/kit", "platform/net", "platform/devices",
            "platform/outside"};
    // The system below the features, from the bottom up; each floor stands on everything before it.
    const std::vector<std::string> system = {"storage", "app", "api", "ui", "media", "shell", "foundations/login",
        "foundations/personal", "foundations/exam", "foundations/activity", "foundations/course",
        "foundations/points", "foundations/circles", "foundations/form", "foundations/library",
        "foundations/comment", "foundations/details", "foundations/themes"};
    for (const auto& floor : system) {
        floors.push_back({floor, below});
        below.push_back(floor);
    }
    // The features stand on all of it and on nothing of one another.
    for (const auto* feature : {"login", "course", "exam", "assessment", "adventure", "task", "training", "circles",
             "library", "workbench", "points", "personal", "themes", "activity"})
        floors.push_back({feature, below, true});
    return floors;
}

const std::vector<Floor>& floors()
{
    static const auto all = makeFloors();
    return all;
}

bool within(const std::string& path, const std::string& folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// The innermost floor holding the path (personal/base before personal); nullptr outside every floor.
const Floor* floorOf(const std::string& path)
{
    const Floor* found = nullptr;
    for (const auto& floor : floors())
        if (within(path, floor.path) && (!found || floor.path.size() > found->path.size()))
            found = &floor;
    return found;
}

// The role subfolder of its floor that holds the path ("ui/views" for ui/views/UIViewFrame.h);
// the floor itself for a file in the floor's own folder or its internal/ folder.
std::string partOf(const std::string& path, const Floor& floor)
{
    const auto rest = path.substr(floor.path.size() + 1);
    const auto slash = rest.find('/');
    if (slash == std::string::npos || rest.compare(0, slash, "internal") == 0)
        return floor.path;
    return floor.path + "/" + rest.substr(0, slash);
}

bool inTestingFolder(const std::string& path) { return path.find("/testing/") != std::string::npos; }

// Why `file` (a path from the root) may not include `included`; nothing when it may.
std::optional<std::string> violation(const std::string& file, const std::string& included)
{
    const Floor* from = floorOf(file);
    if (!from)
        return std::nullopt;
    if (within(included, "tests/support") && inTestingFolder(file))
        return std::nullopt;
    const Floor* to = floorOf(included);
    if (!to)
        return "includes " + included + ", which is not a code file named from the project's root";
    if (const auto internal = included.rfind("/internal/"); internal != std::string::npos
        && !within(file, included.substr(0, internal)))
        return "includes " + included + ", which is internal to " + included.substr(0, internal);
    if (to != from && from->feature && to->feature)
        return "includes " + included + ", which belongs to another feature, reached by class name (" + from->path
            + " -> " + to->path + ")";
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

// Every include of the code under root, as (file, included), both paths from the root.
std::vector<std::pair<std::string, std::string>> includesUnder(const fs::path& root)
{
    std::set<std::string> tops;
    for (const auto& floor : floors())
        tops.insert(floor.path.substr(0, floor.path.find('/')));
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& top : tops) {
        if (!fs::is_directory(root / top))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
                continue;
            const std::string file = entry.path().lexically_relative(root).generic_string();
            for (const auto& included : quotedIncludes(entry.path()))
                found.emplace_back(file, included);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Every violation under root, as "file: reason", then every pair of parts of one floor that
// include each other, as "a <-> b: one include each way".
std::vector<std::string> violationsUnder(const fs::path& root)
{
    std::vector<std::string> found;
    // For each pair of parts of one floor, the first include from one into the other.
    std::map<std::pair<std::string, std::string>, std::string> across;
    for (const auto& [file, included] : includesUnder(root)) {
        if (const auto why = violation(file, included)) {
            found.push_back(file + ": " + *why);
            continue;
        }
        const Floor* from = floorOf(file);
        if (!from || floorOf(included) != from)
            continue;
        const auto a = partOf(file, *from);
        const auto b = partOf(included, *from);
        if (a != b)
            across.emplace(std::pair(a, b), file + " -> " + included);
    }
    for (const auto& [pair, example] : across)
        if (pair.first < pair.second)
            if (const auto back = across.find({pair.second, pair.first}); back != across.end())
                found.push_back(pair.first + " <-> " + pair.second + ": " + example + ", " + back->second);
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
        {"platform/foundation/values/Value.cpp", "platform/graphics/Image.h", false},
        {"platform/foundation/values/Value.cpp", "platform/net/Url.h", false},
        {"platform/net/Client.cpp", "platform/kit/View.h", false},
        {"platform/kit/View.cpp", "app/config/LumoConfig.h", false},
        {"platform/kit/testing/KitTest.h", "tests/support/AppTest.h", true},
        {"platform/kit/View.cpp", "tests/support/AppTest.h", false},
        {"storage/NSObjectDB.cpp", "platform/foundation/values/Value.h", true},
        {"storage/NSObjectDB.cpp", "app/session/LoginResultInfo.h", false},
        {"storage/NSObjectDB.cpp", "api/LumoNetworkRequest.h", false},
        {"app/config/LumoConfig.cpp", "storage/LumoUserDefaults.h", true},
        {"app/config/LumoConfig.cpp", "api/LumoSharedRequestForConfig.h", false},
        {"app/config/LumoConfig.cpp", "shell/LumoConfigRequests.h", false},
        {"api/LumoNetworkRequest.cpp", "app/config/LumoConfig.h", true},
        {"api/LumoNetworkRequest.cpp", "shell/LumoConfigRequests.h", false},
        {"shell/LumoConfigRequests.cpp", "api/LumoSharedRequestForConfig.h", true},
        {"shell/LumoTabBarController.cpp", "ui/screens/LumoBaseNavigationController.h", true},
        {"ui/screens/LumoBaseNavigationController.cpp", "shell/LumoTabBarController.h", false},
        {"media/players/LumoCourseControlView.cpp", "ui/alerts/UIViewAlertMessage.h", true},
        {"ui/alerts/UIViewAlertMessage.cpp", "media/players/LumoCourseControlView.h", false},
        {"shell/LumoTabBarController.cpp", "media/sharing/LumoShareCustom.h", true},
        {"media/sharing/LumoShareCustom.cpp", "shell/LumoTabBarController.h", false},
        {"foundations/comment/LumoCommentList.cpp", "foundations/course/records/LumoCourseInfo.h", true},
        {"foundations/course/records/LumoCourseInfo.cpp", "foundations/comment/LumoCommentList.h", false},
        {"foundations/course/lists/LumoCourseCell.cpp", "shell/LumoTabBarController.h", true},
        {"shell/LumoTabBarController.cpp", "foundations/course/lists/LumoCourseCell.h", false},
        {"foundations/course/records/LumoCourseInfo.cpp", "foundations/activity/LumoActivityInfo.h", true},
        {"foundations/course/records/LumoCourseInfo.cpp", "foundations/circles/LumoDiscussSubjectInfo.h", false},
        {"foundations/comment/LumoCommentList.cpp", "foundations/circles/LumoDiscussSubjectInfo.h", true},
        {"foundations/activity/LumoActivityInfo.cpp", "foundations/course/records/LumoCourseInfo.h", false},
        {"foundations/points/LumoLotteryView.cpp", "foundations/activity/LumoActivityManagerItemInfo.h", true},
        {"foundations/points/LumoLotteryView.cpp", "foundations/course/records/LumoCourseInfo.h", true},
        {"foundations/details/LumoCourseDetailsViewController.cpp", "foundations/points/LumoLotteryManager.h", true},
        {"foundations/details/LumoCourseDetailsCell.cpp", "foundations/comment/LumoPraiseButton.h", true},
        {"foundations/comment/LumoPraiseButton.cpp", "foundations/details/LumoCourseDetailsCell.h", false},
        {"foundations/course/lists/LumoCourseCell.cpp", "foundations/details/LumoCourseDetailsCell.h", false},
        {"foundations/details/LumoCourseDetailsCell.cpp", "foundations/course/lists/LumoCourseCell.h", true},
        {"foundations/points/LumoLotteryView.cpp", "points/RankInfo.h", false},
        {"points/RankInfo.cpp", "foundations/points/LumoLotteryView.h", true},
        {"foundations/themes/LumoThemeCell.cpp", "themes/LumoThemePage.h", false},
        {"themes/LumoThemePage.cpp", "foundations/themes/LumoThemeCell.h", true},
        {"foundations/personal/PersonalInfo.cpp", "shell/LumoTabBarController.h", true},
        // A feature's role parts are one floor: one may include another, only not both ways.
        {"circles/posts/LumoPost.cpp", "circles/groups/LumoGroup.h", true},
        {"api/LumoNetworkRequest.cpp", "LumoUploadFileInfo.h", false},
        {"tools/lumo-config/main.cpp", "app/helpers/LumoCipher.h", true},
        // The parts of one floor may include one another (only not both ways: see below).
        {"ui/pagers/LumoPageFactory.cpp", "ui/lists/LumoTableViewPage.h", true},
        {"platform/kit/lists/TableView.cpp", "platform/kit/View.h", true},
        {"foundations/course/lists/LumoCourseCell.cpp", "foundations/course/records/LumoCourseInfo.h", true},
        // An internal/ folder is private to the folder that holds it.
        {"platform/net/Download.cpp", "platform/net/internal/ClientAccess.h", true},
        {"platform/net/internal/NetworkThread.cpp", "platform/net/internal/NetworkThread.h", true},
        {"platform/kit/ImageView.cpp", "platform/net/internal/ClientAccess.h", false},
        {"api/LumoNetworkRequest.cpp", "platform/net/internal/ClientAccess.h", false},
        {"platform/kit/Label.cpp", "platform/graphics/internal/LayoutData.h", false},
        {"ui/pagers/LumoSegmentedViewController.cpp", "ui/pagers/internal/Pager.h", true},
        {"ui/lists/RefreshTableViewController.cpp", "ui/pagers/internal/Pager.h", false},
        {"platform/kit/web/WebView.cpp", "platform/kit/web/internal/WebPage.h", true},
        {"platform/kit/Window.cpp", "platform/kit/web/internal/WebPage.h", false},
        // Features include the foundations and reach one another by class name.
        {"task/TaskDetailListViewController.cpp", "foundations/activity/UIViewControllerTaskBusiness.h", true},
        {"training/LumoManageClassDetailViewController.cpp", "foundations/exam/records/ExamInfo.h", true},
        {"training/qr/LumoQRCodeStartup.cpp", "training/LumoManageClassInfo.h", true},
        {"activity/LumoActivityDetailViewController.h", "foundations/themes/LumoFamousTeacherMessageVC.h", true},
        {"personal/settings/LumoFillFormViewController.h", "foundations/login/LumoInputField.h", true},
        {"task/TaskDetailListViewController.cpp", "foundations/details/LumoCourseDetailsViewController.h", true},
        {"task/TaskDetailListViewController.cpp", "exam/answering/ExamDetailViewController.h", false},
        {"task/TaskDetailListViewController.cpp", "adventure/result/LumoAdvantureResultViewController.h", false},
        {"training/LumoManageClassDetailViewController.cpp", "task/TaskInfo.h", false},
        {"activity/LumoActivityStartup.cpp", "course/page/LumoCourseViewController.h", false},
        {"activity/LumoActivityStartup.cpp", "themes/LumoThemePage.h", false},
        {"personal/settings/MoreInfomationViewController.cpp", "login/LumoChangePasswordViewController.h", false},
        {"circles/posts/LumoPost.cpp", "training/LumoManageClassInfo.h", false},
        {"foundations/activity/LumoCourseActivityOpener.cpp", "themes/LumoThemePage.h", false},
        // The exam records stand below the activity foundation, the exams above it all.
        {"foundations/activity/LumoExamStep.cpp", "foundations/exam/records/ExamInfo.h", true},
        {"foundations/activity/LumoExamStep.cpp", "exam/answering/ExamDetailViewController.h", false},
        {"foundations/exam/records/ExamInfo.cpp", "foundations/activity/LumoActivityCompleteInfo.h", false},
        {"exam/answering/ExamAnswerViewController.cpp", "foundations/exam/records/ExamInfo.h", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!violation(c.file, c.included).has_value(), c.allowed) << c.file << " -> " << c.included;
}

// A tree of the project's folder names with the given files, each file's text its includes.
class LayeringTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path()
            / ("layering-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    void write(const std::string& file, const std::vector<std::string>& includes)
    {
        fs::create_directories((root_ / file).parent_path());
        std::ofstream out(root_ / file);
        for (const auto& included : includes)
            out << "#include \"" << included << "\"\n";
    }

    fs::path root_;
};

TEST_F(LayeringTree, AFileThatIncludesUpwardIsNamedWithItsReason)
{
    write("storage/Cache.cpp", {"storage/Cache.h", "shell/LumoClient.h"});
    write("app/config/LumoConfig.cpp", {"api/LumoNetworkRequest.h", "storage/Cache.h"});
    write("ui/views/UIViewFrame.cpp", {"media/players/LumoCourseControlView.h"});
    write("media/players/LumoCourseControlView.cpp", {"ui/views/UIViewFrame.h", "shell/LumoClient.h"});
    write("shell/LumoClient.cpp", {"media/players/LumoCourseControlView.h", "course/page/LumoCourseViewController.h"});
    EXPECT_EQ(violationsUnder(root_),
        (std::vector<std::string> {
            "app/config/LumoConfig.cpp: includes api/LumoNetworkRequest.h, which stands above it (app -> api)",
            "media/players/LumoCourseControlView.cpp: includes shell/LumoClient.h, which stands above it (media -> "
            "shell)",
            "shell/LumoClient.cpp: includes course/page/LumoCourseViewController.h, which stands above it (shell -> "
            "course)",
            "storage/Cache.cpp: includes shell/LumoClient.h, which stands above it (storage -> shell)",
            "ui/views/UIViewFrame.cpp: includes media/players/LumoCourseControlView.h, which stands above it (ui -> "
            "media)",
        }));
}

TEST_F(LayeringTree, PartsOfOneFloorThatIncludeEachOtherAreNamed)
{
    write("ui/views/UIViewFrame.h", {});
    write("ui/alerts/UIViewAlertMessage.cpp", {"ui/controls/UIButtonSignals.h", "ui/views/UIViewFrame.h"});
    write("ui/controls/UIButtonSignals.cpp", {"ui/alerts/UIViewAlertMessage.h", "ui/views/UIViewFrame.h"});
    write("platform/kit/View.cpp", {"platform/kit/lists/TableView.h", "platform/kit/internal/Engine.h"});
    write("platform/kit/internal/Engine.cpp", {"platform/kit/View.h"});
    write("platform/kit/lists/TableView.cpp", {"platform/kit/View.h"});
    write("platform/kit/web/WebView.cpp", {"platform/kit/View.h", "platform/kit/lists/TableView.h"});
    EXPECT_EQ(violationsUnder(root_),
        (std::vector<std::string> {
            "platform/kit <-> platform/kit/lists: platform/kit/View.cpp -> platform/kit/lists/TableView.h, "
            "platform/kit/lists/TableView.cpp -> platform/kit/View.h",
            "ui/alerts <-> ui/controls: ui/alerts/UIViewAlertMessage.cpp -> ui/controls/UIButtonSignals.h, "
            "ui/controls/UIButtonSignals.cpp -> ui/alerts/UIViewAlertMessage.h",
        }));
}

} // namespace
