/*
 * Builds the report-to footer once, from the screen width and the height of its title, and
 * afterwards only swaps the text of the names line. initWithUsers makes the view and runs the
 * layout, which asks addTitleLabelWithText for the bottom of the band and places the arrow, the
 * button and the names relative to it. setContentByUsers turns persons into that line both at
 * layout and in setUsers. A tap on the button runs selectTapped, which calls the block held in
 * didSelect_.
 */
#include "foundations/form/LumoMixTaskPersonnerView.h"

#include "ui/views/UIImageFillColor.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/graphics/Context.h"
#include "platform/graphics/Font.h"
#include "platform/kit/Button.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

namespace {

constexpr double kFontSize = 14;

// The name a person is listed by: the full name, else the nickname.
std::string shownName(const MixTaskFeedbackUsersJSONModel& user)
{
    return user.realName.str().empty() ? user.nickName.str() : user.realName.str();
}

} // namespace

LumoMixTaskPersonnerView::LumoMixTaskPersonnerView() = default;

// The layout runs after construction because it calls shared_from_this for the button's target,
// and that throws while no shared_ptr owns the view yet.
std::shared_ptr<LumoMixTaskPersonnerView> LumoMixTaskPersonnerView::initWithUsers(const Users& users)
{
    auto view = std::make_shared<LumoMixTaskPersonnerView>();
    view->setupLayoutWithUsers(users);
    return view;
}

// Null entries and persons without either name are skipped before a comma is added, so no blank
// pieces appear. Persons shown as "A", nothing and "C" give "A,C"; if nothing was added, first is
// still true and the placeholder is answered.
std::string LumoMixTaskPersonnerView::setContentByUsers(const Users& users)
{
    std::string names;
    bool first = true;
    for (const auto& user : users) {
        if (!user)
            continue;
        const std::string name = shownName(*user);
        if (name.empty())
            continue;
        names += first ? name : "," + name;
        first = false;
    }
    return first ? LumoLocalizedString::localized(kPlaceholder) : names;
}

std::pair<double, std::shared_ptr<kit::Label>> LumoMixTaskPersonnerView::addTitleLabelWithText(const std::string& text)
{
    const double width = kit::Screen::main().size().width;
    auto label = UILabelResize::initResizeLabelWithText(text, width, graphics::Font::system(kFontSize), false);
    UIViewFrame::setOrigin(*label, {kMargin, kTitleY});
    label->setBackgroundColor(graphics::Color::clear());

    const double bandBottom = UIViewFrame::bottom(*label) + kTitleBandPadding;
    titleBackground_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, bandBottom});
    titleBackground_->setBackgroundColor(kTitleBandColor);
    titleBackground_->addSubview(label);
    addSubview(titleBackground_);
    titleLabel_ = label;
    return {bandBottom, label};
}

void LumoMixTaskPersonnerView::setupLayoutWithUsers(const Users& users)
{
    const double width = kit::Screen::main().size().width;
    setBackgroundColor(graphics::Color::white());
    const double bandBottom = addTitleLabelWithText(LumoLocalizedString::localized(kTitle)).first;
    const double height = bandBottom + kContentHeight;
    setFrame({0, 0, width, height});

    const auto arrow = LumoBundleImage::named(kArrowImageName);
    // The arrow sits in the middle of the 62 points below the band: 24 above it, 14 for itself and
    // 24 below. On a screen 375 wide its left edge is at 375 - 15 - 14 = 346.
    arrowImageView_ = std::make_shared<kit::ImageView>(
        kit::Rect{width - kMargin - kArrowSize, bandBottom + kArrowTop, kArrowSize, kArrowSize});
    arrowImageView_->setImage(arrow);
    arrowImageView_->setHighlightedImage(arrow);
    addSubview(arrowImageView_);

    selectButton_ = std::make_shared<kit::Button>(kit::Button::Type::Custom);
    selectButton_->setFrame({0, bandBottom, width, height - bandBottom});
    selectButton_->setBackgroundColor(graphics::Color::clear());
    selectButton_->setBackgroundImage(UIImageFillColor::imageWithFillColor(kGrey), kit::ControlStates::Highlighted);
    selectButton_->setAlpha(kButtonAlpha);
    selectButton_->addTarget(std::static_pointer_cast<LumoMixTaskPersonnerView>(shared_from_this()),
        &LumoMixTaskPersonnerView::selectTapped, kit::ControlEvent::TouchUpInside);
    addSubview(selectButton_);

    const double labelX = kMargin;
    // The names end one margin before the arrow: with the arrow at 346 the width is 346 - 15 - 15
    // = 316.
    contentLabel_ = std::make_shared<kit::Label>(
        kit::Rect{labelX, bandBottom, UIViewFrame::x(*arrowImageView_) - kMargin - labelX, height - bandBottom});
    contentLabel_->setTextColor(kGrey);
    contentLabel_->setBackgroundColor(graphics::Color::clear());
    contentLabel_->setFont(graphics::Font::system(kFontSize));
    contentLabel_->setTextAlignment(graphics::TextAlignment::Left);
    contentLabel_->setText(setContentByUsers(users));
    addSubview(contentLabel_);

    const auto required = LumoBundleImage::named(kRequiredImageName);
    requiredImageView_ = std::make_shared<kit::ImageView>(kit::Rect{kRequiredOrigin, {kRequiredSize, kRequiredSize}});
    requiredImageView_->setImage(required);
    requiredImageView_->setAccessibilityIdentifier(kRequiredImageName);
    addSubview(requiredImageView_);
}

void LumoMixTaskPersonnerView::setUsers(const Users& users)
{
    // Before the layout there is no label, and the call then does nothing; the list is not kept
    // for later.
    if (contentLabel_)
        contentLabel_->setText(setContentByUsers(users));
}

void LumoMixTaskPersonnerView::selectTapped(kit::Control&)
{
    if (!didSelect_)
        return;
    // The block may let go of the footer; keep both alive until it returns.
    const auto keep = shared_from_this();
    // The call goes through a copy, because the block may set another didSelect and so destroy the
    // function that is still running.
    const DidSelect block = didSelect_;
    block();
}

void LumoMixTaskPersonnerView::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::View::drawRect(context, rect);
    // A stroke is centred on its path, so the line covers 0.15 points to either side of y, from
    // 0.45 to 0.15 above the bottom edge.
    const double y = bounds().height() - kBottomLineWidth;
    graphics::Context::StateGuard guard(context);
    context.setStrokeColor(kGrey);
    context.setLineWidth(kBottomLineWidth);
    context.beginPath();
    context.moveTo({0, y});
    context.addLineTo({bounds().width(), y});
    context.strokePath();
}
