/*
 * Builds the side of the board that shows a won award, laid out from the size of the main screen.
 * The factory makes the view and then calls build, which stacks the frame, the title and the prize
 * panel in that order, so later ones lie over earlier ones. The panel comes from resultView, which
 * places picture, name and history link from top to bottom, each from the height of the one
 * before. A tap on the link goes through checkHistory to the handler set by the owner.
 */
#include "foundations/points/LumoLotteryResultView.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/foundation/loop/WeakBind.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Label.h"
#include "platform/kit/Layer.h"
#include "platform/kit/Screen.h"

#include <cmath>
#include <string>
#include <utility>

namespace {

// Fractions of the screen height the board's pictures are laid out by.
constexpr double kResultTitleHeightRatio = 0.22887324;
constexpr double kResultFrameHeightRatio = 0.67857143;
constexpr double kResultPanelTopRatio = 0.04929577;
constexpr graphics::Color kResultNameColor = graphics::Color::rgb(255, 134, 27);
constexpr graphics::Color kResultLinkColor = graphics::Color::rgb(91, 146, 245);
constexpr graphics::Color kResultPictureBorder = graphics::Color::rgb(229, 229, 229);

} // namespace

// Sets only the frame and the award; the subviews are added by build, so a view made without the
// factory stays empty.
LumoLotteryResultView::LumoLotteryResultView(std::shared_ptr<LumoActivityManagerItemInfo> award)
    : kit::View(kit::Rect{0, 0, kit::Screen::main().size().width - 24, kit::Screen::main().size().height - 50}),
      info(std::move(award))
{
}

LumoLotteryResultView::~LumoLotteryResultView()
{
}

std::shared_ptr<LumoLotteryResultView> LumoLotteryResultView::initWithLotteryDetailInfo(
    std::shared_ptr<LumoActivityManagerItemInfo> award)
{
    auto view = std::make_shared<LumoLotteryResultView>(std::move(award));
    // Has to follow make_shared: build reaches shared_from_this through resultView, and that works
    // only once a shared pointer owns the view.
    view->build();
    return view;
}

void LumoLotteryResultView::build()
{
    const kit::Size screen = kit::Screen::main().size();
    const double width = UIViewFrame::width(*this);

    bgImageView_
        = UIViewFrame::initWithSize<kit::ImageView>({screen.width - 24, screen.height * kResultFrameHeightRatio});
    bgImageView_->setImage(LumoBundleImage::named("cjjg"));
    // The frame starts 30 points above the title's bottom edge, so the two overlap. On a 667-point
    // screen the title is about 152.7 high and the frame begins at about 122.7.
    UIViewFrame::setPosition(*bgImageView_, {width / 2, screen.height * kResultTitleHeightRatio - 30}, {0.5, 0});
    addSubview(bgImageView_);

    auto title
        = UIViewFrame::initWithSize<kit::ImageView>({screen.width - 100, screen.height * kResultTitleHeightRatio});
    title->setImage(LumoBundleImage::named("cj_top"));
    UIViewFrame::setPosition(*title, {width / 2, 0}, {0.5, 0});
    addSubview(title);

    frameLights_ = LumoFrameLights::start(bgImageView_, "cjjg", kAnimationKey);

    prizeView_ = resultView(info);
    // The panel begins 28 points below the title's bottom edge, which is 58 points below the
    // frame's top on a screen of any height.
    UIViewFrame::setPosition(*prizeView_, {width / 2, screen.height * kResultTitleHeightRatio + 28}, {0.5, 0});
    addSubview(prizeView_);
}

// Each call makes a new panel and also points historyButton_ at that panel's link, so
// historyButton() gives the link of the latest panel.
std::shared_ptr<kit::View> LumoLotteryResultView::resultView(const std::shared_ptr<LumoActivityManagerItemInfo>& award)
{
    const double width = UIViewFrame::width(*this);
    const double screenHeight = kit::Screen::main().size().height;
    // Stands in for a null award, so the panel is still built, with default values in place of the
    // award's. It must live as long as the reference below is used.
    const LumoActivityManagerItemInfo empty{};
    const LumoActivityManagerItemInfo& shown = award ? *award : empty;
    // The height starts at zero and is set at the end, when the position of the last element is
    // known.
    auto panel = UIViewFrame::initWithSize({width, 0});

    // The offsets are rounded down to whole points. On a 667-point screen y0 is floor(32.88) = 32,
    // y1 is 32 + 173 + 20 = 225, and a name 22 points high gives y2 = 225 + 22 + 14 = 261.
    const double y0 = std::floor(screenHeight * kResultPanelTopRatio);
    auto picture = UIViewFrame::initWithSize<kit::ImageView>({kPictureSide, kPictureSide});
    UIImageViewUrlString::setImageWithUrlString(
        *picture, shown.productSmallImg, LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
    UIViewFrame::setPosition(*picture, {width / 2, y0}, {0.5, 0});
    picture->layer().setCornerRadius(5);
    picture->setClipsToBounds(true);
    picture->layer().setBorderWidth(0.5);
    picture->layer().setBorderColor(kResultPictureBorder);
    picture->setBackgroundColor(graphics::Color::white());
    panel->addSubview(picture);

    // The height of the name depends on its text, so the link and the panel's height are worked
    // out from the label once it is made.
    const double y1 = std::floor(y0 + UIViewFrame::height(*picture) + 20);
    auto name = UILabelResize::initResizeLabelWithText(
        shown.productName.str(), kPictureSide, graphics::Font::system(18), false);
    UIViewFrame::setPosition(*name, {width / 2, y1}, {0.5, 0});
    name->setTextColor(kResultNameColor);
    panel->addSubview(name);

    const double y2 = std::floor(y1 + UIViewFrame::height(*name) + 14);
    historyButton_ = std::make_shared<kit::Button>(kit::Rect{0, 0, kPictureSide, kLinkHeight});
    UIViewFrame::setPosition(*historyButton_, {width / 2, y2}, {0.5, 0});
    historyButton_->setTitle(LumoLocalizedString::localized(kHistoryLinkTitle), kit::ControlStates::Normal);
    historyButton_->setTitleColor(kResultLinkColor, kit::ControlStates::Normal);
    historyButton_->titleLabel()->setFont(graphics::Font::system(17));
    // The view owns the button and the button owns its action, so the action is bound weakly; a
    // shared pointer here would keep the view alive for good.
    historyButton_->addAction(kit::ControlEvent::TouchUpInside,
        foundation::bindWeak(std::static_pointer_cast<LumoLotteryResultView>(shared_from_this()),
            [this](kit::Control& sender) { checkHistory(sender); }),
        this);
    panel->addSubview(historyButton_);

    // The panel ends 24 points below the link: with y2 at 261 it is 261 + 25 + 24 = 310 points
    // high.
    UIViewFrame::setHeight(*panel, std::floor(y2 + UIViewFrame::height(*historyButton_) + 24));
    return panel;
}

void LumoLotteryResultView::checkHistory(kit::Control&)
{
    if (resultBack)
        resultBack();
}

