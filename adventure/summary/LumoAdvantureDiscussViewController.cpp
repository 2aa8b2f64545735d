/*
 * Shows one level's comments by handing the level id to the base comment screen, both as the
 * target for loading pages and as the one for publishing. Loading the view installs a folded
 * header, and the header's button later comes back through the same method to swap in an unfolded
 * one. Drafts are looked up by level id for a new comment and by comment id for a reply.
 */
#include "adventure/summary/LumoAdvantureDiscussViewController.h"

#include "app/helpers/LumoLocalizedString.h"

#include "platform/foundation/values/Class.h"

#include <utility>

namespace {

const bool lumoAdvantureDiscussRegistered = (foundation::registerClasses<LumoAdvantureDiscussViewController>(), true);

} // namespace

LumoAdvantureDiscussViewController::LumoAdvantureDiscussViewController(
    foundation::Value advantureId, foundation::Value stageId)
    : LumoBaseCommentViewController(kCommentTargetType), advantureId_(std::move(advantureId)), stageId_(std::move(stageId))
{
    (void)lumoAdvantureDiscussRegistered;
    setCommentOrderType(kNewestOrder);
}

std::shared_ptr<LumoAdvantureDiscussViewController> LumoAdvantureDiscussViewController::initWithAdvantureId(
    foundation::Value advantureId, foundation::Value stageId)
{
    return std::make_shared<LumoAdvantureDiscussViewController>(std::move(advantureId), std::move(stageId));
}

// An empty level id gives an empty text.
foundation::Text LumoAdvantureDiscussViewController::stageText() const
{
    return stageId_.isEmptyValue() ? foundation::Text() : foundation::Text(stageId_.stringValue());
}

void LumoAdvantureDiscussViewController::viewDidLoad()
{
    LumoBaseCommentViewController::viewDidLoad();
    setTitle(LumoLocalizedString::localized("关卡讨论"));
    view()->setBackgroundColor(graphics::Color::white());
    // Called directly to build the first header, so summaryInfo has to be set before the view
    // loads; otherwise the header's texts stay empty.
    clickLumoAdvantureDiscussCellExpandButton(nullptr, false);
    // Drafts are kept per level.
    commentInputView()->setTopicId(stageText());
    checkTimestampWithTipicId(stageText(), {});
}

void LumoAdvantureDiscussViewController::clickLumoAdvantureDiscussCellExpandButton(kit::Button*, bool isExpand)
{
    const auto& table = tableView();
    if (!table)
        return;
    // The header removed here may be the one whose button is being handled; the button's action
    // holds it until this call returns.
    table->setTableHeaderView(nullptr);
    auto header = LumoAdvantureDiscussCell::initWithSummaryInfo(summaryInfo, isExpand);
    // Needs a controller owned by a shared_ptr, as the factory makes it, so this can't run from
    // the constructor.
    header->delegate = std::static_pointer_cast<LumoAdvantureDiscussViewController>(shared_from_this());
    table->setTableHeaderView(header);
}

void LumoAdvantureDiscussViewController::queryDataSourceIsLoadMore(bool isLoadMore)
{
    queryCommentPage(isLoadMore, stageId_);
}

void LumoAdvantureDiscussViewController::commentInputViewDidFinishEditing(
    LumoCommentInputView& view, const std::string& content, const std::optional<std::vector<std::string>>&)
{
    // Text only: the level's comments carry no pictures.
    publishComment(view, stageId_, content);
}

void LumoAdvantureDiscussViewController::didClickCommentCellReplyButton(
    kit::Button& button, const std::shared_ptr<LumoCommentInfo>& info)
{
    LumoBaseCommentViewController::didClickCommentCellReplyButton(button, info);
    const foundation::Text replyIndex(info->commentId.stringValue());
    // The same comment id goes to the reply input and the draft check, so both refer to one
    // comment; info must not be null.
    commentReplyInputView()->setCommentId(replyIndex);
    checkTimestampWithTipicId({}, replyIndex);
}
