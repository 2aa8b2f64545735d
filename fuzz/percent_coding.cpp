// Percent coding and form encoding: the client's one percent-encoder (net), the application's
// URL coding helpers (app) and the form encoding of parameter dictionaries, over any bytes and,
// where the input is a JSON object of modest depth, over it as a parameter dictionary.
//
// Holds: decoding an encoding gives the text back (the application's decoder only for UTF-8,
// which it requires); an encoding holds nothing but unreserved characters and escapes; a form
// body splits into its pairs again, each decoding to the pair it was made from (an empty first
// pair included).
#include "fuzz/FuzzSupport.h"

#include "app/helpers/NSStringURLEncode.h"

#include "platform/foundation/text/Strings.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/Url.h"

#include <cctype>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kReserved = ":/?#[]@!$&'()*+,;=";

bool isEncoded(std::string_view text, bool keepBrackets)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
            continue;
        if (keepBrackets && (c == '[' || c == ']'))
            continue;
        if (c != '%' || i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1]))
            || !std::isxdigit(static_cast<unsigned char>(text[i + 2])))
            return false;
        i += 2;
    }
    return true;
}

// Parameter dictionaries are the code's own; deep nesting is not what they hold.
bool isShallow(std::string_view text)
{
    int depth = 0;
    for (char c : text) {
        if (c == '[' || c == '{')
            ++depth;
        if (depth > 32)
            return false;
    }
    return true;
}

void checkForm(const foundation::Json& parameters)
{
    const auto pairs = net::formPairs(parameters);
    const std::string body = net::formEncode(parameters);
    std::size_t index = 0;
    std::size_t start = 0;
    while (start <= body.size() && !body.empty()) {
        const std::size_t end = std::min(body.find('&', start), body.size());
        const std::string_view piece(body.data() + start, end - start);
        FUZZ_CHECK(index < pairs.size());
        const auto equals = piece.find('=');
        FUZZ_CHECK(net::percentDecode(piece.substr(0, equals)) == pairs[index].first);
        if (equals == std::string_view::npos)
            FUZZ_CHECK(!pairs[index].second);
        else
            FUZZ_CHECK(pairs[index].second && net::percentDecode(piece.substr(equals + 1)) == *pairs[index].second);
        ++index;
        start = end + 1;
    }
    // An empty body is no pair, or one empty key without a value (which encodes to nothing).
    if (body.empty())
        FUZZ_CHECK(pairs.empty() || (pairs.size() == 1 && pairs[0].first.empty() && !pairs[0].second));
    else
        FUZZ_CHECK(index == pairs.size());
    net::appendQuery("http://127.0.0.1/path?a=1", &parameters);
    net::Body::form(parameters);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::string encoded = net::percentEncode(text);
    FUZZ_CHECK(isEncoded(encoded, false));
    FUZZ_CHECK(net::percentDecode(encoded) == text);
    const std::string key = net::percentEncodeKey(text);
    FUZZ_CHECK(isEncoded(key, true));
    FUZZ_CHECK(net::percentDecode(key) == text);
    net::percentDecode(text);

    FUZZ_CHECK(NSStringURLEncode::URLEncode(text) == encoded);
    const auto decoded = NSStringURLEncode::percentDecoded(encoded);
    FUZZ_CHECK(foundation::isValidUtf8(text) ? decoded == text : !decoded);
    NSStringURLEncode::URLDecode(text);
    NSStringURLEncode::percentDecoded(text);
    FUZZ_CHECK(net::percentDecode(NSStringURLEncode::percentEncoded(text, kReserved)) == text);

    if (isShallow(text)) {
        const auto parameters = foundation::Json::parse(text, nullptr, false);
        if (!parameters.is_discarded() && parameters.is_object())
            checkForm(parameters);
    }
    return 0;
}
