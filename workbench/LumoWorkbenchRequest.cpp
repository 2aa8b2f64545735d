/*
 * Turns workbench actions into server calls: a method gathers its arguments, adds the session user
 * and organisation ids where the endpoint is given them, and hands path, values and both callbacks
 * to the network manager. The item lists and the sign history put their paging in the address
 * through fillPath and post a JSON filter as the body; the other calls that go out pass Params. A
 * call short of a value its address needs ends in failWithMissingArgument and never reaches the
 * network. Names do not tell the HTTP verb: several methods that start with Get post their data.
 */
#include "workbench/LumoWorkbenchRequest.h"

#include "workbench/LumoTaskItemParamVo.h"
#include "workbench/LumoTaskSignHistory.h"

#include "foundations/form/MixTaskResultJSONModel.h"

#include <string>

namespace {

using foundation::Json;
using foundation::Value;

// Object types of the two praises: a report, and a comment through the course praise.
constexpr long long kReportObjType = 9;
constexpr long long kCommentObjType = 2;
// parentId of a comment that answers none.
constexpr long long kNoParent = 0;

} // namespace

LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::GetReceiveTaskItemByType(long long type,
    const std::shared_ptr<LumoTaskItemParamVo>& taskItemParamVo, const Value& page, Success success, Failure failure)
{
    // A null filter still gives a body, an empty JSON object, so the list is asked for without
    // filter fields.
    const Json body = taskItemParamVo ? taskItemParamVo->toDictionary() : Json::object();
    // postItemList supplies the values in the order user, type, page, page size, so the marks in
    // this template must keep that order.
    return postItemList("task/getReceiveTaskItemsByType?userId=%@&type=%@&page=%@&pageSize=%@", type, body, page,
        std::move(success), std::move(failure));
}

LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::GetSendTaskItemByType(long long type,
    const std::shared_ptr<LumoTaskItemParamVo>& taskItemParamVo, const Value& page, Success success, Failure failure)
{
    const Json body = taskItemParamVo ? taskItemParamVo->toDictionary() : Json::object();
    return postItemList("task/getSendTaskItemsByType?userId=%@&type=%@&page=%@&pageSize=%@", type, body, page,
        std::move(success), std::move(failure));
}

// Shared by the received and the sent list, which differ only in the template they pass.
LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::postItemList(std::string_view pathTemplate, long long type,
    const Json& body, const Value& page, Success success, Failure failure)
{
    // The user, type and page travel only in the address, each encoded as one component; an
    // address with a hole in it is never sent.
    const auto userId = sessionUserId();
    // The check comes before fillPath so that no address is built from a missing value. failure is
    // moved only on the branch that returns, so it is still whole for the network call below.
    if (userId.isNothing() || page.isEmptyValue())
        return failWithMissingArgument(std::move(failure));
    // The values are listed in the order of the template's marks. User 42, type 3 and page 2 give
    // userId=42&type=3&page=2, with kItemPageSize after them as pageSize.
    const auto path = fillPath(pathTemplate,
        {userId.stringValue(), std::to_string(type), page.stringValue(), std::to_string(kItemPageSize)});
    return networkManager().postDataWithPath(path, body, std::move(success), std::move(failure));
}

LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::GetUserAppraiseByObjId(
    const Value& objId, Success success, Failure failure)
{
    // The fields are the same as for the comment praise in GetCourseUserAppraiseByObjId, but
    // objType is 9 and the path is another one. The two belong together, so change neither alone.
    Params params;
    params.add("userId", sessionUserId())
        .add("objType", kReportObjType)
        .add("orgId", organisationId())
        .add("objId", objId);
    return networkManager().postDataWithPath("task/userAppraise", params, std::move(success), std::move(failure));
}

LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::GetCourseUserAppraiseByObjId(
    const Value& objId, Success success, Failure failure)
{
    // Expects a comment's id, sent with objType 2 to the course path; a report's id goes to
    // GetUserAppraiseByObjId.
    Params params;
    params.add("userId", sessionUserId())
        .add("objType", kCommentObjType)
        .add("orgId", organisationId())
        .add("objId", objId);
    return networkManager().postDataWithPath(
        "basicCourse/userAppraise.action", params, std::move(success), std::move(failure));
}

LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::PostQueryTaskSignHistorysByTaskSignHistoryVo(
    const std::shared_ptr<const LumoTaskSignHistory>& taskSignHistoryVo, const Value& page, Success success,
    Failure failure)
{
    // The paging travels only in the address, each value encoded as one component; without a
    // page nothing is sent.
    if (page.isEmptyValue())
        return failWithMissingArgument(std::move(failure));
    // Only the page is checked because this address carries no user id; whatever narrows the
    // history has to come in the body.
    const auto path = fillPath(
        "task/queryTaskSignHistorys?page=%@&pageSize=%@", {page.stringValue(), std::to_string(kItemPageSize)});
    const Json body = taskSignHistoryVo ? taskSignHistoryVo->toDictionary() : Json::object();
    return networkManager().postDataWithPath(path, body, std::move(success), std::move(failure));
}

LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::PostTaskUserTaskSignInByAddress(
    const Value& address, const Value& location, Success success, Failure failure)
{
    // Only the place is sent: the user is not among these parameters, unlike in the praise calls.
    Params params;
    params.add("address", address).add("location", location);
    return networkManager().postDataWithPath("task/userTaskSignIn", params, std::move(success), std::move(failure));
}

LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::GetFormBySysFormType(
    long long sysFormType, Success success, Failure failure)
{
    Params params;
    // The form type travels as sysFormType here, but as objType when a form is saved or updated.
    params.add("userId", sessionUserId()).add("sysFormType", sysFormType).add("orgId", organisationId());
    return networkManager().getDataWithPath(
        "task/getFormBySysFormType", params, std::move(success), std::move(failure));
}

LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::PostSaveFormBySysFormType(long long sysFormType,
    const Value& id, const MixTaskResultJSONModel& containers, Success success, Failure failure)
{
    Params params;
    // The form model is sent in two parts, its containers and its feedback users, each turned from
    // JSON into a Value to fit Params. taskItemObjName is the title, which PostUpdateFormBySysType
    // leaves out. The user and organisation ids are not among the fields.
    params.add("id", id)
        .add("objType", sysFormType)
        .add("containers", Value::fromJson(containers.containersToDictionarys()))
        .add("feedbackUsers", Value::fromJson(containers.usersToDictionarys()))
        .add("taskItemObjName", Value(containers.taskItemObjName));
    return networkManager().postDataWithPath(
        "task/saveFormBySysFormType", params, std::move(success), std::move(failure));
}

LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::GetQueryTaskSignDefineVoBySuccess(
    Success success, Failure failure)
{
    // The parameters stay empty: despite the ending of the path, no user id is passed here.
    return networkManager().getDataWithPath(
        "task/queryTaskSignDefineVoByUserId", Params(), std::move(success), std::move(failure));
}

LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::GetOrgUsersByPage(
    const Value& page, const Value& searchString, Success success, Failure failure)
{
    Params params;
    // Pages here are kUserPageSize long, not kItemPageSize as in the item lists, so code that
    // judges by a short page whether more follow must compare with this constant.
    params.add("page", page).add("pageSize", kUserPageSize).add("search", searchString);
    return networkManager().getDataWithPath(
        "personalCenter/getOrgUser", params, std::move(success), std::move(failure));
}

LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::GetFormElementsItemsScore(const Value& score,
    const Value& gradeForUserId, const Value& elementsId, const Value& objId, const Value& formId, const Value& remark,
    const Value& taskItemUserId, Success success, Failure failure)
{
    Params params;
    // All seven values from the caller share the type Value, so the compiler cannot catch two
    // swapped ones. The method takes score first while the chain adds it near the end, so match
    // them by name when changing either.
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("gradeForUserId", gradeForUserId)
        .add("elementsId", elementsId)
        .add("objId", objId)
        .add("formId", formId)
        .add("score", score)
        .add("taskItemUserId", taskItemUserId)
        .add("remark", remark);
    return networkManager().postDataWithPath(
        "task/setFormElementsItemsScore", params, std::move(success), std::move(failure));
}

LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::GetQueryItemCountBySuccess(Success success, Failure failure)
{
    Params params;
    params.add("userId", sessionUserId()).add("orgId", organisationId());
    return networkManager().getDataWithPath(
        "task/queryItemCountByUserId", params, std::move(success), std::move(failure));
}

LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::GetFormFullInfoVoByTaskItemId(const Value& taskItemId,
    const Value& taskItemUserId, const Value& objId, const Value& sendUser, const Value& type, Success success,
    Failure failure)
{
    Params params;
    // userId is the session user, while sendUser and taskItemUserId come from the caller, so the
    // one who reads the form and the one who sent it stay apart.
    params.add("userId", sessionUserId())
        .add("orgId", organisationId())
        .add("taskItemId", taskItemId)
        .add("objId", objId)
        .add("type", type)
        .add("sendUser", sendUser)
        .add("taskItemUserId", taskItemUserId);
    return networkManager().getDataWithPath(
        "task/getFormFullInfoVoByUser", params, std::move(success), std::move(failure));
}

LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::PostUpdateFormBySysType(long long sysFormType,
    const Value& taskItemId, const Value& taskItemUserId, const Value& id, const Value& objId,
    const MixTaskResultJSONModel& json, Success success, Failure failure)
{
    // No title on an update: the report keeps the one it was saved with.
    Params params;
    // An update carries taskItemId, taskItemUserId and objId besides the id that a save sends. The
    // four are all of type Value, so a swapped pair would still compile and name the wrong record.
    params.add("taskItemId", taskItemId)
        .add("id", id)
        .add("objId", objId)
        .add("objType", sysFormType)
        .add("feedbackUsers", Value::fromJson(json.usersToDictionarys()))
        .add("containers", Value::fromJson(json.containersToDictionarys()))
        .add("taskItemUserId", taskItemUserId);
    return networkManager().postDataWithPath(
        "task/updateFormBySysFormType", params, std::move(success), std::move(failure));
}

LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::PostWithdrawalMyEmailByTaskItemId(
    const Value& taskItemId, const Value& taskItemUserId, Success success, Failure failure)
{
    Params params;
    // Recall and delete send the same four fields, so the path alone decides which of the two
    // happens.
    params.add("taskItemId", taskItemId)
        .add("taskItemUserId", taskItemUserId)
        .add("userId", sessionUserId())
        .add("orgId", organisationId());
    return networkManager().postDataWithPath("task/itemUser/recall", params, std::move(success), std::move(failure));
}

LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::PostDeleteMyEmailByTaskItemId(
    const Value& taskItemId, const Value& taskItemUserId, Success success, Failure failure)
{
    Params params;
    params.add("taskItemId", taskItemId)
        .add("taskItemUserId", taskItemUserId)
        .add("userId", sessionUserId())
        .add("orgId", organisationId());
    return networkManager().postDataWithPath("task/itemUser/delete", params, std::move(success), std::move(failure));
}

LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::PostPublishCommentByObjType(long long objType,
    const Value& objId, const Value& parentId, const Value& remark, Success success, Failure failure)
{
    Params params;
    // An empty parentId is sent as 0, so a caller starting a new thread may pass an empty Value,
    // while a reply to comment 57 sends 57 unchanged.
    params.add("objType", objType)
        .add("objId", objId)
        .add("parentId", parentId.isEmptyValue() ? Value(kNoParent) : parentId)
        .add("remark", remark)
        .add("userId", sessionUserId())
        .add("orgId", organisationId());
    return networkManager().postDataWithPath("task/publishComment", params, std::move(success), std::move(failure));
}

LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::GetCommentListByObjType(long long objType, const Value& objId,
    long long commentType, const Value& pageNum, Success success, Failure failure)
{
    Params params;
    // This endpoint calls the page pageNum, not page, and its length is kPageSize, a constant
    // separate from kItemPageSize and kUserPageSize.
    params.add("pageSize", kPageSize)
        .add("commentType", commentType)
        .add("objId", objId)
        .add("objType", objType)
        .add("pageNum", pageNum)
        .add("orgId", organisationId());
    return networkManager().getDataWithPath(
        "newBasicCourse/getCommentLs", params, std::move(success), std::move(failure));
}

// The values and success are left unnamed because nothing reads them: whatever a caller passes,
// the result is the missing-argument failure. GetFormFullInfoVoByTaskItemId is the method that
// does send a request.
LumoWorkbenchRequest::Transfer LumoWorkbenchRequest::GetFormFullInfoVoByType(long long /*type*/,
    const Value& /*taskItemId*/, const Value& /*taskItemUserId*/, const Value& /*objId*/, Success /*success*/,
    Failure failure)
{
    // No address is known for this form, and guessing one would send the user's ids to
    // whatever answers there: fail at once instead.
    return failWithMissingArgument(std::move(failure));
}
