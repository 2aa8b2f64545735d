#pragma once

// The page-image viewer as the application shows it: in a window of its own at the level that
// may turn to landscape, as the root of a LumoPPTNavigationController, over every other window.
//
// The viewer keeps its window and the window keeps the viewer (through the navigation stack)
// while it shows; nobody else needs to hold either. The back item closes it: the device is
// turned upright, so the interface is portrait again, and 0.3 s later the window loses its root
// and goes, which releases both.
#include "foundations/course/viewers/LumoCoursePDFViewController.h"
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/kit/Window.h"

#include <memory>
#include <string>
#include <vector>

class LumoCoursePPTViewController : public LumoCoursePDFViewController, public LumoBarButtonItemDelegate {
    LUMO_OBJECT_WITH_BASE(LumoCoursePPTViewController, "LumoCoursePPTViewController", LumoCoursePDFViewController)
public:
    static constexpr double kWindowLevel = 233.0;
    static constexpr double kCloseDelay = 0.3;

    LumoCoursePPTViewController() = default;
    ~LumoCoursePPTViewController() override;

    // Make a viewer and show it; the caller keeps nothing. The title (the course's or the
    // material's name) heads the viewer's bar.
    static void showWithImageUrlStrings(std::vector<std::string> urls, std::string title = {});
    static void showWithImagePaths(std::vector<std::string> paths, std::string title = {});

    static std::shared_ptr<LumoCoursePPTViewController> initWithImageUrlStrings(std::vector<std::string> urls);
    static std::shared_ptr<LumoCoursePPTViewController> initWithImagePaths(std::vector<std::string> paths);

    // The window that shows the viewer, once shown and until it closes.
    const std::shared_ptr<kit::Window>& window() const { return window_; }

    // Puts the viewer into a new navigation stack in a new key window of the screen's size.
    void show();

    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }

private:
    void close();

    std::shared_ptr<kit::Window> window_;
};
