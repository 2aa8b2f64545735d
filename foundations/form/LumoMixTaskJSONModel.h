#pragma once

// The answer of a form task item: the service's envelope with the form under `result`. It is
// filled from the answer, edited by the form screen and handed back whole to be submitted.
// Every field is optional and maps the service key of the same name; an absent field is never
// written back. Registered by its class name.
//
// The validation decides whether the form may be submitted: each required field must hold a
// value of its kind. On its way it gives the keys the service expects in every container an
// empty text where they are absent.
#include "foundations/form/MixTaskResultJSONModel.h"

#include <memory>

class LumoMixTaskJSONModel : public foundation::Object {
    LUMO_OBJECT(LumoMixTaskJSONModel)
public:
    foundation::Number flag;
    foundation::Number code;
    foundation::Text msg;
    std::shared_ptr<MixTaskResultJSONModel> result;

    LumoMixTaskJSONModel();

    // The integer value of `flag` is not 0.
    bool getFlag() const;

    // Validates the form: for each container in order, an absent `fieldType` and an absent
    // `maxsize` or `pwidth` of the field's parameters (when it has them) become the empty text,
    // then the container's required rule is applied; at the first incomplete container the
    // answer is no and the containers after it are left as they are. Yes when every container
    // is complete, also when there are none (or no form).
    bool checkOnModelProperty();
    // Whether one container satisfies its required rule. A field that is not required, or of a
    // kind that holds nothing to check (digits, checked choice, location, unknown kinds), is
    // complete; a required text field needs content (isDefaultValue); a required choice field
    // a chosen entry; a required photo field an image, stored (`selectedItems`) or picked on the
    // device (`selectedItemsCache`). A container without a field is complete.
    bool checkOnRequiredCompletionFor(const MixTaskContainersJSONModel& container) const;

    // The form goes to at least one person.
    bool isHasFeedbackUsers() const;
};
BOOST_DESCRIBE_STRUCT(LumoMixTaskJSONModel, (foundation::Object), (flag, code, msg, result))
