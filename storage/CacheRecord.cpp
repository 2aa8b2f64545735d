/*
 * Turns parsed JSON dictionaries into the row records of the cache tables, and leading digits of a
 * text into an integer. The initWithDictionary methods read their text fields through textForKey,
 * which brings strings, numbers and booleans to one text form, so a record does not depend on how
 * the sender typed a value. Push records go one step further: their gaps become "NONE" at once and
 * their kind is mapped to a page code. In the other records a missing key stays an empty optional,
 * which a caller can still tell from an empty text.
 */
#include "storage/CacheRecord.h"

#include "storage/LumoBeaconDeviceRecord.h"
#include "storage/LumoDraftRecord.h"
#include "storage/LumoJSONCacheRecord.h"
#include "storage/LumoPushRecord.h"
#include "storage/LumoReadMarkRecord.h"

#include <array>
#include <cctype>
#include <limits>

namespace storage {

std::optional<std::string> textForKey(const foundation::Json& dictionary, std::string_view key)
{
    // A null, an array or a scalar in place of the dictionary counts as a dictionary without the
    // key, so callers need no check of their own.
    if (!dictionary.is_object())
        return std::nullopt;
    const auto it = dictionary.find(std::string(key));
    if (it == dictionary.end())
        return std::nullopt;
    if (it->is_string())
        return it->get<std::string>();
    // A float with a whole value loses its fraction: 3.0 gives "3", the same text as the integer
    // 3. 2.5 fails the comparison and keeps its JSON form "2.5".
    if (it->is_number_float()) {
        const double value = it->get<double>();
        if (value == static_cast<double>(static_cast<long long>(value)))
            return std::to_string(static_cast<long long>(value));
        return it->dump();
    }
    if (it->is_number())
        return it->dump();
    // Booleans become the digits 1 and 0. What is left after them, a JSON null, array or object,
    // reads as absent.
    if (it->is_boolean())
        return it->get<bool>() ? "1" : "0";
    return std::nullopt;
}

std::int64_t integerValueOf(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    // The index moves past the sign as it is tested, so "-12" reaches the digit loop at '1' with
    // negative set. One sign is taken: "--5" stops at the second one and gives 0.
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    std::uint64_t value = 0;
    // Stops at the first character that is no digit and keeps what was read, so "42px" gives 42,
    // while "NONE" or an empty text never enters the loop and gives 0.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (value > static_cast<std::uint64_t>(max))
            return negative ? std::numeric_limits<std::int64_t>::min() : max;
    }
    return negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
}

} // namespace storage

using storage::textForKey;

LumoDraftRecord LumoDraftRecord::initWithDictionary(const foundation::Json& dictionary)
{
    LumoDraftRecord record;
    record.uId = textForKey(dictionary, "USERID");
    record.content = textForKey(dictionary, "CONTENTTEXT");
    record.timestamp = textForKey(dictionary, "TIMESTAMP");
    record.posts = textForKey(dictionary, "POSTS");
    record.replyIndex = textForKey(dictionary, "REPLYINDEX");
    return record;
}

LumoPushRecord LumoPushRecord::initWithDictionary(const foundation::Json& dictionary)
{
    LumoPushRecord record;
    record.lumoAppURI = checkFields(textForKey(dictionary, "LumoAppURI"));
    record.trainingClassId = checkFields(textForKey(dictionary, "TrainingClassId"));
    record.lessonId = checkFields(textForKey(dictionary, "LessonId"));
    record.topicalId = checkFields(textForKey(dictionary, "TopicalId"));
    // objId keeps its JSON type: the number 42 stays a number here and becomes text in objIdText.
    // For a dictionary that is no object both sides are end(), which leads to the "NONE" branch.
    const auto objId = dictionary.is_object() ? dictionary.find("objId") : dictionary.end();
    if (objId != dictionary.end() && (objId->is_string() || objId->is_number()))
        record.objId = *objId;
    else
        record.objId = std::string(storage::kNoneText);
    record.objType = checkFunctionCode(textForKey(dictionary, "objType"));
    return record;
}

