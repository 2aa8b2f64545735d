#pragma once

// The bar under a form that holds its one "提交" button: white, a 0.3-point grey hairline along
// its top edge, and the button centred, 100 points wide, 10 points in from the bar's top and
// bottom, filled with the theme colour. A tap goes to the optional delegate. Main thread only.
#include "platform/graphics/Color.h"
#include "platform/kit/Button.h"
#include "platform/kit/View.h"

#include <memory>

class LumoSubmitTaskViewDelegate {
public:
    virtual ~LumoSubmitTaskViewDelegate() = default;
    // The submit button was tapped.
    virtual void didSelectSubmitButton() {}
};

class LumoSubmitTaskView : public kit::View {
public:
    static constexpr double kHeight = 53;
    static constexpr double kButtonWidth = 100;
    static constexpr double kButtonInset = 10;
    static constexpr double kButtonFontSize = 14;
    static constexpr double kButtonCornerRadius = 5;
    static constexpr double kLineWidth = 0.3;
    static constexpr graphics::Color kLineColor = graphics::Color::white(0.8);
    static constexpr const char* kTitle = "提交";

    // A bar of the frame with its button.
    static std::shared_ptr<LumoSubmitTaskView> initWithFrame(const kit::Rect& frame);
    explicit LumoSubmitTaskView(const kit::Rect& frame);

    std::shared_ptr<LumoSubmitTaskViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoSubmitTaskViewDelegate>& delegate) { delegate_ = delegate; }
    const std::shared_ptr<kit::Button>& submitButton() const { return submitButton_; }

    // The button's action: tells the delegate, when there is one.
    void selectButton(kit::Control& sender);

    void drawRect(graphics::Context& context, const kit::Rect& rect) override;

private:
    // Builds the button; called once, after creation.
    void setup();

    std::weak_ptr<LumoSubmitTaskViewDelegate> delegate_;
    std::shared_ptr<kit::Button> submitButton_;
};
