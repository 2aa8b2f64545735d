/*
 * Reads the columns of a statement's current row as texts, gathers them in a JSON dictionary and
 * hands that to the initWithDictionary of the wanted record. Each builder goes through
 * textForColumn, which decides what counts as no value; the builders differ in what they do with
 * such a column: leave its key out, write an empty text or write a placeholder. Nothing here steps
 * the statement, so the caller must already have it on a row.
 */
#include "storage/LumoResultSetMapping.h"

#include "platform/foundation/text/Conversions.h"

#include <array>
#include <initializer_list>

namespace {

// The named columns of the row as a dictionary of texts (absent values left out).
foundation::Json rowDictionary(const storage::Statement& row, std::initializer_list<std::string_view> columns)
{
    // An absent value gets no key at all rather than an empty text, so the record finds the key
    // missing.
    foundation::Json dictionary = foundation::Json::object();
    for (const auto column : columns)
        if (auto text = LumoResultSetMapping::textForColumn(row, column); text.hasValue())
            dictionary[std::string(column)] = text.str();
    return dictionary;
}

} // namespace

foundation::Text LumoResultSetMapping::textForColumn(const storage::Statement& row, std::string_view column)
{
    const int index = row.columnIndex(column);
    // A column the query did not select reads just like a NULL one.
    if (index < 0)
        return {};
    auto text = row.text(index);
    // The marker is compared exactly: "none" would be kept as an ordinary text.
    if (!text || *text == "NONE")
        return {};
    return foundation::Text(std::move(*text));
}

std::optional<LumoDraftRecord> LumoResultSetMapping::cacheDBModelForColumnArray(
    const storage::Statement& row, const std::vector<std::string>& columns)
{
    if (columns.empty())
        return std::nullopt;
    // Position links the two lists: the value of the i-th column here is filed under the i-th name
    // given. With two names only CONTENTTEXT and USERID are read; names after the fifth are
    // ignored, and a repeated name keeps the later value.
    static constexpr std::array<std::string_view, 5> kColumns{"CONTENTTEXT", "USERID", "TIMESTAMP", "POSTS", "REPLYINDEX"};
    foundation::Json dictionary = foundation::Json::object();
    for (std::size_t i = 0; i < kColumns.size() && i < columns.size(); ++i)
        dictionary[columns[i]] = textForColumn(row, kColumns[i]).str();
    return LumoDraftRecord::initWithDictionary(dictionary);
}

std::optional<LumoPushRecord> LumoResultSetMapping::cacheDBPushModelForColumnArray(
    const storage::Statement& row, const std::vector<std::string>& columns)
{
    // The list is only a switch here: its names are not used, as the keys below are fixed.
    if (columns.empty())
        return std::nullopt;
    struct Column {
        std::string_view name;
        std::string_view placeholder;
    };
    // A NULL LessonId, for example, is passed on as the text "lessonId", so these keys are present
    // for every row.
    static constexpr std::array<Column, 5> kTexts{{
        {"LumoAppURI", "lumoAppURI"},
        {"TrainingClassId", "trainingClassId"},
        {"LessonId", "lessonId"},
        {"TopicalId", "topicalId"},
        {"objType", "NONE"},
    }};
    foundation::Json dictionary = foundation::Json::object();
    for (const auto& column : kTexts) {
        const auto text = textForColumn(row, column.name);
        dictionary[std::string(column.name)] = text.empty() ? std::string(column.placeholder) : text.str();
    }
    dictionary["objId"] = foundation::integerValueOf(textForColumn(row, "objId").str());
    return LumoPushRecord::initWithDictionary(dictionary);
}

LumoReadMarkRecord LumoResultSetMapping::cacheDBReadedModelForColumn(const storage::Statement& row)
{
    return LumoReadMarkRecord::initWithDictionary(rowDictionary(row, {"USERID", "DetailId"}));
}

LumoJSONCacheRecord LumoResultSetMapping::cacheDBJSONModelForColumn(const storage::Statement& row)
{
    return LumoJSONCacheRecord::initWithDictionary(
        rowDictionary(row, {"USERID", "JSONSTRING", "FUNCTIONCODE", "OFFLINECACHEID", "JSONCACHEID", "TIMESTAMP"}));
}

LumoBeaconDeviceRecord LumoResultSetMapping::cacheDBIBeaconModelForColumn(const storage::Statement& row)
{
    return LumoBeaconDeviceRecord::initWithDictionary(rowDictionary(
        row, {"USERID", "UUID", "NAME", "MACADDRESS", "MAJOR", "MINOR", "TYPE", "DEVICERELATEID"}));
}
