#pragma once

// One function row of the personal centre: its title, its picture (a shipped picture's name or
// an address starting with "http") and the class name of the screen it opens. A JSON null in
// the row entry becomes the empty text; a missing key leaves the field absent.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

class PersonalItemInfo : public foundation::Object {
    LUMO_OBJECT(PersonalItemInfo)
public:
    foundation::Text title;
    foundation::Text imageName;
    foundation::Text className;

    PersonalItemInfo() = default;
    // initWithDictionary: `Name`, `Image` and `Identifier` of a row entry.
    explicit PersonalItemInfo(const foundation::Json& dictionary);
    // initWithTitle:imageName:className:
    PersonalItemInfo(foundation::Text title, foundation::Text imageName, foundation::Text className);
};
BOOST_DESCRIBE_STRUCT(PersonalItemInfo, (foundation::Object), (title, imageName, className))
