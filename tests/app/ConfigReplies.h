#pragma once

// Replies of the learning service to the two configuration requests, as the tests of the
// configuration and of its requests use them.
#include "platform/foundation/values/Json.h"

namespace configreplies {

// A first page of organisation 9, "Acme", service code "S1".
inline const foundation::Json kFirstPage = {{"flag", true}, {"msg", nullptr},
    {"result", {{"svcCode", "S1"}, {"newOrgInfoVo", {{"orgId", 9}, {"name", "Acme"}}}, {"checkVersion", "Y"}}}};

// One module, "学习", with one page that switches on FUN_STUDY_COURSE_PAGE_SHOTCUT_LM.
inline const foundation::Json kModules = {{"flag", true},
    {"result",
        foundation::Json::array({{{"moduleCode", "MODEL_CONFIG_STUDY"}, {"moduleName", "学习"},
            {"modulePageConfgs",
                foundation::Json::array({{{"pageCode", "MODEL_CONFIG_STUDY_COURSE_PAGE"},
                    {"modulePageItemConfgs",
                        foundation::Json::array({{{"itemCode", "FUN_STUDY_COURSE_PAGE_SHOTCUT_LM"}}})}}})}}})}};

} // namespace configreplies
