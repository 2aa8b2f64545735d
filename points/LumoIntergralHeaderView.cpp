/*
 * Builds the whole band in the constructor with frames worked out once from the screen width. Each
 * part is placed from those before it: the unit from the large figure, the level from the icon's
 * constants, the bar from the measured level label, and the progress text from the bar's centre.
 * The order of the steps therefore matters, and nothing here lays the parts out again later.
 */
#include "points/LumoIntergralHeaderView.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/LumoKitStyle.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/Screen.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr double pointsIconSize = 18;
constexpr double pointsIconCentreX = 20;

template <class... Args>
std::string pointsFormat(const char* format, Args... args)
{
    // Longer text would be cut at 127 characters. Two of the largest floats with "%.1f" and a
    // slash need about 85, so both score formats fit.
    char text[128];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

std::shared_ptr<kit::Label> pointsWhiteLabel(const std::string& text, double maxWidth, const graphics::Font& font)
{
    auto label = UILabelResize::initResizeLabelWithText(text, maxWidth, font, false);
    label->setTextColor(graphics::Color::white());
    return label;
}

} // namespace

double LumoIntergralHeaderView::progressOf(float curScore, float nextScore)
{
    // 150 of 200 gives 0.75. A current score of zero or less gives 0 without dividing; 250 of 200
    // gives 1.25, which is left to the bar to clamp.
    return curScore > 0 ? double(curScore / nextScore) : 0;
}

LumoIntergralHeaderView::LumoIntergralHeaderView(const std::shared_ptr<LumoIntergralInfo>& info)
    : kit::View(kit::Rect{0, 0, kit::Screen::main().size().width, kHeight})
{
    const double width = kit::Screen::main().size().width;
    // Stands in for a null summary. It is a named local so that the reference below stays valid to
    // the end of the constructor.
    const LumoIntergralInfo zeros;
    const LumoIntergralInfo& summary = info ? *info : zeros;

    auto background = std::make_shared<kit::View>(kit::Rect{0, 0, width, kHeight});
    background->setBackgroundColor(LumoKitStyle::themeColor());
    addSubview(background);

    // The trailing space is part of the measured text, so it widens the label and sets the unit
    // off from the digits.
    scoreLabel_ = pointsWhiteLabel(
        pointsFormat("%.1f ", double(summary.curScore)), width * 0.7, graphics::Font::named("HelveticaNeue", 55));
    scoreLabel_->setTextAlignment(graphics::TextAlignment::Center);
    UIViewFrame::setPosition(*scoreLabel_, {width / 2, 5}, {0.5, 0});
    addSubview(scoreLabel_);

    unitLabel_ = pointsWhiteLabel(LumoLocalizedString::localized("分"), 40, graphics::Font::system(16));
    // Needs the large figure already in place, as it reads that label's right edge. The point is
    // the unit's centre: a unit 16 wide starts exactly at that edge. With heights of 66 and 20 the
    // centre lies at 71 - 20 = 51.
    UIViewFrame::setPosition(*unitLabel_,
        {UIViewFrame::right(*scoreLabel_) + 8,
            std::trunc(UIViewFrame::height(*scoreLabel_) + 5) - UIViewFrame::height(*unitLabel_)},
        {0.5, 0.5});
    addSubview(unitLabel_);

    iconView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, pointsIconSize, pointsIconSize});
    iconView_->setImage(LumoBundleImage::named(kIconImageName));
    UIViewFrame::setPosition(*iconView_, {pointsIconCentreX, kRowCentreY}, {0.5, 0.5});
    addSubview(iconView_);

    // 18 + 15 + 20 = 53 is the centre of the level label, not its left edge, so a longer level
    // grows to both sides.
    const double levelCentreX = std::trunc(pointsIconSize + 15 + pointsIconCentreX);
    levelLabel_ = pointsWhiteLabel(pointsFormat("LV%lld", summary.level), width, graphics::Font::system(16));
    UIViewFrame::setPosition(*levelLabel_, {levelCentreX, kRowCentreY}, {0.5, 0.5});
    addSubview(levelLabel_);

    const double barWidth = width * 0.7;
    progressView_ = std::make_shared<LumoProgressView>(kit::Rect{0, 0, barWidth, 16});
    // On a screen 320 wide the bar is 224 wide. With a level label 30 wide its centre is 53 + 30 +
    // 112 = 195, so it starts at 83, half a label width after the level text.
    const double barCentreX = std::trunc(std::trunc(levelCentreX + UIViewFrame::width(*levelLabel_)) + barWidth / 2);
    UIViewFrame::setPosition(*progressView_, {barCentreX, kRowCentreY}, {0.5, 0.5});
    progressView_->setTrackImage(UIImageFillColor::imageWithFillColor(graphics::Color::white().withAlpha(0.2)));
    progressView_->setProgressImage(UIImageFillColor::imageWithFillColor(kProgressColor));
    progressView_->setArceEdge(true);
    progressView_->setProgress(progressOf(summary.curScore, summary.nextScore));
    addSubview(progressView_);

    progressLabel_ = pointsWhiteLabel(
        pointsFormat("%.1f/%.1f", double(summary.curScore), double(summary.nextScore)), width / 2,
        graphics::Font::system(12));
    // Shares the bar's centre and is added after it, so that the text lies over the bar.
    UIViewFrame::setPosition(*progressLabel_, {barCentreX, kRowCentreY}, {0.5, 0.5});
    addSubview(progressLabel_);
}
