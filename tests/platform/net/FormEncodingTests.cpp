/*
 * Pins down the exact text produced from form parameters, addresses and multipart bodies. JSON
 * parameters become a form body or are appended to an address as a query, while a multipart form
 * collects fields and files and writes them out between boundaries. Results are compared character
 * by character, so a change in key order, escaping or separators shows up here. Parsing an address
 * gives no value when its host cannot be used.
 */
#include "platform/net/FormEncoding.h"
#include "platform/net/MultipartForm.h"
#include "platform/net/Url.h"

#include <gtest/gtest.h>

using foundation::Json;

namespace {

TEST(FormEncoding, EncodesNestedDictionariesListsAndNullsInKeyOrder)
{
    // Lists repeat their key with "[]", and dictionaries put the child key in brackets. Booleans
    // become 1 and 0, and null leaves the key without an equals sign. The empty dictionary adds
    // nothing, not even a separator.
    const Json parameters = Json::parse(R"({
        "b": "x", "a": {"z": 1, "y": [true, false]}, "B": null, "list": [1, "two", null], "empty": {}, "nested": [{"k": 2.5}]
    })");
    EXPECT_EQ(net::formEncode(parameters),
        "B&a[y][]=1&a[y][]=0&a[z]=1&b=x&list[]=1&list[]=two&list[]&nested[][k]=2.5");
}

TEST(FormEncoding, AnEmptyKeyWithoutAValueKeepsItsPlaceFirstOrLater)
{
    // The pair encodes to nothing; its separator still stands, so the body splits into every pair.
    EXPECT_EQ(net::formEncode(Json::parse(R"({"": null, "a": 1})")), "&a=1");
    // Inside "b" the empty key still gives its brackets, so the pair is "b[]" and not empty.
    EXPECT_EQ(net::formEncode(Json::parse(R"({"a": 1, "b": {"": null}, "c": 2})")), "a=1&b[]&c=2");
    EXPECT_EQ(net::formEncode(Json::parse(R"({"": null})")), "");
}

