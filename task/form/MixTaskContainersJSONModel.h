#pragma once

// One field slot of a form: the field and the service's kind of slot, which the client sends
// back as received. Both are optional; an absent one is never written back. Registered by its
// class name.
#include "task/form/MixTaskFieldJSONModel.h"

#include <memory>

class MixTaskContainersJSONModel : public foundation::Object {
    LUMO_OBJECT(MixTaskContainersJSONModel)
public:
    foundation::Text fieldType;
    std::shared_ptr<MixTaskFieldJSONModel> field;

    MixTaskContainersJSONModel();
};
BOOST_DESCRIBE_STRUCT(MixTaskContainersJSONModel, (foundation::Object), (fieldType, field))
