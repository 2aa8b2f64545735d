/*
 * Builds the header from the inside out: avatar, name and tags are stacked in a content block, the
 * block's height decides the header's height, and the background picture is then made to that
 * size. The builders read the width from the header's own frame, so the frame must be set before
 * they are called. They also store the subviews they make in the header's fields, so a second call
 * would replace those references.
 */
#include "themes/LumoFamousTeacherDetailsHeaderView.h"

#include "app/helpers/LumoBundleImage.h"
#include "ui/views/UIImageViewUrlString.h"
#include "ui/views/UILabelResize.h"
#include "ui/views/UIViewFrame.h"

#include "platform/kit/Screen.h"

#include <algorithm>

std::shared_ptr<LumoFamousTeacherDetailsHeaderView> LumoFamousTeacherDetailsHeaderView::initWithFamousTeacherInfo(
    const std::shared_ptr<LumoFamousTeacherInfo>& info)
{
    auto header = std::make_shared<LumoFamousTeacherDetailsHeaderView>();
    const double width = kit::Screen::main().size().width;
    // The width has to be in place before detailsViewWithTeacherInfo runs, as the content is
    // centred and wrapped by it. The height stays 0 until the content has been measured.
    header->setFrame({0, 0, width, 0});
    auto content = header->detailsViewWithTeacherInfo(info);
    // The content gets 20 points above and below. At a width of 320 the ratio gives 151; content
    // 130 high needs 170, so the header becomes 170, while content 100 high needs only 140 and
    // leaves it at 151.
    const double height = std::max(width * kHeightRatio, UIViewFrame::height(*content) + 2 * kContentTop);
    header->backgroundImageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, width, height});
    header->backgroundImageView_->setImage(LumoBundleImage::named(kBackgroundImageName));
    UIViewFrame::setOrigin(*content, {0, kContentTop});
    header->backgroundImageView_->addSubview(content);
    header->addSubview(header->backgroundImageView_);
    UIViewFrame::setHeight(*header, height);
    return header;
}

std::shared_ptr<kit::View> LumoFamousTeacherDetailsHeaderView::detailsViewWithTeacherInfo(
    const std::shared_ptr<LumoFamousTeacherInfo>& info)
{
    const double width = UIViewFrame::width(*this);
    auto block = std::make_shared<kit::View>(kit::Rect{0, 0, width, 0});
    const double centreX = width / 2;

    headImageView_ = std::make_shared<kit::ImageView>(kit::Rect{0, 0, kAvatarSide, kAvatarSide});
    // Half the side makes the square a circle, and clipping is what cuts the picture to it.
    headImageView_->layer().setCornerRadius(kAvatarSide / 2);
    headImageView_->setClipsToBounds(true);
    UIViewFrame::setPosition(*headImageView_, {centreX, 0}, {0.5, 0});
    UIImageViewUrlString::setImageWithUrlString(*headImageView_, info ? info->headUrlString : foundation::Text(),
        LumoBundleImage::named(kAvatarPlaceholderName));
    block->addSubview(headImageView_);

    // The limit leaves 9 points free at each side of the centred name; a longer name ends in an
    // ellipsis.
    nameLabel_ = UILabelResize::initLabelWithMaxLines(
        1, info ? info->name.str() : std::string(), width - 18, graphics::Font::system(16));
    nameLabel_->setNumberOfLines(1);
    nameLabel_->setTextColor(graphics::Color::white());
    nameLabel_->setTextAlignment(graphics::TextAlignment::Center);
    nameLabel_->setLineBreakMode(graphics::LineBreakMode::TruncateTail);
    UIViewFrame::setPosition(*nameLabel_, {centreX, kNameTop}, {0.5, 0});
    block->addSubview(nameLabel_);

    // Measured from the name's real height, so the tags keep their 10-point gap below it.
    const double tagTop = kNameTop + UIViewFrame::height(*nameLabel_) + kGap;
    tagView_ = tagViewWithTagNames(info && info->tagNames ? *info->tagNames : std::vector<foundation::Text>{});
    UIViewFrame::setPosition(*tagView_, {centreX, tagTop}, {0.5, 0});
    block->addSubview(tagView_);

    // Without tags the tag view is 0 high, and the block ends at tagTop, with the gap below the
    // name still counted.
    UIViewFrame::setHeight(*block, tagTop + UIViewFrame::height(*tagView_));
    return block;
}

// Places the pills from left to right and starts a new line when the next one would pass the edge.
// With a line width of 320 and pills of 150, 150 and 100, the second ends at 310 and stays; x is
// then 320, so the third moves down by its height plus 10. The block is 310 wide, since the gap
// after a line's last pill is taken off.
std::shared_ptr<kit::View> LumoFamousTeacherDetailsHeaderView::tagViewWithTagNames(
    const std::vector<foundation::Text>& names)
{
    auto block = std::make_shared<kit::View>(kit::Rect{0, 0, 0, 0});
    const double lineWidth = UIViewFrame::width(*this);
    double x = 0;
    double y = 0;
    double widest = 0;
    double lastHeight = 0;
    for (const auto& name : names) {
        auto pill = tagLabelWithName(name.str());
        const double pillWidth = UIViewFrame::width(*pill);
        const double pillHeight = UIViewFrame::height(*pill);
        // The first pill of a line stays on it, however wide.
        if (x > 0 && x + pillWidth > lineWidth) {
            widest = std::max(widest, x - kGap);
            y += pillHeight + kGap;
            x = 0;
        }
        UIViewFrame::setOrigin(*pill, {x, y});
        block->addSubview(pill);
        x += pillWidth + kGap;
        lastHeight = pillHeight;
    }
    if (names.empty())
        return block;
    UIViewFrame::setSize(*block, {widest != 0 ? widest : x - kGap, y + lastHeight});
    return block;
}

std::shared_ptr<kit::Label> LumoFamousTeacherDetailsHeaderView::tagLabelWithName(std::string_view name)
{
    const graphics::Font font = graphics::Font::system(12);
    auto label = UILabelResize::initResizeLabelWithText(name, kit::Screen::main().size().width, font, false);
    // Room around the text: 14 points in width and 6 in height. The corner radius below is taken
    // from the enlarged height, which is what makes the ends half circles.
    UIViewFrame::setSize(*label, {UIViewFrame::width(*label) + 14, UIViewFrame::height(*label) + 6});
    label->setTextAlignment(graphics::TextAlignment::Center);
    label->layer().setCornerRadius(UIViewFrame::height(*label) / 2);
    label->setClipsToBounds(true);
    label->setBackgroundColor(graphics::Color::white().withAlpha(0.4));
    label->setTextColor(graphics::Color::white());
    return label;
}
