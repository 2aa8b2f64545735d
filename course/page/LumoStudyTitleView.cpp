/*
 * Builds a tappable field that only looks like a search box: a translucent background, an icon and
 * a label, laid out once from the initial frame. A tap travels from the gesture recognizer through
 * clickView to the delegate, if one is still alive.
 */
#include "course/page/LumoStudyTitleView.h"

#include "app/helpers/LumoBundleImage.h"

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/TapGestureRecognizer.h"

#include <algorithm>

LumoStudyTitleView::LumoStudyTitleView(const kit::Rect& frame) : kit::View(frame) {}

std::shared_ptr<LumoStudyTitleView> LumoStudyTitleView::initWithFrame(const kit::Rect& frame)
{
    // setup calls shared_from_this, which needs an owning shared_ptr, so it cannot run in the
    // constructor.
    auto view = std::make_shared<LumoStudyTitleView>(frame);
    view->setup();
    return view;
}

void LumoStudyTitleView::setup()
{
    const kit::Rect bounds{0, 0, frame().width(), frame().height()};
    layer().setCornerRadius(kCornerRadius);
    setClipsToBounds(true);

    backgroundImage_ = std::make_shared<kit::ImageView>(bounds);
    backgroundImage_->setBackgroundColor(graphics::Color::white(1));
    // The alpha sits on a separate view behind the others, so the icon and the text stay fully
    // opaque.
    backgroundImage_->setAlpha(kBackgroundAlpha);
    addSubview(backgroundImage_);

    // A height of 30 leaves 30 - 12 = 18, the full icon; a height of 20 leaves 8, and below 12 the
    // side stays at 0 instead of going negative.
    const double iconSide = std::min(kIconSize, std::max(0.0, bounds.height() - 2 * kIconInset));
    iconView_ = std::make_shared<kit::ImageView>(kit::Rect{kSideInset, kIconInset, iconSide, iconSide});
    iconView_->setImage(LumoBundleImage::named(kIconName));
    addSubview(iconView_);

    // With the full icon the text starts at 5 + 18 + 5 = 28.
    const double textX = iconView_->frame().maxX() + kSideInset;
    titleLabel_ = std::make_shared<kit::Label>(
        kit::Rect{textX, kIconInset, std::max(0.0, bounds.width() - kSideInset - textX), iconSide});
    titleLabel_->setText(kPlaceholder);
    titleLabel_->setTextColor(graphics::Color::white(1));
    titleLabel_->setFont(graphics::Font::system(kFontSize));
    titleLabel_->setTextAlignment(graphics::TextAlignment::Left);
    addSubview(titleLabel_);

    auto tap = std::make_shared<kit::TapGestureRecognizer>();
    tap->setNumberOfTapsRequired(1);
    tap->setNumberOfTouchesRequired(1);
    // The view keeps the recognizer and the recognizer keeps this closure, so a strong pointer
    // here would keep the view alive forever.
    std::weak_ptr<kit::View> weak = shared_from_this();
    tap->addTarget([weak](kit::GestureRecognizer& recognizer) {
        if (recognizer.state() != kit::GestureRecognizer::Recognized)
            return;
        if (auto view = std::static_pointer_cast<LumoStudyTitleView>(weak.lock()))
            view->clickView();
    });
    addGestureRecognizer(tap);
}

void LumoStudyTitleView::clickView()
{
    auto target = delegate();
    if (target && target->answersDidClickEnding())
        target->didClickEnding();
}
