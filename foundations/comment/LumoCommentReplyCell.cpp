/*
 * Picks the name to show for a reply, then leaves the placing of name, time and text to the shared
 * quoted-row layout.
 */
#include "foundations/comment/LumoCommentReplyCell.h"

#include "foundations/comment/internal/CommentRowParts.h"

#include "app/common/LumoCommonMethod.h"

LumoCommentReplyCell::LumoCommentReplyCell(const LumoCommentReplyInfo& info, double width)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, {})
{
    setFrame({0, 0, width, 0});
    const std::string name =
        info.anonymousFlag ? LumoCommonMethod::randomNameWithId(info.commentId) : info.userName.str();
    userNameLabel_ = comment::layOutQuotedRow(*this, name, {width - 110, 15}, info.createTime, info.replyComment.str(),
        width).nameLabel;
    // Follows the layout because the frame starts with height 0.
    contentView()->setFrame(bounds());
}
