#pragma once

// A level's discussion ("关卡讨论"): the comment list of the level (comment target type 5, the
// level id as target), always newest first, ten a page, under a header with the level's cover
// title and description (folded at five lines until unfolded). Posts go out as text only, a
// reply under the comment answered; praise goes through the comment rows' praise buttons.
// The game id is kept but not sent. Main thread only.
#include "adventure/records/LumoAdvantureSummaryInfo.h"
#include "adventure/summary/LumoAdvantureDiscussCell.h"
#include "foundations/comment/LumoBaseCommentViewController.h"

#include "platform/foundation/values/Value.h"

#include <memory>

class LumoAdvantureDiscussViewController : public LumoBaseCommentViewController,
                                           public LumoAdvantureDiscussCellDelegate {
    LUMO_OBJECT_WITH_BASE(
        LumoAdvantureDiscussViewController, "LumoAdvantureDiscussViewController", LumoBaseCommentViewController)
public:
    static constexpr unsigned long kCommentTargetType = 5;
    // Comments newest first, whatever the list shows.
    static constexpr unsigned long kNewestOrder = 1;

    LumoAdvantureDiscussViewController(foundation::Value advantureId, foundation::Value stageId);
    static std::shared_ptr<LumoAdvantureDiscussViewController> initWithAdvantureId(
        foundation::Value advantureId, foundation::Value stageId);

    const foundation::Value& advantureId() const { return advantureId_; }
    const foundation::Value& stageId() const { return stageId_; }
    // Set by the opener; the header shows its title and description.
    std::shared_ptr<LumoAdvantureSummaryInfo> summaryInfo;

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void commentInputViewDidFinishEditing(LumoCommentInputView& view, const std::string& content,
        const std::optional<std::vector<std::string>>& imageUrls) override;
    void didClickCommentCellReplyButton(kit::Button& button, const std::shared_ptr<LumoCommentInfo>& info) override;

    // Replaces the table's header by one built folded or unfolded.
    void clickLumoAdvantureDiscussCellExpandButton(kit::Button* button, bool isExpand) override;

private:
    foundation::Text stageText() const;

    foundation::Value advantureId_;
    foundation::Value stageId_;
};
