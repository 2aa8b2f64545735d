/*
 * Builds, lays out and fills one grid cell. The constructor makes all subviews before the first
 * layout, because layoutSubviews dereferences them without checks. setModuleData keeps the
 * function's config and code: the code picks the matching count for the badge, and the owning
 * screen reads the config back from the cell on a tap. The badge is shown and hidden through its
 * alpha, so its frame is laid out either way.
 */
#include "workbench/home/LumoWorkbenchHomeCell.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageFillColor.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UIViewAutoResize.h"

#include <algorithm>

namespace {

constexpr double kHomeIconLeft = 21;
constexpr double kHomeIconTop = 31;
constexpr double kHomeTitleGap = 15;
constexpr double kHomeTitleHeight = 15;
constexpr double kHomeBadgeSide = 20;

} // namespace

LumoWorkbenchHomeCell::LumoWorkbenchHomeCell(std::string reuseIdentifier)
    : kit::CollectionViewCell(std::move(reuseIdentifier))
{
    // Must come before setup: the highlight view is then the lowest subview, beneath logo and
    // labels, and the layout that ends setup already uses it.
    setHighlightedEffect();
    setup();
}

void LumoWorkbenchHomeCell::setHighlightedEffect()
{
    highlightView_ = std::make_shared<kit::ImageView>(contentView()->bounds());
    // With both fills prepared here, a touch only has to flip the image view's highlighted state;
    // at rest the clear fill covers nothing.
    highlightView_->setImage(UIImageFillColor::imageWithFillColor(graphics::Color::clear()));
    highlightView_->setHighlightedImage(UIImageFillColor::imageWithFillColor(graphics::Color::white(0.6)));
    contentView()->addSubview(highlightView_);
}

void LumoWorkbenchHomeCell::setup()
{
    // Clear backgrounds keep the hairlines visible, which drawRect paints in the cell itself,
    // below the content view.
    setBackgroundColor(graphics::Color::clear());
    contentView()->setBackgroundColor(graphics::Color::clear());
    logoImageView_ = std::make_shared<kit::ImageView>();
    logoImageView_->setContentMode(kit::ContentMode::ScaleToFill);
    logoImageView_->setClipsToBounds(true);
    titleLabel_ = std::make_shared<kit::Label>();
    titleLabel_->setFont(graphics::Font::system(16));
    titleLabel_->setTextColor(graphics::Color::rgb(51, 51, 51));
    titleLabel_->setTextAlignment(kit::TextAlignment::Left);
    contentLabel_ = std::make_shared<kit::Label>();
    contentLabel_->setFont(graphics::Font::system(13));
    contentLabel_->setTextColor(graphics::Color::rgb(133, 133, 133));
    redLabel_ = std::make_shared<kit::Label>();
    redLabel_->setTextColor(graphics::Color::white());
    redLabel_->setBackgroundColor(kBadgeColor);
    redLabel_->setFont(graphics::Font::system(11));
    redLabel_->setTextAlignment(kit::TextAlignment::Center);
    // Half of the side, 20 / 2 = 10, turns the square badge into a circle.
    redLabel_->layer().setCornerRadius(kHomeBadgeSide / 2);
    redLabel_->setClipsToBounds(true);
    redLabel_->setAlpha(0);
    for (const auto& part : std::initializer_list<std::shared_ptr<kit::View>>{logoImageView_, titleLabel_, contentLabel_, redLabel_})
        contentView()->addSubview(part);
    // Called from the constructor, so this class's version runs even when a derived cell is being
    // made.
    layoutSubviews();
}

