/*
 * Saves, finds and removes comment drafts through one set of helpers that differ only in the key
 * column. A save looks for rows with the id first and then updates or inserts, so repeated saves
 * do not pile up rows. The table has to be created through createCommentDraftTable before the
 * other calls can find or keep anything.
 */
#include "circles/posts/LumoTopicCommentDraft.h"

#include "storage/LumoPredicate.h"
#include "storage/NSObjectDB.h"

#include <string>

namespace {

// Registers the class during static initialisation; the functions that mention the flag tie
// themselves to it.
const bool lumoTopicCommentDraftRegistered = (foundation::registerClasses<LumoTopicCommentDraft>(), true);

// "column = '<id>'", the id bound; the delete statement takes its predicate with its WHERE.
LumoPredicate draftKeyPredicate(const char* column, const foundation::Value& id, bool withWhere)
{
    // Only the column name is joined into the format, and callers pass literals for it. For topic
    // 42 the condition reads topicId = '42', with WHERE in front for a delete.
    const std::string format = std::string(withWhere ? "WHERE " : "") + column + " = '%@'";
    return LumoPredicate::predicateWithFormat(format.c_str(), id.stringValue());
}

std::vector<LumoTopicCommentDraft> draftRowsOf(const char* column, const foundation::Value& id)
{
    (void)lumoTopicCommentDraftRegistered;
    auto rows = NSObjectDB::selectWithPredicate<LumoTopicCommentDraft>(draftKeyPredicate(column, id, false));
    // A lookup without a result counts as no rows, so draftStore then inserts.
    return rows ? std::move(*rows) : std::vector<LumoTopicCommentDraft>{};
}

void draftStore(const char* column, LumoTopicCommentDraft draft, const foundation::Value& id)
{
    if (!draftRowsOf(column, id).empty())
        NSObjectDB::updateWithPredicate(draft, draftKeyPredicate(column, id, false));
    else
        NSObjectDB::saveWithIfError(draft);
}

} // namespace

void LumoTopicCommentDraft::createCommentDraftTable()
{
    (void)lumoTopicCommentDraftRegistered;
    NSObjectDB::createTable<LumoTopicCommentDraft>();
}

void LumoTopicCommentDraft::setCommentDraftWithCotnent(const foundation::Text& content, const foundation::Value& topicId)
{
    LumoTopicCommentDraft draft;
    draft.content = content;
    // The row stores the id as a number, while the predicate uses the text of the same value.
    // commentId stays unset, which keeps this row out of reply lookups.
    draft.topicId = topicId.numberValue();
    draftStore("topicId", std::move(draft), topicId);
}

std::vector<LumoTopicCommentDraft> LumoTopicCommentDraft::getCommentDrafWithTopicId(const foundation::Value& topicId)
{
    return draftRowsOf("topicId", topicId);
}

void LumoTopicCommentDraft::dropCommentDraftWithTopicId(const foundation::Value& topicId)
{
    NSObjectDB::deleteWithPredicate<LumoTopicCommentDraft>(draftKeyPredicate("topicId", topicId, true));
}

void LumoTopicCommentDraft::setCommentDraftWithCotnentCommentId(
    const foundation::Text& content, const foundation::Value& commentId)
{
    LumoTopicCommentDraft draft;
    draft.content = content;
    draft.commentId = commentId.numberValue();
    draftStore("commentId", std::move(draft), commentId);
}

std::vector<LumoTopicCommentDraft> LumoTopicCommentDraft::getCommentDrafWithCommentId(const foundation::Value& commentId)
{
    return draftRowsOf("commentId", commentId);
}

void LumoTopicCommentDraft::dropCommentDraftWithCommentId(const foundation::Value& commentId)
{
    NSObjectDB::deleteWithPredicate<LumoTopicCommentDraft>(draftKeyPredicate("commentId", commentId, true));
}
