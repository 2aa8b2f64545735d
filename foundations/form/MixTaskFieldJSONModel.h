#pragma once

// One typed field of a form with its current value. The service sends ids, the type and the
// "1"/"0" switches as texts, which the field keeps as texts (a number arriving for one becomes
// its decimal text); `level` and `orderNo` are numbers. Every field is optional and maps the
// service key of the same name; an absent field is never written back, so a form goes back to
// the service with exactly the keys it holds. Registered by its class name.
//
// The readers below give the field's meaning: the display type, the switches, whether a text
// value has content, and the chosen values as the rows and the choice picker show them.
#include "foundations/form/ElementsItemsRecordVo.h"
#include "foundations/form/MixTaskParamsJSONModel.h"

#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Number.h"

#include <memory>
#include <optional>
#include <string>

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

    // The field types the client knows; any other value shows an empty row.
    static constexpr unsigned long kTypeText = 1;
    static constexpr unsigned long kTypeMultilineText = 2;
    static constexpr unsigned long kTypeSingleChoice = 3;
    static constexpr unsigned long kTypeMultipleChoice = 4;
    static constexpr unsigned long kTypeCheckedChoice = 5;
    static constexpr unsigned long kTypePhotos = 8;
    static constexpr unsigned long kTypeLocation = 11;
    static constexpr unsigned long kTypeDigits = 13;

    // The integer value of `type`; 0 when absent, not a number or negative.
    unsigned long getDisplayType() const;
    // The integer value of the switch is not 0; absent is no.
    bool getRequired() const;
    bool getReadonly() const;
    bool getSearchable() const;
    // Marks the field read-only ("1").
    void setTheReadonly();

    // Whether `defaultValue` holds anything besides spaces and line feeds (a tab or a carriage
    // return is content); no when absent or empty.
    bool isDefaultValue() const;
    // The chosen texts as one line: the first entry, then ",entry" for each entry that is not
    // empty and differs from the whole line built so far. Nothing when there are none.
    std::optional<std::string> getItemString() const;
    // What the choice picker lists: one single-key dictionary per entry of `items`, in order,
    // mapping the item's text to whether some entry of `selectedItems` equals it. Nothing when
    // there are no items.
    std::optional<foundation::Json> getSelectItemDataSources() const;

    // An entry of `items`, `selectedItems` or `selectedItemsCache` as a text: a text as it is,
    // a number as its decimal text, anything else empty.
    static std::string entryText(const foundation::Json& entry);
};
BOOST_DESCRIBE_STRUCT(MixTaskFieldJSONModel, (foundation::Object),
    (id, label, type, required, readonly, selectedItems, selectedItemsCache, items, defaultValue, searchable, remarks,
        level, orderNo, params, formElementsItemsRecordVo))
