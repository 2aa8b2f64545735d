/*
 * Builds the box of a quoted comment with the same layout helper as the reply row.
 */
#include "foundations/comment/LumoParentCommentCell.h"

#include "foundations/comment/internal/CommentRowParts.h"

#include "app/helpers/LumoLocalizedString.h"

LumoParentCommentCell::LumoParentCommentCell(const LumoParentCommentInfo& info, double width)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    setFrame({0, 0, width, 0});
    const auto name = LumoLocalizedString::fill("%@:", {info.userName.str()});
    comment::layOutQuotedRow(*this, name, {width - 100, 14}, info.createTime, info.comment.str(), width);
    // Copied after the layout, since the frame above starts with height 0.
    contentView()->setFrame(bounds());
}
