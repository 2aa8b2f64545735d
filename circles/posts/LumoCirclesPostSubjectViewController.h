#pragma once

// The editor of a new circle topic (mode 0), a question to a training class (mode 1) and, through
// LumoCirclesTopicEditViewController, a posted topic (mode 2): a title line, a content area, the
// picked-picture stack, the tool row (emoji, mentions, courses, anonymity) with its 170-point
// panels, and on the topics page the circle strip. Openers make it by name and set enterType,
// viewType, groupId / groupId_, groupStr, publishType, categoryId and classId.
//
// Sending: the checks (lengths, the hint counted as empty, the circle, the rate limit on entry
// paths 1 and 3), the pictures uploaded side by side and their addresses sent in the order the
// pictures were picked, then the topic or the question. A send takes no second tap while it
// runs; the uploads of an attempt that failed are cancelled, so a post never mixes addresses of
// two attempts. After a topic the draft goes, the rate-limit entries are merged in and the topic
// lists hear LumoCirclePostSubjectRefresh; the screen pops 1.5 s after "发布成功，正在返回".
#include "circles/posts/LumoCirclesGroupView.h"
#include "foundations/circles/LumoCirclesFriendViewController.h"
#include "foundations/circles/LumoCirclesSelectedImageView.h"
#include "foundations/circles/LumoInviteeUserView.h"
#include "foundations/circles/LumoPostingSelectImageView.h"

#include "api/LumoNetworkRequest.h"
#include "foundations/comment/LumoCommentEmojiView.h"
#include "foundations/course/lists/LumoBaseCourseViewController.h"
#include "media/pickers/LumoImagePickerController.h"
#include "ui/controls/LumoBarButtonItem.h"

#include "platform/foundation/loop/NotificationCenter.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/text/TextField.h"
#include "platform/kit/text/TextView.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {
class AlertController;
class Button;
class ProgressHUD;
} // namespace kit
class LumoCreatorInfo;
class LumoPhotoCountButton;
class LumoDiscussGroupInfo;

