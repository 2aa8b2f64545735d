#pragma once

// The panel in which a user writes a comment or a reply: a title, cancel and send buttons, a
// text view, and tools for expressions, pictures, course links and anonymous posting. It checks
// a send (rate limit, minimum and maximum length), uploads the chosen pictures first and hands
// text and picture addresses to its host; it never publishes anything itself. While the user
// types it keeps a draft of the text in the cache database, keyed by the commented item and, for
// replies, by the answered comment. Main thread only.
//
// Scenes: 1 typing (panel P + keyboard high), 2 closed, 3 expressions, 4 pictures, 5 course
// links (P + the keyboard's or strip's height), where P = 0.52 x the screen height.
#include "foundations/circles/LumoCirclesSelectedImageView.h"
#include "foundations/comment/LumoCommentEmojiView.h"
#include "foundations/course/records/LumoCourseInfo.h"
#include "media/pickers/LumoImagePickerController.h"
#include "media/pickers/LumoPhotoCountButton.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Text.h"
#include "platform/kit/Button.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"
#include "platform/kit/overlays/ProgressHUD.h"
#include "platform/kit/text/TextView.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LumoCommentInputView;
class LumoTransfer;

class LumoCommentInputViewDelegate {
public:
    virtual ~LumoCommentInputViewDelegate() = default;
    // A send passed the checks and its pictures, if any, are uploaded: the host publishes. The
    // addresses are in strip order; none when no picture was chosen.
    virtual void commentInputViewDidFinishEditing(LumoCommentInputView& view, const std::string& content,
        const std::optional<std::vector<std::string>>& imageUrls) = 0;
    // Cancel was tapped; the text as it stands.
    virtual void commentInputViewDidCancelEditing(LumoCommentInputView& view, const std::string& content) = 0;
    // The expression button (tag 1) was tapped.
    virtual void commentInputViewDidClickButton(LumoCommentInputView& /*view*/, long /*type*/) {}
    // "从课程库选择" and "从我的收藏选择" of the course-link sheet.
    virtual void searchCourseCommentInputView(LumoCommentInputView& /*view*/) {}
    virtual void collectionCourseCommentInputView(LumoCommentInputView& /*view*/) {}
};