void LumoWorkbenchHomeCell::layoutSubviews()
{
    kit::CollectionViewCell::layoutSubviews();
    const kit::Rect content = contentView()->bounds();
    highlightView_->setFrame(content);
    // At the grid's item height of 103 the side is 103 - 2 * 31 = 41, so the titles start at x =
    // 21 + 41 + 15 = 77 and the subtitle runs from y = 55 to the icon's lower edge at 72, 17 high.
    // The max calls keep sizes from going negative while the bounds are empty or small: below a
    // height of 62 the icon's side is 0.
    const double side = std::max(0.0, content.height() - 2 * kHomeIconTop);
    logoImageView_->setFrame({kHomeIconLeft, kHomeIconTop, side, side});
    const double titleX = kHomeIconLeft + side + kHomeTitleGap;
    const double titleWidth = std::max(0.0, content.width() - 10 - titleX);
    titleLabel_->setFrame({titleX, kHomeIconTop, titleWidth, kHomeTitleHeight});
    const double subtitleY = kHomeIconTop + kHomeTitleHeight + 9;
    contentLabel_->setFrame({titleX, subtitleY, titleWidth, std::max(0.0, kHomeIconTop + side - subtitleY)});
    // The badge ends 10 short of the right edge and at y = 30, just above the title's top at 31.
    redLabel_->setFrame({content.width() - 30, 10, kHomeBadgeSide, kHomeBadgeSide});
}

void LumoWorkbenchHomeCell::setModuleData(const LumoWorkbenchModuleViewController::Entry& entry,
    const std::shared_ptr<LumoWorkbenchItemRedPoiontVo>& itemVo)
{
    config_ = entry.config;
    functionCode_ = entry.shortcut.functionCode;
    titleLabel_->setText(config_ ? config_->name.str() : std::string());
    foundation::Text icon;
    if (config_ && !config_->attributeConfigs.empty() && config_->attributeConfigs.front())
        icon = config_->attributeConfigs.front()->value;
    // Also called when no icon was found; leaving the call out would leave a reused cell's image
    // view untouched.
    UIImageViewUrlString::setImageWithUrlString(
        *logoImageView_, icon, LumoBundleImage::named(UIImageViewUrlString::kPlaceholderImageName));
    contentLabel_->setText(entry.shortcut.subtitle);
    if (!itemVo || !itemVo->result)
        return;
    // Hides the badge before the search, since a reused cell may still show another shortcut's
    // count and the loop may find no entry for this code.
    setLabelText(std::nullopt, 0);
    for (const auto& result : itemVo->result->results()) {
        if (result.functionCode != functionCode_)
            continue;
        // A count of 3 shows "3"; for 0 the badge stays hidden by the reset above.
        if (result.count > 0)
            setRedPoint(std::to_string(result.count));
        break;
    }
}

void LumoWorkbenchHomeCell::setRedPoint(const std::string& text)
{
    if (redLabel_)
        setLabelText(text, 1);
}

void LumoWorkbenchHomeCell::setLabelText(const std::optional<std::string>& text, double alpha)
{
    redLabel_->setText(text.value_or(""));
    redLabel_->setAlpha(alpha);
}

void LumoWorkbenchHomeCell::setHighlighted(bool highlighted)
{
    kit::CollectionViewCell::setHighlighted(highlighted);
    highlightView_->setHighlighted(highlighted);
}

void LumoWorkbenchHomeCell::drawRect(graphics::Context& context, const kit::Rect& rect)
{
    kit::CollectionViewCell::drawRect(context, rect);
    // The frame, not the bounds, because the drawing uses the cell's coordinates. Each cell draws
    // only its right and bottom edge, so neighbours do not draw a shared edge twice.
    const kit::Rect content = contentView()->frame();
    const auto color = LumoBaseWorkbenchModuleViewController::kLineColor;
    const double line = LumoBaseWorkbenchModuleViewController::kHairline;
    UIViewAutoResize::drawLineWithLineWidth(
        context, line, color, {content.maxX(), content.minY()}, {content.maxX(), content.maxY()});
    UIViewAutoResize::drawLineWithLineWidth(
        context, line, color, {content.minX(), content.maxY()}, {content.maxX(), content.maxY()});
}