// Matches the short name or the page code itself, so a value that was already mapped passes
// through unchanged: "subjectInvite" and "MODEL_CONFIG_COMMUNITY" both give
// "MODEL_CONFIG_COMMUNITY". A missing or unknown kind gives "NONE".
std::string LumoPushRecord::checkFunctionCode(const std::optional<std::string>& kind)
{
    struct Kind {
        std::string_view name;
        std::string_view pageCode;
    };
    static constexpr std::array<Kind, 6> kinds{{
        {"taskRedPoint", "MODEL_CONFIG_COMPANY_JOB_PAGE"},
        {"columnRedPoint", "FUN_STUDY_COURSE_PAGE_SHOTCUT_LM"},
        {"topicalRedPoint", "FUN_STUDY_COURSE_PAGE_SHOTCUT_ZT"},
        {"colnToplCourse", "MODEL_CONFIG_STUDY_COURSE_PAGE"},
        {"subjectReply", "FUN_CONFIG_COMMUNITY_TOPIC_PAGE_MY_PARTICIPATE"},
        {"subjectInvite", "MODEL_CONFIG_COMMUNITY"},
    }};
    if (kind) {
        for (const auto& entry : kinds)
            if (*kind == entry.name || *kind == entry.pageCode)
                return std::string(entry.pageCode);
    }
    return std::string(storage::kNoneText);
}

std::string LumoPushRecord::checkFields(const std::optional<std::string>& value)
{
    return value ? *value : std::string(storage::kNoneText);
}

std::string LumoPushRecord::objIdText() const
{
    // Text is returned without JSON quotes, so the string "42" and the number 42 give the same
    // result and can be compared as text.
    if (objId.is_string())
        return objId.get<std::string>();
    if (objId.is_number())
        return objId.dump();
    return {};
}

LumoReadMarkRecord LumoReadMarkRecord::initWithDictionary(const foundation::Json& dictionary)
{
    return {textForKey(dictionary, "USERID"), textForKey(dictionary, "DetailId")};
}

LumoJSONCacheRecord LumoJSONCacheRecord::initWithDictionary(const foundation::Json& dictionary)
{
    LumoJSONCacheRecord record;
    record.userId = textForKey(dictionary, "USERID");
    record.jsonString = textForKey(dictionary, "JSONSTRING");
    record.functionCode = textForKey(dictionary, "FUNCTIONCODE");
    record.offlineCacheId = textForKey(dictionary, "OFFLINECACHEID");
    record.jsonCacheId = textForKey(dictionary, "JSONCACHEID");
    record.timestamp = textForKey(dictionary, "TIMESTAMP");
    return record;
}

LumoBeaconDeviceRecord LumoBeaconDeviceRecord::initWithDictionary(const foundation::Json& dictionary)
{
    LumoBeaconDeviceRecord record;
    record.userId = textForKey(dictionary, "USERID");
    record.uuid = textForKey(dictionary, "UUID");
    record.name = textForKey(dictionary, "NAME");
    record.macAddress = textForKey(dictionary, "MACADDRESS");
    record.major = textForKey(dictionary, "MAJOR");
    record.minor = textForKey(dictionary, "MINOR");
    record.type = textForKey(dictionary, "TYPE");
    record.deviceRelateId = textForKey(dictionary, "DEVICERELATEID");
    // The numbers are worked out for present texts only; for a missing one the field keeps its
    // default. A present text without leading digits still counts and gives 0.
    if (record.major)
        record.majorNew = storage::integerValueOf(*record.major);
    if (record.minor)
        record.minorNew = storage::integerValueOf(*record.minor);
    if (record.type)
        record.typeNew = storage::integerValueOf(*record.type);
    return record;
}
