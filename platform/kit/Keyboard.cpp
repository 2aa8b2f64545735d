/*
 * Turns focus changes into keyboard notifications and paints a picture of the keys. focusChanged
 * settles visibility and the return key, then post sends the will-notifications at once and queues
 * the did-notifications on the main run loop, where a serial number silences those overtaken by a
 * later change. Frames travel as JSON in the user info, and Info::from reads them back.
 * Visibility, height and return key live in the one shared instance, so the frame, the picture and
 * the notifications agree.
 */
#include "platform/kit/Keyboard.h"

#include "platform/foundation/loop/RunLoop.h"
#include "platform/graphics/Context.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Path.h"
#include "platform/kit/Screen.h"
#include "platform/kit/View.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kit {
namespace {

foundation::Json toJson(const Rect& r)
{
    return {{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
}

// A value that is not an object gives an empty rectangle, and a missing or non-numeric member
// counts as 0, so foreign user info does no harm beyond zeros.
Rect rectFrom(const foundation::Json& json)
{
    if (!json.is_object())
        return {};
    auto number = [&](const char* key) { return json.contains(key) && json[key].is_number() ? json[key].get<double>() : 0.0; };
    return {number("x"), number("y"), number("width"), number("height")};
}

// The shift key carries no word: its arrow is drawn.
constexpr std::string_view kShiftKey = "shift";

// An outlined upward arrow, a head over a stem, centred in the key.
void drawShiftArrow(graphics::Context& context, const Rect& box)
{
    // The shorter side sets the size, so the arrow fits narrow and wide keys alike: a key of 35.56
    // by 46.5 gets an arrow of about 14.9.
    const double size = std::min(box.width(), box.height()) * 0.42;
    const double left = box.x() + (box.width() - size) / 2;
    const double top = box.y() + (box.height() - size) / 2;
    // Half the stem's width, since it is laid off to both sides of the middle.
    const double stem = size * 0.22;
    const double neck = top + size * 0.52;
    const double middle = left + size / 2;
    graphics::Path arrow;
    // From the tip down the right side and back up the left. The path is only stroked, so the
    // key's colour stays visible inside it.
    arrow.moveTo({middle, top});
    arrow.lineTo({left + size, neck});
    arrow.lineTo({middle + stem, neck});
    arrow.lineTo({middle + stem, top + size});
    arrow.lineTo({middle - stem, top + size});
    arrow.lineTo({middle - stem, neck});
    arrow.lineTo({left, neck});
    arrow.close();
    context.setStrokeColor(Color::black());
    context.setLineWidth(1.5);
    context.stroke(arrow);
}

} // namespace

// Fields that are absent or of the wrong type keep the defaults of Info: a duration and curve of
// 0, not the keyboard's own 0.25 and 7.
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
    // Flush with the bottom edge: a screen 568 high and a keyboard 216 high give y = 352. The
    // hidden frame has the same size at y = 568, so showing and hiding is a purely vertical move.
    return {0, screen.height - height_, screen.width, height_};
}

Rect Keyboard::hiddenFrame() const
{
    const Size screen = Screen::main().size();
    return {0, screen.height, screen.width, height_};
}

// Worked out from the current screen and height at each call, so setHeight moves a visible
// keyboard at once, without a notification.
Rect Keyboard::frame() const { return visible_ ? shownFrame() : hiddenFrame(); }

void Keyboard::draw(graphics::Context& context) const
{
    if (!visible_)
        return;
    const Rect area = frame();
    context.setFillColor(Color::rgb(209, 212, 217));
    context.fillRect(area);
    // Four rows of keys, the letters of the first three centred, the last the space bar's.
    struct Key {
        std::string_view label;
        double units; // widths in letter keys
        bool dark;
        bool action = false; // the blue return key of a search, a send, a done
    };
    // Built at each draw because the last key's label and colour follow the input that has the
    // focus.
    const std::vector<std::vector<Key>> rows = {
        {{"q", 1, false}, {"w", 1, false}, {"e", 1, false}, {"r", 1, false}, {"t", 1, false}, {"y", 1, false},
            {"u", 1, false}, {"i", 1, false}, {"o", 1, false}, {"p", 1, false}},
        {{"a", 1, false}, {"s", 1, false}, {"d", 1, false}, {"f", 1, false}, {"g", 1, false}, {"h", 1, false},
            {"j", 1, false}, {"k", 1, false}, {"l", 1, false}},
        {{kShiftKey, 1.4, true}, {"z", 1, false}, {"x", 1, false}, {"c", 1, false}, {"v", 1, false}, {"b", 1, false},
            {"n", 1, false}, {"m", 1, false}, {"删除", 1.4, true}},
        {{"123", 2.4, true}, {"空格", 5.2, false}, {returnKeyLabel(), 2.4, true, returnKey_ != ReturnKeyType::Default}},
    };
    const double gap = 6;
    // Ten letter keys need nine gaps between them and one at either side, hence 11. At a width of
    // 320 a key is (320 - 66) / 10 = 25.4 wide.
    const double keyWidth = (area.width() - gap * 11) / 10;
    // Four rows with a gap above, below and between them: a height of 216 gives (216 - 30) / 4 =
    // 46.5.
    const double rowHeight = (area.height() - gap * 5) / 4;
    const auto letterFont = graphics::Font::system(rowHeight * 0.48);
    const auto wordFont = graphics::Font::system(rowHeight * 0.32);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        double width = 0;
        for (const Key& key : rows[r])
            width += key.units * keyWidth;
        // No row is empty, so the unsigned subtraction can't wrap. At a width of 320 the second
        // row takes 9 * 25.4 + 8 * 6 = 276.6 and starts at x = 21.7.
        width += gap * double(rows[r].size() - 1);
        double x = area.x() + (area.width() - width) / 2;
        const double y = area.y() + gap + double(r) * (rowHeight + gap);
        for (const Key& key : rows[r]) {
            const Rect box{x, y, key.units * keyWidth, rowHeight};
            context.setFillColor(Color::rgb(136, 138, 142));
            // The same shape one point lower, painted first, leaves a thin darker edge under the
            // key.
            context.fill(graphics::Path::roundedRect(box.offsetBy(0, 1), 5));
            context.setFillColor(key.action ? Color::rgb(21, 126, 251) : key.dark ? Color::rgb(171, 177, 186) : Color::white());
            context.fill(graphics::Path::roundedRect(box, 5));
            if (key.label == kShiftKey) {
                drawShiftArrow(context, box);
                // The position must advance here too, because continue skips the step at the end
                // of the loop.
                x += box.width() + gap;
                continue;
            }
            // The space bar is not dark, so its width is what picks the smaller word font.
            const auto& font = key.dark || key.units > 1 ? wordFont : letterFont;
            const double textHeight = font.lineHeight();
            context.drawText(key.label, font, key.action ? Color::white() : Color::black(),
                {box.x(), box.y() + (box.height() - textHeight) / 2, box.width(), textHeight},
                graphics::TextAlignment::Center);
            x += box.width() + gap;
        }
    }
}

