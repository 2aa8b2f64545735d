#include "foundations/exam/questions/ExamMediaAddress.h"

#include "app/common/LumoCommonMethod.h"

#include "platform/foundation/text/Regex.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

bool mediaAddressStartsWith(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    // Only the text is lowered, so the prefix must be given in lower case; the cast keeps tolower
    // defined for negative chars.
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
        [](char wanted, char given) { return std::tolower(static_cast<unsigned char>(given)) == wanted; });
}

} // namespace

std::optional<std::string> ExamMediaAddress::webAddress(const foundation::Text& address)
{
    static const foundation::Regex scheme("^[A-Za-z][A-Za-z0-9+.-]*:");
    if (address.empty())
        return std::nullopt;
    const std::string& text = address.str();
    const std::string complete
        = scheme.contains(text) ? text : LumoCommonMethod::sourceUrlWithString(foundation::Value(text));
    // A completed address has to pass this test too. Only the scheme is rewritten; the rest keeps
    // its case.
    for (const char* web : {"http://", "https://"})
        if (mediaAddressStartsWith(complete, web))
            return web + complete.substr(std::string_view(web).size());
    return std::nullopt;
}
