#pragma once

// A platform segmented control above one page at a time: the base of the task, training-class,
// circle-information and activity screens. The pages come from LumoViewControllerConfig records
// (their screens made with the records); a record without a screen gets no segment.
//
// The header strip is 56 points high: the control (88 points a segment, 32 high, theme tint)
// centred at y 28 and a hairline at its bottom. The shown page's view sits at (0, 56); a segment
// change swaps the page's view in place, and only the shown page is a child screen once the
// user has switched. Every page is (pageHeight) high: the screen height less the bars and the
// strip, and less the tab bar too when the container is the root of its navigation stack.
// Pages live as long as the container. No usable page gives a control without segments and no
// current page.
//
// A subclass passes its records to the constructor (or sets them before the view loads) and may
// restyle the control after the base's viewDidLoad.
#include "ui/pagers/LumoViewControllerConfig.h"

#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/controls/SegmentedControl.h"

#include <memory>
#include <string>
#include <vector>

class LumoBaseSegmentViewController : public kit::ViewController, public foundation::Object {
    LUMO_OBJECT(LumoBaseSegmentViewController)
public:
    static constexpr double kHeaderHeight = 56;
    static constexpr double kSegmentWidth = 88;
    static constexpr double kControlHeight = 32;

    LumoBaseSegmentViewController() = default;
    explicit LumoBaseSegmentViewController(std::vector<LumoViewControllerConfig> configs);
    static std::shared_ptr<LumoBaseSegmentViewController> initWithConfigs(std::vector<LumoViewControllerConfig> configs)
    {
        return std::make_shared<LumoBaseSegmentViewController>(std::move(configs));
    }

    void viewDidLoad() override;
    // Takes every record that has a screen: a child screen, a page and a segment title.
    virtual void addViewControllers();
    // Shows the page of the control's selected segment in place of the current one.
    virtual void clickSegmentrdControl(kit::SegmentedControl& control);

    const std::vector<LumoViewControllerConfig>& viewControllerConfigs() const { return configs_; }
    // Read once, when the view loads.
    void setViewControllerConfigs(std::vector<LumoViewControllerConfig> configs) { configs_ = std::move(configs); }
    const std::vector<std::shared_ptr<kit::ViewController>>& viewControllers() const { return viewControllers_; }
    const std::vector<std::string>& segmentedItems() const { return segmentedItems_; }
    const std::shared_ptr<kit::ViewController>& currentViewController() const { return current_; }
    const std::shared_ptr<kit::SegmentedControl>& segmentedControl() const { return segmentedControl_; }
    // The height every page gets, fixed when the view loads.
    double pageHeight() const { return pageHeight_; }

private:
    void showPage(const std::shared_ptr<kit::ViewController>& page);

    std::vector<LumoViewControllerConfig> configs_;
    std::vector<std::shared_ptr<kit::ViewController>> viewControllers_;
    std::vector<std::string> segmentedItems_;
    std::shared_ptr<kit::ViewController> current_;
    std::shared_ptr<kit::SegmentedControl> segmentedControl_;
    double pageHeight_ = 0;
};
