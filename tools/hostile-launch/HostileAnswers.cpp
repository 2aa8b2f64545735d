/*
 * Builds every reply from a number rolled out of the seed, the request's path and how often that
 * path has been asked, so a run can be repeated. answer() sends picture paths to pictureAnswer()
 * and the rest to jsonAnswer(); both can hand over to transportAnswer() for replies that go wrong
 * as HTTP rather than as content. A JSON answer starts as a plausible value whose picture names
 * are pointed back at this service, so the kind of a later picture reply is already fixed in its
 * address. The turn counts and the log are the only state that changes, and one mutex guards both.
 */
#include "tools/hostile-launch/HostileAnswers.h"

#include "platform/foundation/values/Json.h"

#include <zlib.h>

#include <array>
#include <string_view>
#include <utility>
#include <vector>

using foundation::Json;
using net::testing::Reply;

namespace {

// Garbage, cut and empty bodies go out under this type too, so the header gives the client no hint
// that the body is not JSON.
constexpr const char* kJsonType = "application/json; charset=utf-8";

// A small, fast generator with a well-defined sequence (splitmix64), so a seed means the same
// run on every machine.
class Dice {
public:
    explicit Dice(std::uint64_t seed)
        : state_(seed)
    {
    }
    // Each call moves the state on by one step, so the order of draws is part of what a seed
    // means: a draw added, removed or moved changes every later result of the same Dice.
    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // Gives 0 to n - 1. For n == 0 it returns 0 without a draw, which avoids a division by zero
    // and lets callers pass the size of an empty string; it also makes oneIn(0) true.
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }
    bool oneIn(std::size_t n) { return below(n) == 0; }

private:
    std::uint64_t state_;
};

// Mixes the text into 64 bits one byte at a time, wrapping on overflow. Unlike std::hash, the
// result does not depend on the library, which rollFor() needs to repeat a run elsewhere.
std::uint64_t hashText(std::string_view text)
{
    std::uint64_t hash = 1469598103934665603ULL;
    // Taken as unsigned char, because a plain char above 0x7f is negative on some platforms and
    // would set the upper bits in the XOR, giving a different hash there.
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ULL;
    return hash;
}

// --- Pictures ------------------------------------------------------------------------------------

enum class Picture { Good, PngBomb, GifBomb, JpegBomb, Cut, Garbage, Huge, Transport, Count };

// Indexed by Picture, so the order must match the enum. The names also travel in picture
// addresses, where pictureAnswer() reads them back. A kind added to the enum without a name here
// would leave a null pointer at the end of the array.
const std::array<const char*, static_cast<std::size_t>(Picture::Count)> kPictureNames
    = {"good", "png-bomb", "gif-bomb", "jpeg-bomb", "cut", "garbage", "huge", "transport"};

// Most significant byte first, as PNG wants its numbers: 65535 becomes 00 00 ff ff. The braces
// build a string of exactly four characters, zero bytes included.
std::string bigEndian32(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
        static_cast<char>(value)};
}

// Lays out a PNG chunk as length, type, data and CRC. The length counts the data alone, while the
// CRC covers type and data together, which is why the two are joined before it is taken.
std::string pngChunk(std::string_view type, std::string_view data)
{
    std::string typed = std::string(type) + std::string(data);
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return bigEndian32(static_cast<std::uint32_t>(data.size())) + typed + bigEndian32(static_cast<std::uint32_t>(crc));
}

// A whole PNG, a few dozen bytes long, whose header claims 65535 x 65535 RGBA pixels.
std::string pngBomb()
{
    // Width, then height. At four bytes a pixel the claimed picture would need 65535 * 65535 * 4
    // bytes, about 17 GB, once decoded.
    std::string header = bigEndian32(65535) + bigEndian32(65535);
    // The length is given because the literal holds zero bytes; without it the string would end at
    // the first one. The GIF and JPEG pieces below need their lengths for the same reason.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    // The image data unpacks to just these 64 bytes, far less than one row of the claimed width,
    // so a decoder that allocates by the header does so for almost no data.
    const std::string row(64, '\0');
    std::string packed(compressBound(row.size()), '\0');
    uLongf packedSize = packed.size();
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(row.data()),
        row.size());
    // compress() has put the real size in packedSize; the buffer had the worst-case size, and its
    // unused tail must not end up in the chunk.
    packed.resize(packedSize);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", packed)
        + pngChunk("IEND", "");
}

