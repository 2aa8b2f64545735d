/*
 * Builds the views of one table row and sizes the row to fit, in one of two layouts picked by how
 * the cell is made. The three-argument constructor lays out a list row at once, while a
 * default-constructed cell has no views of its own until initWithTaskContainersType lays it out
 * from a container. Both layouts fill contentLabel_, and each adds its own image view beside it.
 * The setup methods add views without removing earlier ones, so each cell should be laid out once;
 * setContent and selectImage then only change what is there.
 */
#include "foundations/form/LumoMixTaskChangeTypeCell.h"

#include "foundations/form/MixTaskContainersJSONModel.h"

#include "ui/views/UIViewFrame.h"

#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/graphics/Font.h"

LumoMixTaskChangeTypeCell::LumoMixTaskChangeTypeCell(
    kit::TableViewCellStyle style, std::string reuseIdentifier, unsigned long selectType)
    : LumoBaseMixTaskCell(style, std::move(reuseIdentifier))
    , containersType_(selectType)
{
    // The layout is the same for every display type; containersType_ matters later, when
    // selectImage picks the picture.
    setupWithContent({});
}

void LumoMixTaskChangeTypeCell::initWithTaskContainersType(
    unsigned long containersType, const std::shared_ptr<MixTaskContainersJSONModel>& container)
{
    LumoBaseMixTaskCell::initWithTaskContainersType(containersType, container);
    containersType_ = containersType;
    setupWithMixTaskJSONModel(container);
}

std::shared_ptr<LumoMixTaskChangeTypeCell> LumoMixTaskChangeTypeCell::initWithTaskContainersTypeAndMixTaskJSONModel(
    unsigned long containersType, const std::shared_ptr<MixTaskContainersJSONModel>& container)
{
    auto cell = std::make_shared<LumoMixTaskChangeTypeCell>();
    cell->initWithTaskContainersType(containersType, container);
    return cell;
}

void LumoMixTaskChangeTypeCell::setupWithMixTaskJSONModel(const std::shared_ptr<MixTaskContainersJSONModel>& container)
{
    const std::shared_ptr<MixTaskFieldJSONModel> field = container ? container->field : nullptr;
    // A null container or a missing field still gives a full row: empty title, placeholder, not
    // required. The returned bottom is where the value band starts, so everything below follows
    // the height of the title.
    const double bandBottom = addTitleLabelWithText(field ? field->label.str() : std::string()).bottom;
    const double width = screenWidth();

    const graphics::Image arrow = LumoBundleImage::named(kArrowImageName);
    arrowImageView_ = std::make_shared<kit::ImageView>(arrow);
    // The point is the arrow's right edge and vertical middle: with a title band ending at 40, the
    // middle lies at 40 + 22.5 = 62.5.
    UIViewFrame::setPosition(*arrowImageView_, {width - kInset, bandBottom + kValueHeight / 2}, {1, 0.5});
    contentView()->addSubview(arrowImageView_);

    const std::optional<std::string> chosen = field ? field->getItemString() : std::nullopt;
    const bool hasChosen = chosen && !chosen->empty();
    // The arrow must be placed first, because its x sets the label's width: an arrow at 350 gives
    // 350 - 10 - 15 = 325, so the label ends at 340, 10 short of the arrow.
    contentLabel_ = std::make_shared<kit::Label>(
        kit::Rect{kInset, bandBottom, UIViewFrame::x(*arrowImageView_) - kValueArrowGap - kInset, kValueHeight});
    contentLabel_->setText(hasChosen ? *chosen : LumoLocalizedString::localized(kPlaceholder));
    contentLabel_->setTextAlignment(hasChosen ? graphics::TextAlignment::Left : graphics::TextAlignment::Right);
    contentLabel_->setTextColor(kValueColor);
    contentLabel_->setBackgroundColor(graphics::Color::clear());
    contentLabel_->setFont(graphics::Font::system(kFontSize));
    contentView()->addSubview(contentLabel_);

    UIViewFrame::setSize(*this, {width, bandBottom + kValueHeight});
    required(field && field->getRequired());
}

void LumoMixTaskChangeTypeCell::setupWithContent(const std::string& content)
{
    const double width = screenWidth();
    UIViewFrame::setSize(*this, {width, kListRowHeight});
    setSelectionStyle(kit::TableViewCellSelectionStyle::None);

    selectImageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kMarkSide, kMarkSide});
    // On a 375-wide screen the mark spans 340 to 360. The label below is then 340 - 30 = 310 wide
    // and ends at 325, 15 before the mark.
    UIViewFrame::setPosition(*selectImageView_, {width - kInset, kListRowHeight / 2}, {1, 0.5});
    // A round mark, whatever the picture.
    selectImageView_->layer().setCornerRadius(kMarkSide / 2);
    selectImageView_->setClipsToBounds(true);
    // Every new row starts with the not-chosen mark; the list sets the real one.
    const graphics::Image initial = LumoBundleImage::named(kNoSelectImageName);
    selectImageView_->setImage(initial);
    selectImageView_->setHighlightedImage(initial);
    contentView()->addSubview(selectImageView_);

    contentLabel_ = std::make_shared<kit::Label>(
        kit::Rect{kInset, 0, UIViewFrame::x(*selectImageView_) - 2 * kInset, kListRowHeight});
    contentLabel_->setTextColor(kListTextColor);
    contentLabel_->setBackgroundColor(graphics::Color::clear());
    contentLabel_->setFont(graphics::Font::system(kFontSize));
    contentLabel_->setTextAlignment(graphics::TextAlignment::Left);
    contentLabel_->setText(content);
    contentView()->addSubview(contentLabel_);
}

void LumoMixTaskChangeTypeCell::setContent(const std::string& content)
{
    if (contentLabel_)
        contentLabel_->setText(content);
}

void LumoMixTaskChangeTypeCell::selectImage(bool isSelected)
{
    if (!selectImageView_)
        return;
    // An unchosen single choice gets an empty image, which wipes the not-chosen mark left by
    // setupWithContent. Every other type shows a picture in both states.
    graphics::Image image;
    if (containersType_ == kTypeSingleChoice)
        image = isSelected ? LumoBundleImage::named(kRadioImageName) : graphics::Image();
    else
        image = LumoBundleImage::named(isSelected ? kSelectImageName : kNoSelectImageName);
    selectImageView_->setImage(image);
    // The highlighted image is kept equal to the normal one so that highlighting the row does not
    // show an outdated mark.
    selectImageView_->setHighlightedImage(image);
}
