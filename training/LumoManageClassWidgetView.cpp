/*
 * Lays out the bar from a table of four entries and forwards taps. The factory makes each button,
 * places and tags it, then stores it both in the ordered list and in its own named field. A tap
 * passes through the button's action to clickWidgetButton and from there to the delegate.
 */
#include "training/LumoManageClassWidgetView.h"

#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/Screen.h"

#include <array>

namespace {

struct WidgetEntry {
    const char* name;
    const char* image;
    int tag;
    // Pointer to the bar's member that receives the button, so one loop can fill all four named
    // fields.
    std::shared_ptr<LumoManageClassWidgetButton> LumoManageClassWidgetView::*target;
};

} // namespace

LumoManageClassWidgetView::LumoManageClassWidgetView()
    : kit::View(kit::Rect{0, 0, kit::Screen::main().size().width, kHeight})
{
    setBackgroundColor(graphics::Color::white());
}

std::shared_ptr<LumoManageClassWidgetView> LumoManageClassWidgetView::init()
{
    // Table order is bar order, left to right.
    static const std::array<WidgetEntry, 4> entries{{
        {"签到", "class_sign", kSignTag, &LumoManageClassWidgetView::signButton_},
        {"通知", "class_notice", kNoticeTag, &LumoManageClassWidgetView::noticeButton_},
        {"问答", "class_question", kAskTag, &LumoManageClassWidgetView::askButton_},
        {"简介", "class_introduction", kIntroTag, &LumoManageClassWidgetView::introButton_},
    }};
    // The buttons are added here rather than in the constructor, because their actions need a weak
    // pointer to a bar already held by a shared_ptr.
    auto bar = std::make_shared<LumoManageClassWidgetView>();
    // Counted in half columns, so centres fall on odd multiples: on a 320-point bar, 40, 120, 200
    // and 280.
    const double columns = 2.0 * static_cast<double>(entries.size());
    const double width = UIViewFrame::width(*bar);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const WidgetEntry& entry = entries[index];
        auto button = LumoManageClassWidgetButton::initWithName(LumoLocalizedString::localized(entry.name), entry.image);
        UIViewFrame::setPosition(
            *button, {width / columns * (2.0 * static_cast<double>(index) + 1), 0}, {0.5, 0});
        button->setTag(entry.tag);
        // The bar owns the buttons and they hold this action, so a strong capture would form a
        // cycle and keep the bar alive.
        button->addAction(
            kit::ControlEvent::TouchUpInside,
            [weak = std::weak_ptr(bar)](kit::Control& sender) {
                auto owner = weak.lock();
                auto* tapped = dynamic_cast<LumoManageClassWidgetButton*>(&sender);
                if (owner && tapped)
                    owner->clickWidgetButton(*tapped);
            },
            bar.get());
        bar->addSubview(button);
        bar->widgetButtons_.push_back(button);
        (*bar).*(entry.target) = button;
    }
    return bar;
}

void LumoManageClassWidgetView::clickWidgetButton(LumoManageClassWidgetButton& button)
{
    // The delegate is held weakly; once it is gone, taps do nothing.
    if (auto listener = delegate.lock())
        listener->clickManageClassWidgetButton(button);
}
