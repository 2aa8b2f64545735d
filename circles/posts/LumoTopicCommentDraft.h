#pragma once

// The unsent text of a comment on a circle topic (kept per topic) or of a reply (kept per
// replied comment), in the object store's table `LumoTopicCommentDraft`, shared by all users of
// the device. Every lookup, update and delete binds the id: a topic draft and a reply draft
// never match each other's keys, and the delete takes its condition as a bound predicate. Store
// errors are ignored. Main thread.
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <vector>

class LumoTopicCommentDraft : public foundation::Object {
    LUMO_OBJECT(LumoTopicCommentDraft)
public:
    foundation::Text content;
    // The topic of a comment draft.
    foundation::Number topicId;
    // The replied comment of a reply draft.
    foundation::Number commentId;

    static void createCommentDraftTable();
    // Updates the topic's rows when it has any, else inserts one.
    static void setCommentDraftWithCotnent(const foundation::Text& content, const foundation::Value& topicId);
    static std::vector<LumoTopicCommentDraft> getCommentDrafWithTopicId(const foundation::Value& topicId);
    static void dropCommentDraftWithTopicId(const foundation::Value& topicId);
    // The same for reply drafts, keyed by the replied comment.
    static void setCommentDraftWithCotnentCommentId(const foundation::Text& content, const foundation::Value& commentId);
    static std::vector<LumoTopicCommentDraft> getCommentDrafWithCommentId(const foundation::Value& commentId);
    static void dropCommentDraftWithCommentId(const foundation::Value& commentId);
};
BOOST_DESCRIBE_STRUCT(LumoTopicCommentDraft, (foundation::Object), (content, topicId, commentId))
