/*
 * Keeps one unsent topic per user by looking up the signed-in user's id first and binding it into
 * each condition. Saving makes sure the table exists, then reads the current draft to choose
 * between update and insert; reading and dropping use the same id and do nothing without a user.
 */
#include "circles/posts/LUmoCirclesPostDraft.h"

#include "app/session/LoginResultInfo.h"
#include "storage/LumoPredicate.h"
#include "storage/NSObjectDB.h"

namespace {

// The signed-in user's id, or nothing when no one is signed in.
foundation::Number signedInUserId()
{
    auto session = LoginResultInfo::sharedLoginResult();
    return session ? session->userId : foundation::Number();
}

// "userId = '%@'" with the user's id bound.
LumoPredicate userCondition(const foundation::Number& userId)
{
    return LumoPredicate::predicateWithFormat("userId = '%@'", userId.stringValue());
}

} // namespace

void LUmoCirclesPostDraft::createPostDraft() { NSObjectDB::createTable<LUmoCirclesPostDraft>(); }

void LUmoCirclesPostDraft::setCirclesPostDraftWithTitle(const std::string& title, const std::string& content)
{
    const foundation::Number userId = signedInUserId();
    if (userId.isNothing())
        return;
    // The table has to exist before the lookup and the write below.
    createPostDraft();
    LUmoCirclesPostDraft draft;
    draft.userId = userId;
    draft.title = title;
    draft.content = content;
    // The lookup keeps the user at one row: the first save inserts, the second finds that row and
    // updates it.
    if (!getPostDraft().empty()) {
        NSObjectDB::updateWithPredicate(draft, userCondition(userId));
        return;
    }
    NSObjectDB::saveWithIfError(draft);
}

std::vector<LUmoCirclesPostDraft> LUmoCirclesPostDraft::getPostDraft()
{
    const foundation::Number userId = signedInUserId();
    if (userId.isNothing())
        return {};
    // A failed select becomes an empty list, so callers cannot tell it from having no draft, and a
    // save then takes the insert path.
    return NSObjectDB::selectWithPredicate<LUmoCirclesPostDraft>(userCondition(userId)).value_or(std::vector<LUmoCirclesPostDraft>{});
}

void LUmoCirclesPostDraft::dropPostDraft()
{
    const foundation::Number userId = signedInUserId();
    if (userId.isNothing())
        return;
    NSObjectDB::deleteWithPredicate<LUmoCirclesPostDraft>(
        LumoPredicate::predicateWithFormat("WHERE userId = '%@'", userId.stringValue()));
}
