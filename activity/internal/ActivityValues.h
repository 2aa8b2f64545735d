#pragma once

// Small readers the activity screens share: the `result` of an answer, an id as a request or
// maker argument, the taken-part rule of `isPassed`, and the class names of the later screens
// they make through the screen makers.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Value.h"

namespace activityvalues {

// The answer's `result`; null when there is none.
inline const foundation::Json& resultOf(const foundation::Json& answer)
{
    static const foundation::Json none;
    if (!answer.is_object())
        return none;
    const auto found = answer.find("result");
    return found == answer.end() ? none : *found;
}

// An absent id travels as nothing.
inline foundation::Value valueOf(const foundation::Number& number)
{
    return number.isNothing() ? foundation::Value() : foundation::Value(number);
}

// An absent id travels to a maker as null.
inline foundation::Json argumentOf(const foundation::Number& id) { return id.isNothing() ? foundation::Json() : id.toJson(); }

// The screens of later folders the activity screens make by class name.
inline constexpr const char* kCourseDetailsClassName = "LumoCourseDetailsViewController";
inline constexpr const char* kCourseWebClassName = "LumoCourseWebViewController";
inline constexpr const char* kExamDetailClassName = "ExamDetailViewController";
inline constexpr const char* kSurveyResultClassName = "SurveyResultViewController";

// 1 or 2: the user has taken part.
inline bool hasTakenPart(long long isPassed) { return isPassed == 1 || isPassed == 2; }

} // namespace activityvalues
