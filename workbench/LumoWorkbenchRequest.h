#pragma once

// The requests of the field workbench: the report items the user received and sent, the praise
// of a report and of a comment on it, the sign-in definition, clock-in and the sign-in history,
// the report forms by system form type (fetch, save, update, element scores), the
// organisation's users, the item counts behind the red points, the recall and deletion of a
// sent report, and the comments on a report.
//
// It follows the request conventions: no state, one network-core call per operation, answers
// handed on unread, absent values left out. Form and object types are integers sent as
// numbers; ids, texts, pages and the score are handed on as the caller gives them. Pages are
// small: 5 for the item lists and the sign-in history, 100 for the users, 10 for comments.
//
// Safe form: the item lists and the sign-in history carry their paging (and the lists the
// session user and the type) in the address, each value put in through fillPath as one
// percent-encoded component; an address that would lack a value is never sent, and failure
// is called at once.
#include "api/LumoSharedRequest.h"

#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Value.h"

#include <memory>

class LumoTaskItemParamVo;
class MixTaskResultJSONModel;
class LumoTaskSignHistory;

class LumoWorkbenchRequest : public LumoSharedRequest {
public:
    static constexpr long long kItemPageSize = 5;
    static constexpr long long kUserPageSize = 100;

    // POST the filter's dictionary (all four keys), or {} without one, to
    // task/getReceiveTaskItemsByType?userId=&type=&page=&pageSize=5.
    static Transfer GetReceiveTaskItemByType(long long type,
        const std::shared_ptr<LumoTaskItemParamVo>& taskItemParamVo, const foundation::Value& page, Success success,
        Failure failure);
    // The same for task/getSendTaskItemsByType.
    static Transfer GetSendTaskItemByType(long long type,
        const std::shared_ptr<LumoTaskItemParamVo>& taskItemParamVo, const foundation::Value& page, Success success,
        Failure failure);
    // Praise of a report (object type 9).
    static Transfer GetUserAppraiseByObjId(const foundation::Value& objId, Success success, Failure failure);
    // Praise of a comment on a report, through the course praise (object type 2).
    static Transfer GetCourseUserAppraiseByObjId(const foundation::Value& objId, Success success, Failure failure);
    // POST the filter's filled fields, or {} without one, to task/queryTaskSignHistorys?page=&pageSize=5.
    static Transfer PostQueryTaskSignHistorysByTaskSignHistoryVo(
        const std::shared_ptr<const LumoTaskSignHistory>& taskSignHistoryVo, const foundation::Value& page,
        Success success, Failure failure);
    static Transfer PostTaskUserTaskSignInByAddress(
        const foundation::Value& address, const foundation::Value& location, Success success, Failure failure);
    static Transfer GetFormBySysFormType(long long sysFormType, Success success, Failure failure);

    // Saves a new report: its containers, recipients and title.
    static Transfer PostSaveFormBySysFormType(long long sysFormType, const foundation::Value& id,
        const MixTaskResultJSONModel& containers, Success success, Failure failure);

    static Transfer GetQueryTaskSignDefineVoBySuccess(Success success, Failure failure);
    // Page size 100; `search` only when given.
    static Transfer GetOrgUsersByPage(
        const foundation::Value& page, const foundation::Value& searchString, Success success, Failure failure);
    // `remark` only when given.
    static Transfer GetFormElementsItemsScore(const foundation::Value& score, const foundation::Value& gradeForUserId,
        const foundation::Value& elementsId, const foundation::Value& objId, const foundation::Value& formId,
        const foundation::Value& remark, const foundation::Value& taskItemUserId, Success success, Failure failure);
    static Transfer GetQueryItemCountBySuccess(Success success, Failure failure);
    // `taskItemUserId` only when given.
    static Transfer GetFormFullInfoVoByTaskItemId(const foundation::Value& taskItemId,
        const foundation::Value& taskItemUserId, const foundation::Value& objId, const foundation::Value& sendUser,
        const foundation::Value& type, Success success, Failure failure);

    // Updates a sent report: its recipients and containers (not its title); `taskItemUserId`
    // only when given.
    static Transfer PostUpdateFormBySysType(long long sysFormType, const foundation::Value& taskItemId,
        const foundation::Value& taskItemUserId, const foundation::Value& id, const foundation::Value& objId,
        const MixTaskResultJSONModel& json, Success success, Failure failure);

    static Transfer PostWithdrawalMyEmailByTaskItemId(
        const foundation::Value& taskItemId, const foundation::Value& taskItemUserId, Success success, Failure failure);
    static Transfer PostDeleteMyEmailByTaskItemId(
        const foundation::Value& taskItemId, const foundation::Value& taskItemUserId, Success success, Failure failure);
    // `parentId` 0 for a comment that answers none.
    static Transfer PostPublishCommentByObjType(long long objType, const foundation::Value& objId,
        const foundation::Value& parentId, const foundation::Value& remark, Success success, Failure failure);
    static Transfer GetCommentListByObjType(long long objType, const foundation::Value& objId, long long commentType,
        const foundation::Value& pageNum, Success success, Failure failure);
    // The service offers no address for the full form by type, so this sends nothing and calls
    // failure at once with the missing-argument code.
    static Transfer GetFormFullInfoVoByType(long long type, const foundation::Value& taskItemId,
        const foundation::Value& taskItemUserId, const foundation::Value& objId, Success success, Failure failure);

private:
    // POST the body to the item list's path with the user, type and page in the address.
    static Transfer postItemList(std::string_view pathTemplate, long long type, const foundation::Json& body,
        const foundation::Value& page, Success success, Failure failure);
};
