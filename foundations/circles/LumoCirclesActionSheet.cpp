/*
 * Lays out a dimmed layer and a button panel parked just below the screen, then moves the panel up
 * and down by its own height. Creation goes through initWithTitle, because build registers the
 * sheet as button target through shared_from_this, which needs a shared pointer that already owns
 * the sheet. Closing by the dimmed layer, a row button or the cancel button always runs through
 * slideOut, which also removes the sheet from its window.
 */
#include "foundations/circles/LumoCirclesActionSheet.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Application.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "platform/kit/Window.h"

namespace {

constexpr double kSheetTitleFontSize = 12;
constexpr double kSheetButtonFontSize = 16;
constexpr double kSheetSeparatorHeight = 0.5;
constexpr kit::AnimationOptions kSheetSlideOptions = kit::AnimationOption::CurveEaseOut;

std::shared_ptr<kit::Button> sheetRowButton(const std::string& title, double top, double width, graphics::Color color)
{
    auto button = std::make_shared<kit::Button>(kit::Rect{0, top, width, LumoCirclesActionSheet::kRowHeight});
    button->setBackgroundColor(graphics::Color::white());
    button->titleLabel()->setFont(graphics::Font::system(kSheetButtonFontSize));
    button->setTitle(title, kit::ControlStates::Normal);
    button->setTitleColor(color, kit::ControlStates::Normal);
    return button;
}

} // namespace

std::shared_ptr<LumoCirclesActionSheet> LumoCirclesActionSheet::initWithTitle(const std::optional<std::string>& title,
    std::vector<std::string> buttonTitles, int redButtonIndex,
    const std::weak_ptr<LumoCircelsActionSheetDelegate>& delegate)
{
    auto sheet = std::make_shared<LumoCirclesActionSheet>(kit::Screen::main().bounds());
    sheet->buttonTitles_ = std::move(buttonTitles);
    sheet->delegate_ = delegate;
    sheet->build(title, redButtonIndex);
    // With no window the sheet is still returned, but then only the caller's pointer keeps it
    // alive.
    if (const auto window = kit::Application::shared().keyOrFirstWindow())
        window->addSubview(sheet);
    return sheet;
}

LumoCirclesActionSheet::LumoCirclesActionSheet(const kit::Rect& frame) : kit::View(frame) {}

