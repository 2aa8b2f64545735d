#pragma once

// A new material of the user's own space, filled field by field by the upload screen and sent
// to create the material: its texts, the stored addresses of its cover picture and its file,
// and the ids of the chosen tags in the order they were chosen. `desc` travels under the key
// `description` and the tag ids under `classifyIds`. A new record holds no texts and no tags.
// The record is registered by its class name.
#include "platform/foundation/values/Number.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Text.h"

#include <vector>

class LumoMySpaceNewLibraryInfo : public foundation::Object {
    LUMO_OBJECT(LumoMySpaceNewLibraryInfo)
public:
    foundation::Text title;
    foundation::Text minDescription;
    foundation::Text desc;
    // The stored address of the cover picture; empty without a cover.
    foundation::Text smallIcon;
    // The stored address of the material's picture or recording.
    foundation::Text resUrl;
    // The chosen tags' ids, in choice order.
    std::vector<foundation::Number> classTagIds;

    static std::vector<foundation::JsonKey> jsonKeys()
    {
        return {{"desc", "description"}, {"classTagIds", "classifyIds"}};
    }

    LumoMySpaceNewLibraryInfo();
};
BOOST_DESCRIBE_STRUCT(
    LumoMySpaceNewLibraryInfo, (foundation::Object), (title, minDescription, desc, smallIcon, resUrl, classTagIds))
