#pragma once

// A reviewer's score of one field of a form: present `score` means the field was scored. Every
// field is optional and maps the service key of the same name; an absent field is never
// written back. Registered by its class name.
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

class ElementsItemsRecordVo : public foundation::Object {
    LUMO_OBJECT(ElementsItemsRecordVo)
public:
    foundation::Number score;
    // A text that goes with the score.
    foundation::Text value;
    // The reviewer's remark.
    foundation::Text remark;

    ElementsItemsRecordVo();
};
BOOST_DESCRIBE_STRUCT(ElementsItemsRecordVo, (foundation::Object), (score, value, remark))
