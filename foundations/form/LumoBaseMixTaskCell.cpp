/*
 * Lays out and draws the parts that form rows share. An init takes the read-only flag where there
 * is one and resets the look through setup; title, required mark and score button are then added
 * to the content view, and adding the button sets the cell's own size. The separator is not a view
 * but is painted in drawRect, steered by isHideLine_, isDrawCompletion_ and drawnLine_. Score taps
 * leave the row either through the block given with the button or through the weakly held
 * delegate.
 */
#include "foundations/form/LumoBaseMixTaskCell.h"

#include "foundations/form/MixTaskContainersJSONModel.h"

#include "ui/views/UIImageFillColor.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/graphics/Context.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

namespace {

constexpr double kBaseMixTaskCellTitleX = 15;
constexpr double kBaseMixTaskCellTitleY = 10;
constexpr double kBaseMixTaskCellTitleFontSize = 14;
constexpr kit::Rect kBaseMixTaskCellRequiredFrame{5, 15, 5, 5};
constexpr kit::Size kBaseMixTaskCellScoreSize{100, 25};
constexpr graphics::Color kBaseMixTaskCellScoreColor = graphics::Color::rgb(254, 177, 44);
constexpr graphics::Color kBaseMixTaskCellScoredColor = graphics::Color::white(0.8);

} // namespace

LumoBaseMixTaskCell::LumoBaseMixTaskCell() { setup(); }

LumoBaseMixTaskCell::LumoBaseMixTaskCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    setup();
}

void LumoBaseMixTaskCell::setup()
{
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    setBackgroundColor(graphics::Color::clear());
    contentView()->setBackgroundColor(graphics::Color::clear());
    // Clearing this flag lets the next draw pass place the separator anew at the height the cell
    // has then; drawnLine_ itself is not cleared here.
    isDrawCompletion_ = false;
    isHideLine_ = false;
}

void LumoBaseMixTaskCell::initWithTaskContainersType(
    unsigned long /*containerType*/, const std::shared_ptr<MixTaskContainersJSONModel>& container)
{
    // setup does not touch this flag, so it survives the reset that follows.
    isReadOnly_ = container && container->field && container->field->getReadonly();
    setup();
}

void LumoBaseMixTaskCell::initWithTaskContainersType(
    unsigned long /*containerType*/, const std::shared_ptr<LumoFeedbackTaskJSONModel>& /*feedbackTask*/)
{
    setup();
}

double LumoBaseMixTaskCell::screenWidth() { return kit::Screen::main().size().width; }

std::shared_ptr<kit::View> LumoBaseMixTaskCell::addTitleBackground()
{
    // The frame stays empty until addTitleLabelWithText knows how high the label is.
    titleBackground_ = std::make_shared<kit::View>(kit::Rect{0, 0, 0, 0});
    titleBackground_->setBackgroundColor(kTitleBandColor);
    contentView()->addSubview(titleBackground_);
    return titleBackground_;
}

LumoBaseMixTaskCell::TitleBand LumoBaseMixTaskCell::addTitleLabelWithText(const std::string& title)
{
    auto band = addTitleBackground();
    // The cell must have its width before this call: a cell 320 wide leaves the title 290.
    titleLabel_ = UILabelResize::initResizeLabelWithText(
        title, UIViewFrame::width(*this) - 2 * kBaseMixTaskCellTitleX, graphics::Font::system(kBaseMixTaskCellTitleFontSize), false);
    UIViewFrame::setPosition(*titleLabel_, {kBaseMixTaskCellTitleX, kBaseMixTaskCellTitleY}, {0, 0});
    contentView()->addSubview(titleLabel_);
    // The band can be sized only after the label is placed. A label 17 high ends at 27, so the
    // band ends at 37, which is the bottom returned for the subclass to lay out below.
    UIViewFrame::setSize(*band, {screenWidth(), UIViewFrame::bottom(*titleLabel_) + kBaseMixTaskCellTitleY});
    return {UIViewFrame::bottom(*band), titleLabel_};
}

std::shared_ptr<kit::ImageView> LumoBaseMixTaskCell::createRequiredImageView()
{
    auto mark = std::make_shared<kit::ImageView>(kBaseMixTaskCellRequiredFrame);
    const graphics::Image image = LumoBundleImage::named(kRequiredImageName);
    mark->setImage(image);
    // The same picture for both states keeps the mark unchanged while the row is highlighted.
    mark->setHighlightedImage(image);
    mark->setClipsToBounds(true);
    mark->setAccessibilityIdentifier(kRequiredImageName);
    return mark;
}

