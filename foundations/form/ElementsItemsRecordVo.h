#pragma once

// A reviewer's score of one field of a form: present `score` means the field was scored. Every
// field is optional and maps the service key of the same name; an absent field is never
// written back. Registered by its class name.
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"
#include "platform/foundation/values/Value.h"

#include <memory>

class ElementsItemsRecordVo : public foundation::Object {
    LUMO_OBJECT(ElementsItemsRecordVo)
public:
    foundation::Number score;
    // A text that goes with the score.
    foundation::Text value;
    // The reviewer's remark.
    foundation::Text remark;

    ElementsItemsRecordVo();

    // A record holding exactly three values, in the order score (a number), value and remark
    // (texts); a number given for a text becomes its decimal text, digits given for the score
    // their number. Null for a list of another length or a value of another kind.
    static std::shared_ptr<ElementsItemsRecordVo> initWithPropertys(const foundation::Value::Array& propertys);

    // The field has been scored: `score` holds a value.
    bool isScored() const { return score.hasValue(); }
};
BOOST_DESCRIBE_STRUCT(ElementsItemsRecordVo, (foundation::Object), (score, value, remark))
