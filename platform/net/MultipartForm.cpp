/*
 * Builds the form body by appending each part to one string as it is added. openPart() writes the
 * delimiter and the disposition line; its caller then adds further headers, the blank line, the
 * content and a line break. The closing delimiter is added by body() to its result alone, so a
 * form can be read, extended and read again.
 */
#include "platform/net/MultipartForm.h"

#include "platform/net/FormEncoding.h"

#include <random>

namespace net {
namespace {

std::string randomBoundary()
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string boundary = "LumoFormBoundary";
    for (int i = 0; i < 16; ++i)
        boundary += kHex[device() % 16];
    return boundary;
}

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out + "\"";
}

// A header value without line breaks.
std::string oneLine(std::string text)
{
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

} // namespace

MultipartForm::MultipartForm() : boundary_(randomBoundary()) {}

MultipartForm::MultipartForm(std::string boundary) : boundary_(std::move(boundary)) {}

void MultipartForm::openPart(const std::string& disposition)
{
    // The header block is left open: the caller must still write an empty line before the content.
    parts_ += "--" + boundary_ + "\r\nContent-Disposition: form-data; " + disposition + "\r\n";
}

void MultipartForm::addField(const std::string& name, const std::string& value)
{
    openPart("name=" + quoted(name));
    // The first line break ends the part's headers; the last one belongs to the delimiter that
    // follows, not to the value.
    parts_ += "\r\n" + value + "\r\n";
}

void MultipartForm::addFields(const foundation::Json& parameters)
{
    for (const auto& [key, value] : formPairs(parameters))
        addField(key, value.value_or(std::string()));
}

void MultipartForm::addFile(const std::string& name, const std::string& fileName, const std::string& mimeType,
    const std::string& bytes)
{
    openPart("name=" + quoted(name) + "; filename=" + quoted(fileName));
    // A line break inside the type would begin another header line, so oneLine() removes it first.
    parts_ += "Content-Type: " + oneLine(mimeType) + "\r\n\r\n";
    parts_ += bytes;
    parts_ += "\r\n";
}

Body MultipartForm::body() const
{
    return {"multipart/form-data; boundary=" + boundary_, parts_ + "--" + boundary_ + "--\r\n"};
}

} // namespace net
