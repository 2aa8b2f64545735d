/*
 * Combines percent-decoding with the "+" convention, decoding first and tidying spaces afterwards:
 * "+a%20b+" becomes "a b". Broken escapes or invalid UTF-8 stop decodeString before the clean-up.
 */
#include "app/helpers/NSStringTrimingAndCoding.h"

#include "app/helpers/NSStringURLEncode.h"

#include "platform/foundation/text/Strings.h"

std::string NSStringTrimingAndCoding::trimAllTheSpaceAndPlus(std::string_view text)
{
    return foundation::trimWhitespaceAndNewlines(foundation::replaceAll(text, "+", " "));
}

std::optional<std::string> NSStringTrimingAndCoding::decodeString(std::string_view text)
{
    auto decoded = NSStringURLEncode::percentDecoded(text);
    if (!decoded)
        return std::nullopt;
    return trimAllTheSpaceAndPlus(*decoded);
}

std::string NSStringTrimingAndCoding::encodeString(std::string_view text)
{
    // "%" is not among the kept characters, so an escape already in the text is escaped again:
    // "%20" becomes "%2520".
    return NSStringURLEncode::percentEncoded(text, "-._~!#$&'()*+,/:;=?@[]");
}
