#pragma once

// The on-screen keyboard, simulated: it shows when a view that types text becomes first
// responder and hides when none does any more, posting the will / did show, hide and
// change-frame notifications with the begin and end frames (screen coordinates), the animation
// duration and the curve. The did-notifications follow after the duration on the clock, unless
// another change came first.
//
// Moving the focus from one text input to another posts will-show and did-show again with an
// unchanged frame, as the phone does.
#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/graphics/Forward.h"
#include "platform/kit/Geometry.h"

#include <string_view>

namespace kit {

class View;

// What a text input asks of the keyboard, with the phone's numbers.
enum class KeyboardType { Default = 0, ASCIICapable = 1, NumbersAndPunctuation = 2, URL = 3, NumberPad = 4,
    PhonePad = 5, NamePhonePad = 6, EmailAddress = 7, DecimalPad = 8, Twitter = 9, WebSearch = 10 };
enum class ReturnKeyType { Default = 0, Go = 1, Google = 2, Join = 3, Next = 4, Route = 5, Search = 6, Send = 7,
    Yahoo = 8, Done = 9, EmergencyCall = 10 };

// What a view that types text tells the keyboard of itself when it takes the focus.
class TextInputTraits {
public:
    virtual ~TextInputTraits() = default;
    virtual ReturnKeyType returnKeyType() const = 0;
};

class Keyboard {
public:
    static constexpr const char* WillShowNotification = "KeyboardWillShowNotification";
    static constexpr const char* DidShowNotification = "KeyboardDidShowNotification";
    static constexpr const char* WillHideNotification = "KeyboardWillHideNotification";
    static constexpr const char* DidHideNotification = "KeyboardDidHideNotification";
    static constexpr const char* WillChangeFrameNotification = "KeyboardWillChangeFrameNotification";
    static constexpr const char* DidChangeFrameNotification = "KeyboardDidChangeFrameNotification";

    // What a keyboard notification carries.
    struct Info {
        Rect frameBegin;
        Rect frameEnd;
        double duration = 0;
        int curve = 0;
        // Reads the user info of a keyboard notification.
        static Info from(const foundation::Notification& notification);
    };

    static Keyboard& shared();

    bool isVisible() const { return visible_; }
    // The keyboard's frame on screen (below the screen when hidden).
    Rect frame() const;
    double height() const { return height_; }
    void setHeight(double height) { height_ = height; }
    double animationDuration() const { return duration_; }
    int animationCurve() const { return curve_; }

    // Back to hidden, 216 high, 0.25 s, curve 7.
    void reset();

    // The return key's word for the input that has the focus: "换行" for the default key,
    // "搜索" for a search, "完成" when done and so on, as a phone's Chinese keyboard writes them.
    std::string_view returnKeyLabel() const;

    // A picture of the keyboard in its frame while it shows (the letter keys of a phone's
    // keyboard); nothing while hidden. The screen capture draws it over the windows, as the
    // keyboard lies above every window of the application.
    void draw(graphics::Context& context) const;

private:
    friend class Window;
    Keyboard() = default;
    // The first responder of a window changed.
    void focusChanged(View* to);
    void post(const char* will, const char* did, const Rect& from, const Rect& to);
    Rect shownFrame() const;
    Rect hiddenFrame() const;

    bool visible_ = false;
    ReturnKeyType returnKey_ = ReturnKeyType::Default;
    double height_ = 216;
    double duration_ = 0.25;
    int curve_ = 7;
    unsigned serial_ = 0;
};

} // namespace kit
