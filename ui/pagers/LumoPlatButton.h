#pragma once

// One segment of LumoPlatSegmentedControl: a title button with an underline (a rounded line
// 0.8 times the button's width whose upper half shows along the bottom edge) and, while a push
// record of its page code is waiting, a red point just past the top right of its title.
//
// The button looks at the stored push records each time its size changes; the control adds and
// removes points on the red-point notifications. It never holds more than one point.
#include "ui/controls/LumoNotificationRedPointView.h"
#include "ui/views/LumoLineView.h"

#include "platform/foundation/values/Text.h"
#include "platform/kit/Button.h"

#include <memory>
#include <string_view>

class LumoPlatButton : public kit::Button {
public:
    static constexpr double kLineHeight = 4;
    static constexpr double kLineWidthRatio = 0.8;

    explicit LumoPlatButton(kit::Size size, foundation::Text pageCode = {});

    static std::shared_ptr<LumoPlatButton> initWithSize(kit::Size size, foundation::Text pageCode)
    {
        return std::make_shared<LumoPlatButton>(size, std::move(pageCode));
    }
    // A segment without a page code, which never shows a red point.
    static std::shared_ptr<LumoPlatButton> initWithSize(kit::Size size) { return std::make_shared<LumoPlatButton>(size); }

    // The pages whose points are small and centred on the title (the community topic pages).
    static bool isCommunityTopicPageCode(std::string_view pageCode);

    const foundation::Text& pageCode() const { return pageCode_; }
    void setPageCode(foundation::Text pageCode) { pageCode_ = std::move(pageCode); }
    const std::shared_ptr<LumoLineView>& bottomLineView() const { return bottomLineView_; }
    // Present only while the segment shows a red point.
    const std::shared_ptr<LumoNotificationRedPointView>& redPointView() const { return redPointView_; }

    // The underline's centre at (width / 2, height).
    virtual void resetLinePosition();
    // A red point when a push record of the code is stored.
    virtual void checkCacheDBWithPageCode(const foundation::Text& pageCode);
    // Shows the red point; nothing when there is one.
    virtual void createRedRound();
    // Takes the red point away at once.
    virtual void removeRedRound();

protected:
    // The underline follows the new width, and the stored push records are read again.
    void boundsSizeDidChange(kit::Size oldSize) override;

private:
    void setup();

    foundation::Text pageCode_;
    std::shared_ptr<LumoLineView> bottomLineView_;
    std::shared_ptr<LumoNotificationRedPointView> redPointView_;
};
