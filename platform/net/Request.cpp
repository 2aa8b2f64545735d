/*
 * Fills in requests and reads the media type of an answer, keeping a body and its "Content-Type"
 * header in step by setting both together.
 */
#include "platform/net/Request.h"

namespace net {

Request Request::get(std::string url)
{
    Request request;
    request.url = std::move(url);
    return request;
}

Request Request::post(std::string url, const Body& body)
{
    Request request;
    request.method = "POST";
    request.url = std::move(url);
    request.setBody(body);
    return request;
}

void Request::setBody(const Body& body)
{
    this->body = body.bytes;
    headers.set("Content-Type", body.contentType);
}

void Request::setRange(std::uint64_t first, std::optional<std::uint64_t> last)
{
    // The last byte is inclusive: 0 and 499 give "bytes=0-499", which is 500 bytes; 500 alone
    // gives "bytes=500-".
    headers.set("Range", "bytes=" + std::to_string(first) + "-" + (last ? std::to_string(*last) : std::string()));
}

std::string Response::mimeType() const
{
    std::string type = headers.value("Content-Type");
    // Without a semicolon find() gives npos and the whole value is kept; "Text/HTML;
    // charset=utf-8" ends as "text/html".
    type = type.substr(0, type.find(';'));
    std::erase_if(type, [](char c) { return c == ' ' || c == '\t'; });
    return Headers::lowercased(type);
}

} // namespace net