void LumoCirclesActionSheet::build(const std::optional<std::string>& title, int redButtonIndex)
{
    const double width = bounds().width();
    const double height = bounds().height();
    // The title counts as one more row, so the same formulas serve both layouts. An empty but
    // present title still takes its row.
    const double titleRows = title ? 1 : 0;
    const auto count = static_cast<double>(buttonTitles_.size());

    darkView_ = std::make_shared<kit::View>(bounds());
    darkView_->setBackgroundColor(graphics::Color::black());
    darkView_->setAlpha(0);
    darkView_->setUserInteractionEnabled(false);
    // The sheet owns the layer and the layer its recognizer, so the handler binds to the sheet
    // weakly; a strong pointer here would form a cycle.
    darkView_->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>(
        foundation::bindWeak(lifetime().weak(), [this](kit::GestureRecognizer&) { dismiss(); })));
    addSubview(darkView_);

    // With a title and three buttons this is 46 + 138 + 46 + 9 = 239. The panel starts at y =
    // height, just past the bottom edge.
    const double panelHeight = titleRows * kRowHeight + count * kRowHeight + kRowHeight + kCancelGap;
    bottomView_ = std::make_shared<kit::View>(kit::Rect{0, height, width, panelHeight});
    bottomView_->setBackgroundColor(kPanelColor);
    addSubview(bottomView_);

    if (title) {
        auto label = std::make_shared<kit::Label>(kit::Rect{0, 0, width, kRowHeight});
        label->setFont(graphics::Font::system(kSheetTitleFontSize));
        label->setTextColor(kTextColor);
        label->setTextAlignment(kit::TextAlignment::Center);
        label->setText(*title);
        bottomView_->addSubview(label);
    }

    const auto self = std::static_pointer_cast<LumoCirclesActionSheet>(shared_from_this());
    for (std::size_t i = 0; i < buttonTitles_.size(); ++i) {
        // With a title the first two buttons start at 46 and 92, without one at 0 and 46.
        const double top = (titleRows + static_cast<double>(i)) * kRowHeight;
        // A negative index is ruled out before the cast to unsigned.
        const bool red = redButtonIndex >= 0 && static_cast<std::size_t>(redButtonIndex) == i;
        auto button = sheetRowButton(buttonTitles_[i], top, width, red ? kRedColor : kTextColor);
        button->setTag(kButtonTagBase + static_cast<int>(i));
        button->addTarget(self, &LumoCirclesActionSheet::didClickBtn, kit::ControlEvent::TouchUpInside);
        bottomView_->addSubview(button);

        // Added after its button at the same top, so the line lies over the button's upper edge.
        auto separator = std::make_shared<kit::View>(kit::Rect{0, top, width, kSheetSeparatorHeight});
        separator->setBackgroundColor(kSeparatorColor);
        bottomView_->addSubview(separator);
    }

    // For a title and three buttons the top is 4 * 46 + 9 = 193, and 193 + 46 gives the panel
    // height of 239.
    auto cancel = sheetRowButton(LumoLocalizedString::localized("取消"), (count + titleRows) * kRowHeight + kCancelGap,
        width, kTextColor);
    cancel->setTag(static_cast<int>(buttonTitles_.size()));
    cancel->addTarget(self, &LumoCirclesActionSheet::didClickCancelBtn, kit::ControlEvent::TouchUpInside);
    bottomView_->addSubview(cancel);
}

void LumoCirclesActionSheet::show()
{
    const double panelHeight = bottomView_->frame().height();
    // The move is relative to the current frame: on a screen 800 high, a panel of 239 goes from
    // 800 to 561. Each call shifts it again, so call this once per sheet.
    kit::View::animate(kAnimationDuration, 0, kSheetSlideOptions, [this, panelHeight] {
        darkView_->setAlpha(0.5);
        darkView_->setUserInteractionEnabled(true);
        auto frame = bottomView_->frame();
        frame.origin.y -= panelHeight;
        bottomView_->setFrame(frame);
    });
}

void LumoCirclesActionSheet::dismiss()
{
    slideOut({});
}

void LumoCirclesActionSheet::slideOut(std::function<void()> afterRemoval)
{
    const double panelHeight = bottomView_->frame().height();
    // The window holds the sheet until it removes itself: keep it for the completion.
    auto self = shared_from_this();
    kit::View::animate(
        kAnimationDuration, 0, kSheetSlideOptions,
        [this, panelHeight] {
            darkView_->setAlpha(0);
            darkView_->setUserInteractionEnabled(false);
            auto frame = bottomView_->frame();
            frame.origin.y += panelHeight;
            bottomView_->setFrame(frame);
        },
        [self, afterRemoval = std::move(afterRemoval)](bool) {
            self->removeFromSuperview();
            if (afterRemoval)
                afterRemoval();
        });
}

void LumoCirclesActionSheet::didClickBtn(kit::Control& button)
{
    dismiss();
    // The tag already includes the base, so the second button reports 101.
    report(button.tag());
}

void LumoCirclesActionSheet::didClickCancelBtn(kit::Control& /*button*/)
{
    const auto count = static_cast<long>(buttonTitles_.size());
    // The report waits for the removal, so the closure holds the sheet strongly and carries the
    // count taken now.
    slideOut([self = std::static_pointer_cast<LumoCirclesActionSheet>(shared_from_this()), count] {
        self->report(count);
    });
}

void LumoCirclesActionSheet::report(long index)
{
    // The lock keeps the delegate alive during the call; one that has gone is skipped.
    const auto delegate = delegate_.lock();
    if (delegate && delegate->answersActionSheet())
        delegate->actionSheet(*this, index);
}
