#pragma once

// The requests of the famous-teacher pages: the list and search of teachers, a teacher's detail,
// courses and topics, and the messages left for a teacher (list and posting).
//
// Pages are numbers sent under `page` with the page size 10; every other argument is handed on as
// the caller holds it.
#include "api/LumoSharedRequest.h"

class LumoSharedRequestForFamousTeacher : public LumoSharedRequest {
public:
    // The list sends `searchText` as the empty text, so the key is always present.
    static Transfer GetFamousTeacherListWithPageNumber(long long page, Success success, Failure failure);
    static Transfer SearchFamousTeacherWithText(
        const foundation::Value& text, long long page, Success success, Failure failure);
    static Transfer GetFamousTeacherDetailsWithTeacherId(
        const foundation::Value& teacherId, Success success, Failure failure);
    // Always ordered with `orderType` 1.
    static Transfer getFamousTeaMessageListWithTeaId(
        const foundation::Value& teaId, long long page, Success success, Failure failure);
    static Transfer GetFamousTeacherCourceListWithTeacherId(
        const foundation::Value& teacherId, long long page, Success success, Failure failure);
    // POST JSON. The teacher id, and the target id when the message answers another, travel only in
    // the address; the body holds `userId`, `content` and `imgURLs` when the list has elements.
    // Without a teacher id there is no address, and failure is called at once.
    static Transfer PostFamousTeacherCommentWithTeacherId(const foundation::Value& teacherId,
        const foundation::Value& targetId, const foundation::Value& content, const foundation::Value& imageUrls,
        Success success, Failure failure);
    // Sends neither the user nor the organisation.
    static Transfer GetFamousTeacherTopicalListWithTeacherId(
        const foundation::Value& teacherId, long long page, Success success, Failure failure);
};
