#pragma once

// One rule of the points scheme: the action that earns points and the rule's text. JSON nulls
// end as "".
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

class ScoreRuleInfo : public foundation::Object {
    LUMO_OBJECT(ScoreRuleInfo)
public:
    // From `title`.
    foundation::Text operation;
    // From `content`.
    foundation::Text desc;

    ScoreRuleInfo() = default;
    explicit ScoreRuleInfo(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(ScoreRuleInfo, (foundation::Object), (operation, desc))
