/*
 * Declares a control whose size is a constant, given back by sizeThatFits and forced on every
 * frame it is set to. Its look follows from one flag and two optional tints.
 */
#pragma once

// An on/off switch, 51 x 31. A tap flips it and sends value-changed; setOn sets it quietly.
#include "platform/kit/Control.h"

#include <optional>

namespace kit {

class Switch : public Control {
public:
    static constexpr Size kSize{51, 31};

    Switch();
    explicit Switch(const Rect& frame);

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    std::optional<Color> onTintColor() const { return onTint_; }
    void setOnTintColor(std::optional<Color> color);
    std::optional<Color> thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(std::optional<Color> color);

    void setFrame(const Rect& frame) override;
    Size sizeThatFits(Size) const override { return kSize; }
    void drawRect(graphics::Context& context, const Rect& rect) override;
    std::string stateDescription() const override;

protected:
    void endTracking(const Touch& touch) override;

private:
    bool on_ = false;
    // Empty means drawRect falls back to its default green; the tint shows only while the switch
    // is on.
    std::optional<Color> onTint_;
    std::optional<Color> thumbTint_;
};

} // namespace kit
