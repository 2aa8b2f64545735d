/*
 * Shows a circle's description under a fixed heading and lets the constraints decide the height.
 * The constructor sets up everything but the description, which setInfo replaces for each circle.
 */
#include "circles/groups/circles/LumoCirclesDetailIntroductionCell.h"

#include "foundations/circles/LumoDiscussGroupInfo.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/kit/Label.h"
#include "platform/kit/LayoutConstraint.h"

namespace {
constexpr graphics::Color kDetailIntroductionTextColor = graphics::Color::rgb(51, 51, 51);
}

LumoCirclesDetailIntroductionCell::LumoCirclesDetailIntroductionCell(
    kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    kit::View& content = *contentView();
    heading_ = std::make_shared<kit::Label>();
    heading_->setFont(graphics::Font::system(kHeadingFontSize));
    heading_->setTextColor(kDetailIntroductionTextColor);
    heading_->setText(LumoLocalizedString::localized("圈子简介"));
    content.addSubview(heading_);
    content_ = std::make_shared<kit::Label>();
    content_->setFont(graphics::Font::system(kContentFontSize));
    content_->setTextColor(kDetailIntroductionTextColor);
    // Zero means no limit on the number of lines, so a long description wraps instead of being
    // cut.
    content_->setNumberOfLines(0);
    content.addSubview(content_);

    heading_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(content).offset(kTop);
        make.left().equalTo(content).offset(kInset);
        make.right().equalTo(content).offset(-kInset);
    });
    // The description hangs from the heading and is tied to the bottom, which closes the vertical
    // chain that gives the cell its height: a heading of 20 and a text of 40 make 15 + 20 + 10 +
    // 40 + 10 = 95. Without the bottom tie the text could not stretch the row.
    content_->makeConstraints([&](kit::ConstraintMaker& make) {
        make.top().equalTo(*heading_, kit::LayoutAttribute::Bottom).offset(kInset);
        make.left().equalTo(content).offset(kInset);
        make.right().equalTo(content).offset(-kInset);
        make.bottom().equalTo(content).offset(-kInset);
    });
}

void LumoCirclesDetailIntroductionCell::setInfo(std::shared_ptr<LumoDiscussGroupInfo> info)
{
    info_ = std::move(info);
    // No circle, or one without a description, leaves an empty text, so nothing remains from an
    // earlier circle.
    content_->setText(info_ ? info_->desc.str() : std::string());
    setNeedsLayout();
}
