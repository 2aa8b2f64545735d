/*
 * Builds the whole overlay in one factory call, from the top down: each label or button is placed
 * from the bottom edge of the one above, so the order of the steps matters. Both choice buttons
 * come from one builder and report to one handler, which tells them apart only by tag. That
 * handler passes the tag to the owner's callback and then takes the overlay off its parent. The
 * level record is read for its name during construction and is not stored.
 */
#include "adventure/home/LumoAdvantureSelectView.h"

#include "adventure/records/LumoAdvantureStageInfo.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

namespace {

constexpr double kAdvantureSelectTitleTop = 32;
constexpr double kAdvantureSelectTitleHeight = 20;
constexpr double kAdvantureSelectNameGap = 8;
constexpr double kAdvantureSelectNameHeight = 15;
constexpr double kAdvantureSelectFirstGap = 26;
constexpr double kAdvantureSelectSecondGap = 10;
constexpr double kAdvantureSelectSubtitleGap = 4;
constexpr double kAdvantureSelectSubtitleHeight = 15;
constexpr const char* kAdvantureSelectDiscussCount = "99";

std::shared_ptr<kit::Label> advantureSelectLabel(kit::Size size, double fontSize, graphics::Color color)
{
    auto label = UIViewFrame::initWithSize<kit::Label>(size);
    label->setFont(graphics::Font::system(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(graphics::TextAlignment::Center);
    label->setNumberOfLines(1);
    return label;
}

} // namespace

std::shared_ptr<LumoAdvantureSelectView> LumoAdvantureSelectView::initWithAdvantureStageInfo(
    const LumoAdvantureStageInfo& info)
{
    const kit::Size screen = kit::Screen::main().size();
    auto overlay = std::make_shared<LumoAdvantureSelectView>(kit::Rect{{0, 0}, screen});
    overlay->setBackgroundColor(graphics::Color::rgb(0, 0, 0, 0.5));

    auto panel = UIViewFrame::initWithSize<kit::ImageView>({kPanelWidth, kPanelHeight});
    // The anchor {0.5, 0.5} puts the panel's middle at the given point: on a screen 320 wide its
    // sides are at 51 and 269.
    UIViewFrame::setPosition(*panel, {screen.width / 2, screen.height / 2}, {0.5, 0.5});
    panel->setImage(LumoBundleImage::named("pt_pub_bg").resizable({kPanelCap, kPanelCap, kPanelCap, kPanelCap}));
    panel->setUserInteractionEnabled(true);
    overlay->addSubview(panel);
    overlay->panelView_ = panel;

    auto close = UIViewFrame::initWithSize<kit::Button>({kCloseSize, kCloseSize});
    // Centred on the panel's top right corner, so the panel needs its position by now. Three
    // quarters of the button lie outside the panel, which is why it is a child of the overlay,
    // added after the panel.
    UIViewFrame::setPosition(*close, {UIViewFrame::right(*panel), UIViewFrame::y(*panel)}, {0.5, 0.5});
    close->setImage(LumoBundleImage::named("pt_pub_close"));
    close->addTarget(overlay, &LumoAdvantureSelectView::clickCloseButton, kit::ControlEvent::TouchUpInside);
    overlay->addSubview(close);
    overlay->closeButton_ = close;

    overlay->titleLabel = advantureSelectLabel({kPanelWidth, kAdvantureSelectTitleHeight}, 16, graphics::Color::rgb(51, 51, 51));
    UIViewFrame::setY(*overlay->titleLabel, kAdvantureSelectTitleTop);
    panel->addSubview(overlay->titleLabel);

    auto name = advantureSelectLabel({kPanelWidth, kAdvantureSelectNameHeight}, 12, LumoKitStyle::themeColor());
    // With the constants above, the title runs from 32 to 52, the name from 60 to 75, the start
    // button from 101 to 147 and the discussion button from 157 to 203. Changing one height or gap
    // moves everything under it.
    UIViewFrame::setY(*name, UIViewFrame::bottom(*overlay->titleLabel) + kAdvantureSelectNameGap);
    name->setText(info.stageName.str());
    panel->addSubview(name);
    overlay->stageNameLabel_ = name;

    auto start = customButtonWithTitle(LumoLocalizedString::localized("开始闯关"), "", LumoKitStyle::themeColor());
    start->setTag(kStartTag);
    UIViewFrame::setPosition(*start, {kPanelWidth / 2, UIViewFrame::bottom(*name) + kAdvantureSelectFirstGap}, {0.5, 0});
    start->addTarget(overlay, &LumoAdvantureSelectView::clickCustomButton, kit::ControlEvent::TouchUpInside);
    panel->addSubview(start);
    overlay->startButton_ = start;

    auto discuss = customButtonWithTitle(LumoLocalizedString::localized("关卡讨论"),
        LumoLocalizedString::localizedFormat("(%@)", {kAdvantureSelectDiscussCount}), kDiscussColor);
    discuss->setTag(kDiscussTag);
    UIViewFrame::setPosition(
        *discuss, {kPanelWidth / 2, UIViewFrame::bottom(*start) + kAdvantureSelectSecondGap}, {0.5, 0});
    discuss->addTarget(overlay, &LumoAdvantureSelectView::clickCustomButton, kit::ControlEvent::TouchUpInside);
    panel->addSubview(discuss);
    overlay->discussButton_ = discuss;
    return overlay;
}

std::shared_ptr<kit::Button> LumoAdvantureSelectView::customButtonWithTitle(
    const std::string& title, const std::string& subTitle, graphics::Color backgroundColor)
{
    auto button = UIViewFrame::initWithSize<kit::Button>({kChoiceWidth, kChoiceHeight});
    button->setBackgroundImage(UIImageFillColor::imageWithFillColor(backgroundColor));
    button->layer().setCornerRadius(3);
    button->setClipsToBounds(true);

    // The title is centred on the full button whatever the subtitle holds, and its right edge
    // decides where the subtitle starts, so it has to be sized and placed first.
    auto titleLabel = UILabelResize::initResizeLabelWithText(title, kChoiceWidth, graphics::Font::system(16), false);
    titleLabel->setTextColor(graphics::Color::white());
    titleLabel->setTextAlignment(graphics::TextAlignment::Center);
    UIViewFrame::setPosition(*titleLabel, {kChoiceWidth / 2, kChoiceHeight / 2}, {0.5, 0.5});
    button->addSubview(titleLabel);

    const double subtitleX = UIViewFrame::right(*titleLabel) + kAdvantureSelectSubtitleGap;
    // A title 64 wide ends at 114, so the subtitle starts at 118 and gets 46. A title filling all
    // 164 would leave -4, which the clamp turns into zero.
    auto subtitle = UIViewFrame::initWithSize<kit::Label>(
        {std::max(0.0, kChoiceWidth - subtitleX), kAdvantureSelectSubtitleHeight});
    UIViewFrame::setPosition(*subtitle, {subtitleX, kChoiceHeight / 2}, {0, 0.5});
    subtitle->setText(subTitle);
    subtitle->setFont(graphics::Font::system(12));
    subtitle->setTextColor(graphics::Color::white());
    subtitle->setTextAlignment(graphics::TextAlignment::Left);
    button->addSubview(subtitle);
    return button;
}

void LumoAdvantureSelectView::clickCloseButton(kit::Control&)
{
    removeFromSuperview();
}

void LumoAdvantureSelectView::clickCustomButton(kit::Control& sender)
{
    if (!clickButtonCallback)
        return;
    // The callback may drop the owner's last reference to this overlay or detach it; this one
    // keeps the object alive until the removal below is done. It needs the view to be held by a
    // shared_ptr, as the factory's result is.
    const auto keep = shared_from_this();
    clickButtonCallback(sender.tag());
    removeFromSuperview();
}
