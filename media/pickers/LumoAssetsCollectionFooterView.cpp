/*
 * Makes one label and, at each layout, gives it the full width and a fixed height of 21 pt in the
 * vertical middle.
 */
#include "media/pickers/LumoAssetsCollectionFooterView.h"

#include "platform/graphics/Font.h"

LumoAssetsCollectionFooterView::LumoAssetsCollectionFooterView(std::string reuseIdentifier)
    : kit::CollectionReusableView(std::move(reuseIdentifier))
{
    textLabel_ = std::make_shared<kit::Label>();
    textLabel_->setBackgroundColor(graphics::Color::clear());
    textLabel_->setFont(graphics::Font::system(17));
    textLabel_->setTextColor(graphics::Color::black());
    textLabel_->setTextAlignment(graphics::TextAlignment::Center);
    addSubview(textLabel_);
}

void LumoAssetsCollectionFooterView::layoutSubviews()
{
    kit::CollectionReusableView::layoutSubviews();
    const auto size = bounds().size;
    // In a footer 41 pt high the line starts at (41 - 21) / 2 = 10.
    textLabel_->setFrame({0, (size.height - 21) / 2, size.width, 21});
}