// A GIF whose screen and only image claim 65535 x 65535 pixels.
std::string gifBomb()
{
    std::string gif = "GIF89a";
    gif += std::string("\xff\xff\xff\xff\x00\x00\x00", 7);
    gif += std::string("\x2c\x00\x00\x00\x00\xff\xff\xff\xff\x00", 10);
    gif += std::string("\x02\x02\x44\x01\x00\x3b", 6);
    return gif;
}

// A JPEG whose frame claims 65500 x 65500 pixels.
std::string jpegBomb()
{
    std::string jpeg("\xff\xd8", 2);
    jpeg += std::string("\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    jpeg += std::string("\xff\xc0\x00\x11\x08\xff\xdc\xff\xdc\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 19);
    jpeg += std::string("\xff\xd9", 2);
    return jpeg;
}

std::string randomBytes(Dice& dice, std::size_t size)
{
    std::string bytes(size, '\0');
    for (auto& byte : bytes)
        byte = static_cast<char>(dice.next());
    return bytes;
}

// --- JSON ------------------------------------------------------------------------------------------

// Stands where invalid UTF-8 goes once the answer is text (the JSON writer refuses to write it).
constexpr std::string_view kBadTextMark = "\x01" "bad-text\x01";
const std::array<std::string_view, 6> kBadText
    = {"\xff\xfe", "ab\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xe4\xb8", "\xf4\x90\x80\x80"};

// Rewrites a plausible answer in place. pointPictures() is meant to run first, while the picture
// names are still there to be recognised; the other methods then damage the types or values. What
// needs chance draws from the caller's Dice, and the static methods need none.
class Spoiler {
public:
    Spoiler(Dice& dice, std::string pictureBase)
        : dice_(dice)
        , pictureBase_(std::move(pictureBase))
    {
    }

    // A picture address of the stand-in with a kind the dice choose.
    std::string pictureUrl()
    {
        // The kind goes into the name, as in "png-bomb-1234.png", and decides the later reply. The
        // number only makes the path differ, which gives each address its own turns and rolls.
        const auto kind = dice_.below(static_cast<std::size_t>(Picture::Count));
        return pictureBase_ + kPictureNames[kind] + "-" + std::to_string(dice_.below(1000000)) + ".png";
    }

    // The key is enough by itself, so under a key such as "coverImg" even a number or null counts
    // as a picture. Otherwise the value must be a string with a picture's ending, which is how
    // "iconUrl": "i.png" is found.
    static bool namesPicture(const std::string& key, const Json& value)
    {
        static const std::array<std::string_view, 9> hints
            = {"img", "Img", "pic", "Pic", "logo", "Logo", "avatar", "cover", "image"};
        // The search is case-sensitive, so "themeImage" does not match "image"; the pictures below
        // it are found by their ".png" ending instead.
        for (auto hint : hints)
            if (key.find(hint) != std::string::npos)
                return true;
        if (!value.is_string())
            return false;
        const auto& text = value.get_ref<const std::string&>();
        return text.ends_with(".png") || text.ends_with(".jpg") || text.ends_with(".gif");
    }

    // Every picture the value names becomes one of the stand-in's.
    void pointPictures(Json& value, const std::string& key = {})
    {
        if (value.is_object()) {
            for (auto item : value.items())
                pointPictures(item.value(), item.key());
        } else if (value.is_array()) {
            // Members of a list have no key of their own and take the list's, so a list of names
            // under a picture key is replaced one by one.
            for (auto& member : value)
                pointPictures(member, key);
        } else if (namesPicture(key, value)) {
            value = pictureUrl();
        }
    }

    // Returns a replacement for the value: mostly another type, otherwise an extreme or oddly
    // sized value. Two cases wrap the old value in a list or an object, so its content is still
    // there but one level deeper than a reader expects.
    Json otherValue(const Json& value)
    {
        switch (dice_.below(11)) {
        case 0:
            return nullptr;
        case 1:
            return value.is_string() ? Json(123456789) : Json("1");
        case 2:
            // The smallest 64-bit integer. It is written as a subtraction because
            // 9223372036854775808 does not fit a long long, so the literal cannot simply be
            // negated.
            return Json(-9223372036854775807LL - 1);
        case 3:
            // The largest finite double: still a valid JSON number, but far outside the range of
            // every integer type.
            return Json(1.7976931348623157e308);
        case 4:
            return Json(!value.is_boolean());
        case 5:
            return Json::array({value, value});
        case 6:
            return Json::object({{"value", value}});
        case 7:
            return Json("");
        case 8:
            return Json(std::string(kBadTextMark));
        case 9:
            return Json(std::string(2000, 'W'));
        default:
            return Json(-1);
        }
    }

