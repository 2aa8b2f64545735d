/*
 * Builds one ranking row and fills it for a position. The constructor creates the views and their
 * constraints once; setData then rewrites the changing content each time the cell is used for
 * another row. The medal and the rank number share one square, and medalImageName decides which of
 * them shows. Taps on the avatar travel through a weakly held delegate.
 */
#include "library/LumoGrassRootsTopCell.h"

#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/graphics/Font.h"
#include "platform/kit/LayoutConstraint.h"
#include "platform/kit/TapGestureRecognizer.h"

LumoGrassRootsTopCell::LumoGrassRootsTopCell(kit::TableViewCellStyle style, std::string reuseIdentifier)
    : kit::TableViewCell(style, std::move(reuseIdentifier))
{
    setBackgroundColor(graphics::Color::white());
    kit::View& content = *contentView();
    levelLevel_ = std::make_shared<kit::Label>();
    levelLevel_->setFont(graphics::Font::system(16));
    levelLevel_->setTextColor(kRankColor);
    levelLevel_->setTextAlignment(kit::TextAlignment::Center);
    medalImageView_ = std::make_shared<kit::ImageView>();
    personalImageView_ = std::make_shared<kit::ImageView>();
    // Half of the side, 40 / 2 = 20, rounds the square to a circle; masksToBounds is what clips
    // the picture to it.
    personalImageView_->layer().setCornerRadius(kAvatarSide / 2);
    personalImageView_->layer().setMasksToBounds(true);
    // Image views ignore touches by default, so the tap recogniser would never fire without this.
    personalImageView_->setUserInteractionEnabled(true);
    personalImageView_->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>(
        [this](kit::GestureRecognizer&) { tapGestureToPersonalDetail(); }));
    nameLabel_ = std::make_shared<kit::Label>();
    nameLabel_->setFont(graphics::Font::system(12));
    nameLabel_->setTextColor(graphics::Color::white(0.2));
    dataCountLabel_ = std::make_shared<kit::Label>();
    dataCountLabel_->setFont(graphics::Font::system(12));
    dataCountLabel_->setTextColor(graphics::Color::white(0.4));
    dataCountLabel_->setTextAlignment(kit::TextAlignment::Right);
    lineView_ = LumoLineView::initWithSize({0, 0.3}, kLineColor);
    for (const auto& view : std::initializer_list<std::shared_ptr<kit::View>>{
             levelLevel_, personalImageView_, nameLabel_, dataCountLabel_, lineView_})
        content.addSubview(view);
    // The medal is a child of the rank label, so its frame starts at 0, 0 of the label and covers
    // the same 25 point square. The label must stay visible even when its text is empty, or the
    // medal would vanish with it.
    levelLevel_->addSubview(medalImageView_);

    levelLevel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.left().equalTo(content).offset(15);
        make.centerY().equalTo(content);
        make.size().equalTo(kit::Size{kMarkSide, kMarkSide});
    });
    medalImageView_->setFrame({0, 0, kMarkSide, kMarkSide});
    // Top and bottom margins plus the avatar give 10 + 40 + 10 = 60, which is kRowHeight; change
    // one and the others must follow.
    personalImageView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.left().equalTo(*levelLevel_, kit::LayoutAttribute::Right).offset(15);
        make.top().equalTo(content).offset(10);
        make.bottom().equalTo(content).offset(-10);
        make.size().equalTo(kit::Size{kAvatarSide, kAvatarSide});
    });
    // No width is set, so the count takes the width of its text and the name gets what remains.
    dataCountLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.right().equalTo(content).offset(-15);
        make.centerY().equalTo(content);
        make.height().equalTo(20);
    });
    // Starts at 15 + 25 + 15 + 40 + 10 = 105 points and ends 10 points before the count, so a long
    // nickname cannot run into it.
    nameLabel_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.left().equalTo(*personalImageView_, kit::LayoutAttribute::Right).offset(10);
        make.right().equalTo(*dataCountLabel_, kit::LayoutAttribute::Left).offset(-10);
        make.centerY().equalTo(content);
        make.height().equalTo(20);
    });
    lineView_->remakeConstraints([&](kit::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(content);
        make.height().equalTo(0.3);
    });
}

// Takes the zero-based row, not the rank; nullptr tells setData to show a number.
const char* LumoGrassRootsTopCell::medalImageName(long row)
{
    switch (row) {
    case 0: return "ranking_tgm";
    case 1: return "ranking_tsm";
    case 2: return "ranking_tsb";
    default: return nullptr;
    }
}

// Both branches set the medal's visibility and the label text, since a reused cell still carries
// those of its former row. Row 0 shows a medal and clears the text; row 3 hides the medal and
// shows "4".
void LumoGrassRootsTopCell::setData(const LumoGrassRootsTopInfo& info, long row)
{
    if (const char* medal = medalImageName(row)) {
        medalImageView_->setImage(LumoBundleImage::named(medal));
        medalImageView_->setHidden(false);
        levelLevel_->setText("");
    } else {
        medalImageView_->setHidden(true);
        levelLevel_->setText(std::to_string(row + 1));
    }
    const foundation::Number sex = info.creator ? info.creator->sex : foundation::Number();
    UIImageViewUrlString::setImageWithUrlString(*personalImageView_,
        info.creator ? info.creator->avasterURL : foundation::Text(), LumoCommonMethod::returnSexHead(sex));
    nameLabel_->setText(info.creator ? info.creator->nickName.str() : std::string());
    dataCountLabel_->setText(LumoLocalizedString::localizedFormat(kCountFormat, {info.shareCount.str()}));
}

// Does nothing once the delegate is gone. The call carries no row, so a delegate cannot tell from
// it which contributor was tapped.
void LumoGrassRootsTopCell::tapGestureToPersonalDetail()
{
    if (auto target = delegate.lock())
        target->didClickToGrassRootsPersonalDetail();
}
