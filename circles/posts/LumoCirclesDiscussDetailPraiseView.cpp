/*
 * Builds the praise strip and fills its row of avatars from a list of records. Later lists come in
 * through updateImageViewWithInfo, which either places the row anew or loads pictures into the
 * avatars already there. A tap on the strip is handed to didClickHeadImageView if the owner has
 * set it.
 */
#include "circles/posts/LumoCirclesDiscussDetailPraiseView.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoBundleImage.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/kit/TapGestureRecognizer.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/Screen.h"

#include <algorithm>

namespace {

constexpr double kPraiseLabelMaxWidth = 200;
constexpr int kPraiseRebuildLimit = 6;

} // namespace

std::shared_ptr<LumoCirclesDiscussDetailPraiseView> LumoCirclesDiscussDetailPraiseView::initWithHeadInfo(
    const Records& records)
{
    auto strip = std::make_shared<LumoCirclesDiscussDetailPraiseView>();
    strip->headImageViewInfos_ = records;
    // The records must be stored before this call, because build runs placeAvatars, which reads
    // them.
    strip->build();
    return strip;
}

LumoCirclesDiscussDetailPraiseView::LumoCirclesDiscussDetailPraiseView()
    : kit::View(kit::Rect{0, 0, kit::Screen::main().size().width, kHeight})
{
}

void LumoCirclesDiscussDetailPraiseView::build()
{
    const double width = kit::Screen::main().size().width;
    setBackgroundColor(graphics::Color::white());

    auto line = std::make_shared<kit::View>(kit::Rect{0, 0, width, 1});
    line->setBackgroundColor(kLineColor);
    addSubview(line);

    auto icon = std::make_shared<kit::ImageView>(kit::Rect{kIconOrigin, {kIconSide, kIconSide}});
    icon->setImage(LumoBundleImage::named(kIconName));
    addSubview(icon);

    praisedLabel_ = std::make_shared<kit::Label>();
    praisedLabel_->setFont(graphics::Font::system(kLabelFontSize));
    praisedLabel_->setTextColor(kLabelColor);
    praisedLabel_->setText(LumoLocalizedString::localized("已赞"));
    const kit::Size labelSize = praisedLabel_->sizeThatFits({kPraiseLabelMaxWidth, 0});
    // Centres the label on the 16-point icon: a text 20 points high starts at 13 + (16 - 20) / 2 =
    // 11.
    praisedLabel_->setFrame({kIconOrigin.x + kIconSide + kLabelGap, kIconOrigin.y + (kIconSide - labelSize.height) / 2,
        std::min(kPraiseLabelMaxWidth, labelSize.width), labelSize.height});
    addSubview(praisedLabel_);

    // This is the top of the avatar row, not a height: 16 + 22 + 13 = 51. It must be set before
    // placeAvatars and the arrow use it. The 30-point avatars then end at 81 of the strip's 96.
    headImageViewHeight_ = kIconSide + 22 + 13;
    placeAvatars();

    arrowView_ = std::make_shared<kit::ImageView>(
        kit::Rect{width - kArrowSize.width - kArrowRight, headImageViewHeight_ + 9, kArrowSize.width, kArrowSize.height});
    arrowView_->setImage(LumoBundleImage::named(kArrowName));
    addSubview(arrowView_);

    // The whole strip opens the list, gaps between the avatars included.
    addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>([this](kit::GestureRecognizer&) {
        if (didClickHeadImageView)
            didClickHeadImageView();
    }));
}

void LumoCirclesDiscussDetailPraiseView::loadAvatar(kit::ImageView& view, const LumoCirclesDiscussDetailPraiseInfo& record)
{
    UIImageViewUrlString::setImageWithUrlString(view, record.avatarUrl, LumoCommonMethod::returnSexHead(record.gender));
}

void LumoCirclesDiscussDetailPraiseView::placeAvatars()
{
    // The old views have to leave the strip before the list forgets them, or they would stay
    // behind the new row.
    for (const auto& avatar : headImageViews_)
        avatar->removeFromSuperview();
    headImageViews_.clear();
    // An avatar is placed only if it starts left of this limit. At 320 points that is 320 - 12 -
    // 16 - 5 = 287, so avatars start at 30, 75, 120, 165, 210 and 255, and a seventh at 300 is
    // left out.
    const double limit = kit::Screen::main().size().width - kArrowSize.width - kArrowRight - kLastAvatarMargin;
    double x = kAvatarLeft;
    for (const auto& record : headImageViewInfos_) {
        if (x >= limit)
            break;
        auto avatar = std::make_shared<kit::ImageView>(kit::Rect{x, headImageViewHeight_, kAvatarSide, kAvatarSide});
        avatar->layer().setCornerRadius(kAvatarSide / 2);
        avatar->setClipsToBounds(true);
        avatar->layer().setBorderWidth(0.5);
        avatar->layer().setBorderColor(kLineColor);
        // A null record still takes its place, so that avatar i goes on matching record i when
        // pictures are reloaded.
        if (record)
            loadAvatar(*avatar, *record);
        addSubview(avatar);
        headImageViews_.push_back(std::move(avatar));
        x += kAvatarSide + kAvatarGap;
    }
}

void LumoCirclesDiscussDetailPraiseView::updateImageViewWithInfo(const Records& records)
{
    if (records.empty())
        return;
    headImageViewInfos_ = records;
    // Three placed avatars and five records rebuild the row; with seven placed, ten records only
    // reload the first seven pictures.
    if (records.size() > headImageViews_.size() && headImageViews_.size() <= kPraiseRebuildLimit) {
        placeAvatars();
        return;
    }
    const std::size_t count = std::min(records.size(), headImageViews_.size());
    for (std::size_t i = 0; i < count; ++i)
        if (records[i])
            loadAvatar(*headImageViews_[i], *records[i]);
}
