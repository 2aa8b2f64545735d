/*
 * Keeps a comment bar under a paged list and raises one of two composers with the keyboard.
 * viewDidLoad builds the bar and both composers, which start hidden below the view. Keyboard
 * notices, observed from viewWillAppear to viewWillDisappear, move whichever composer isReply_
 * selects, so the flag has to be set before a field takes the focus. A post ends in
 * commentSuccessWithJson or commentFailureWithError, and both put the flag back to the comment
 * composer. Sending itself is left to a subclass.
 */
#include "foundations/comment/LumoBaseCommentInputViewController.h"

#include "app/common/LumoCommonMethod.h"
#include "ui/views/LumoLineView.h"
#include "ui/views/UIViewFrame.h"

#include "app/common/LumoShellHooks.h"
#include "app/helpers/LumoLocalizedString.h"

#include "platform/kit/Keyboard.h"
#include "platform/kit/Screen.h"
#include "platform/kit/Window.h"
#include "platform/kit/overlays/ProgressHUD.h"

LumoBaseCommentInputViewController::LumoBaseCommentInputViewController(unsigned long commentTargetType)
    : commentTargetType_(commentTargetType)
{
    setShowsPullToRefresh(true);
    setShowsPushToRefresh(true);
}

// viewWillDisappear empties the token list, so tokens remain here only when the screen ends
// without that call.
LumoBaseCommentInputViewController::~LumoBaseCommentInputViewController()
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    for (const auto token : keyboardObservers_)
        center.removeObserver(token);
}

// Needs an owning shared_ptr, so it cannot be used in the constructor; the delegates and observers
// are set from viewDidLoad on.
std::shared_ptr<LumoBaseCommentInputViewController> LumoBaseCommentInputViewController::selfAsInput()
{
    return std::static_pointer_cast<LumoBaseCommentInputViewController>(shared_from_this());
}

void LumoBaseCommentInputViewController::viewDidLoad()
{
    RefreshTableViewController::viewDidLoad();
    buildFooter();
    // The table gives up the bar's 48 points, so that its last rows end above the bar instead of
    // under it.
    UIViewFrame::setHeight(*tableView(), UIViewFrame::height(*tableView()) - kFooterHeight);
    // Both composers take the target type as it is now; setting another one later does not reach
    // them.
    commentInputView_ = makeComposer(false);
    commentReplyInputView_ = makeComposer(true);
}

void LumoBaseCommentInputViewController::buildFooter()
{
    const double width = UIViewFrame::width(*view());
    // Measured from the screen's height less the bars: if 800 remain, the bar's top lies at 800 -
    // 48 = 752.
    const double bottom = kit::Screen::main().size().height - kBarsHeight;
    footerView_ = std::make_shared<kit::View>(kit::Rect{0, bottom - kFooterHeight, width, kFooterHeight});
    footerView_->setBackgroundColor(kFooterColor);
    footerView_->addSubview(LumoLineView::initWithSize({width, 0.5}, kFieldBorderColor));

    // A field of 36 in a bar of 48 leaves (48 - 36) / 2 = 6 above and below it.
    commentTextField_ = std::make_shared<LumoCommentTextField>(kit::Rect{10, (kFooterHeight - 36) / 2, width - 20, 36});
    commentTextField_->layer().setBorderWidth(0.5);
    commentTextField_->layer().setBorderColor(kFieldBorderColor);
    commentTextField_->layer().setCornerRadius(5);
    commentTextField_->setFont(graphics::Font::system(15));
    commentTextField_->setTextColor(graphics::Color::rgb(102, 102, 102));
    commentTextField_->setBackgroundColor(graphics::Color::white());
    commentTextField_->setPlaceholder(LumoLocalizedString::localized("输入你的观点"));
    footerView_->addSubview(commentTextField_);

    // Zero-sized, so there is nothing to see or tap. It sits in the view tree only to take the
    // focus in code and bring up the keyboard for a reply.
    replyTextField_ = std::make_shared<LumoCommentTextField>(kit::Rect{0, 0, 0, 0});
    footerView_->addSubview(replyTextField_);
    view()->addSubview(footerView_);
}

