#pragma once

// The clean-up that model initialisers run last: JSON nulls in the fields that the object's own
// class declares (not inherited ones) become the default of the field's type: text "", number
// 0, list [], dictionary {}. Fields of other types keep their null; they read as nothing anyway,
// since nulls are inert everywhere.
#include "platform/foundation/values/JsonModel.h"

class NSObjectReplaceNullProperty {
public:
    static void ReplaceNullProperty(foundation::Object& object)
    {
        foundation::JsonModel::replaceNullProperties(object);
    }
};
