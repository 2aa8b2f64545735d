#pragma once

// The form encoding of query strings and form bodies, and the request bodies built on it.
//
// A parameter dictionary becomes "key=value" pairs joined by "&": keys in ascending order (by
// UTF-16 code units, so upper case before lower case), a nested dictionary's entries as
// "key[inner]", a list's elements as "key[]" (once per element), a null value as the key alone.
// Keys and values are percent-encoded (percentEncodeKey / percentEncode). Numbers are written in
// their shortest form, truth values as "1" and "0".
#include "platform/foundation/values/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

// One unescaped pair; the value is nullopt for a null.
using FormPair = std::pair<std::string, std::optional<std::string>>;

// The pairs of a dictionary in encoding order, not escaped (multipart fields use them as they are).
std::vector<FormPair> formPairs(const foundation::Json& parameters);
std::string formEncode(const foundation::Json& parameters);
// The text form of a scalar: a text as it is, numbers in their shortest form, truth values 1 and 0.
std::string formValueText(const foundation::Json& value);
// Appends the parameters' query to an address: after "&" when the address already holds a "?",
// else after "?". An absent (or null) dictionary leaves the address as it is; an empty one still
// adds the "?".
std::string appendQuery(std::string_view url, const foundation::Json* parameters);

// A request body with its content type.
struct Body {
    std::string contentType;
    std::string bytes;

    // "application/x-www-form-urlencoded" with the form encoding.
    static Body form(const foundation::Json& parameters);
    // "application/json", compact.
    static Body json(const foundation::Json& value);
};

} // namespace net