    // Gives each value a one in three chance of being replaced, from the root down. A replaced
    // value is not entered again, so about a third of these answers lose their whole outer object
    // and the others are damaged at scattered depths.
    void wrongTypes(Json& value)
    {
        if (dice_.oneIn(3)) {
            value = otherValue(value);
            return;
        }
        if (value.is_object() || value.is_array())
            for (auto& member : value)
                wrongTypes(member);
    }

    // Keeps the shape of the answer, with every key and list length as it was, and turns only the
    // leaves into null. Empty objects and lists stay as they are.
    static void nulls(Json& value)
    {
        if (value.is_object() || value.is_array()) {
            for (auto& member : value)
                nulls(member);
            return;
        }
        value = nullptr;
    }

    // Appends the mark to string values at any depth; keys and values of other types are left
    // alone.
    static void badText(Json& value)
    {
        if (value.is_object() || value.is_array()) {
            for (auto& member : value)
                badText(member);
        } else if (value.is_string()) {
            value = value.get<std::string>() + std::string(kBadTextMark);
        }
    }

    // The text of the value, each mark replaced by invalid UTF-8.
    std::string text(const Json& value)
    {
        std::string out = value.dump();
        for (std::size_t at = out.find(kBadTextMark); at != std::string::npos; at = out.find(kBadTextMark, at)) {
            const auto bad = kBadText[dice_.below(kBadText.size())];
            out.replace(at, kBadTextMark.size(), bad);
            at += bad.size();
        }
        return out;
    }

private:
    // Borrowed from jsonAnswer(), which goes on drawing from the same sequence, so it must outlive
    // this object and the order of calls affects the result.
    Dice& dice_;
    std::string pictureBase_;
};

// One entry of a list answer. Several fields name pictures, which pointPictures() redirects in a
// plausible answer; bigList() writes the record out as it stands.
Json record(int index)
{
    return {{"id", 1000 + index}, {"name", "记录 " + std::to_string(index)}, {"title", "标题"},
        {"imgUrl", "x.png"}, {"coverImg", "x.jpg"}, {"avatar", "a.png"}, {"createTime", "2026-12-01 09:30:00"},
        {"count", index}, {"status", 1}, {"content", "<p>内容</p>"}};
}

// Pictures for each screen size, as the first page names them.
Json pages(const std::string& stem)
{
    const Json list = {stem + "-1.png", stem + "-2.png"};
    return {{"1920*1080", list}, {"960*640", list}};
}

// A plausible answer of the path: the launch requests' own, a list of records for any other.
Json plausibleAnswer(const std::string& path)
{
    // The launch paths must match exactly, and only the heartbeat goes by its prefix. An unlisted
    // path falls through to the list of records at the end.
    if (path == "/newSvcconf/firstPage")
        return {{"flag", true}, {"msg", ""},
            {"result",
                {{"svcCode", "lumodemo"},
                    {"newOrgInfoVo",
                        {{"orgId", 8}, {"code", "lumodemo"}, {"name", "鹿鸣示范学院"}, {"logo", "logo.png"},
                            {"coinName", "学币"}}},
                    {"loginLogoUrl", "logo.png"}, {"launchPages", pages("launch")},
                    {"loginBackGround", pages("background")}, {"introducePages", pages("intro")},
                    {"recommendPages", pages("recommend")},
                    {"orgLoginWays", Json::array({{{"loginWayCode", "FUN_LOGIN_MNP"}, {"loginWayName", "账号登录"}}})},
                    {"orgTheme",
                        {{"themeValue", "#158be0"},
                            {"themeImage", {{"128*640", "nav.png"}, {"128*750", "nav.png"}, {"192*1242", "nav.png"}}}}},
                    {"checkVersion", "Y"}}}};
    if (path == "/newSvcconf/moduleConfig")
        return {{"flag", true}, {"msg", ""},
            {"result",
                Json::array({{{"moduleCode", "MODEL_CONFIG_STUDY"}, {"moduleName", "学习"},
                                 {"modulePageConfgs",
                                     Json::array({{{"pageCode", "MODEL_CONFIG_STUDY_COURSE_PAGE"},
                                         {"pageName", "课程"}, {"iconUrl", "i.png"}}})}},
                    {{"moduleCode", "MODEL_CONFIG_COMPANY"}, {"moduleName", "企业"},
                        {"modulePageConfgs",
                            Json::array({{{"pageCode", "MODEL_CONFIG_COMPANY_MESSAGE_PAGE"}, {"pageName", "资讯"}}})}},
                    {{"moduleCode", "MODEL_CONFIG_SERVICE"}, {"moduleName", "服务"},
                        {"attributes",
                            Json::array({{{"attrCode", "SERVICE_OLE_LINK_URL"}, {"attrValue", "demo/service"}}})}},
                    {{"moduleCode", "MODEL_CONFIG_MINE"}, {"moduleName", "我的"}}})}};
    // This answer has no "flag" or "result" around it, unlike the others here.
    if (path == "/version/queryVersion")
        return {{"hasNewVersion", true}, {"important", 0}, {"description", "新版本"}, {"versionName", "2.0"},
            {"version", "200"}, {"downloadURL", "https://downloads.example.com/lumo.ipa"}};
    if (path == "/activityManage/getAdvPage")
        return {{"flag", true}, {"msg", ""}, {"result", {{"advImg", "adv.png"}, {"advUrl", "adv"}, {"showTime", 3}}}};
    if (path.starts_with("/heartBeat/"))
        return {{"flag", true}, {"msg", ""}, {"result", {{"points", 5}}}};
    Json list = Json::array();
    for (int i = 0; i < 3; ++i)
        list.push_back(record(i));
    // The records stand both inside "result" and beside it, so a caller that reads either place
    // finds a list.
    return {{"flag", true}, {"msg", ""}, {"result", {{"total", 3}, {"list", list}}}, {"list", list}};
}

