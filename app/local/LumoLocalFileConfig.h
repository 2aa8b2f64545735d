#pragma once

// The base of the configuration kinds read from the shipped ".lumo" files: each file Name.lumo
// fills an object of the class LumoLocal<Name>Config made by name, through initWithDictionary.
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Value.h"

class LumoLocalFileConfig : public foundation::Object {
    LUMO_OBJECT(LumoLocalFileConfig)
public:
    // Takes the values of the file's root dictionary, then replaces nulls (see NSObjectReplaceNullProperty).
    virtual void initWithDictionary(const foundation::Value& dictionary) = 0;
};
BOOST_DESCRIBE_STRUCT(LumoLocalFileConfig, (foundation::Object), ())
