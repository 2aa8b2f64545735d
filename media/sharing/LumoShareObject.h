#pragma once

// What a share sends: a web-page link with its title, description and thumbnail. The thumbnail
// is a picture object, the text of a picture address (fetched when the message is sent), or
// nothing.
#include "media/sharing/LumoMediaObject.h"

#include <string>

struct LumoShareObject {
    LumoMediaObject image;
    std::string title;
    std::string desc;
    std::string shareUrl;
};
