#pragma once

// The title bar that pop-up panels put at their top: white, a centred 18-point title and a
// close button ("sign_close", 35 x 35, 15 in from the right edge and 6.5 down) whose taps call
// the caller's block. It can draw a thin separator along its bottom edge.
//
// The close block is kept by the button for as long as the view lives: a block that refers to
// the panel holding this view should hold it weakly.
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>
#include <string_view>

class LumoTitleView : public kit::View {
public:
    static constexpr double kHeight = 48;

    explicit LumoTitleView(const kit::Rect& frame);

    // A title view of the frame; the subviews are placed by constraints at the next layout.
    static std::shared_ptr<LumoTitleView> initWithFrame(const kit::Rect& frame, std::string_view title);
    // A title view of (0, 0, width, 48) whose close button calls the block (when given) with the
    // button at every tap.
    static std::shared_ptr<LumoTitleView> showTitleViewByTitle(
        std::string_view title, double width, std::function<void(kit::Button&)> selectedCancelBlock);
    // The same, 0.8 times the screen width wide.
    static std::shared_ptr<LumoTitleView> showTitleViewByTitle(
        std::string_view title, std::function<void(kit::Button&)> selectedCancelBlock);

    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Button>& cancelButton() const { return cancelButton_; }
    bool isDrawLine() const { return isDrawLine_; }
    // Switches the separator: a 0.3-point grey line along the bottom edge.
    void setIsDrawLine(bool drawLine);

    void drawRect(graphics::Context& context, const kit::Rect& rect) override;

private:
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Button> cancelButton_;
    bool isDrawLine_ = false;
};
