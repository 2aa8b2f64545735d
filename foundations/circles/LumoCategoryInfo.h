#pragma once

// A circle category: the categories of the circle search, and the category of a circle, a topic
// and a case. Filled once from a category dictionary; absent keys leave fields absent, JSON
// nulls end as "" or 0.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <memory>
#include <vector>

class LumoCategoryInfo : public foundation::Object {
    LUMO_OBJECT(LumoCategoryInfo)
public:
    // From `id`; the circle search sends it as `categoryId`.
    foundation::Number Id;
    foundation::Text code;
    foundation::Text name;
    foundation::Text title;
    long long orderSeqNo = 0;

    static std::vector<foundation::JsonKey> jsonKeys() { return {{"Id", "id"}}; }

    LumoCategoryInfo() = default;
    explicit LumoCategoryInfo(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCategoryInfo> initWithDictionary(const foundation::Json& dictionary);
    static std::shared_ptr<LumoCategoryInfo> categoryInfoWithDictionary(const foundation::Json& dictionary);
};
BOOST_DESCRIBE_STRUCT(LumoCategoryInfo, (foundation::Object), (Id, code, name, title, orderSeqNo))