// jsonAnswer() draws one of these by number and names it from an array in the same order, so a new
// kind needs its name at the same position there.
enum class JsonKind {
    Good,
    WrongTypes,
    Nulls,
    BadText,
    DeepLists,
    DeepObjects,
    Big,  // up to half a megabyte: inside the limit of JSON answers
    Huge, // past it
    LongMessage,
    Garbage,
    Cut,
    Empty,
    Transport,
    Count
};

// Records repeated until the answer's text holds `bytes`.
std::string bigList(std::size_t bytes)
{
    const std::string one = record(7).dump();
    std::string text = R"({"flag":true,"msg":"","result":{"total":1,"list":[)";
    text.reserve(bytes + one.size() + 64);
    while (text.size() < bytes) {
        text += one;
        text += ',';
    }
    // The last record goes in without a comma, so the list stays valid JSON. The text therefore
    // ends up slightly longer than `bytes`, and holds one record even for a size of 0.
    text += one + "]}}";
    return text;
}

// Joins the nesting as text, so no Json value of that depth is ever built here. For two levels,
// "result" holds [[1]], or {"a":{"a":1}} with `objects`.
std::string deep(std::size_t levels, bool objects)
{
    std::string text = R"({"flag":true,"result":)";
    // A level of objects takes six characters, five to open and one to close; a level of lists
    // takes two.
    text.reserve(levels * 6 + 64);
    for (std::size_t i = 0; i < levels; ++i)
        text += objects ? R"({"a":)" : "[";
    text += "1";
    for (std::size_t i = 0; i < levels; ++i)
        text += objects ? "}" : "]";
    return text + "}";
}

} // namespace

// These three members are const, so any thread may read them without the mutex.
HostileAnswers::HostileAnswers(std::uint64_t seed, std::string baseUrl, std::string samplePng)
    : seed_(seed)
    , baseUrl_(std::move(baseUrl))
    , samplePng_(std::move(samplePng))
{
}

// Counts the turn under the lock, so two simultaneous requests for one path get different turns.
// Each path has its own count, so the order in which requests for different paths arrive does not
// change their rolls. The first turn is 0, which leaves just the seed and the path's hash.
std::uint64_t HostileAnswers::rollFor(const std::string& path)
{
    std::lock_guard lock(mutex_);
    const std::uint64_t turn = turns_[path]++;
    return Dice(seed_ ^ hashText(path) ^ (turn * 0x632be59bd9b4e019ULL)).next();
}

Reply HostileAnswers::answer(const net::testing::RecordedRequest& request)
{
    // Takes and releases the mutex inside. It must not be held here already, since std::mutex
    // cannot be locked twice by one thread.
    const auto roll = rollFor(request.path);
    std::string kind;
    Reply reply = request.path.starts_with(kPicturePrefix) ? pictureAnswer(request.path, roll, kind)
                                                           : jsonAnswer(request.path, roll, kind);
    // Locked only now, so replies of many megabytes are built without holding up other threads.
    // The log is thus in the order in which answers were finished.
    std::lock_guard lock(mutex_);
    log_.push_back(request.path + ": " + kind);
    return reply;
}

