/*
 * Lays out a material's header from top to bottom in one pass. The factory creates the view and
 * runs build, which carries a running y: a block takes y as its top and moves it past its own
 * height and gap, so reordering blocks shifts whatever follows. Optional blocks leave their member
 * null when skipped, so their accessors can return null. Taps from the picture, audio bar and
 * button row come back here and are passed on to the delegate or to playAudioBlcok.
 */
#include "library/LumoGrassRootsInfoDetailsHeaderView.h"

#include "ui/views/LumoLineView.h"
#include "ui/views/UIImageViewUrlString.h"

#include "app/common/LumoCommonMethod.h"
#include "app/config/LumoConfig.h"
#include "app/local/LumoLocalCacheConfig.h"

#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Screen.h"

#include <algorithm>

namespace {

double additionFontSize()
{
    // Without a local configuration or its cache the addition is 0, which leaves the base font
    // size.
    const auto local = LumoConfig::sharedConfig().localConfig();
    return local && local->localCacheConfig ? local->localCacheConfig->additionFontSize() : 0;
}

// A label of the width whose height follows its text.
std::shared_ptr<kit::Label> multiLine(const std::string& text, double fontSize, graphics::Color color, kit::Point origin,
    double width)
{
    auto label = std::make_shared<kit::Label>();
    label->setFont(graphics::Font::system(fontSize));
    label->setTextColor(color);
    label->setNumberOfLines(0);
    label->setText(text);
    // Measured after font, line count and text are set, since the height depends on all three.
    const double height = label->sizeThatFits({width, 0}).height;
    label->setFrame({origin.x, origin.y, width, height});
    return label;
}

} // namespace

std::shared_ptr<LumoGrassRootsInfoDetailsHeaderView> LumoGrassRootsInfoDetailsHeaderView::initWithCourseDetailInfo(
    const std::shared_ptr<LumoCourseDetailsInfo>& info)
{
    // build calls shared_from_this, which needs an existing shared owner, so the work cannot move
    // into a constructor.
    auto header = std::make_shared<LumoGrassRootsInfoDetailsHeaderView>();
    // A null record is replaced by an empty one, so build can read info without checking it.
    header->build(info ? info : std::make_shared<LumoCourseDetailsInfo>());
    return header;
}

