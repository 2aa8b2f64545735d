/*
 * Builds the reward screen once its view loads: a question, a dividing line, a group of
 * single-choice amounts and a confirm button. Layout runs from top to bottom, each position
 * computed from the element above, so the order of the steps matters. A longer question pushes
 * everything below it down.
 */
#include "foundations/details/LumoCourseRewardViewController.h"

#include "ui/views/UIViewFrame.h"

#include "app/config/LumoThemeConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/graphics/Font.h"

#include <cmath>
#include <limits>

namespace {

// Every element hangs from its top centre.
constexpr kit::Point kRewardTopCentre{0.5, 0};
constexpr double kRewardMargin = 15;
constexpr double kRewardOptionHeight = 40;
constexpr double kRewardOptionGap = 5;
constexpr double kRewardSureGap = 20;
constexpr double kRewardSureCornerRadius = 5;

} // namespace

void LumoCourseRewardViewController::viewDidLoad()
{
    kit::ViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized(kTitle));
    auto& root = *view();
    root.setBackgroundColor(graphics::Color::white());
    const double width = root.bounds().width();
    const double centreX = width / 2;

    auto question = std::make_shared<kit::Label>();
    question->setFont(graphics::Font::system(kQuestionFontSize));
    question->setNumberOfLines(0);
    question->setText(LumoLocalizedString::localized(kQuestion));
    const double textWidth = width - 2 * kRewardMargin;
    // The unlimited height lets the label report what the wrapped text needs at this width; a 375
    // wide view gives 345 for the text.
    const double textHeight = question->sizeThatFits({textWidth, std::numeric_limits<double>::max()}).height;
    question->setFrame({0, 0, textWidth, textHeight});
    UIViewFrame::setPosition(*question, {centreX, kRewardMargin}, kRewardTopCentre);
    root.addSubview(question);

    auto line = std::make_shared<kit::View>(kit::Rect{0, 0, textWidth, 1});
    line->setBackgroundColor(kLineColor);
    // The text starts one margin down and the line follows one margin below it. A text height of
    // 33.4 gives 63.4, floored to 63 so the thin line starts on a whole coordinate.
    UIViewFrame::setPosition(*line, {centreX, std::floor(textHeight + 2 * kRewardMargin)}, kRewardTopCentre);
    root.addSubview(line);

    groupButton_ = std::make_shared<LumoSingleSelectButton>();
    root.addSubview(groupButton_);
    // Emptied first so that the group holds just the options created below.
    amountButtons_.clear();
    double top = UIViewFrame::bottom(*line) + kRewardMargin;
    for (const char* amount : kAmounts) {
        // Centred with 40 less than the view's width, an option leaves 20 on each side, slightly
        // more than the question's 15.
        auto option = std::make_shared<LumoSingleSelectButton>(kit::Rect{0, 0, width - 40, kRewardOptionHeight});
        option->setIcon(LumoBundleImage::named(kIconName));
        option->setIconSelected(LumoBundleImage::named(kSelectedIconName));
        option->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::Left);
        option->setTitle(LumoLocalizedString::localized(amount));
        option->setTitleColor(graphics::Color::black());
        UIViewFrame::setPosition(*option, {centreX, top}, kRewardTopCentre);
        root.addSubview(option);
        amountButtons_.push_back(option);
        // With the line's bottom at 64 the first option starts at 79, and the next at 79 + 40 + 5
        // = 124.
        top = UIViewFrame::bottom(*option) + kRewardOptionGap;
    }
    // Linked after the loop, when the list is complete; groupButton_ itself gets no title, icon or
    // frame here.
    groupButton_->setOtherButtons(amountButtons_);

    confirmButton_ = std::make_shared<kit::Button>(kit::Rect{{0, 0}, kSureSize});
    confirmButton_->layer().setCornerRadius(kRewardSureCornerRadius);
    confirmButton_->setClipsToBounds(true);
    confirmButton_->setTitle(LumoLocalizedString::localized(kSureTitle));
    confirmButton_->setBackgroundColor(LumoThemeConfig::currentThemeColor());
    // Measured from the last option's bottom, because top already includes the gap for a further
    // option and would add 5. Without options, top is still the place below the line.
    const double sureTop = (amountButtons_.empty() ? top : UIViewFrame::bottom(*amountButtons_.back())) + kRewardSureGap;
    UIViewFrame::setPosition(*confirmButton_, {centreX, sureTop}, kRewardTopCentre);
    // The screen holds the button and the button holds the action, so a strong capture would keep
    // the screen alive after it closes.
    std::weak_ptr<kit::ViewController> weak = weak_from_this();
    confirmButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto screen = std::static_pointer_cast<LumoCourseRewardViewController>(weak.lock()))
            screen->sureButton();
    });
    root.addSubview(confirmButton_);
}

void LumoCourseRewardViewController::sureButton() {}
