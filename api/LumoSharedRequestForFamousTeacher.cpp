/*
 * Builds the requests of the famous-teacher pages, each method turning its arguments into one call
 * on the shared network manager and returning the transfer that call gives back. The reading
 * methods collect named parameters in a Params and hand them to getDataWithPath; posting a message
 * is the one method that splits its values between the address and a body. The callbacks are moved
 * onward, so a method must not use them after that call. Nothing is kept between requests: the
 * user and organisation ids are read again for each request that sends them.
 */
#include "api/LumoSharedRequestForFamousTeacher.h"

namespace {

// A target id is given when it holds something: an empty text names no message either.
bool isGiven(const foundation::Value& id)
{
    if (id.isEmptyValue())
        return false;
    // A null pointer counts as given, because the value has already passed the emptiness check and
    // is simply not held as text. The null test must stay first, since the second half
    // dereferences the pointer.
    const auto* text = id.text();
    return !text || !text->empty();
}

} // namespace

LumoSharedRequestForFamousTeacher::Transfer LumoSharedRequestForFamousTeacher::GetFamousTeacherListWithPageNumber(
    long long page, Success success, Failure failure)
{
    // The plain list is a search with an empty text, so both share one address and one set of
    // parameters, and a change to the search changes the list too.
    return SearchFamousTeacherWithText("", page, std::move(success), std::move(failure));
}

LumoSharedRequestForFamousTeacher::Transfer LumoSharedRequestForFamousTeacher::SearchFamousTeacherWithText(
    const foundation::Value& text, long long page, Success success, Failure failure)
{
    Params params;
    params.add("orgId", organisationId())
        .add("userId", sessionUserId())
        .add("searchText", text)
        .add("page", page)
        .add("pageSize", kPageSize);
    return networkManager().getDataWithPath("teacher/list", params, std::move(success), std::move(failure));
}

LumoSharedRequestForFamousTeacher::Transfer LumoSharedRequestForFamousTeacher::GetFamousTeacherDetailsWithTeacherId(
    const foundation::Value& teacherId, Success success, Failure failure)
{
    Params params;
    params.add("orgId", organisationId()).add("userId", sessionUserId()).add("teacherId", teacherId);
    return networkManager().getDataWithPath("teacher/detail", params, std::move(success), std::move(failure));
}

LumoSharedRequestForFamousTeacher::Transfer LumoSharedRequestForFamousTeacher::getFamousTeaMessageListWithTeaId(
    const foundation::Value& teaId, long long page, Success success, Failure failure)
{
    Params params;
    params.add("orgId", organisationId())
        .add("userId", sessionUserId())
        .add("teacherId", teaId)
        .add("orderType", 1)
        .add("page", page)
        .add("pageSize", kPageSize);
    return networkManager().getDataWithPath("teacher/message/list", params, std::move(success), std::move(failure));
}

LumoSharedRequestForFamousTeacher::Transfer LumoSharedRequestForFamousTeacher::GetFamousTeacherCourceListWithTeacherId(
    const foundation::Value& teacherId, long long page, Success success, Failure failure)
{
    Params params;
    params.add("orgId", organisationId())
        .add("userId", sessionUserId())
        .add("teacherId", teacherId)
        .add("page", page)
        .add("pageSize", kPageSize);
    return networkManager().getDataWithPath("teacher/course/list", params, std::move(success), std::move(failure));
}

LumoSharedRequestForFamousTeacher::Transfer LumoSharedRequestForFamousTeacher::PostFamousTeacherCommentWithTeacherId(
    const foundation::Value& teacherId, const foundation::Value& targetId, const foundation::Value& content,
    const foundation::Value& imageUrls, Success success, Failure failure)
{
    // Checked before anything is built, because both forms of the address need the teacher id. The
    // failure callback is moved away here, which is fine because this branch returns at once.
    if (teacherId.isEmptyValue())
        return failWithMissingArgument(std::move(failure));
    // The ids go into the address encoded as components, so a text id stays one value; without a
    // target the address carries no targetId at all.
    const auto path = isGiven(targetId)
        ? fillPath("teacher/message/postComment?teacherId=%@&targetId=%@",
              {teacherId.stringValue(), targetId.stringValue()})
        : fillPath("teacher/message/postComment?teacherId=%@", {teacherId.stringValue()});

    Params params;
    // A missing teacher id is the one thing that stops the post; the content is handed on
    // unchecked, so any rule about its length or blankness belongs to the caller.
    params.add("userId", sessionUserId()).add("content", content);
    if (hasElements(imageUrls))
        params.add("imgURLs", imageUrls);
    return networkManager().postDataWithPath(path, params, std::move(success), std::move(failure));
}

LumoSharedRequestForFamousTeacher::Transfer LumoSharedRequestForFamousTeacher::GetFamousTeacherTopicalListWithTeacherId(
    const foundation::Value& teacherId, long long page, Success success, Failure failure)
{
    Params params;
    params.add("teacherId", teacherId).add("page", page).add("pageSize", kPageSize);
    return networkManager().getDataWithPath("teacher/topical/list", params, std::move(success), std::move(failure));
}
