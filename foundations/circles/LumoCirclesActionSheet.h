#pragma once

// A small menu that slides up from the bottom of the screen over a dimmed layer: an optional
// title, a column of full-width buttons of which one may be red, and a separate "取消" below.
// The button at position i reports 100 + i, at once, while the sheet slides away; "取消"
// reports the number of buttons after the sheet has gone; a tap on the dimmed layer closes it
// without a report. The sheet puts itself into the key window (or the first window) hidden and
// is used once: make it and call show. Main thread only.
#include "platform/kit/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class Button;
class Control;
} // namespace kit

class LumoCirclesActionSheet;

class LumoCircelsActionSheetDelegate {
public:
    virtual ~LumoCircelsActionSheetDelegate() = default;
    // Whether actionSheet is answered; the sheet reports nothing otherwise.
    virtual bool answersActionSheet() const { return true; }
    virtual void actionSheet(LumoCirclesActionSheet& /*sheet*/, long /*didClickedButtonAtIndex*/) {}
};

class LumoCirclesActionSheet : public kit::View {
public:
    static constexpr double kRowHeight = 46;
    static constexpr double kCancelGap = 9;
    static constexpr double kAnimationDuration = 0.3;
    static constexpr int kButtonTagBase = 100;
    static constexpr graphics::Color kPanelColor = graphics::Color::rgb(238, 238, 238);
    static constexpr graphics::Color kTextColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kRedColor = graphics::Color::rgb(254, 60, 46);
    static constexpr graphics::Color kSeparatorColor = graphics::Color::rgb(229, 229, 229);

    // The sheet over the whole screen, added hidden to the key window (or the first window).
    // A red index outside the titles makes no button red.
    static std::shared_ptr<LumoCirclesActionSheet> initWithTitle(const std::optional<std::string>& title,
        std::vector<std::string> buttonTitles, int redButtonIndex,
        const std::weak_ptr<LumoCircelsActionSheetDelegate>& delegate);

    explicit LumoCirclesActionSheet(const kit::Rect& frame);

    void show();
    // Slides the sheet out and removes it; reports nothing.
    void dismiss();
    void didClickBtn(kit::Control& button);
    void didClickCancelBtn(kit::Control& button);

    const std::vector<std::string>& buttonTitles() const { return buttonTitles_; }
    const std::shared_ptr<kit::View>& darkView() const { return darkView_; }
    const std::shared_ptr<kit::View>& bottomView() const { return bottomView_; }
    std::weak_ptr<LumoCircelsActionSheetDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<LumoCircelsActionSheetDelegate> delegate) { delegate_ = std::move(delegate); }

private:
    void build(const std::optional<std::string>& title, int redButtonIndex);
    void slideOut(std::function<void()> afterRemoval);
    void report(long index);

    std::vector<std::string> buttonTitles_;
    std::shared_ptr<kit::View> darkView_;
    std::shared_ptr<kit::View> bottomView_;
    std::weak_ptr<LumoCircelsActionSheetDelegate> delegate_;
};
