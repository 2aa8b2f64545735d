/*
 * Carries reflected objects into SQLite values and result rows back into objects. On the way in,
 * storedValues asks each property for its storage value and sqlValueOf picks the SQLite form; on
 * the way out, assignRow reads a row's columns and passes them through valueOf to the property's
 * setter. Both directions rely on layoutOf adding columns in the order of the class's properties,
 * so that one index serves both lists.
 */
#include "storage/StoredValues.h"

#include "platform/foundation/time/DateFormatter.h"
#include "platform/foundation/values/Image.h"
#include "platform/foundation/values/JsonModel.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace storage {
namespace {

constexpr const char* kDatePattern = "yyyy-MM-dd HH:mm:ss";

SqlValue numberValue(const foundation::Number& number)
{
    switch (number.kind()) {
    case foundation::Number::Kind::Boolean:
        return std::int64_t{number.boolValue() ? 1 : 0};
    case foundation::Number::Kind::Integer:
        return std::int64_t{number.integerValue()};
    case foundation::Number::Kind::Unsigned:
        // Values above the signed 64-bit maximum keep their bits but turn negative:
        // 18446744073709551615 is stored as -1.
        return static_cast<std::int64_t>(number.unsignedLongLongValue());
    case foundation::Number::Kind::Real:
        return number.doubleValue();
    default:
        return std::monostate{};
    }
}

} // namespace

const ModelLayout& layoutOf(const foundation::Class& cls)
{
    // The map is never destroyed, so returned references stay valid even while the program shuts
    // down. Each layout has its own allocation, so growth of the map does not move it. The lock
    // covers lookup and filling; a layout is not changed here once filled, and the class's address
    // is the key.
    static std::mutex mutex;
    static auto* layouts = new std::unordered_map<const foundation::Class*, std::unique_ptr<ModelLayout>>();
    std::lock_guard lock(mutex);
    auto& layout = (*layouts)[&cls];
    if (!layout) {
        layout = std::make_unique<ModelLayout>();
        layout->className = cls.name();
        for (const auto& property : cls.properties())
            layout->addColumn(property.name(), property.typeName());
    }
    return *layout;
}

SqlValue sqlValueOf(const foundation::Value& value)
{
    using Kind = foundation::Value::Kind;
    switch (value.kind()) {
    case Kind::Nothing:
    case Kind::Null:
        return std::monostate{};
    case Kind::Number:
        return numberValue(*value.number());
    case Kind::Text:
        return *value.text();
    case Kind::Data:
        return *value.data();
    case Kind::Date:
        return foundation::DateFormatter::format(*value.date(), kDatePattern);
    case Kind::Array:
    case Kind::Dictionary:
    case Kind::Object:
        // Invalid UTF-8 (a text that came in unchecked) is written as U+FFFD instead of throwing
        // out of the statement; valid texts are written as they are.
        return foundation::JsonModel::toPlainJson(value).dump(
            2, ' ', false, foundation::Json::error_handler_t::replace);
    case Kind::Image: {
        const auto image = value.image();
        // An image kind without an image is stored as NULL.
        return image ? SqlValue(image->pngData()) : SqlValue();
    }
    }
    return std::monostate{};
}

// The original kind is not restored: true comes back as the integer 1, and a date or a list as
// text. Turning that into the property's own type is left to setStoredValue.
foundation::Value valueOf(const SqlValue& value)
{
    struct Convert {
        foundation::Value operator()(std::monostate) const { return {}; }
        foundation::Value operator()(std::int64_t v) const { return foundation::Value(v); }
        foundation::Value operator()(double v) const { return foundation::Value(v); }
        foundation::Value operator()(const std::string& v) const { return foundation::Value(v); }
        foundation::Value operator()(const Blob& v) const { return foundation::Value(v); }
    };
    return std::visit(Convert{}, value);
}

std::vector<SqlValue> storedValues(const foundation::Object& object)
{
    const auto& properties = object.objectClass().properties();
    std::vector<SqlValue> values;
    values.reserve(properties.size());
    for (const auto& property : properties)
        values.push_back(sqlValueOf(property.storageValue(object)));
    return values;
}

void assignRow(foundation::Object& object, const ModelLayout& layout, const foundation::Class& cls,
    const Statement& row, LumoDBDataExecute::Columns columns)
{
    const auto& properties = cls.properties();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // A result column with a null entry is passed over, and the object's properties are left
        // as they were.
        if (!columns[i])
            continue;
        // The entry must point into this layout's own columns, not a copy, because its distance
        // from the first column is the property's index. An entry pointing at the third column
        // gives 2 and so sets properties[2].
        const auto index = static_cast<std::size_t>(columns[i] - layout.columns.data());
        properties[index].setStoredValue(object, valueOf(LumoDBDataExecute::columnValue(row, static_cast<int>(i))));
    }
}

} // namespace storage
