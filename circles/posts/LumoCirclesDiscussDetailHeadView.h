#pragma once

// The table header of the topic detail: the circle line, the title, the author (real or
// anonymous: the anonymous name and avatar follow the topic's id), the relative time, the text
// with the "@name" invitees in blue, the pictures (a vote's picture for votes), the box of
// attached courses, and then either the button row (praise, favourite, share, reward) with the
// praise strip under it, or, for a vote, the voting form or the counted result. Taps reach the
// delegate, the detail screen. A header is built once for one topic; the screen measures with a
// bare header (headerViewWithHeight) and then builds the real one at the measured height.
// Requests of the header are cancelled when it goes. Main thread only.
#include "circles/posts/LumoCirclesDiscussDetailPraiseInfo.h"
#include "circles/posts/LumoCirclesDiscussDetailPraiseView.h"

#include "api/LumoTransferKeeper.h"
#include "foundations/circles/LumoCirclesPraiseButton.h"
#include "foundations/circles/LumoCirclesSlideImageView.h"
#include "foundations/circles/LumoDiscussGroupInfo.h"
#include "foundations/circles/LumoDiscussSubjectInfo.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Value.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kit {
class Button;
class Control;
class ImageView;
class Label;
class ProgressHUD;
} // namespace kit
class ExamPaperQuestionInfo;
class LumoCouresRewardButton;
class LumoEmojiLabel;
class LumoSharedButton;
class RadioButtonView;
class SurveyResultCell;

class LumoCirclesDiscussDetailHeadViewDelegate {
public:
    virtual ~LumoCirclesDiscussDetailHeadViewDelegate() = default;
    virtual void didClickPraiseHeadImageView() {}
    virtual void didClickIconWithDiscussSubjectInfo(const std::shared_ptr<LumoDiscussSubjectInfo>& /*info*/) {}
    virtual void requestRewardWithButton(
        LumoCouresRewardButton& /*button*/, const std::shared_ptr<LumoDiscussSubjectInfo>& /*info*/) {}
    virtual void didClickAttachCourses(kit::Button& /*button*/, const std::shared_ptr<LumoDiscussSubjectInfo>& /*info*/) {}
    virtual void didClickGroupNameLabelTapWithSubjectInfo(const std::shared_ptr<LumoDiscussGroupInfo>& /*group*/) {}
};

class LumoCirclesDiscussDetailHeadView : public kit::View {
public:
    static constexpr double kInset = 15;
    static constexpr double kCircleLineTop = 13;
    static constexpr double kAvatarSide = 32;
    static constexpr double kTimeWidth = 50;
    static constexpr kit::Size kBadgeSize{45, 20};
    static constexpr kit::Size kArrowSize{12, 15};
    static constexpr double kTitleFontSize = 20;
    static constexpr double kContentFontSize = 16;
    static constexpr double kCourseRowHeight = 60;
    static constexpr double kCourseRowsTop = 44;
    static constexpr double kCourseIconSide = 45;
    static constexpr double kCourseBadgeSide = 22;
    static constexpr double kVoteButtonWidth = 120;
    static constexpr double kVoteButtonHeight = 30;
    static constexpr double kRowTop = 10;
    static constexpr graphics::Color kInviteeColor = graphics::Color::rgb(27, 139, 223);
    static constexpr graphics::Color kCourseBoxBorder = graphics::Color::rgb(208, 208, 208);
    static constexpr graphics::Color kCourseRowBorder = graphics::Color::rgb(238, 238, 238);
    static constexpr graphics::Color kOptionTextColor = graphics::Color::rgb(64, 64, 64);
    static constexpr const char* kOfferAttribute = "DISCUSS_SUBJECT_OFFER_BUTTON";
    static constexpr const char* kCollectAttribute = "SUBJECT_COLLECT_BUTTON";
    static constexpr const char* kTopicPageCode = "MODEL_CONFIG_COMMUNITY_TOPIC_PAGE";
    static constexpr const char* kCountingText = "正在统计投票结果，请稍后下拉刷新页面";
    // The favourite type of a circle topic.
    static constexpr unsigned long long kFavoriteType = 4;

    static std::shared_ptr<LumoCirclesDiscussDetailHeadView> initWithSize(
        kit::Size size, const std::shared_ptr<LumoDiscussSubjectInfo>& info);
    explicit LumoCirclesDiscussDetailHeadView(const kit::Rect& frame);
    ~LumoCirclesDiscussDetailHeadView() override;

    // Builds the parts for the topic, lays them out and fills them.
    void setNewUp(const std::shared_ptr<LumoDiscussSubjectInfo>& info);
    void setLayout(const LumoDiscussSubjectInfo& info);
    void setData(const LumoDiscussSubjectInfo& info);
    std::shared_ptr<kit::View> createRemarkView(const std::vector<std::shared_ptr<LumoCourseInfo>>& courses);
    std::shared_ptr<kit::View> createButtonView(const std::shared_ptr<LumoDiscussSubjectInfo>& info);
    // The measuring step: builds this bare header for the topic and answers a real header at the
    // screen's size and this header's lowest part (the praise strip of a praised topic, else the
    // button row). The height and the view are not used.
    std::pair<std::shared_ptr<LumoCirclesDiscussDetailHeadView>, std::shared_ptr<kit::View>> headerViewWithHeight(
        double height, const std::shared_ptr<kit::View>& view, const std::shared_ptr<LumoDiscussSubjectInfo>& info);
    // The height the parts take: the lowest part's top plus its height plus 10 (the praise strip
    // of a praised topic, else the button row).
    double contentHeight() const;
    // The same for a bare header built for the topic.
    static double measuredHeight(const std::shared_ptr<LumoDiscussSubjectInfo>& info);
    // Whether the module attribute of the topic page is "Y".
    static bool attributeIsOn(const char* attribute);