// Null, or a view that doesn't use the keyboard, means hide. Hiding when already hidden posts
// nothing.
void Keyboard::focusChanged(View* to)
{
    const bool wants = to && to->usesKeyboard();
    if (wants) {
        const auto* traits = dynamic_cast<const TextInputTraits*>(to);
        // Read only when the focus arrives. An input without traits gets the default key rather
        // than the one left by the input before it.
        returnKey_ = traits ? traits->returnKeyType() : ReturnKeyType::Default;
        // Taken before visible_ changes, or the begin frame would equal the end frame even when
        // the keyboard slides in.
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
    // The frame change encloses the show or hide: its will-notification goes first and its
    // did-notification last.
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

// Assigning a fresh keyboard also puts the return key back to the default. No hide notifications
// are posted, even if the keyboard was visible.
void Keyboard::reset() { *this = Keyboard(); }

// Each result is a string literal, so the returned view stays valid after the focus moves on.
std::string_view Keyboard::returnKeyLabel() const
{
    switch (returnKey_) {
    case ReturnKeyType::Go:
        return "前往";
    case ReturnKeyType::Google:
    case ReturnKeyType::Yahoo:
    case ReturnKeyType::Search:
        return "搜索";
    case ReturnKeyType::Join:
        return "加入";
    case ReturnKeyType::Next:
        return "下一项";
    case ReturnKeyType::Route:
        return "路线";
    case ReturnKeyType::Send:
        return "发送";
    case ReturnKeyType::Done:
        return "完成";
    case ReturnKeyType::EmergencyCall:
        return "紧急";
    case ReturnKeyType::Default:
        // Leaves the switch for the fallback below, which also covers a number outside the
        // enumeration.
        break;
    }
    return "换行";
}

} // namespace kit
