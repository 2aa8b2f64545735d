#pragma once

// One reply under a comment: the replier's name (the invented name of the reply's id when it
// was posted anonymously) and the relative time on one line, the text with its expressions
// under them, in a white bordered box. Its height is set when it is built.
#include "foundations/comment/LumoCommentReplyInfo.h"

#include "platform/kit/Label.h"
#include "platform/kit/lists/TableViewCell.h"

#include <memory>

class LumoCommentReplyCell : public kit::TableViewCell {
public:
    LumoCommentReplyCell(const LumoCommentReplyInfo& info, double width);
    static std::shared_ptr<LumoCommentReplyCell> initWithCommentReplyInfo(const LumoCommentReplyInfo& info, double width)
    {
        return std::make_shared<LumoCommentReplyCell>(info, width);
    }

    const std::shared_ptr<kit::Label>& userNameLabel() const { return userNameLabel_; }

private:
    std::shared_ptr<kit::Label> userNameLabel_;
};
