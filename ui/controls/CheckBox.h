#pragma once

// A small check box with a title: an 18 x 18 box picture ("check_pub", "check_pub_pre" when
// selected) and a 14-point black title, laid out by `displayType` (0 box left of the title,
// 2 box at the right end with the title before it, 1 and any other value title across the box's
// row). Each tap toggles the selected state and tells the delegate the box's tag and the new
// state. Alerts use it as their "do not remind me again" switch.
#include "platform/kit/Button.h"

#include <memory>

class CheckBoxDelegate {
public:
    virtual ~CheckBoxDelegate() = default;
    virtual void handleAccordingIndex(long /*index*/, bool /*selected*/) {}
    // Whether handleAccordingIndex is there to be called.
    virtual bool answersHandleAccordingIndex() const { return true; }
};

class CheckBox : public kit::Button {
public:
    static constexpr double kImageSide = 18;
    static constexpr double kTitleFontSize = 14;

    explicit CheckBox(const kit::Rect& frame = {});

    std::weak_ptr<CheckBoxDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<CheckBoxDelegate> delegate) { delegate_ = std::move(delegate); }
    unsigned long long displayType() const { return displayType_; }
    void setDisplayType(unsigned long long type);
    bool defaultStatu() const { return defaultStatu_; }
    // Stores the flag and sets the selected state to it (without telling the delegate).
    void setDefaultStatu(bool flag);

    // Toggles the selected state and tells the delegate; the touch-up-inside action.
    virtual void changeSelectStatus(kit::Control& sender);

    kit::Rect imageRectForContentRect(const kit::Rect& contentRect) const override;
    kit::Rect titleRectForContentRect(const kit::Rect& contentRect) const override;

private:
    std::weak_ptr<CheckBoxDelegate> delegate_;
    unsigned long long displayType_ = 0;
    bool defaultStatu_ = false;
};
