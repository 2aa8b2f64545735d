#pragma once

// The demo's walk through the screens built so far: a window with the kit's navigation stack
// in the theme colour, its root screen and a pushed screen (with the back item), then over the
// root screen the confirmation dialog, a toast and a text overlay; then a tab bar whose first
// tab is the study module, a segmented page container whose first page lists the demo
// service's courses: the first page, a further page, a push record's red point on a page and
// its badge on the tab, and both gone once that page is opened; then the web page screen on a
// page of the demo service, a link followed and back again; the page shared to a chat (the
// sheet, then the share client's record and the result toast); and a banner of three demo
// pictures, before and after it advances by itself; an emoji label with demo emoticons and a
// rich-text label with an inline text field and a touched link. After each step it writes
// what the screen shows into its folder, as text (NN-name.txt: a heading that names the step,
// then the tree of every visible window, then what else the step has to say) and as a picture
// (NN-name.png).
//
// A step is a small member function; a new screen joins the walk as one more entry of steps().
// The walk runs on the main thread, settling the run loop and the layout between steps; it
// leaves no window behind.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {
class Window;
}
namespace kit {
class TabBarController;
}
class LumoBaseNavigationController;
class LumoCirlesDeleteView;
class LumoDemoCourseListViewController;
class LumoDemoModuleViewController;
class LumoDemoService;
class LumoWebViewController;
class BannerLoopView;

class LumoDemoWalk {
public:
    // The folder of the walk under an app home.
    static std::filesystem::path folderUnder(const std::filesystem::path& home) { return home / "demo-walk"; }

    struct Step {
        std::string name;    // of the files: NN-name.txt and NN-name.png
        std::string heading; // what the step shows, the first line of its text
        std::function<void(LumoDemoWalk&)> action;
    };

    explicit LumoDemoWalk(std::filesystem::path folder);
    ~LumoDemoWalk();

    // Every step of the walk, in order.
    static std::vector<Step> steps();
    // Runs the steps and writes their files; false (after the steps that succeeded) when a
    // file cannot be written.
    bool run();
    const std::filesystem::path& folder() const { return folder_; }
    // The files written so far, in order.
    const std::vector<std::filesystem::path>& written() const { return written_; }

private:
    void showStack();
    void pushSecondScreen();
    void showDialog();
    void showToast();
    void showOverlay();
    void showModule();
    void loadFurtherPage();
    void showRedPoint();
    void openMarkedPage();
    void openWebPage();
    void followWebLink();
    void goBackInWebPage();
    void showShareSheet();
    void shareToChat();
    void showBanner();
    void advanceBanner();
    void showRichText();
    // The module's course list page; null before the module is shown.
    std::shared_ptr<LumoDemoCourseListViewController> courseList() const;

    // Takes away the dialog and the overlays an earlier step left.
    void clearOverlays();
    void settle();
    // Runs the main loop until the condition holds or the seconds have passed; false on time-out.
    bool waitFor(const std::function<bool()>& condition, double seconds);
    // Waits until the web page shows the title, with its picture current.
    bool waitForWebPage(const std::string& title);
    bool capture(std::size_t number, const Step& step);

    std::filesystem::path folder_;
    std::vector<std::filesystem::path> written_;
    std::shared_ptr<kit::Window> window_;
    std::shared_ptr<LumoBaseNavigationController> navigation_;
    std::shared_ptr<LumoCirlesDeleteView> dialog_;
    std::unique_ptr<LumoDemoService> service_;
    std::shared_ptr<kit::TabBarController> tabs_;
    std::shared_ptr<LumoDemoModuleViewController> module_;
    std::shared_ptr<LumoBaseNavigationController> study_;
    std::shared_ptr<LumoWebViewController> webPage_;
    std::shared_ptr<BannerLoopView> banner_;
    // What the step says beyond the screen's tree, written after it and then cleared.
    std::string notes_;
};
