#pragma once

// "专题详情": one discussion case with its header (picture, title, age, text, share button), its
// winning comments ("精华评论") above all its comments ("全部评论"), and the comment bar with a
// favourite toggle. The case and its winners are asked for together when the view loads;
// comment pages are taken only once the case is known (a page that comes earlier is dropped,
// and the case's answer asks for page 1 again).
//
// What it guarantees:
// - the tab bar is hidden while the screen is on the stack and shows again once it is left;
// - the header never waits for the picture's size: it shows the placeholder's size first and is
//   laid out again when the size, learnt off the main thread, arrives;
// - one favourite request at a time (the button is disabled meanwhile); the button changes only
//   on an answer with a true `flag`, any other answer shows the failure text and keeps it;
// - comments and replies are sent on the case (subject = case id, target = the comment
//   answered, none for a new comment) with their pictures;
// - every request ends with the screen.
// Main thread only.
#include "circles/groups/cases/LumoCirclesCaseDetailView.h"

#include "api/LumoTransferKeeper.h"
#include "foundations/circles/LumoDiscussCaseInfo.h"
#include "foundations/comment/LumoBaseCommentViewController.h"
#include "ui/controls/LumoFavoriteButton.h"

#include "platform/foundation/values/Number.h"

#include <memory>

class LumoCirclesCasesDetailViewController : public LumoBaseCommentViewController {
    LUMO_OBJECT_WITH_BASE(
        LumoCirclesCasesDetailViewController, "LumoCirclesCasesDetailViewController", LumoBaseCommentViewController)
public:
    static constexpr unsigned long kFavoriteButtonType = 3;
    static constexpr double kFooterMargin = 16;
    static constexpr double kFieldHeight = 35;
    // The favourite button fits the comment bar: a 24-point star over its 12-point title.
    static constexpr kit::Size kFavoriteButtonSize{36, 44};

    LumoCirclesCasesDetailViewController();

    // A detail made by name: {"caseId", "caseNo", "isShowHistoryCase"}.
    static std::shared_ptr<LumoCirclesCasesDetailViewController> initWithArguments(const foundation::Json& arguments);

    // The id of every request of the screen: the case's subjectId.
    foundation::Number caseId;
    // The case's issue number; nothing shows it.
    long long caseNo = 0;
    // Set before the view loads: a "历史案例" item opens the circle's earlier cases.
    bool isShowHistoryCase = false;
    void setCaseId(foundation::Number id) { caseId = std::move(id); }
    void setCaseNo(long long number) { caseNo = number; }

    const std::shared_ptr<LumoDiscussCaseInfo>& headInfo() const { return headInfo_; }
    const std::shared_ptr<LumoCirclesCaseDetailView>& headView() const { return headView_; }
    const std::shared_ptr<LumoFavoriteButton>& favoriteButton() const { return favoriteButton_; }
    const std::shared_ptr<Rows>& winOfCommentInfos() const { return winOfCommentInfos_; }

    void viewDidLoad() override;
    // The case and its winning comments, together.
    void requestData();
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void parseResultWithJson(const foundation::Json& json, bool isLoadMore) override;
    // The favourite button at the footer's right, the comment field narrowed to leave it room.
    void redefineFooterView();
    void favoriteClickButton(kit::Button& button);
    void commentInputViewDidFinishEditing(LumoCommentInputView& view, const std::string& content,
        const std::optional<std::vector<std::string>>& imageUrls) override;
    void didClickCommentCellPraiseButton(LumoPraiseButton& button, const std::shared_ptr<LumoCommentInfo>& info) override;
    // Drafts of replies are kept per comment answered.
    void didClickCommentCellReplyButton(kit::Button& button, const std::shared_ptr<LumoCommentInfo>& info) override;
    // The circle's earlier cases.
    void moreHistoryCase();

private:
    std::shared_ptr<LumoCirclesCasesDetailViewController> self();
    foundation::Text caseText() const;
    void caseDidArrive(const foundation::Json& json);
    void winnersDidArrive(const foundation::Json& json);
    void pictureSizeDidArrive(graphics::Size size);

    std::shared_ptr<LumoDiscussCaseInfo> headInfo_;
    std::shared_ptr<LumoCirclesCaseDetailView> headView_;
    std::shared_ptr<LumoFavoriteButton> favoriteButton_;
    std::shared_ptr<Rows> winOfCommentInfos_ = std::make_shared<Rows>();
    LumoTransferKeeper transfers_;
};
BOOST_DESCRIBE_STRUCT(LumoCirclesCasesDetailViewController, (), (caseId, caseNo, isShowHistoryCase))
