#pragma once

// The small "请稍后..." overlay a QR scanner shows inside its scan window while a sign-in request
// runs: a grey rounded panel with a white spinner at its left and the text beside it. It fades
// in when made and fades out (then leaves its superview) when asked. Main thread only.
#include "platform/graphics/Color.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/controls/ActivityIndicator.h"

#include <memory>
#include <string>

class LumoQRCodeLoadingView : public kit::View {
public:
    static constexpr const char* kDefaultContent = "请稍后...";
    static constexpr double kFadeDuration = 0.3;
    static constexpr double kCornerRadius = 5;
    static constexpr double kInset = 5;
    static constexpr double kFontSize = 12;

    static std::shared_ptr<LumoQRCodeLoadingView> initWithFrame(const kit::Rect& frame);
    static std::shared_ptr<LumoQRCodeLoadingView> initWithFrame(const kit::Rect& frame, std::string content);

    graphics::Color bgColor() const { return bgColor_; }
    // Colours the background panel.
    void setBgColor(graphics::Color color);
    const std::string& content() const { return content_; }
    // Replaces the label's text.
    void setContent(std::string content);
    const std::shared_ptr<kit::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<kit::View>& bgView() const { return bgView_; }

    void startFaceInAnimation();
    // Fades the panel out and leaves the superview when done.
    void startFaceOutAnimation();
    // Adds a white spinner to the view and answers it.
    static std::shared_ptr<kit::ActivityIndicator> addActivityIndicatorViewInParentView(kit::View& parent);

    explicit LumoQRCodeLoadingView(const kit::Rect& frame) : kit::View(frame) {}

private:
    void setupWithRect(const kit::Rect& rect);

    graphics::Color bgColor_ = graphics::Color::gray();
    std::string content_;
    std::shared_ptr<kit::Label> contentLabel_;
    std::shared_ptr<kit::View> bgView_;
};
