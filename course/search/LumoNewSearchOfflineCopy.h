#pragma once

// The competency search page's offline copies: the category list and each category's
// competencies, kept as the last answers under their codes. An answer is read back only when it
// was stored for the signed-in user, so one user's lists never show for another.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"

#include <optional>
#include <string>
#include <string_view>

class LumoNewSearchOfflineCopy {
public:
    static constexpr const char* kCodePrefix = "FUN_STUDY_COURSE_PAGE_SHOTCUT_TAG";
    static constexpr unsigned kCategorySceneType = 3;
    static constexpr unsigned kCompetencySceneType = 0;

    // "FUN_STUDY_COURSE_PAGE_SHOTCUT_TAG" + "Title".
    static std::string categoryListCode();
    // "FUN_STUDY_COURSE_PAGE_SHOTCUT_TAG" + the class id in decimal.
    static std::string competencyListCode(const foundation::Number& classId);

    static void store(const foundation::Json& answer, unsigned sceneType, const std::string& code);
    // The signed-in user's last answer under the code; nothing without a user, a row or JSON.
    static std::optional<foundation::Json> read(const std::string& code);
    // A stored answer's text as JSON; nothing when it is not JSON or nests too deep.
    static std::optional<foundation::Json> parseStoredAnswer(std::string_view text);
};
