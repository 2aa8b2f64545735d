/*
 * Assembles the participant line of a result table's header. Both factories create the view at its
 * final frame and then run the setup once, which replaces the picture and the label and places
 * them from the bounds of that moment. A later layout pass refreshes only the picture's corner
 * radius, not the two frames, so the size has to be settled before the setup runs.
 */
#include "exam/results/LumoSurveyResultHeaderView.h"

#include "app/config/LumoThemeConfig.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/text/Strings.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"

LumoSurveyResultHeaderView::LumoSurveyResultHeaderView(const kit::Rect& frame) : kit::View(frame) {}

std::shared_ptr<LumoSurveyResultHeaderView> LumoSurveyResultHeaderView::initWithFrame(
    const kit::Rect& frame, const std::string& title, const std::string& typeName)
{
    auto header = std::make_shared<LumoSurveyResultHeaderView>(frame);
    header->setupWithTitle(title, kImageName, typeName);
    return header;
}

std::shared_ptr<LumoSurveyResultHeaderView> LumoSurveyResultHeaderView::initWithSize(
    kit::Size size, const std::string& title, const std::string& typeName)
{
    return initWithFrame({{0, 0}, size}, title, typeName);
}

void LumoSurveyResultHeaderView::setupWithTitle(
    const std::string& title, const std::string& imageName, const std::string& typeName)
{
    setBackgroundColor(graphics::Color::white());
    const std::string word = typeName.empty() ? LumoLocalizedString::localized("活动") : typeName;
    const std::string count = title.empty() ? std::string("0") : title;
    const kit::Rect bounds = this->bounds();

    if (titleImageView_)
        titleImageView_->removeFromSuperview();
    // The picture is centred vertically: with a height of 80 its top is (80 - 50) / 2 = 15.
    titleImageView_ = std::make_shared<kit::ImageView>(
        kit::Rect{kImageLeft, (bounds.height() - kImageSide) / 2, kImageSide, kImageSide});
    titleImageView_->setContentMode(kit::ContentMode::ScaleAspectFill);
    titleImageView_->setClipsToBounds(true);
    titleImageView_->setImage(LumoBundleImage::named(imageName));
    titleImageView_->layer().setCornerRadius(kImageSide / 2);
    addSubview(titleImageView_);

    if (titleLabel_)
        titleLabel_->removeFromSuperview();
    // The label takes what is left beside the picture. It starts at 40 + 50 + 30 = 120, so in a
    // view 375 wide it gets 375 - 120 - 40 = 215.
    const double left = titleImageView_->frame().maxX() + kLabelGap;
    titleLabel_ = std::make_shared<kit::Label>(
        kit::Rect{left, (bounds.height() - kLabelHeight) / 2, bounds.width() - left - kLabelRight, kLabelHeight});
    titleLabel_->setNumberOfLines(0);
    const graphics::Font font = graphics::Font::system(16);
    titleLabel_->setFont(font);
    titleLabel_->setTextColor(graphics::Color::black());
    const std::string line = LumoLocalizedString::localizedFormat("共有%@人参与本次%@", {count, word});
    graphics::TextAttributes plain;
    plain.font = font;
    plain.foregroundColor = graphics::Color::black();
    graphics::AttributedString text(line, plain);
    // Only the first match of the count is enlarged. In "共有12人参与本次活动" that is location 2, length
    // 2, counted in UTF-16 units. If the localized line does not contain the count, the whole line
    // keeps the plain style.
    if (const auto found = foundation::utf16RangeOf(line, count); found.found()) {
        graphics::TextAttributes highlight;
        highlight.font = graphics::Font::system(24);
        highlight.foregroundColor = LumoThemeConfig::currentThemeColor();
        text.addAttributes(highlight, graphics::Range{found.location, found.length});
    }
    titleLabel_->setText(line);
    titleLabel_->setAttributedText(std::move(text));
    addSubview(titleLabel_);
}

void LumoSurveyResultHeaderView::layoutSubviews()
{
    kit::View::layoutSubviews();
    // The radius follows the picture's current height, so a picture resized after the setup still
    // gets half its height.
    if (titleImageView_)
        titleImageView_->layer().setCornerRadius(titleImageView_->frame().height() / 2);
}
