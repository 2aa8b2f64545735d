/*
 * Builds the overlay by hand from sibling subviews and animates one of them. The static
 * initWithFrame makes the object and then runs setupWithRect, which creates the panel, spinner and
 * label and starts the fade-in. The animations change only the panel's alpha, so the spinner and
 * text keep their own until the whole view leaves its superview.
 */
#include "training/qr/LumoQRCodeLoadingView.h"

#include "platform/graphics/Font.h"

std::shared_ptr<LumoQRCodeLoadingView> LumoQRCodeLoadingView::initWithFrame(const kit::Rect& frame)
{
    auto view = std::make_shared<LumoQRCodeLoadingView>(frame);
    // Setup is a separate step after construction: a view made with the bare constructor has no
    // panel or label, which is why the setters and both animations test for null.
    view->setupWithRect(frame);
    return view;
}

std::shared_ptr<LumoQRCodeLoadingView> LumoQRCodeLoadingView::initWithFrame(const kit::Rect& frame, std::string content)
{
    auto view = initWithFrame(frame);
    view->content_ = std::move(content);
    return view;
}

void LumoQRCodeLoadingView::setupWithRect(const kit::Rect& rect)
{
    setBackgroundColor(graphics::Color::clear());
    setClipsToBounds(true);
    layer().setCornerRadius(kCornerRadius);

    const double w = rect.width();
    const double h = rect.height();
    bgView_ = std::make_shared<kit::View>(kit::Rect{0, 0, w, h});
    bgView_->setBackgroundColor(bgColor_);
    // Added first so that the panel lies beneath the spinner and the label.
    addSubview(bgView_);

    auto spinner = addActivityIndicatorViewInParentView(*this);
    spinner->setFrame({kInset, 0, h, h});
    spinner->startAnimating();

    // The spinner is a square of side h, so the text starts after inset, square and inset. A 150
    // by 40 frame gives labelLeft 50 and a label width of 95; a 40 by 40 frame would give -15,
    // which max turns into 0.
    const double labelLeft = kInset + h + kInset;
    contentLabel_ = std::make_shared<kit::Label>(kit::Rect{labelLeft, 0, std::max(0.0, w - labelLeft - kInset), h});
    contentLabel_->setText(kDefaultContent);
    contentLabel_->setTextColor(graphics::Color::white());
    contentLabel_->setFont(graphics::Font::system(kFontSize));
    contentLabel_->setTextAlignment(graphics::TextAlignment::Left);
    contentLabel_->setBackgroundColor(graphics::Color::clear());
    addSubview(contentLabel_);

    startFaceInAnimation();
}

void LumoQRCodeLoadingView::setBgColor(graphics::Color color)
{
    bgColor_ = color;
    if (bgView_)
        bgView_->setBackgroundColor(color);
}

void LumoQRCodeLoadingView::setContent(std::string content)
{
    content_ = std::move(content);
    if (contentLabel_)
        contentLabel_->setText(content_);
}

void LumoQRCodeLoadingView::startFaceInAnimation()
{
    if (!bgView_)
        return;
    bgView_->setAlpha(0);
    // The animation holds the panel weakly, so a pending fade does not keep it alive.
    std::weak_ptr<kit::View> weak = bgView_;
    kit::View::animate(kFadeDuration, 0, kit::AnimationOption::CurveEaseIn,
        [weak] {
            if (auto panel = weak.lock())
                panel->setAlpha(1);
        },
        {});
}

void LumoQRCodeLoadingView::startFaceOutAnimation()
{
    if (!bgView_)
        return;
    std::weak_ptr<kit::View> weak = bgView_;
    // shared_from_this needs a view owned by a shared_ptr, as initWithFrame returns it. The weak
    // copy lets the completion find nothing if the overlay is gone by then.
    std::weak_ptr<kit::View> self = std::static_pointer_cast<kit::View>(shared_from_this());
    kit::View::animate(kFadeDuration, 0, kit::AnimationOption::CurveEaseIn,
        [weak] {
            if (auto panel = weak.lock())
                panel->setAlpha(0);
        },
        [self](bool) {
            if (auto overlay = self.lock())
                overlay->removeFromSuperview();
        });
}

std::shared_ptr<kit::ActivityIndicator> LumoQRCodeLoadingView::addActivityIndicatorViewInParentView(kit::View& parent)
{
    auto spinner = std::make_shared<kit::ActivityIndicator>(kit::ActivityIndicator::Style::White);
    parent.addSubview(spinner);
    return spinner;
}
