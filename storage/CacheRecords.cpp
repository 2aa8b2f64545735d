/*
 * Builds the cache row records from JSON dictionaries with JsonReader and foundation::Text. Draft,
 * JSON-cache and beacon records list pairs of field and key, which recordFromKeys copies in one
 * loop; the read mark fills its two fields directly. The push record has rules of its own: its
 * gaps become "NONE" and its kind becomes a page code. The beacon record is filled in two passes,
 * because its numbers are worked out from texts that the first pass has stored.
 */
#include "storage/LumoBeaconDeviceRecord.h"
#include "storage/LumoDraftRecord.h"
#include "storage/LumoJSONCacheRecord.h"
#include "storage/LumoPushRecord.h"
#include "storage/LumoReadMarkRecord.h"

#include "platform/foundation/text/Conversions.h"
#include "platform/foundation/values/JsonReader.h"

#include <array>
#include <initializer_list>
#include <utility>
#include <string_view>

namespace {

// Stands for a gap in a push record; the other records leave a gap as a Text without a value.
constexpr const char* kNone = "NONE";

// The text under the key (a number in its text form); absent when missing.
foundation::Text textFor(const foundation::Json& dictionary, std::string_view key)
{
    foundation::Text text = foundation::JsonReader(dictionary)[key].text();
    return text.isNull() ? foundation::Text() : text;
}

// A record whose text fields are taken from the dictionary under their keys.
template <class Record>
Record recordFromKeys(const foundation::Json& dictionary,
    std::initializer_list<std::pair<foundation::Text Record::*, std::string_view>> fields)
{
    // A pair ties a key to a field through a pointer to member, so the order of the pairs does not
    // matter. A field left out of the list keeps its default.
    Record record;
    for (const auto& [field, key] : fields)
        record.*field = textFor(dictionary, key);
    return record;
}

} // namespace

LumoDraftRecord LumoDraftRecord::initWithDictionary(const foundation::Json& dictionary)
{
    using R = LumoDraftRecord;
    return recordFromKeys<R>(dictionary,
        {{&R::uId, "USERID"}, {&R::content, "CONTENTTEXT"}, {&R::timestamp, "TIMESTAMP"}, {&R::posts, "POSTS"},
            {&R::replyIndex, "REPLYINDEX"}});
}

LumoPushRecord LumoPushRecord::initWithDictionary(const foundation::Json& dictionary)
{
    LumoPushRecord record;
    record.lumoAppURI = checkFields(textFor(dictionary, "LumoAppURI"));
    record.trainingClassId = checkFields(textFor(dictionary, "TrainingClassId"));
    record.lessonId = checkFields(textFor(dictionary, "LessonId"));
    record.topicalId = checkFields(textFor(dictionary, "TopicalId"));
    const foundation::Json& objId = foundation::JsonReader(dictionary)["objId"].json();
    // A string or number is kept in its own JSON type. A missing key, null, boolean, array or
    // object becomes the text "NONE", so objId is never left null here.
    record.objId = objId.is_string() || objId.is_number() ? objId : foundation::Json(kNone);
    record.objType = checkFunctionCode(textFor(dictionary, "objType"));
    return record;
}

// Both columns of the table are compared, so mapping a mapped value changes nothing:
// "taskRedPoint" gives "MODEL_CONFIG_COMPANY_JOB_PAGE", and that code gives itself. A kind in
// neither column gives "NONE".
std::string LumoPushRecord::checkFunctionCode(const foundation::Text& kind)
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
    for (const auto& entry : kinds)
        if (kind == entry.name || kind == entry.pageCode)
            return std::string(entry.pageCode);
    return kNone;
}

foundation::Text LumoPushRecord::checkFields(const foundation::Text& value)
{
    // The test is for a missing value, not for an empty text, so an empty text from the dictionary
    // is kept as it is.
    return value.hasValue() ? value : foundation::Text(kNone);
}

std::string LumoPushRecord::objIdText() const
{
    if (objId.is_string())
        return objId.get<std::string>();
    return foundation::JsonReader(objId).stringValue();
}

LumoReadMarkRecord LumoReadMarkRecord::initWithDictionary(const foundation::Json& dictionary)
{
    // The values are assigned by position: the user id has to come first and the detail id second,
    // as the record declares them.
    return {textFor(dictionary, "USERID"), textFor(dictionary, "DetailId")};
}

LumoJSONCacheRecord LumoJSONCacheRecord::initWithDictionary(const foundation::Json& dictionary)
{
    using R = LumoJSONCacheRecord;
    return recordFromKeys<R>(dictionary,
        {{&R::userId, "USERID"}, {&R::jsonString, "JSONSTRING"}, {&R::functionCode, "FUNCTIONCODE"},
            {&R::offlineCacheId, "OFFLINECACHEID"}, {&R::jsonCacheId, "JSONCACHEID"}, {&R::timestamp, "TIMESTAMP"}});
}

LumoBeaconDeviceRecord LumoBeaconDeviceRecord::initWithDictionary(const foundation::Json& dictionary)
{
    using R = LumoBeaconDeviceRecord;
    auto record = recordFromKeys<R>(dictionary,
        {{&R::userId, "USERID"}, {&R::uuid, "UUID"}, {&R::name, "NAME"}, {&R::macAddress, "MACADDRESS"},
            {&R::major, "MAJOR"}, {&R::minor, "MINOR"}, {&R::type, "TYPE"}, {&R::deviceRelateId, "DEVICERELATEID"}});
    // A missing text gives a default Number and not a parsed 0, so "not sent" and "sent as 0" do
    // not fall together.
    const auto numberOf = [](const foundation::Text& text) {
        return text.hasValue() ? foundation::Number(foundation::integerValueOf(text.str())) : foundation::Number();
    };
    // Has to follow recordFromKeys, since the numbers are read from the record's own texts and not
    // from the dictionary again.
    record.majorNew = numberOf(record.major);
    record.minorNew = numberOf(record.minor);
    record.typeNew = numberOf(record.type);
    return record;
}
