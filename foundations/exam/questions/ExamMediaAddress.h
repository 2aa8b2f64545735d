#pragma once

// Where the pictures and clips of questions and options may be fetched from: web addresses only.
// An address with a scheme stands as it is when the scheme is http or https (written in lower
// case, as the image loading and the player expect it); one without a scheme is completed
// against the service address; any other (file:, data:, javascript:, ...) gives none, so the
// view keeps its placeholder and plays nothing.
#include "platform/foundation/values/Text.h"

#include <optional>
#include <string>

class ExamMediaAddress {
public:
    static std::optional<std::string> webAddress(const foundation::Text& address);
};
