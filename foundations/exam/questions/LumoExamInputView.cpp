#include "foundations/exam/questions/LumoExamInputView.h"

#include "ui/views/UIViewAnimationOptionsForCurve.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/graphics/Font.h"
#include "platform/kit/Application.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"

namespace {

// The curve the bar moves with, as the composers pass it.
constexpr long kInputBarCurve = 7;
constexpr graphics::Color kInputBarHintColor = graphics::Color::rgb(153, 153, 153);

} // namespace

LumoExamInputView::LumoExamInputView(const kit::Rect& frame) : kit::View(frame) {}

std::shared_ptr<LumoExamInputView> LumoExamInputView::initWithSize(kit::Size)
{
    const double width = kit::Screen::main().bounds().width();
    auto bar = std::make_shared<LumoExamInputView>(kit::Rect{0, 0, width, kBarHeight});
    bar->build();
    return bar;
}

void LumoExamInputView::build()
{
    const double width = frame().width();
    const double height = frame().height();
    inputView_ = std::make_shared<kit::View>(kit::Rect{0, 0, width, height});
    inputView_->setBackgroundColor(graphics::Color::rgb(250, 250, 250));
    addSubview(inputView_);
    scene_ = kEditing;

    const graphics::Font font = graphics::Font::system(15);
    textView_ = std::make_shared<kit::TextView>(kit::Rect{10, 10, width - 20, height - 10 - 16 - 30});
    textView_->layer().setBorderWidth(0.5);
    textView_->layer().setBorderColor(graphics::Color::rgb(204, 204, 204));
    textView_->layer().setCornerRadius(3);
    textView_->setFont(font);
    textView_->setTextColor(graphics::Color::rgb(102, 102, 102));
    textView_->setDelegate(std::static_pointer_cast<LumoExamInputView>(shared_from_this()));
    inputView_->addSubview(textView_);

    placeholderLabel_ = std::make_shared<kit::Label>(kit::Rect{5, 8, textView_->frame().width(), 15});
    placeholderLabel_->setFont(font);
    placeholderLabel_->setTextColor(kInputBarHintColor);
    placeholderLabel_->setUserInteractionEnabled(false);
    textView_->addSubview(placeholderLabel_);

    sendButton_ = std::make_shared<kit::Button>(kit::Rect{width - 20 - 60, height - 8 - 30, 60, 30});
    sendButton_->setBackgroundColor(graphics::Color::rgb(27, 139, 223));
    sendButton_->setTitleColor(graphics::Color::white());
    sendButton_->titleLabel()->setFont(graphics::Font::system(16));
    sendButton_->layer().setCornerRadius(5);
    setButtonTitle(LumoLocalizedString::localized("提交"));
    std::weak_ptr<LumoExamInputView> weak = std::static_pointer_cast<LumoExamInputView>(shared_from_this());
    sendButton_->addAction(kit::ControlEvent::TouchUpInside, [weak](kit::Control&) {
        if (auto self = weak.lock())
            self->clickSendButton();
    });
    inputView_->addSubview(sendButton_);
}

void LumoExamInputView::setPlaceholderString(const std::string& placeholder)
{
    placeholderString_ = placeholder;
    resetTextViewPlaceholder();
}

void LumoExamInputView::setButtonTitle(const std::string& title)
{
    buttonTitle_ = title;
    sendButton_->setTitle(title);
}

void LumoExamInputView::resetTextViewPlaceholder()
{
    placeholderLabel_->setText(textView_->text().empty() ? placeholderString_ : std::string());
}

bool LumoExamInputView::textViewShouldBeginEditing(kit::TextView&)
{
    scene_ = kEditing;
    return true;
}

void LumoExamInputView::textViewDidChange(kit::TextView&) { resetTextViewPlaceholder(); }

void LumoExamInputView::endEditing()
{
    scene_ = kFinished;
    textView_->resignFirstResponder();
    if (auto window = kit::Application::shared().keyWindow())
        window->endEditing(true);
}

void LumoExamInputView::clickSendButton()
{
    auto keep = shared_from_this();
    endEditing();
    // The text goes as it stands, empty or not: the host decides what an empty answer means.
    const std::string content = textView_->text();
    if (auto target = delegate())
        target->examInputView(*this, content);
}

void LumoExamInputView::createMaskView()
{
    kit::View* parent = superview();
    if (!parent || parent->viewWithTag(kMaskViewTag))
        return;
    auto mask = std::make_shared<kit::View>(kit::Screen::main().bounds());
    mask->setBackgroundColor(graphics::Color::black().withAlpha(0.5));
    mask->setTag(kMaskViewTag);
    parent->insertSubviewBelow(mask, this);
}

void LumoExamInputView::removeMaskView()
{
    if (kit::View* parent = superview())
        if (kit::View* mask = parent->viewWithTag(kMaskViewTag))
            mask->removeFromSuperview();
}

void LumoExamInputView::resetInputViewWithKeyboardHeight(
    double keyboardHeight, double duration, std::function<void()> complete)
{
    if (keyboardHeight > 0 && scene_ != kKeepHeight)
        scene_ = kEditing;
    const double height = scene_ == kFinished ? 0 : scene_ == kEditing ? keyboardHeight + kBarHeight : kBarHeight;
    kit::View* parent = superview();
    double targetY = frame().y();
    if (keyboardHeight != 0) {
        createMaskView();
        if (parent)
            targetY = parent->bounds().height() - height;
    } else {
        removeMaskView();
        if (parent)
            targetY = parent->bounds().height();
    }

    std::weak_ptr<LumoExamInputView> weak = std::static_pointer_cast<LumoExamInputView>(shared_from_this());
    kit::View::animate(
        duration, 0, UIViewAnimationOptionsForCurve::animationOptionsForCurve(kInputBarCurve),
        [weak, targetY, height] {
            if (auto self = weak.lock())
                self->setFrame({self->frame().x(), targetY, self->frame().width(), height});
        },
        [weak, complete = std::move(complete)](bool) {
            if (complete)
                complete();
            if (auto self = weak.lock(); self && self->scene_ == kEditing)
                self->textView_->becomeFirstResponder();
        });
}