void LumoGrassRootsInfoDetailsHeaderView::build(const std::shared_ptr<LumoCourseDetailsInfo>& info)
{
    info_ = info;
    const double screenWidth = kit::Screen::main().bounds().width();
    // Leaves a margin of 10 on both sides.
    const double width = screenWidth - 20;
    setBackgroundColor(graphics::Color::white());

    titleLabel_ = multiLine(info->title.str(), 17, graphics::Color::white(0.2), {10, 17}, width);
    addSubview(titleLabel_);
    double y = titleLabel_->frame().maxY() + 16;

    auto avatar = std::make_shared<kit::ImageView>(kit::Rect{10, y, 20, 20});
    // Half of the 20 side, which makes the avatar a circle once the layer masks its contents.
    avatar->layer().setCornerRadius(10);
    avatar->layer().setMasksToBounds(true);
    UIImageViewUrlString::setImageWithUrlString(*avatar, info->user ? info->user->avasterURL : foundation::Text(),
        LumoCommonMethod::returnSexHead(info->user ? info->user->sex : foundation::Number()));
    addSubview(avatar);
    nameLabel_ = std::make_shared<kit::Label>();
    nameLabel_->setFont(graphics::Font::system(12));
    nameLabel_->setTextColor(graphics::Color::white(0.2));
    nameLabel_->setText(info->user ? info->user->nickName.str() : std::string());
    nameLabel_->sizeToFit();
    // Caps a long nickname at half the screen: on a width of 320 it gets at most 160 and ends at
    // 200.
    const double nameWidth = std::min(nameLabel_->frame().width(), screenWidth / 2);
    // Centres the label in the 20 high avatar row; a label 14 high starts 3 below y.
    nameLabel_->setFrame({40, y + (20 - nameLabel_->frame().height()) / 2, nameWidth, nameLabel_->frame().height()});
    addSubview(nameLabel_);
    timeLabel_ = std::make_shared<kit::Label>();
    timeLabel_->setFont(graphics::Font::system(12));
    timeLabel_->setTextColor(graphics::Color::white(0.6));
    // The publication time wins; the creation time stands in when it is empty.
    timeLabel_->setText(info->pubTimeStr.str().empty() ? info->createTiemStr.str() : info->pubTimeStr.str());
    timeLabel_->sizeToFit();
    const kit::Size timeSize = timeLabel_->frame().size;
    // Aligned to the right margin: a time 60 wide on a 320 screen starts at 250.
    timeLabel_->setFrame({screenWidth - 10 - timeSize.width, y + (20 - timeSize.height) / 2, timeSize.width, timeSize.height});
    addSubview(timeLabel_);
    y += 20 + 10;

    auto line = LumoLineView::initWithSize({width, 0.5}, graphics::Color::rgb(229, 229, 229));
    line->setFrame({10, y, width, 0.5});
    addSubview(line);
    y += 0.5;

    if (!info->minDesc.str().empty()) {
        minDescLabel_ = multiLine(info->minDesc.str(), 15, graphics::Color::white(0.4), {10, y + 15}, width);
        addSubview(minDescLabel_);
        y = minDescLabel_->frame().maxY() + 20;
    } else {
        y += 15;
    }

    if (info->originResourceType == LumoCourseDetailsInfo::kTypeAudio) {
        audioBar_ = LumoCourseControlView::initWithSize({width, kAudioBarHeight}, 2);
        audioBar_->setFrame({10, y, width, kAudioBarHeight});
        audioBar_->setVideoDuration(info->audioTime.doubleValue());
        audioBar_->setMediaURLString(info->resourceUrl.str());
        audioBar_->setBackgroundColor(graphics::Color::white());
        audioBar_->setCornerRadius(30);
        // The cast goes sideways from the view to its delegate base, hence dynamic.
        audioBar_->setDelegate(std::dynamic_pointer_cast<LumoCourseControlViewDelegate>(shared_from_this()));
        addSubview(audioBar_);
        y += kAudioBarHeight + 20;
    }

    pictureView_ = LumoCourseDetailsMiddlelImageView::initWithSize({width, kPictureHeight}, info);
    pictureView_->setFrame({10, y, width, kPictureHeight});
    // The header owns the picture view, which owns this callback; a strong capture would form a
    // cycle and keep the header alive.
    std::weak_ptr<LumoGrassRootsInfoDetailsHeaderView> weak
        = std::static_pointer_cast<LumoGrassRootsInfoDetailsHeaderView>(shared_from_this());
    pictureView_->didClickImageCallBack = [weak](unsigned long long) {
        auto header = weak.lock();
        // The type is read from the stored record at tap time; the callback's own argument is
        // ignored.
        if (!header || !header->info_)
            return;
        if (auto target = header->delegate.lock())
            target->didClickMiddleImageWithCourseDetailsResType(header->info_->originResourceType);
    };
    addSubview(pictureView_);
    y += kPictureHeight + 20;

    if (!info->desc.str().empty()) {
        // The user's addition is read once here, so a later change shows only in a newly built
        // header.
        descLabel_ = multiLine(
            info->desc.str(), kDescriptionFontSize + additionFontSize(), graphics::Color::white(0.4), {10, y}, width);
        addSubview(descLabel_);
        y = descLabel_->frame().maxY() + 10;
    }

    buttonView_ = LumoCourseButtonView::initWithFunctionCode(
        LumoCourseButtonView::kMaterialFunctionCode, LumoCourseButtonView::kMaterialConfigType, info);
    buttonView_->aDelegate = std::dynamic_pointer_cast<LumoCourseButtonViewDelegate>(shared_from_this());
    const kit::Size rowSize = buttonView_->frame().size;
    // The row keeps the size it was created with and is only centred.
    buttonView_->setFrame({(screenWidth - rowSize.width) / 2, y, rowSize.width, rowSize.height});
    addSubview(buttonView_);
    // Must come last, because the total height follows from where the button row ended up.
    setFrame({0, 0, screenWidth, buttonView_->frame().maxY() + 20});
}

void LumoGrassRootsInfoDetailsHeaderView::clickWithCourseControlView(LumoCourseControlView& view)
{
    if (playAudioBlcok)
        playAudioBlcok(view);
}

void LumoGrassRootsInfoDetailsHeaderView::didClickRewardWithButton(
    LumoCouresRewardButton& button, const std::shared_ptr<LumoCourseDetailsInfo>& courseDetailsInfo)
{
    if (auto target = delegate.lock())
        target->didClickToRewardWithButton(button, courseDetailsInfo);
}