class LumoCirclesPostSubjectViewController : public kit::ViewController,
                                             public foundation::Object,
                                             public kit::TextFieldDelegate,
                                             public kit::TextViewDelegate,
                                             public LumoCommentEmojiViewDelegate,
                                             public LumoCirclesSelectedImageViewDelegate,
                                             public LumoImagePickerControllerDelegate,
                                             public LumoCirclesFriendVCDelegate,
                                             public LumoInviteeUserViewDelegate,
                                             public LumoCirclesGroupViewDelegate,
                                             public LumoPostingSelectImageViewDelegate,
                                             public LumoBarButtonItemDelegate {
    LUMO_OBJECT(LumoCirclesPostSubjectViewController)
public:
    using CourseList = LumoBaseCourseViewController::CourseList;
    using Members = std::vector<std::shared_ptr<LumoCreatorInfo>>;

    static constexpr double kTitleHeight = 40;
    static constexpr double kToolHeight = 40;
    static constexpr double kPanelHeight = 170;
    static constexpr double kGroupStripHeight = 65;
    static constexpr double kAccessoryHeight = 35;
    static constexpr unsigned long kSendItemType = 13;
    static constexpr long kMaxCourses = 3;
    static constexpr int kMaxPictures = 6;
    static constexpr double kSameTextLimit = 300;
    static constexpr double kOtherTextLimit = 10;
    static constexpr double kFailureHideDelay = 1;
    static constexpr double kSuccessPopDelay = 1.5;
    static constexpr const char* kRefreshNotification = "LumoCirclePostSubjectRefresh";
    static constexpr const char* kRefreshCollectionViewNotification = "NotificationRefreshCollectionView";
    static constexpr const char* kTopicPageCode = "MODEL_CONFIG_COMMUNITY_PAGE";
    static constexpr const char* kAnonymousAttribute = "ALLOW_ANONYMOUS_FLAG";

    // The floating post button of the topics page and the materials tab.
    static std::shared_ptr<kit::Button> postSubjectButton();
    // The stored picture's address of a sys/uploadFile answer ("" when it names none).
    static std::string uploadedAddressWithAnswer(const foundation::Json& answer);
    // Made with the opener's properties (enterType, viewType, groupId, groupId_, groupStr,
    // publishType, categoryId, classId).
    static std::shared_ptr<LumoCirclesPostSubjectViewController> initWithArguments(const foundation::Json& arguments);

    LumoCirclesPostSubjectViewController() = default;
    ~LumoCirclesPostSubjectViewController() override;

    // --- Set by openers (described, so they can be set by name) ---------------------------
    long viewType = 0;
    unsigned long enterType = 0;
    foundation::Number groupId;
    foundation::Number groupId_;
    std::string groupStr;
    long long publishType = 0;
    foundation::Number categoryId;
    foundation::Number classId;
    // The attached courses (at most 3); the course search sets them by name.
    CourseList courseInfos;
    CourseList courseInfosRemove;

    // --- State ---------------------------------------------------------------------------
    bool isAnonymous = false;
    unsigned long scene = 0;
    unsigned long inputView = 0;
    std::vector<LumoMediaObject> imagesUpload;
    std::vector<std::string> imgUrlArray;
    std::shared_ptr<Members> memberAddedinfos;
    std::vector<foundation::Number> inviteeUserIds;
    std::vector<foundation::Number> removeInfos;
    bool isSending() const { return sending_; }

    const std::shared_ptr<kit::TextField>& titleTextField() const { return titleTextField_; }
    const std::shared_ptr<kit::TextView>& contentTextView() const { return contentTextView_; }
    const std::shared_ptr<kit::View>& toolView() const { return toolView_; }
    const std::shared_ptr<kit::Button>& emojiButton() const { return emojiButton_; }
    const std::shared_ptr<LumoPhotoCountButton>& invittesCountButton() const { return invittesCountButton_; }
    const std::shared_ptr<LumoPhotoCountButton>& courselinkCountButton() const { return courselinkCountButton_; }
    const std::shared_ptr<kit::Button>& anonymousViewButton() const { return anonymousViewButton_; }
    const std::shared_ptr<LumoCommentEmojiView>& emojiView() const { return emojiView_; }
    const std::shared_ptr<class LumoInviteeUserView>& inviteeUserView() const { return inviteeUserView_; }
    const std::shared_ptr<LumoCirclesSelectedImageView>& selectedCrouseImageView() const { return selectedCrouseImageView_; }
    const std::shared_ptr<LumoPostingSelectImageView>& postView() const { return postView_; }
    const std::shared_ptr<LumoCirclesGroupView>& selectGroupView() const { return selectGroupView_; }
    const std::shared_ptr<kit::View>& customAccessoryView() const { return customAccessoryView_; }
    const std::shared_ptr<kit::AlertController>& actionSheet() const { return actionSheet_; }
    const std::shared_ptr<LumoImagePickerController>& imagePickerController() const { return imagePickerController_; }
    const std::shared_ptr<LumoCirclesFriendViewController>& friendVC() const { return friendVC_; }
    const std::shared_ptr<kit::ProgressHUD>& hud() const { return hud_; }
    // "N" in mode 1, else the module attribute, "Y" when it is absent or empty.
    std::string anonymousFlag() const;
    std::string titleHint() const;
    std::string contentHint() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

    // --- Tools ---------------------------------------------------------------------------
    void setButtonUnSelect(long index);
    void showEmojiViewWithButton();
    void inviteButtonAction();
    void courselinkAction();
    void anonymousButton();
    void hideSubView();
    void returnKeyB();
    void refreshCollectionView();

    // --- Sending -------------------------------------------------------------------------
    void postSubjectWithItem();
    bool postConditionWhetherPass();
    void postSubjectContent();

    // --- Answers of the parts ------------------------------------------------------------
    bool textFieldShouldBeginEditing(kit::TextField& field) override;
    bool textFieldShouldReturn(kit::TextField& field) override;
    bool textViewShouldBeginEditing(kit::TextView& view) override;
    void clickAddEmojiButton(kit::Button& button, const std::string& withEmojiText) override;
    void clickDelEmojiButton(kit::Button& button) override;
    void LumoInviteeAddUserView(class LumoInviteeUserView& view) override;
    void LumoInviteeUserView(class LumoInviteeUserView& view, const std::shared_ptr<Members>& infos) override;
    void circlesFriend(LumoCirclesFriendViewController& picker, const std::shared_ptr<Members>& memberCrieateInfos,
        const std::shared_ptr<Members>& memberHaveRemove) override;
    void pushToImagePickerView() override;
    void actionSheetClickedButtonAtIndex(long index);
    void didClickPostSelectImageView(LumoPostingSelectImageView& view, kit::Button& button) override;
    using LumoImagePickerControllerDelegate::imagePickerController;
    void imagePickerController(LumoImagePickerController& picker, const std::vector<std::shared_ptr<LumoAssets>>& assets,
        bool isSource) override;
    void circlesGroupViewWithClick(LumoCirclesGroupView& view, const std::shared_ptr<LumoDiscussGroupInfo>& info) override;
    void clickBarButtonItem(kit::Button& item, unsigned long type) override;
    void clickBackBarButtonItem(kit::Button& item) override;
    bool answersClickBackBarButtonItem() const override { return true; }

protected:
    // The overlay "发布中..." on the navigation controller's view.
    void showSendingOverlay();
    // Hides the overlay after the delay and ends the send.
    void endSendAfter(double delay);
    // Uploads every picture of imagesUpload side by side; `done` runs once all are in, with the
    // addresses in imagesUpload's order. An address in the list is loaded first (from the image
    // loader) and its picture uploaded like a picked one.
    void uploadPictures(std::function<void()> done);
    // The courses as {courseId, title, smallIcon}.
    foundation::Json attachCoursesJson() const;
    foundation::Json numbersJson(const std::vector<foundation::Number>& numbers) const;
    foundation::Json addressesJson() const;
    // The title text, "" when it holds the mode's hint.
    std::string titleText() const;
    void setCourseBadge();
    void setMentionBadge(std::size_t count);
    void rebuildInviteePanel(const std::shared_ptr<Members>& members);
    void cancelTransfers();
    void keep(LumoNetworkRequest::Transfer transfer) { transfers_.push_back(std::move(transfer)); }
    std::shared_ptr<LumoCirclesPostSubjectViewController> self();
    void moveToolRow(double bottomGap, double duration = 0);
    // Places the panels, the tool row, the circle strip and the content area on the view's height.
    void placeBottomParts();
    double screenHeight();

    bool sending_ = false;
    // What covers the bottom under the tool row: nothing, the keyboard or a panel.
    double toolBottomGap_ = 0;
    std::shared_ptr<kit::ProgressHUD> hud_;
    std::shared_ptr<kit::BarButtonItem> sendItem_;
    std::shared_ptr<LumoCirclesSelectedImageView::Items> courseStripItems_;

private:
    void buildTitleAndContent();
    void buildToolRow();
    void buildPanels();
    void buildGroupStrip();
    void getPostDraftData();
    void showPanel(long index);
    void emojiTargetSet(const std::string& text, bool hintColour);
    std::string emojiTargetText() const;
    void pictureUploaded(std::size_t index, std::uint64_t attempt, const foundation::Json& answer, const std::function<void()>& done);
    void uploadPicture(std::size_t index, const graphics::Image& image, std::uint64_t attempt, const std::function<void()>& done);
    void pictureFailed(std::uint64_t attempt);

    std::shared_ptr<kit::TextField> titleTextField_;
    std::shared_ptr<kit::TextView> contentTextView_;
    std::shared_ptr<kit::View> toolView_;
    std::shared_ptr<kit::Button> emojiButton_;
    std::shared_ptr<LumoPhotoCountButton> invittesCountButton_;
    std::shared_ptr<LumoPhotoCountButton> courselinkCountButton_;
    std::shared_ptr<kit::Button> anonymousViewButton_;
    std::shared_ptr<LumoCommentEmojiView> emojiView_;
    std::shared_ptr<class LumoInviteeUserView> inviteeUserView_;
    std::shared_ptr<LumoCirclesSelectedImageView> selectedCrouseImageView_;
    std::shared_ptr<LumoPostingSelectImageView> postView_;
    std::shared_ptr<LumoCirclesGroupView> selectGroupView_;
    std::shared_ptr<kit::View> customAccessoryView_;
    std::shared_ptr<kit::AlertController> actionSheet_;
    std::shared_ptr<LumoImagePickerController> imagePickerController_;
    std::shared_ptr<LumoCirclesFriendViewController> friendVC_;
    std::vector<foundation::NotificationCenter::Token> observers_;
    std::vector<foundation::NotificationCenter::Token> keyboardObservers_;
    std::vector<LumoNetworkRequest::Transfer> transfers_;
    std::vector<std::optional<std::string>> uploaded_;
    std::uint64_t attempt_ = 0;
};
BOOST_DESCRIBE_STRUCT(LumoCirclesPostSubjectViewController, (foundation::Object),
    (viewType, enterType, groupId, groupId_, groupStr, publishType, categoryId, classId, courseInfos, courseInfosRemove))
