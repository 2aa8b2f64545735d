#pragma once

// One typed field of a form with its current value. The service sends ids, the type and the
// "1"/"0" switches as texts, which the field keeps as texts (a number arriving for one becomes
// its decimal text); `level` and `orderNo` are numbers. Every field is optional and maps the
// service key of the same name; an absent field is never written back, so a form goes back to
// the service with exactly the keys it holds. Registered by its class name.
#include "task/form/ElementsItemsRecordVo.h"
#include "task/form/MixTaskParamsJSONModel.h"

#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Number.h"

#include <memory>

class MixTaskFieldJSONModel : public foundation::Object {
    LUMO_OBJECT(MixTaskFieldJSONModel)
public:
    foundation::Text id;
    // The field's title.
    foundation::Text label;
    // The field type, digits.
    foundation::Text type;
    // "1" or "0".
    foundation::Text required;
    foundation::Text readonly;
    // Texts: the chosen values of a choice field, the image addresses of a photo field.
    foundation::JsonList selectedItems;
    // Texts: one more empty text for every photo picked on the device.
    foundation::JsonList selectedItemsCache;
    // Texts: the choices offered, in display order.
    foundation::JsonList items;
    // The value of a text, digits or location field.
    foundation::Text defaultValue;
    foundation::Text searchable;
    foundation::Text remarks;
    foundation::Number level;
    foundation::Number orderNo;
    std::shared_ptr<MixTaskParamsJSONModel> params;
    std::shared_ptr<ElementsItemsRecordVo> formElementsItemsRecordVo;

    MixTaskFieldJSONModel();
};
BOOST_DESCRIBE_STRUCT(MixTaskFieldJSONModel, (foundation::Object),
    (id, label, type, required, readonly, selectedItems, selectedItemsCache, items, defaultValue, searchable, remarks,
        level, orderNo, params, formElementsItemsRecordVo))