class LumoCommentInputView : public kit::View,
                             public kit::TextViewDelegate,
                             public LumoCommentEmojiViewDelegate,
                             public LumoCirclesSelectedImageViewDelegate,
                             public LumoImagePickerControllerDelegate {
public:
    enum Scene : unsigned long { Typing = 1, Closed = 2, Expressions = 3, Pictures = 4, CourseLinks = 5 };

    static constexpr double kPanelHeightRatio = 0.52;
    static constexpr int kMaskTag = 12836;
    static constexpr double kPickerWindowLevel = 234;
    static constexpr long kMinimumLength = 5;
    static constexpr long kDefaultMaximumLength = 99999;
    static constexpr long kPictureLimit = 5;
    static constexpr long kCourseLimit = 3;
    static constexpr double kStripHeight = 200;
    static constexpr int kExpressionButtonTag = 1;
    // Rate-limit memory in the settings store.
    static constexpr const char* kPostCommentTimeKey = "postCommentTime";
    static constexpr const char* kPostCommentTimeEntry = "commentLimiteTime";
    static constexpr const char* kPostCommentLastContentKey = "postCommentLastContent";
    static constexpr const char* kPostCommentLastContentEntry = "commentContent";
    static constexpr double kSameTextLimitSeconds = 300;
    static constexpr double kOtherTextLimitSeconds = 10;
    // Notifications the panel observes.
    static constexpr const char* kRemoveSelectImageNotification = "NotificationSubjectRemoveSelectImage";
    static constexpr const char* kRefreshCollectionViewNotification = "NotificationRefreshCollectionView";

    // A panel for the target type (1 course, 5 level discussion, 8 circle topic, 9 message,
    // 10 circle vote, other materials), comment or reply, laid out for the current screen.
    static std::shared_ptr<LumoCommentInputView> initWithCommentTargetType(unsigned long targetType, bool isReply);
    LumoCommentInputView();
    ~LumoCommentInputView() override;

    unsigned long commentTargetType() const { return commentTargetType_; }
    bool isReply() const { return isReply_; }
    unsigned long scene() const { return scene_; }

    std::shared_ptr<LumoCommentInputViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LumoCommentInputViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // NO hides the picture and course-link buttons whatever the type says.
    bool canReplyImg() const { return canReplyImg_; }
    void setCanReplyImg(bool canReplyImg);
    // Kept, and shown at once while the text is empty.
    const std::string& placeholderString() const { return placeholderString_; }
    void setPlaceholderString(std::string_view placeholder);
    // Draft keys: the item's id and, for a reply, the answered comment's id (decimal texts).
    const foundation::Text& topicId() const { return topicId_; }
    void setTopicId(foundation::Text topicId) { topicId_ = std::move(topicId); }
    const foundation::Text& commentId() const { return commentId_; }
    void setCommentId(foundation::Text commentId) { commentId_ = std::move(commentId); }
    // The comment answered; the host sends it as the parent id.
    const foundation::Number& replyCommentId() const { return replyCommentId_; }
    void setReplyCommentId(foundation::Number id) { replyCommentId_ = std::move(id); }
    bool isAnonymous() const { return isAnonymous_; }
    // The text last seen by the draft writer.
    const std::string& cache() const { return cache_; }

    // The anonymity attribute of the community module: "Y" when empty or missing.
    static std::string anonymousFlag();
    // The longest text a comment (or a reply) of the target type may have.
    static long maximumLength(unsigned long targetType, bool isReply);
    // The picture address an upload answer gives (its `result` as text); none when it is empty.
    static std::optional<std::string> uploadedAddress(const foundation::Json& answer);
    // Forgets the last send, so that the user may send again at once (after a failed post).
    static void forgetLastSend();

    // Moves and sizes the panel for the scene over the keyboard of the height (0 closes it, -1
    // for the expression, picture and course scenes), animated over the duration.
    void resetInputViewWithKeyboardHeight(double height, double duration, std::function<void()> complete = {});

    // The parts.
    const std::shared_ptr<kit::View>& inputView() const { return inputView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Label>& placeholderLabel() const { return placeholderLabel_; }
    const std::shared_ptr<kit::TextView>& textView() const { return textView_; }
    const std::shared_ptr<kit::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<kit::Button>& sendButton() const { return sendButton_; }
    const std::shared_ptr<kit::Button>& emojiButton() const { return emojiButton_; }
    const std::shared_ptr<LumoCommentEmojiView>& emojiView() const { return emojiView_; }
    const std::shared_ptr<LumoCirclesSelectedImageView>& selectImageView() const { return selectImageView_; }
    const std::shared_ptr<LumoCirclesSelectedImageView>& courseImageView() const { return courseImageView_; }
    const std::shared_ptr<LumoPhotoCountButton>& photoCountButton() const { return photoCountButton_; }
    const std::shared_ptr<LumoPhotoCountButton>& courseButton() const { return courseButton_; }
    const std::shared_ptr<kit::Button>& anonymityButton() const { return anonymityButton_; }
    const std::shared_ptr<LumoImagePickerController>& imagePickerController() const { return imagePickerController_; }
    const std::shared_ptr<kit::ProgressHUD>& hud() const { return hud_; }
    const std::vector<std::string>& imgUrlArray() const { return imgUrlArray_; }

    // Actions of the buttons.
    void clickSendButton();
    void clickCancelButton();
    // Replaces the text as typing does (the placeholder and the draft follow).
    void setText(std::string_view text);
    // Picture uploads of the current send that have not ended yet.
    std::size_t uploadsRunning() const;

    // Strips' add tile: the picture picker (scene 4) or the course sheet (scene 5).
    void pushToImagePickerView() override;
    // The picker's other report stays visible next to the accessor of the same name.
    using LumoImagePickerControllerDelegate::imagePickerController;
    void imagePickerController(LumoImagePickerController& picker,
        const std::vector<std::shared_ptr<LumoAssets>>& assets, bool isSource) override;
    void clickAddEmojiButton(kit::Button& button, const std::string& emojiText) override;
    void clickDelEmojiButton(kit::Button& button) override;
    bool textViewShouldBeginEditing(kit::TextView& textView) override;
    void textViewDidBeginEditing(kit::TextView& textView) override;
    void textViewDidChange(kit::TextView& textView) override;

private:
    struct PendingSend;

    void build();
    std::shared_ptr<LumoCommentInputView> self();
    void applyTargetType(unsigned long targetType);
    void clickToolButton(kit::Button& button, unsigned long scene);
    void clickAnonymityButton();
    void endInputEditing();
    // The text changed: the placeholder and the draft follow.
    void textDidChange();
    void writeDraft(const std::string& text);
    void showCourseSourceSheet();
    void uploadPictures(const std::string& text, const LumoCirclesSelectedImageView::Items& pictures);
    void uploadEnded(const std::shared_ptr<PendingSend>& send, std::size_t index, std::optional<std::string> address);
    // Remembers the send for the rate limit and hands it to the host.
    void handOver(const std::string& text, std::optional<std::vector<std::string>> addresses);
    void placeMask(bool shown);
    void removeSelectImages();
    void refreshCourses(const foundation::Notification& notification);

    // The implementation keeps its own state here.
    unsigned long commentTargetType_ = 0;
    bool isReply_ = false;
    unsigned long scene_ = Typing;
    bool canReplyImg_ = true;
    bool isAnonymous_ = false;
    std::string placeholderString_;
    foundation::Text topicId_;
    foundation::Text commentId_;
    foundation::Number replyCommentId_;
    std::string cache_;
    std::weak_ptr<LumoCommentInputViewDelegate> delegate_;
    std::shared_ptr<kit::View> inputView_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Label> placeholderLabel_;
    std::shared_ptr<kit::TextView> textView_;
    std::shared_ptr<kit::Button> cancelButton_;
    std::shared_ptr<kit::Button> sendButton_;
    std::shared_ptr<kit::Button> emojiButton_;
    std::shared_ptr<LumoCommentEmojiView> emojiView_;
    std::shared_ptr<LumoCirclesSelectedImageView> selectImageView_;
    std::shared_ptr<LumoCirclesSelectedImageView> courseImageView_;
    std::shared_ptr<LumoPhotoCountButton> photoCountButton_;
    std::shared_ptr<LumoPhotoCountButton> courseButton_;
    std::shared_ptr<kit::Button> anonymityButton_;
    std::shared_ptr<LumoImagePickerController> imagePickerController_;
    std::shared_ptr<kit::ProgressHUD> hud_;
    std::vector<std::string> imgUrlArray_;
    std::vector<foundation::NotificationCenter::Token> observers_;
    std::vector<std::shared_ptr<LumoTransfer>> uploads_;
    std::shared_ptr<PendingSend> pendingSend_;
    // Set while editing ends, so that the focus passing through the text view keeps scene 2.
    bool endingEditing_ = false;
};
