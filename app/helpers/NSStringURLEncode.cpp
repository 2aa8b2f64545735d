/*
 * Escapes texts byte by byte and decodes them after checking that each "%" begins a complete
 * escape. For other encodings, ICU converts the bytes before escaping or after decoding, in strict
 * mode, so that unmappable input fails instead of being altered. The UTF-8 path skips ICU and
 * checks the decoded bytes for validity.
 */
#include "app/helpers/NSStringURLEncode.h"

#include "platform/foundation/text/Strings.h"
#include "platform/net/Url.h"

#include <unicode/ucnv.h>

#include <cctype>
#include <memory>

namespace {

// isxdigit is undefined for negative values other than EOF, which a signed char could produce.
bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Every "%" starts an escape of two hexadecimal digits.
bool hasOnlyWholeEscapes(std::string_view text)
{
    // Stepping by 3 passes over the whole escape. "%4" fails the length test, since i + 2 is
    // already the size, and "%4G" fails the digit test.
    for (std::size_t i = text.find('%'); i != std::string_view::npos; i = text.find('%', i + 3))
        if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2]))
            return false;
    return true;
}

// Lets unique_ptr close the converter on every return path, early failures included.
struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// A converter that stops at the first byte or character it cannot map, instead of substituting.
Converter openStrict(std::string_view encoding)
{
    // ICU opens the platform default for an empty name; only named encodings are wanted.
    if (encoding.empty() || encoding.find('\0') != std::string_view::npos)
        return nullptr;
    // ICU does nothing when a call receives a status that already holds a failure, so it must
    // start at zero. The name ends at its first null once passed as a C string, which is why names
    // holding a null are refused above.
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(std::string(encoding).c_str(), &status));
    if (U_FAILURE(status))
        return nullptr;
    // ICU substitutes by default. Both directions need the stop callback, because a converter may
    // serve as source or as target.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return nullptr;
    return converter;
}

// The bytes converted whole from one encoding to another; nothing on any unmappable input.
std::optional<std::string> convert(std::string_view bytes, std::string_view from, std::string_view to)
{
    Converter source = openStrict(from);
    Converter target = openStrict(to);
    if (!source || !target)
        return std::nullopt;
    // A first guess at the output size; the extra 16 bytes give empty or very short input a usable
    // buffer as well.
    std::string out(bytes.size() * 4 + 16, '\0');
    for (;;) {
        UErrorCode status = U_ZERO_ERROR;
        char* write = out.data();
        const char* read = bytes.data();
        // Null pivot arguments make ICU use its own intermediate buffer, which requires the whole
        // input in one call. The two true flags reset the converters at the start and flush at the
        // end, so a character cut off at the end of the input is an error.
        ucnv_convertEx(target.get(), source.get(), &write, out.data() + out.size(), &read, bytes.data() + bytes.size(),
            nullptr, nullptr, nullptr, nullptr, true, true, &status);
        // Output that does not fit starts over from the first byte with a doubled buffer. The read
        // and write pointers are set anew in each round, so no partial output is kept.
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            ucnv_reset(source.get());
            ucnv_reset(target.get());
            out.resize(out.size() * 2);
            continue;
        }
        if (U_FAILURE(status))
            return std::nullopt;
        // Cuts the buffer to the bytes written.
        out.resize(static_cast<std::size_t>(write - out.data()));
        return out;
    }
}

constexpr std::string_view kUnreserved = "-._~";

} // namespace

std::string NSStringURLEncode::percentEncoded(std::string_view text, std::string_view keep)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The range test comes first so that isalnum sees only ASCII. The bytes of a multi-byte
        // character are therefore always escaped, whatever the keep list holds.
        if (byte < 0x80 && (std::isalnum(byte) || keep.find(c) != std::string_view::npos)) {
            encoded += c;
            continue;
        }
        encoded += '%';
        // The high four bits give the first digit and the low four the second: byte 0xE9 is
        // written "%E9".
        encoded += kHex[byte >> 4];
        encoded += kHex[byte & 15];
    }
    return encoded;
}

std::string NSStringURLEncode::URLEncode(std::string_view text) { return net::percentEncode(text); }

std::optional<std::string> NSStringURLEncode::URLEncodeUsingEncoding(std::string_view text, std::string_view encoding)
{
    // "é" is the single byte 0xE9 in ISO-8859-1 and gives "%E9", while as UTF-8 it would give
    // "%C3%A9".
    auto bytes = convert(text, "UTF-8", encoding);
    if (!bytes)
        return std::nullopt;
    return percentEncoded(*bytes, kUnreserved);
}

std::optional<std::string> NSStringURLEncode::URLDecodeUsingEncoding(std::string_view text, std::string_view encoding)
{
    // Checked before decoding, because a broken escape can no longer be recognised in the decoded
    // bytes.
    if (!hasOnlyWholeEscapes(text))
        return std::nullopt;
    return convert(net::percentDecode(text), encoding, "UTF-8");
}

std::optional<std::string> NSStringURLEncode::percentDecoded(std::string_view text)
{
    if (!hasOnlyWholeEscapes(text))
        return std::nullopt;
    std::string decoded = net::percentDecode(text);
    // The check must follow decoding, since "%FF" is plain ASCII as text but decodes to a byte
    // that UTF-8 does not allow.
    if (!foundation::isValidUtf8(decoded))
        return std::nullopt;
    return decoded;
}

std::string NSStringURLEncode::URLDecode(std::string_view text)
{
    auto decoded = percentDecoded(text);
    return decoded ? std::move(*decoded) : std::string(text);
}
