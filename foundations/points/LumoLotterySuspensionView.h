#pragma once

// The floating entry of an award offered on an entered object's screen: the animated "cjdh"
// picture on a clear background; a tap runs `callBack`. Main thread only.
#include "foundations/points/LumoGifImageView.h"

#include "platform/kit/GestureRecognizer.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>

class LumoLotterySuspensionView : public kit::View {
public:
    static constexpr double kSide = 80;
    static constexpr const char* kAnimationName = "cjdh.gif";

    explicit LumoLotterySuspensionView(kit::Size size);
    static std::shared_ptr<LumoLotterySuspensionView> initWithSize(kit::Size size);

    std::function<void()> callBack;
    void tapGifView(kit::GestureRecognizer& sender);

    const std::shared_ptr<LumoGifImageView>& gifView() const { return gifView_; }

private:
    std::shared_ptr<LumoGifImageView> gifView_;
};
