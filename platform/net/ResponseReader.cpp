/*
 * Turns an answer into JSON and formats two request header values. readJson() checks the transport
 * error, then the content type, and only then passes on to takeJson(), which uses a reading
 * decoded earlier or falls back to decodeJson(). The header builders depend on their arguments
 * alone.
 */
#include "platform/net/ResponseReader.h"

#include "platform/net/Request.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace net {

const std::vector<std::string>& jsonContentTypes()
{
    static const std::vector<std::string> types = {"application/json", "text/html", "text/json", "text/plain",
        "application/soap+xml", "text/javascript"};
    return types;
}

JsonReading decodeJson(const std::string& bytes)
{
    // An empty body is no error: the reading has neither value nor error, so callers must test the
    // value as well.
    if (bytes.empty())
        return {};
    auto value = foundation::parseJson(bytes);
    if (value.is_discarded() || !(value.is_object() || value.is_array()))
        return {std::nullopt, {ErrorCode::kInvalidJson, "the answer is not a JSON object or list"}};
    return {std::move(value), {}};
}

JsonReading readJson(const Response& response, const std::vector<std::string>& accepted)
{
    if (response.error)
        return {std::nullopt, response.error};
    if (!accepted.empty() && std::find(accepted.begin(), accepted.end(), response.mimeType()) == accepted.end())
        return {std::nullopt, {ErrorCode::kCannotDecodeContentData, "unacceptable content type: " + response.mimeType()}};
    return takeJson(response);
}

JsonReading takeJson(const Response& response)
{
    // The pointer is null when nothing was decoded ahead, and the optional is empty once the
    // reading was taken.
    if (!response.decoded || !*response.decoded)
        return decodeJson(response.body);
    JsonReading reading = std::move(**response.decoded);
    // Moving out leaves the optional engaged, so it is reset to send the next call to the body.
    // Copies of the response share this state, even through a const reference.
    response.decoded->reset();
    return reading;
}

std::string acceptLanguageHeader(const std::vector<std::string>& preferredLanguages)
{
    std::string header;
    for (std::size_t i = 0; i < preferredLanguages.size(); ++i) {
        // Weights are counted in whole tenths, which keeps the stop test exact: the first language
        // gets 10 and "q=1", the second 9 and "q=0.9", the sixth 5 and "q=0.5", where the loop
        // ends.
        const int tenths = 10 - static_cast<int>(i);
        char weight[8];
        std::snprintf(weight, sizeof weight, "%0.1g", tenths / 10.0);
        header += (header.empty() ? "" : ", ") + preferredLanguages[i] + ";q=" + weight;
        if (tenths <= 5)
            break;
    }
    return header;
}

std::string userAgentHeader(const std::string& name, const std::string& version, const std::string& model,
    const std::string& systemVersion, double scale)
{
    char scaleText[32];
    std::snprintf(scaleText, sizeof scaleText, "%0.2f", scale);
    std::string agent = name + "/" + version + " (" + model + "; iOS " + systemVersion + "; Scale/" + scaleText + ")";
    // Plain ASCII text returns here and skips the cost of building a transliterator.
    if (std::all_of(agent.begin(), agent.end(), [](unsigned char c) { return c < 0x80; }))
        return agent;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> ascii(icu::Transliterator::createInstance(
        "Any-Latin; Latin-ASCII; [:^ASCII:] Remove", UTRANS_FORWARD, status));
    auto text = icu::UnicodeString::fromUTF8(agent);
    if (U_SUCCESS(status) && ascii)
        ascii->transliterate(text);
    std::string out;
    text.toUTF8String(out);
    // Drops the bytes of whatever is still not ASCII, so the result is ASCII even when the
    // transliterator could not be created.
    std::erase_if(out, [](unsigned char c) { return c >= 0x80; });
    return out;
}

} // namespace net
