#pragma once

// The base of every screen on which an item is commented: a paged, refreshable list with a
// comment bar fixed at the bottom and two composers, one for new comments and one for replies.
// Tapping the bar opens the comment composer; giving the hidden reply field the focus opens the
// reply composer; the composer in use follows the keyboard while the screen shows. Feature
// screens derive from the comment screen (LumoBaseCommentViewController), which adds the table.
//
// Target types: 1 course, 5 level discussion, 8 circle topic, 9 message, 10 circle vote; any
// other value is a material. Main thread only.
#include "foundations/comment/LumoCommentInputView.h"
#include "foundations/comment/LumoCommentTextField.h"
#include "ui/lists/RefreshTableViewController.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Json.h"
#include "platform/net/Error.h"

#include <memory>
#include <vector>

class LumoBaseCommentInputViewController : public RefreshTableViewController, public LumoCommentInputViewDelegate {
    LUMO_OBJECT_WITH_BASE(
        LumoBaseCommentInputViewController, "LumoBaseCommentInputViewController", RefreshTableViewController)
public:
    static constexpr double kFooterHeight = 48;
    static constexpr graphics::Color kFooterColor = graphics::Color::rgb(250, 250, 250);
    static constexpr graphics::Color kFieldBorderColor = graphics::Color::rgb(208, 208, 208);

    explicit LumoBaseCommentInputViewController(unsigned long commentTargetType = 0);
    ~LumoBaseCommentInputViewController() override;

    unsigned long commentTargetType() const { return commentTargetType_; }
    void setCommentTargetType(unsigned long type) { commentTargetType_ = type; }
    // 1 hides the anonymity switch of the comment composer; read by viewDidLoad.
    long viewType() const { return viewType_; }
    void setViewType(long type) { viewType_ = type; }
    // The reply composer is the one in use.
    bool isReply() const { return isReply_; }
    void setIsReply(bool isReply) { isReply_ = isReply; }

    const std::shared_ptr<LumoCommentInputView>& commentInputView() const { return commentInputView_; }
    const std::shared_ptr<LumoCommentInputView>& commentReplyInputView() const { return commentReplyInputView_; }
    const std::shared_ptr<LumoCommentTextField>& commentTextField() const { return commentTextField_; }
    const std::shared_ptr<LumoCommentTextField>& replyTextField() const { return replyTextField_; }
    const std::shared_ptr<kit::View>& footerView() const { return footerView_; }
    // The composer in use.
    const std::shared_ptr<LumoCommentInputView>& activeInputView() const
    {
        return isReply_ ? commentReplyInputView_ : commentInputView_;
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void keyboardWillShowWithKeyboardHeight(double height, double duration) override;
    void keyboardWillHideWithDuration(double duration) override;

    // The outcome of a post: success thanks, empties the used composer (and the bar) and loads
    // page 1 again at the top; failure says so, keeps the texts and lets the user send again.
    virtual void commentSuccessWithJson(const foundation::Json& json, bool isReply,
        const std::vector<std::shared_ptr<foundation::Object>>& commentInfos);
    virtual void commentFailureWithError(const net::Error& error, bool isReply);

    // Publishing: the base does nothing.
    void commentInputViewDidFinishEditing(LumoCommentInputView& view, const std::string& content,
        const std::optional<std::vector<std::string>>& imageUrls) override;
    // Clears the reply state and the bar's text.
    void commentInputViewDidCancelEditing(LumoCommentInputView& view, const std::string& content) override;

protected:
    std::shared_ptr<LumoBaseCommentInputViewController> selfAsInput();

private:
    void buildFooter();
    std::shared_ptr<LumoCommentInputView> makeComposer(bool isReply);

    unsigned long commentTargetType_ = 0;
    long viewType_ = 0;
    bool isReply_ = false;
    std::shared_ptr<LumoCommentInputView> commentInputView_;
    std::shared_ptr<LumoCommentInputView> commentReplyInputView_;
    std::shared_ptr<LumoCommentTextField> commentTextField_;
    std::shared_ptr<LumoCommentTextField> replyTextField_;
    std::shared_ptr<kit::View> footerView_;
    std::vector<foundation::NotificationCenter::Token> keyboardObservers_;
};
