#pragma once

// One field slot of a form: the field and the service's kind of slot, which the client sends
// back as received. Both are optional; an absent one is never written back. Registered by its
// class name.
//
// The title container is the one the client makes itself: the workbench puts it first in a
// report's form so that the report's title is edited like any text field.
#include "foundations/form/MixTaskFieldJSONModel.h"

#include "platform/foundation/values/Number.h"

#include <memory>
#include <string>

class MixTaskContainersJSONModel : public foundation::Object {
    LUMO_OBJECT(MixTaskContainersJSONModel)
public:
    foundation::Text fieldType;
    std::shared_ptr<MixTaskFieldJSONModel> field;

    // The label of the title container's field.
    static constexpr const char* kTitleLabel = "标题";

    MixTaskContainersJSONModel();
    // A title container (see setupWithDefaultValue).
    MixTaskContainersJSONModel(const std::string& title, const foundation::Number& isRequired,
        const foundation::Number& isReadonly);
    static std::shared_ptr<MixTaskContainersJSONModel> initWithTitle(
        const std::string& title, const foundation::Number& isRequired, const foundation::Number& isReadonly);

    // Gives the container a new single-line text field labelled "标题" whose value is the title
    // and whose required and read-only switches are the decimal texts of the two numbers;
    // `fieldType` is left as it is.
    void setupWithDefaultValue(
        const std::string& title, const foundation::Number& isRequired, const foundation::Number& isReadonly);
};
BOOST_DESCRIBE_STRUCT(MixTaskContainersJSONModel, (foundation::Object), (fieldType, field))
