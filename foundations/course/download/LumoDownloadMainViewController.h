#pragma once

// The offline download centre: "已下载" and "下载中" under a segmented bar, one page shown at a
// time at (0, 58). The shown page is the download queue's listener. Opened by class name
// ("LumoDownloadMainViewController"), for example from the personal centre.
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {
class Control;
class SegmentedControl;
} // namespace kit

class LumoDownloadMainViewController : public kit::ViewController,
                                       public foundation::Object,
                                       public LumoBarButtonItemDelegate {
    LUMO_OBJECT(LumoDownloadMainViewController)
public:
    static constexpr double kBarCentreY = 29;
    static constexpr double kBarHeight = 32;
    static constexpr double kPageTop = 58;

    LumoDownloadMainViewController() = default;

    const std::vector<std::shared_ptr<kit::ViewController>>& viewControllers() const { return viewControllers_; }
    const std::vector<std::string>& segmentedItems() const { return segmentedItems_; }
    const std::shared_ptr<kit::ViewController>& currentViewController() const { return currentViewController_; }
    const std::shared_ptr<kit::SegmentedControl>& segmentedControl() const { return segmentedControl_; }

    void viewDidLoad() override;
    // Makes the two pages by class name.
    void addViewControllers();
    void clickSegmentrdControl(kit::Control& control);
    // Selects the index on the bar and shows its page; an index without a page is ignored.
    void gotoPageIndex(long index);

private:
    void showPage(long index);

    std::vector<std::shared_ptr<kit::ViewController>> viewControllers_;
    std::vector<std::string> segmentedItems_;
    std::shared_ptr<kit::ViewController> currentViewController_;
    std::shared_ptr<kit::SegmentedControl> segmentedControl_;
};
