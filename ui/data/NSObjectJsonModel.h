#pragma once

// Service answers to model records: a decoded answer (or its JSON text) becomes one record of
// the class when it is a dictionary, a list of records when it is a list, and nothing for
// anything else or when a value does not fit its field. Mapping is the reflection mapper's
// (foundation::JsonModel): keys name fields, absent keys leave fields absent. Safe on any
// thread.
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Value.h"

#include <concepts>
#include <string_view>

class NSObjectJsonModel {
public:
    // The answer copied through its JSON text (so it holds only what JSON can carry) and
    // mapped; nothing for null or an answer that cannot be written.
    template <std::same_as<foundation::Json> J>
    static foundation::Value resultObjectToBeanWithClass(const foundation::Class& cls, const J& json)
    {
        return resultObjectToBean(cls, json);
    }
    // The JSON text read and mapped; nothing for text that is not a JSON list or dictionary.
    static foundation::Value resultObjectToBeanWithClass(const foundation::Class& cls, std::string_view jsonString);
    // A dictionary gives one record, a list a list of records; anything else nothing.
    static foundation::Value resolveToModelForJsonObject(const foundation::Json& jsonObject, const foundation::Class& classes);

private:
    static foundation::Value resultObjectToBean(const foundation::Class& cls, const foundation::Json& json);
};
