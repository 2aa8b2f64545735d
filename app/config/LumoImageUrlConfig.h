#pragma once

// Image addresses of one kind of page (login background, guide pages, ...) in two lists: for
// tall screens ("1920*1080") and for 480-point-high screens ("960*640"). imageUrls is the list
// for the main screen, chosen anew at every call.
#include "platform/foundation/values/Json.h"
#include "platform/foundation/values/JsonContainer.h"
#include "platform/foundation/values/Reflection.h"

class LumoImageUrlConfig : public foundation::Object {
    LUMO_OBJECT(LumoImageUrlConfig)
public:
    foundation::JsonList normalImgeUrls;
    foundation::JsonList iPhone4sImageUrls;

    LumoImageUrlConfig() = default;
    // From an image-list object (may be absent); null lists become empty.
    explicit LumoImageUrlConfig(const foundation::Json& dictionary);

    // iPhone4sImageUrls on 480-point-high screens, normalImgeUrls on all others.
    const foundation::JsonList& imageUrls() const;
    bool hasImageUrls() const { return !imageUrls().empty(); }
};
BOOST_DESCRIBE_STRUCT(LumoImageUrlConfig, (foundation::Object), (normalImgeUrls, iPhone4sImageUrls))
