#pragma once

// The comment that a comment quotes, drawn inside the comment row: "name:" and the relative
// time on one line, the text with its expressions under them, in a white bordered box. Its
// height is set when it is built.
#include "foundations/comment/LumoParentCommentInfo.h"

#include "platform/kit/lists/TableViewCell.h"

class LumoParentCommentCell : public kit::TableViewCell {
public:
    LumoParentCommentCell(const LumoParentCommentInfo& info, double width);
    static std::shared_ptr<LumoParentCommentCell> initWithParentCommentInfo(const LumoParentCommentInfo& info, double width)
    {
        return std::make_shared<LumoParentCommentCell>(info, width);
    }
};