    // --- Votes --------------------------------------------------------------------------------
    // Starts the vote section of a vote; nothing for other kinds.
    void setCirclesVoteType(const std::shared_ptr<LumoDiscussSubjectInfo>& info);
    std::shared_ptr<kit::View> voteViews(const std::shared_ptr<ExamPaperQuestionInfo>& paper);
    std::shared_ptr<RadioButtonView> createRadioButtonView(const std::shared_ptr<ExamPaperQuestionInfo>& paper);
    // The ids of the options selected now, in the order of the option list.
    std::vector<foundation::Value> choiceAnswers();
    void subAction();
    // Shows the result of a result answer, or the counting toast for a null result.
    void getSurveyResultCell(const foundation::Json& answer);
    // The answer dictionary sent for the current selection.
    foundation::Json voteAnswer() const;

    // --- Buttons ------------------------------------------------------------------------------
    void clickPraiseButton(LumoCirclesPraiseButton& button);
    void clickSharedButton();
    void setPraiseImageInfo();

    // --- Taps -----------------------------------------------------------------------------------
    void groupNameLabelTap();
    void tapHeaderImg();
    void markButton(kit::Button& button);

    const std::shared_ptr<LumoDiscussSubjectInfo>& subjectInfo() const { return subjectInfo_; }
    void setSubjectInfo(std::shared_ptr<LumoDiscussSubjectInfo> info) { subjectInfo_ = std::move(info); }
    const std::shared_ptr<LumoDiscussGroupInfo>& groupInfo() const { return groupInfo_; }
    std::shared_ptr<LumoCirclesDiscussDetailHeadViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<LumoCirclesDiscussDetailHeadViewDelegate>& delegate) { delegate_ = delegate; }

    const std::shared_ptr<kit::Label>& groupNameLabel() const { return groupNameLabel_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::ImageView>& headerImageView() const { return headerImageView_; }
    const std::shared_ptr<kit::Label>& userNameLabel() const { return userNameLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::ImageView>& circlesTypeImageView() const { return circlesTypeImageView_; }
    const std::shared_ptr<LumoEmojiLabel>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<LumoCirclesSlideImageView>& circlesImageView() const { return circlesImageView_; }
    const std::shared_ptr<kit::View>& attachCourseView() const { return attachCourseView_; }
    const std::shared_ptr<kit::View>& buttonsView() const { return buttonsView_; }
    const std::shared_ptr<LumoCirclesDiscussDetailPraiseView>& praiseView() const { return praiseView_; }
    const std::shared_ptr<LumoCirclesPraiseButton>& praiseBtn() const { return praiseBtn_; }
    const std::shared_ptr<LumoSharedButton>& shareBtn() const { return shareBtn_; }
    const std::shared_ptr<LumoCouresRewardButton>& rewardButton() const { return rewardButton_; }
    const std::vector<std::shared_ptr<kit::Button>>& rowButtons() const { return rowButtons_; }
    const std::shared_ptr<ExamPaperQuestionInfo>& examPaperQuestionInfo() const { return examPaperQuestionInfo_; }
    const std::shared_ptr<kit::View>& voteView() const { return voteViews_; }
    const std::shared_ptr<RadioButtonView>& radioButtonView() const { return radioButtonView_; }
    const std::shared_ptr<SurveyResultCell>& resultCell() const { return resultCell_; }

    std::function<void()> didClickPraiseBlock;
    std::function<void()> circlesGetVoteItemAfter;
    std::function<void()> circlesGetVoteCellCallBlock;
    std::function<void()> circlesVotedError;

private:
    std::weak_ptr<LumoCirclesDiscussDetailHeadView> weakSelf();
    void showVoteForm(const foundation::Json& answer);
    // The vote was counted but its result could not be read: no second vote.
    void voteCountedWithoutResult();
    void endVoteOverlay();
    void keep(LumoNetworkRequest::Transfer transfer) { transfers_.keep(std::move(transfer)); }

    std::shared_ptr<LumoDiscussSubjectInfo> subjectInfo_;
    std::shared_ptr<LumoDiscussGroupInfo> groupInfo_;
    std::weak_ptr<LumoCirclesDiscussDetailHeadViewDelegate> delegate_;

    std::shared_ptr<kit::Label> groupNameLabel_;
    std::shared_ptr<kit::ImageView> groupImageView_;
    std::shared_ptr<kit::View> firstLine_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::ImageView> headerImageView_;
    std::shared_ptr<kit::Label> userNameLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::View> secondLine_;
    std::shared_ptr<kit::ImageView> circlesTypeImageView_;
    std::shared_ptr<LumoEmojiLabel> contentLabel_;
    std::shared_ptr<LumoCirclesSlideImageView> circlesImageView_;
    std::shared_ptr<kit::View> attachCourseView_;
    std::shared_ptr<kit::View> buttonsView_;
    std::shared_ptr<LumoCirclesDiscussDetailPraiseView> praiseView_;
    std::shared_ptr<LumoCirclesPraiseButton> praiseBtn_;
    std::shared_ptr<LumoSharedButton> shareBtn_;
    std::shared_ptr<LumoCouresRewardButton> rewardButton_;
    std::vector<std::shared_ptr<kit::Button>> rowButtons_;

    std::shared_ptr<ExamPaperQuestionInfo> examPaperQuestionInfo_;
    std::shared_ptr<kit::View> voteViews_;
    std::shared_ptr<RadioButtonView> radioButtonView_;
    std::shared_ptr<SurveyResultCell> resultCell_;
    std::vector<foundation::Value> choiceQuestionInfos_;
    std::shared_ptr<kit::ProgressHUD> voteOverlay_;

    LumoTransferKeeper transfers_;
};