void LumoBaseMixTaskCell::required(bool isRequired)
{
    isRequired_ = isRequired;
    if (isRequired)
        contentView()->addSubview(createRequiredImageView());
}

void LumoBaseMixTaskCell::addScoreButtonForButtonY(
    double buttonY, bool isScored, std::function<void(kit::Button&)> didSelectedBlock)
{
    auto button = std::make_shared<kit::Button>(kit::Rect{}, kit::Button::Type::Custom);
    const graphics::Image background
        = UIImageFillColor::imageWithFillColor(isScored ? kBaseMixTaskCellScoredColor : kBaseMixTaskCellScoreColor);
    const std::string title = LumoLocalizedString::localized(isScored ? "已点评" : "点评");
    // Both states get the same background and title, so pressing the button does not change its
    // look.
    for (const kit::ControlState state : {kit::ControlStates::Normal, kit::ControlStates::Highlighted}) {
        button->setBackgroundImage(background, state);
        button->setTitle(title, state);
    }
    button->titleLabel()->setFont(graphics::Font::system(kBaseMixTaskCellTitleFontSize));
    // On a screen 375 wide the button starts at (375 - 100) / 2 = 137.5.
    button->setFrame({(screenWidth() - kBaseMixTaskCellScoreSize.width) / 2, buttonY, kBaseMixTaskCellScoreSize.width,
        kBaseMixTaskCellScoreSize.height});
    // Half the height, 12.5, gives fully round ends; the clipping below cuts the background image
    // to that shape.
    button->layer().setCornerRadius(kBaseMixTaskCellScoreSize.height / 2);
    button->setClipsToBounds(true);
    // The block is the caller's: it holds the cell weakly when it needs it.
    button->addAction(kit::ControlEvent::TouchUpInside, [select = std::move(didSelectedBlock)](kit::Control& sender) {
        // An empty std::function throws when called, so a button without a block just ignores the
        // tap.
        if (select)
            select(static_cast<kit::Button&>(sender));
    });
    contentView()->addSubview(button);
    scoreButton_ = button;
    // With buttonY 200 the cell becomes 200 + 25 + 20 = 245 high, so add the button after the
    // content above it is laid out.
    UIViewFrame::setSize(*this, {screenWidth(), UIViewFrame::bottom(*button) + 20});
}

void LumoBaseMixTaskCell::didSelectedScoreButton()
{
    auto delegate = baseDelegate();
    if (delegate && delegate->answersDidSelectedScoreButtonSendObject())
        delegate->didSelectedScoreButtonSendObject(*this);
}

void LumoBaseMixTaskCell::setTaskType(unsigned long taskType)
{
    taskType_ = taskType;
    if (taskType == 0)
        return;
    // Going back to type 0 returns above and does not show the separator again.
    setIsHideLine(true);
    if (isMyReceivedDetails_ && containerType_ == kTypePhotos)
        updateUIConstraint();
}

void LumoBaseMixTaskCell::setIsHideLine(bool hide)
{
    isHideLine_ = hide;
    setNeedsDisplay();
}

void LumoBaseMixTaskCell::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::TableViewCell::drawRect(context, rect);
    // The line goes down once, where the cell first drew; later passes repaint it there, as a
    // drawn picture stays on the phone's screen until the cell draws anew.
    if (!isDrawCompletion_ && !isHideLine_) {
        // A rect 44 high puts the line at y 43.7. Hiding matters only before this point: once
        // drawnLine_ is set, later passes paint it whatever isHideLine_ says.
        drawnLine_ = kit::Rect{0, rect.height() - kLineWidth, rect.width(), 0};
        isDrawCompletion_ = true;
    }
    if (!drawnLine_)
        return;
    // Puts the colour and line width back when the method ends, so they do not reach later drawing
    // in this context.
    graphics::Context::StateGuard guard(context);
    context.setStrokeColor(kLineColor);
    context.setLineWidth(kLineWidth);
    context.beginPath();
    context.moveTo({drawnLine_->x(), drawnLine_->y()});
    context.addLineTo({drawnLine_->maxX(), drawnLine_->y()});
    context.strokePath();
}