std::shared_ptr<LumoCommentInputView> LumoBaseCommentInputViewController::makeComposer(bool isReply)
{
    auto composer = LumoCommentInputView::initWithCommentTargetType(commentTargetType_, isReply);
    // Starts just past the view's lower edge, from where the keyboard handler brings it up.
    UIViewFrame::setY(*composer, UIViewFrame::height(*view()));
    composer->setDelegate(selfAsInput());
    composer->setCanReplyImg(!isReply);
    if (!isReply) {
        composer->setPlaceholderString(
            LumoLocalizedString::localized(commentTargetType_ == 8 ? "请输入话题观点" : "请输入您的观点"));
        if (viewType_ == 1 && composer->anonymityButton())
            composer->anonymityButton()->setHidden(true);
    }
    composer->setHidden(true);
    view()->addSubview(composer);
    return composer;
}

void LumoBaseCommentInputViewController::viewWillAppear(bool animated)
{
    RefreshTableViewController::viewWillAppear(animated);
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Weak, so that the notification centre does not keep the screen alive; a notice that comes
    // after its end does nothing.
    std::weak_ptr<LumoBaseCommentInputViewController> weak = selfAsInput();
    keyboardObservers_.push_back(center.addObserver(kit::Keyboard::WillShowNotification,
        [weak](const foundation::Notification& notification) {
            if (auto screen = weak.lock())
                screen->keyboardWillShow(notification);
        }));
    keyboardObservers_.push_back(center.addObserver(kit::Keyboard::WillHideNotification,
        [weak](const foundation::Notification& notification) {
            if (auto screen = weak.lock())
                screen->keyboardWillHide(notification);
        }));
}

void LumoBaseCommentInputViewController::viewWillDisappear(bool animated)
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    for (const auto token : keyboardObservers_)
        center.removeObserver(token);
    // Without this the destructor would remove the same tokens again, and the list would grow with
    // each appearance.
    keyboardObservers_.clear();
    RefreshTableViewController::viewWillDisappear(animated);
}

void LumoBaseCommentInputViewController::keyboardWillShowWithKeyboardHeight(double height, double duration)
{
    // Null until viewDidLoad has made the composers.
    const auto& composer = activeInputView();
    if (!composer)
        return;
    // Shown before it moves, so that its rise with the keyboard can be seen.
    composer->setHidden(false);
    composer->resetInputViewWithKeyboardHeight(height, duration);
}

void LumoBaseCommentInputViewController::keyboardWillHideWithDuration(double duration)
{
    const auto& composer = activeInputView();
    if (!composer)
        return;
    std::weak_ptr<LumoCommentInputView> weak = composer;
    // Height 0 means no keyboard: the call that raised the composer also lowers it, over the
    // keyboard's own duration.
    composer->resetInputViewWithKeyboardHeight(0, duration, [weak] {
        if (auto panel = weak.lock())
            panel->setHidden(false);
    });
}

void LumoBaseCommentInputViewController::commentSuccessWithJson(
    const foundation::Json&, bool isReply, const std::vector<std::shared_ptr<foundation::Object>>&)
{
    isReply_ = false;
    LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("提交成功"));
    // Only the side that was used is emptied, so an unfinished comment survives a reply sent in
    // between.
    if (isReply) {
        commentReplyInputView_->setText("");
    } else {
        commentTextField_->setText("");
        commentInputView_->setText("");
    }
    queryDataSourceIsLoadMore(false);
    // The top of the first section: just under the table header.
    const auto& header = tableView()->tableHeaderView();
    // With a header 120 high the list scrolls to y = 120, without one to 0.
    tableView()->setContentOffset({0, header ? UIViewFrame::height(*header) : 0}, true);
}

void LumoBaseCommentInputViewController::commentFailureWithError(const net::Error&, bool)
{
    // Only the choice of composer is reset; neither composer's text is touched.
    isReply_ = false;
    // The post did not happen: it does not count against the rate limit.
    LumoCommentInputView::forgetLastSend();
    // The network core has just shown its message of the failure in the same place: this one
    // takes its place rather than stacking over it.
    if (const auto window = LumoShellHooks::applicationWindow())
        if (const auto shown = kit::ProgressHUD::hudFor(*window);
            shown && shown->isShowing() && shown->mode() != kit::ProgressHUD::Mode::Indeterminate)
            shown->hide(false);
    LumoCommonMethod::alertDisappearMessage(LumoLocalizedString::localized("提交失败"));
}

void LumoBaseCommentInputViewController::commentInputViewDidFinishEditing(
    LumoCommentInputView&, const std::string&, const std::optional<std::vector<std::string>>&)
{
}

void LumoBaseCommentInputViewController::commentInputViewDidCancelEditing(LumoCommentInputView&, const std::string&)
{
    isReply_ = false;
    // Empties the bar alone. The composer keeps its text, and an override may fill the bar again
    // after calling this.
    commentTextField_->setText("");
}
