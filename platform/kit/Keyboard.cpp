#include "platform/kit/Keyboard.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"

namespace kit {
namespace {

foundation::Json toJson(const Rect& r)
{
    return {{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
}

Rect rectFrom(const foundation::Json& json)
{
    if (!json.is_object())
        return {};
    auto number = [&](const char* key) { return json.contains(key) && json[key].is_number() ? json[key].get<double>() : 0.0; };
    return {number("x"), number("y"), number("width"), number("height")};
}

} // namespace

Keyboard::Info Keyboard::Info::from(const foundation::Notification& notification)
{
    const auto& info = notification.userInfo;
    Info result;
    if (!info.is_object())
        return result;
    result.frameBegin = rectFrom(info.value("frameBegin", foundation::Json()));
    result.frameEnd = rectFrom(info.value("frameEnd", foundation::Json()));
    if (info.contains("duration") && info["duration"].is_number())
        result.duration = info["duration"].get<double>();
    if (info.contains("curve") && info["curve"].is_number())
        result.curve = info["curve"].get<int>();
    return result;
}

Keyboard& Keyboard::shared()
{
    static Keyboard keyboard;
    return keyboard;
}

Rect Keyboard::shownFrame() const
{
    const Size screen = Screen::main().size();
    return {0, screen.height - height_, screen.width, height_};
}

Rect Keyboard::hiddenFrame() const
{
    const Size screen = Screen::main().size();
    return {0, screen.height, screen.width, height_};
}

Rect Keyboard::frame() const { return visible_ ? shownFrame() : hiddenFrame(); }

void Keyboard::focusChanged(View* to)
{
    const bool wants = to && to->usesKeyboard();
    if (wants) {
        const Rect from = visible_ ? shownFrame() : hiddenFrame();
        visible_ = true;
        post(WillShowNotification, DidShowNotification, from, shownFrame());
        return;
    }
    if (!visible_)
        return;
    visible_ = false;
    post(WillHideNotification, DidHideNotification, shownFrame(), hiddenFrame());
}

void Keyboard::post(const char* will, const char* did, const Rect& from, const Rect& to)
{
    foundation::Json info = {{"frameBegin", toJson(from)}, {"frameEnd", toJson(to)}, {"duration", duration_}, {"curve", curve_}};
    auto& center = foundation::NotificationCenter::defaultCenter();
    center.post(WillChangeFrameNotification, {}, info);
    center.post(will, {}, info);
    // A later change makes this one's did-notifications stale.
    const unsigned serial = ++serial_;
    foundation::RunLoop::main().postAfter(duration_, [did = std::string(did), info, serial] {
        if (Keyboard::shared().serial_ != serial)
            return;
        auto& c = foundation::NotificationCenter::defaultCenter();
        c.post(did, {}, info);
        c.post(DidChangeFrameNotification, {}, info);
    });
}

void Keyboard::reset() { *this = Keyboard(); }

} // namespace kit
