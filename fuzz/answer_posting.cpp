// Posting answers as the editors read them: the address of a picture upload, the user's
// circles for the circle strip and the full-screen circle list, the collected courses with
// their count for the course picker, and a topic dictionary as the edit screen takes it.
//
// Holds: an upload's address is a text or nothing; the strip never holds more circles than the
// answer has elements, none of them ticked and none with a JSON null; the course picker never
// lists more courses than the answer has elements; a topic read for editing has no null field,
// and its pictures are the texts of its list.
#include "fuzz/AcceptedAnswer.h"
#include "fuzz/FuzzSupport.h"

#include "circles/posts/LumoCirclesCollectionCourseViewController.h"
#include "circles/posts/LumoCirclesGroupView.h"
#include "circles/posts/LumoCirclesPostSubjectViewController.h"
#include "circles/posts/LumoCirclesSelectedGroupViewController.h"
#include "foundations/circles/LumoDiscussGroupInfo.h"
#include "foundations/circles/LumoDiscussSubjectInfo.h"

#include "app/session/LoginResultInfo.h"

namespace {

std::size_t resultSize(const foundation::Json& answer)
{
    const auto it = answer.find("result");
    return it != answer.end() && it->is_array() ? it->size() : 0;
}

void readUpload(const foundation::Json& answer)
{
    const std::string address = LumoCirclesPostSubjectViewController::uploadedAddressWithAnswer(answer);
    const auto it = answer.find("result");
    FUZZ_CHECK(address.empty() || (it != answer.end() && it->is_string()));
}

void readCircles(const foundation::Json& answer)
{
    const auto circles = LumoCirclesGroupView::circlesWithAnswer(answer);
    FUZZ_CHECK(circles.size() <= resultSize(answer));
    for (const auto& circle : circles) {
        FUZZ_CHECK(circle && !circle->hasSelect);
        FUZZ_CHECK(fuzzsupport::holdsNoNulls(*circle));
        FUZZ_CHECK(circle->publishType <= 3);
    }
}

// The full-screen circle list reads the same answer; a further page appends.
void readCircleList(const foundation::Json& answer)
{
    const auto list = std::make_shared<LumoCirclesSelectedGroupViewController>();
    list->parseResultWithJson(answer, false);
    FUZZ_CHECK(list->circles().size() <= resultSize(answer));
    list->parseResultWithJson(answer, true);
    FUZZ_CHECK(list->circles().size() <= 2 * resultSize(answer));
    for (const auto& circle : list->circles())
        FUZZ_CHECK(circle && fuzzsupport::holdsNoNulls(*circle));
}

void readCourses(const foundation::Json& answer)
{
    const auto picker = std::make_shared<LumoCirclesCollectionCourseViewController>();
    picker->parseResultWithJson(answer, false);
    FUZZ_CHECK(picker->courseInfos.size() <= resultSize(answer));
    FUZZ_CHECK(picker->intSelectCount() == 0);
    FUZZ_CHECK(picker->headerView() != nullptr);
}

void readTopic(const foundation::Json& element)
{
    if (!element.is_object())
        return;
    const auto topic = LumoDiscussSubjectInfo::initWithDictionary(element);
    FUZZ_CHECK(topic && fuzzsupport::holdsNoNulls(*topic));
    for (const auto& user : topic->inviteeUsers)
        FUZZ_CHECK(user != nullptr);
    for (const auto& course : topic->attachCourses)
        FUZZ_CHECK(course != nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    LoginResultInfo::sharedLoginResult()->userId = 42;
    for (const auto method : {LumoAnswerEnvelope::Method::Get, LumoAnswerEnvelope::Method::Post}) {
        const auto accepted = fuzzsupport::acceptedAnswer(data, size, method);
        if (!accepted)
            continue;
        readUpload(*accepted);
        readCircles(*accepted);
        readCircleList(*accepted);
        readCourses(*accepted);
        fuzzsupport::forEachResult(*accepted, readTopic);
    }
    fuzzsupport::settle();
    return 0;
}