std::vector<std::string> HostileAnswers::log() const
{
    std::lock_guard lock(mutex_);
    return log_;
}

// Returns true with `reply` filled in, or false with `reply` untouched when the caller must send
// its own content slowly. `kind` is overwritten in both cases.
bool HostileAnswers::transportAnswer(const std::string& path, std::uint64_t roll, Reply& reply, std::string& kind) const
{
    static const std::array<const char*, 12> names = {"4xx without a body", "500 refusal", "401 expired session",
        "5xx page", "302 to itself", "301 to itself", "endless", "slow and endless", "hanging", "closed", "503",
        "slow"};
    // Both callers seed a Dice with the same roll; without the XOR this one would repeat their
    // draws and tie its choice to theirs.
    Dice dice(roll ^ 0x5bd1e995ULL);
    const auto choice = dice.below(names.size());
    kind = names[choice];
    // The case numbers are positions in `names`, and the default is the twelfth, "slow". The drawn
    // codes run from 400 to 405, 500 to 503 and, in the expired session's body, 101 to 199.
    switch (choice) {
    case 0:
        reply = Reply::withStatus(static_cast<int>(400 + dice.below(6)));
        return true;
    case 1:
        reply = Reply::json({{"flag", false}, {"msg", "服务出错了"}, {"code", 500}}, 500);
        return true;
    case 2:
        // A session that has expired: the client asks the user before it signs out.
        reply = Reply::json({{"code", 101 + dice.below(99)}, {"msg", "登录已过期"}}, 401);
        return true;
    case 3:
        reply = Reply::text("<html><body>Bad Gateway</body></html>", "text/html", static_cast<int>(500 + dice.below(4)));
        return true;
    case 4:
        // The base address ends in a slash and the path begins with one, so one is dropped.
        // Following the redirect is a new turn of the same path with a new roll, so the loop can
        // end in another answer.
        reply = Reply::withStatus(302).header("Location", baseUrl_ + path.substr(1));
        return true;
    case 5:
        reply = Reply::withStatus(301).header("Location", path);
        return true;
    case 6:
        // Endless for the client: far past every limit, as fast as it reads.
        reply = Reply::bytes(std::string(48u << 20, ' '), kJsonType).withoutLength();
        reply.pieceSize = 64u << 10;
        return true;
    case 7:
        // Endless and slow: lasts longer than any launch.
        reply = Reply::bytes(std::string(2u << 20, ' '), kJsonType).withoutLength().trickle(1024, 0.05);
        return true;
    case 8:
        reply = Reply::withStatus(200).after(60);
        return true;
    case 9:
        reply = Reply::bytes(std::string(4096, '['), kJsonType);
        // At most 2047, so the break always falls within the 4096 bytes of the body.
        reply.breakAfter = dice.below(2048);
        return true;
    case 10:
        reply = Reply::withStatus(503);
        return true;
    default:
        return false; // the caller's own answer, sent slowly
    }
}

