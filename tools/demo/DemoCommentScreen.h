#pragma once

// The comments of a demo course, as a feature's comment screen shows them: its winning comments
// above the latest ones, the course's comment pages, publishing and replies with their drafts.
#include "foundations/comment/LumoBaseCommentViewController.h"

#include "platform/foundation/values/Json.h"

class DemoCommentScreen : public LumoBaseCommentViewController {
public:
    static constexpr long kCourseId = 3001;

    // The winning comments as a page answer gives them.
    explicit DemoCommentScreen(foundation::Json winning);

    void viewDidLoad() override;
    void queryDataSourceIsLoadMore(bool isLoadMore) override;
    void commentInputViewDidFinishEditing(LumoCommentInputView& view, const std::string& content,
        const std::optional<std::vector<std::string>>& imageUrls) override;
    void didClickCommentCellReplyButton(kit::Button& button, const std::shared_ptr<LumoCommentInfo>& info) override;

private:
    foundation::Json winning_;
};