TEST(FormEncoding, EscapesEverythingButUnreservedCharactersAndKeyBrackets)
{
    struct Case {
        Json value;
        std::string expected;
    };
    // Brackets stay plain in keys, where they express nesting, but are escaped in values. A space
    // becomes %20, not a plus sign, and text outside ASCII is escaped byte by byte in UTF-8.
    const Case cases[] = {
        {Json{{"q", ":/?&=;+!@#$()',*"}}, "q=%3A%2F%3F%26%3D%3B%2B%21%40%23%24%28%29%27%2C%2A"},
        {Json{{"q", "a b%\"<>\\^`{|}[]"}}, "q=a%20b%25%22%3C%3E%5C%5E%60%7B%7C%7D%5B%5D"},
        {Json{{"q", "-._~AZaz09"}}, "q=-._~AZaz09"},
        {Json{{"q", "学习"}}, "q=%E5%AD%A6%E4%B9%A0"},
        {Json{{"k y[]", "v"}}, "k%20y[]=v"},
        {Json{{"a.b", {{"c d", "e"}}}}, "a.b[c%20d]=e"},
        {Json{{"n", 40}, {"d", 0.1}, {"neg", -3}}, "d=0.1&n=40&neg=-3"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(net::formEncode(value), expected) << value.dump();
}

TEST(FormEncoding, SortsKeysByUtf16CodeUnits)
{
    // The last two keys tell the orders apart: U+1F600 begins with the code unit D83D, which is
    // below FF41, while its first UTF-8 byte F0 is above EF. Sorting by bytes would swap them.
    const Json parameters = {{"b", 1}, {"B", 2}, {"_", 3}, {"\xef\xbd\x81", 4}, {"\xf0\x9f\x98\x80", 5}};
    // "_" (U+005F) sorts between upper and lower case; a surrogate pair (U+1F600) before U+FF41.
    EXPECT_EQ(net::formEncode(parameters), "B=2&_=3&b=1&%F0%9F%98%80=5&%EF%BD%81=4");
}

TEST(FormEncoding, AppendsQueriesWithQuestionMarkOrAmpersand)
{
    const Json parameters = {{"page", 1}};
    const Json empty = Json::object();
    EXPECT_EQ(net::appendQuery("http://h/p", &parameters), "http://h/p?page=1");
    EXPECT_EQ(net::appendQuery("http://h/p?id=2", &parameters), "http://h/p?id=2&page=1");
    // An empty dictionary still adds the question mark; only a null pointer leaves the address as
    // it was.
    EXPECT_EQ(net::appendQuery("http://h/p", &empty), "http://h/p?");
    EXPECT_EQ(net::appendQuery("http://h/p", nullptr), "http://h/p");
}

TEST(Url, TakesAddressesApartAndComparesOrigins)
{
    // Scheme and host are lowercased, but the path keeps its case, hence "JPG" below.
    const auto url = net::Url::parse("HTTPS://Service.Example:443/api/pic%20one.JPG?x=1");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme(), "https");
    EXPECT_EQ(url->host(), "service.example");
    EXPECT_EQ(url->port(), 443);
    EXPECT_EQ(url->query(), "x=1");
    EXPECT_EQ(url->pathExtension(), "JPG");
    EXPECT_EQ(url->origin(), "https://service.example:443");
    // An https address without a port counts as port 443, so both origins are equal.
    EXPECT_TRUE(url->sameOrigin(*net::Url::parse("https://service.example/other")));
    EXPECT_FALSE(url->sameOrigin(*net::Url::parse("http://service.example/api")));
    EXPECT_FALSE(url->sameOrigin(*net::Url::parse("https://service.example:8443/api")));
    EXPECT_FALSE(net::Url::parse("no address"));
    EXPECT_EQ(net::Url::parse("http://a%2eb/")->host(), "a.b");
    // The zone after the IPv6 address is left out of the origin.
    EXPECT_EQ(net::Url::parse("http://[fe80::1%25eth0]:8080/")->origin(), "http://[fe80::1]:8080");
    // A host that is a single number is read as a 32-bit IPv4 address.
    EXPECT_EQ(net::Url::parse("http://1/")->host(), "0.0.0.1");
    // Besides malformed escapes, hosts are refused that still hold a percent sign after decoding
    // ("%2541" gives "%41") or that turn into a number only by decoding ("%31" gives "1").
    for (const char* brokenHost : {"http://a%zz.example/", "ht:/.B%b%44343/", "http://%2541/", "http://%31/"})
        EXPECT_FALSE(net::Url::parse(brokenHost)) << brokenHost;
    // Incomplete escapes are copied through unchanged, so decoding text does not fail on them.
    EXPECT_EQ(net::percentDecode("a%20b%2x%"), "a b%2x%");
}

TEST(MultipartForm, WritesFieldsThenFilesWithEscapedNames)
{
    // A fixed boundary makes the whole body predictable.
    net::MultipartForm form("XYZ");
    // Fields come out in key order with capitals first, and null is written as a field with an
    // empty value.
    form.addFields(Json{{"policy", "p"}, {"OSSAccessKeyId", "id"}, {"none", nullptr}});
    // The quote and the line break would end the header's quoted name early, so they are written
    // as %22, %0D and %0A. The file's bytes go in unescaped.
    form.addFile("file", "a\"b\r\n.png", "image/png", "\x89PNG");
    const auto body = form.body();
    EXPECT_EQ(body.contentType, "multipart/form-data; boundary=XYZ");
    EXPECT_EQ(body.bytes,
        "--XYZ\r\nContent-Disposition: form-data; name=\"OSSAccessKeyId\"\r\n\r\nid\r\n"
        "--XYZ\r\nContent-Disposition: form-data; name=\"none\"\r\n\r\n\r\n"
        "--XYZ\r\nContent-Disposition: form-data; name=\"policy\"\r\n\r\np\r\n"
        "--XYZ\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a%22b%0D%0A.png\"\r\n"
        "Content-Type: image/png\r\n\r\n\x89PNG\r\n"
        "--XYZ--\r\n");
}

} // namespace
