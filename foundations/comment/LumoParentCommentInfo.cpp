/*
 * Copies the fields of a quoted comment out of a JSON object into a record, then normalises the
 * nulls in one pass; the factory only wraps that constructor in a shared pointer.
 */
#include "foundations/comment/LumoParentCommentInfo.h"

#include "app/helpers/NSObjectReplaceNullProperty.h"

#include "platform/foundation/values/JsonReader.h"

LumoParentCommentInfo::LumoParentCommentInfo(const foundation::Json& dictionary)
{
    const foundation::JsonReader parent(dictionary);
    commentId = parent["commentId"].number();
    userImageUrl = parent["userPhotoURL"].text();
    userId = parent["userId"].number();
    orgId = parent["orgId"].number();
    userName = parent["userName"].text();
    level = parent["level"].number();
    comment = parent["commentRemark"].text();
    appraiseNumber = parent["hits"].number();
    createTime = parent["createTime"].number();
    // Has to come last, because it works on the fields already filled; run earlier, its
    // replacements would be overwritten by the reads.
    NSObjectReplaceNullProperty::ReplaceNullProperty(*this);
}

std::shared_ptr<LumoParentCommentInfo> LumoParentCommentInfo::initWithDictionary(const foundation::Json& dictionary)
{
    return std::make_shared<LumoParentCommentInfo>(dictionary);
}