// Draws the kind in two steps: good or not, then any of the 13 kinds, where good can come up
// again, so about 7 in 13 answers are good. Kinds that damage the value leave the switch and are
// written out at the end; the others return a body of their own.
Reply HostileAnswers::jsonAnswer(const std::string& path, std::uint64_t roll, std::string& kindName)
{
    Dice dice(roll);
    Spoiler spoiler(dice, baseUrl_ + std::string(kPicturePrefix).substr(1));
    Json value = plausibleAnswer(path);
    // Runs before the kind is drawn and uses two draws for each picture, so adding a picture to a
    // plausible answer changes what a seed gives for that path.
    spoiler.pointPictures(value);
    static const std::array<const char*, static_cast<std::size_t>(JsonKind::Count)> names = {"good", "wrong types",
        "nulls", "invalid UTF-8", "deep lists", "deep objects", "big", "huge", "long message", "garbage", "cut",
        "empty", "transport"};
    // Half the answers are good (with spoilt pictures), so the launch goes on to its later requests.
    const auto kind = dice.oneIn(2) ? JsonKind::Good
                                    : static_cast<JsonKind>(dice.below(static_cast<std::size_t>(JsonKind::Count)));
    kindName = names[static_cast<std::size_t>(kind)];
    switch (kind) {
    case JsonKind::Good:
        break;
    case JsonKind::WrongTypes:
        spoiler.wrongTypes(value);
        break;
    // Either every leaf becomes null or just "result" does. An answer without a "result", such as
    // the version query's, gains one that is null.
    case JsonKind::Nulls:
        if (dice.oneIn(2))
            Spoiler::nulls(value);
        else
            value["result"] = nullptr;
        break;
    case JsonKind::BadText:
        Spoiler::badText(value);
        break;
    case JsonKind::DeepLists:
    case JsonKind::DeepObjects:
        // 200 levels is deep but within reach of a recursive parser; 200000 tests what happens far
        // beyond that.
        return Reply::bytes(deep(dice.oneIn(2) ? 200 : 200000, kind == JsonKind::DeepObjects), kJsonType);
    case JsonKind::Big:
        // From 64 KiB (1 << 16) to 448 KiB (7 << 16), while the huge lists below run from 2 MiB to
        // 24 MiB.
        return Reply::bytes(bigList((1u + dice.below(7)) << 16), kJsonType);
    case JsonKind::Huge:
        return Reply::bytes(bigList((2u + dice.below(23)) << 20), kJsonType);
    case JsonKind::LongMessage: {
        std::string message;
        message.reserve(10u << 20);
        while (message.size() < (10u << 20))
            message += dice.oneIn(50) ? "\n" : "服务暂不可用，请稍后再试 ";
        return Reply::bytes(R"({"flag":false,"msg":")" + message + R"("})", kJsonType);
    }
    case JsonKind::Garbage:
        return Reply::bytes(randomBytes(dice, 1 + dice.below(65536)), kJsonType);
    case JsonKind::Cut: {
        const std::string text = value.dump();
        // The length drawn is below the full size, so at least the last byte is missing, and
        // nothing at all may be left.
        return Reply::bytes(text.substr(0, dice.below(text.size())), kJsonType);
    }
    case JsonKind::Empty:
        return Reply::bytes("", kJsonType);
    case JsonKind::Transport:
    // Count is never drawn, since below() stays under it; it is listed so that the switch covers
    // the whole enum.
    case JsonKind::Count: {
        Reply reply;
        if (transportAnswer(path, roll, reply, kindName))
            return reply;
        return Reply::bytes(spoiler.text(value), kJsonType).trickle(16, 0.1);
    }
    }
    return Reply::bytes(spoiler.text(value), kJsonType);
}

// The path must begin with kPicturePrefix, as answer() has checked; on a shorter path substr()
// could throw.
Reply HostileAnswers::pictureAnswer(const std::string& path, std::uint64_t roll, std::string& kind)
{
    Dice dice(roll);
    // The kind is in the name the JSON answer gave the picture: "<kind>-<number>.png".
    const std::string name = path.substr(std::string_view(kPicturePrefix).size());
    // Stops at the last kind without comparing it, so a name that matches none of the others gets
    // a transport answer: "cut-42.png" gives 4, an unknown "x.png" gives 7.
    std::size_t picture = 0;
    while (picture + 1 < kPictureNames.size() && !name.starts_with(std::string(kPictureNames[picture]) + "-"))
        ++picture;
    kind = std::string("picture ") + kPictureNames[picture];
    switch (static_cast<Picture>(picture)) {
    case Picture::Good:
        return Reply::bytes(samplePng_, "image/png");
    case Picture::PngBomb:
        return Reply::bytes(pngBomb(), "image/png");
    case Picture::GifBomb:
        return Reply::bytes(gifBomb(), "image/gif");
    case Picture::JpegBomb:
        return Reply::bytes(jpegBomb(), "image/jpeg");
    case Picture::Cut:
        return Reply::bytes(samplePng_.substr(0, dice.below(samplePng_.size())), "image/png");
    case Picture::Garbage:
        return Reply::bytes(randomBytes(dice, 1 + dice.below(65536)), "image/png");
    case Picture::Huge: {
        std::string bytes = samplePng_;
        // Pads the sample with zero bytes to 40 MiB, so the file begins as a valid picture and the
        // excess comes after its end.
        bytes.resize(40u << 20, '\0');
        return Reply::bytes(std::move(bytes), "image/png");
    }
    case Picture::Transport:
    case Picture::Count:
        break;
    }
    Reply reply;
    if (!transportAnswer(path, roll, reply, kind))
        reply = Reply::bytes(samplePng_, "image/png").trickle(256, 0.1);
    // transportAnswer() has replaced the kind with its own name, so the prefix is put back to tell
    // pictures from JSON answers in the log.
    kind = "picture " + kind;
    return reply;
}
