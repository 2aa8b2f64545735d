/*
 * Builds the avatar and three labels once, then fills and places them in updateContent, which also
 * sets the view's own height. Only the avatar gets its frame in the constructor, because the
 * labels depend on the screen's width and the text. Whoever places this view must read its frame
 * after updateContent, not before.
 */
#include "workbench/reports/LumoWorkbenchReportDetailsView.h"

#include "workbench/LumoDetailsJSONModel.h"

#include "app/common/LumoCommonMethod.h"
#include "app/helpers/LumoLocalizedString.h"
#include "ui/views/UIImageViewUrlString.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Screen.h"

#include <algorithm>

LumoWorkbenchReportDetailsView::LumoWorkbenchReportDetailsView(const kit::Rect& frame) : kit::View(frame)
{
    setBackgroundColor(graphics::Color::white());
    titleImageView_ = std::make_shared<kit::ImageView>(kit::Rect{kMargin, kAvatarTop, kAvatarSize, kAvatarSize});
    // Half the side, 15 of 30, makes a circle; the image is cut to it only because clipping is on.
    titleImageView_->layer().setCornerRadius(kAvatarSize / 2);
    titleImageView_->setClipsToBounds(true);
    addSubview(titleImageView_);
    nameLabel_ = std::make_shared<kit::Label>();
    nameLabel_->setFont(graphics::Font::system(14));
    nameLabel_->setTextColor(kNameColor);
    addSubview(nameLabel_);
    timeLabel_ = std::make_shared<kit::Label>();
    timeLabel_->setFont(graphics::Font::system(10));
    timeLabel_->setTextColor(kGrey);
    addSubview(timeLabel_);
    contentLabel_ = std::make_shared<kit::Label>();
    contentLabel_->setFont(graphics::Font::system(13));
    contentLabel_->setTextColor(kGrey);
    contentLabel_->setNumberOfLines(0);
    addSubview(contentLabel_);
}

void LumoWorkbenchReportDetailsView::updateContent(const std::shared_ptr<ExtendInfoVoJSONModel>& info)
{
    if (!info)
        return;
    const double width = kit::Screen::main().size().width;
    UIImageViewUrlString::setImageWithUrlString(*titleImageView_, info->avatarUrl, LumoCommonMethod::returnSexHead(info->sex));
    // 15 + 30 + 12 = 57; on a screen 375 wide this leaves 375 - 57 - 15 = 303 for the texts.
    const double textX = kMargin + kAvatarSize + 12;
    const double textWidth = std::max(0.0, width - textX - kMargin);
    nameLabel_->setText(info->realName.str());
    nameLabel_->setFrame({textX, kAvatarTop, textWidth, 14});
    // 12 + 14 + 7 = 33, so the time label gets 42 - 33 = 9 in height and ends level with the
    // avatar's bottom.
    const double timeY = kAvatarTop + 14 + 7;
    timeLabel_->setText(info->getSendTime());
    timeLabel_->setFrame({textX, timeY, textWidth, std::max(0.0, kAvatarTop + kAvatarSize - timeY)});
    contentLabel_->setText(LumoLocalizedString::localized("汇报对象:") + info->feedBackUsers.str());
    // The large height leaves the wrapped text unbounded; a fitted height of 16 makes the view 59
    // + 16 + 20 = 95 high.
    const auto fitted = contentLabel_->sizeThatFits({width - 2 * kMargin, 10000});
    contentLabel_->setFrame({kMargin, kContentTop, width - 2 * kMargin, fitted.height});
    setFrame({frame().x(), frame().y(), width, kContentTop + fitted.height + kBottomPadding});
}
