/*
 * Converts a dynamically typed value to and from JSON, wraps model numbers and texts, and reads
 * them back leniently. The active alternative of storage_ decides the kind, and the conversions
 * branch on it or on typed accessors tested for null. Nothing and null are separate states:
 * wrapping, unwrapping and equality keep them apart, while toJson writes both as JSON null.
 * Dictionaries are searched entry by entry, in stored order.
 */
#include "platform/foundation/values/Value.h"

#include "platform/foundation/text/Conversions.h"
#include "platform/foundation/values/Image.h"
#include "platform/foundation/values/JsonModel.h"
#include "platform/foundation/values/Object.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace foundation {

Value Value::null()
{
    Value value;
    value.storage_ = NullTag{};
    return value;
}

Value::Value(const Number& number)
{
    // An absent number matches neither branch, so storage_ keeps its default.
    if (number.isNull())
        storage_ = NullTag{};
    else if (number.hasValue())
        storage_ = number;
}

Value::Value(const Text& text)
{
    if (text.isNull())
        storage_ = NullTag{};
    else if (text.hasValue())
        storage_ = text.str();
}

Value::Value(std::shared_ptr<Image> image)
{
    // A null pointer is dropped here, so toJson can dereference the image of an Image value
    // without a check.
    if (image)
        storage_ = ImageRef{std::move(image)};
}

Value::Value(std::shared_ptr<Object> object)
{
    if (object)
        storage_ = ObjectRef{std::move(object)};
}

namespace {

// The value of JSON whose containers lie `above` levels down; nothing once a list or
// dictionary would lie deeper than kMaxNestingDepth.
std::optional<Value> valueOfJson(const Json& json, int above)
{
    switch (json.type()) {
    case Json::value_t::null:
        return Value::null();
    case Json::value_t::string:
        return Value(json.get_ref<const std::string&>());
    case Json::value_t::boolean:
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return Value(Number::fromJson(json));
    case Json::value_t::array: {
        // For [[1]] the outer list arrives with 0, the inner with 1 and the number with 2; only
        // containers are checked, so a scalar may sit one level below the deepest list.
        if (above >= kMaxNestingDepth)
            return std::nullopt;
        Value::Array array;
        array.reserve(json.size());
        for (const Json& element : json) {
            auto value = valueOfJson(element, above + 1);
            // One branch that is too deep discards the whole tree; nothing is returned truncated.
            if (!value)
                return std::nullopt;
            array.push_back(std::move(*value));
        }
        return Value(std::move(array));
    }
    case Json::value_t::object: {
        if (above >= kMaxNestingDepth)
            return std::nullopt;
        Value::Dictionary dictionary;
        dictionary.reserve(json.size());
        for (auto it = json.begin(); it != json.end(); ++it) {
            auto value = valueOfJson(it.value(), above + 1);
            if (!value)
                return std::nullopt;
            // JSON object keys are unique, so appending without a search cannot create duplicates.
            dictionary.emplace_back(it.key(), std::move(*value));
        }
        return Value(std::move(dictionary));
    }
    case Json::value_t::binary: {
        const auto& binary = json.get_binary();
        return Value(Bytes(binary.begin(), binary.end()));
    }
    default:
        return Value();
    }
}

} // namespace

// Nesting that is too deep becomes nothing, which callers can tell from a JSON null, since that
// becomes the null value.
Value Value::fromJson(const Json& json) { return valueOfJson(json, 0).value_or(Value()); }

Json Value::toJson() const
{
    switch (kind()) {
    case Kind::Nothing:
    case Kind::Null:
        return nullptr;
    case Kind::Number:
        return number()->toJson();
    case Kind::Text:
        return *text();
    case Kind::Data:
        // Data turns into base64 text and a date into a plain number, so fromJson on the output
        // gives a text or a number, not the original kind.
        return base64Encode(*data());
    case Kind::Date:
        return date()->timeIntervalSince1970();
    case Kind::Array: {
        Json out = Json::array();
        for (const Value& element : *array())
            out.push_back(element.toJson());
        return out;
    }
    case Kind::Dictionary: {
        Json out = Json::object();
        for (const auto& [key, value] : *dictionary())
            out[key] = value.toJson();
        return out;
    }
    case Kind::Image:
        return base64Encode(image()->pngData());
    case Kind::Object:
        return JsonModel::toDictionary(*object());
    }
    return nullptr;
}

// The enumerators of Kind must stay in the order of the alternatives in storage_, because the
// index is cast directly.
Value::Kind Value::kind() const { return static_cast<Kind>(storage_.index()); }

std::shared_ptr<Image> Value::image() const
{
    const auto* ref = std::get_if<ImageRef>(&storage_);
    return ref ? ref->image : nullptr;
}

std::shared_ptr<Object> Value::object() const
{
    const auto* ref = std::get_if<ObjectRef>(&storage_);
    return ref ? ref->object : nullptr;
}

const Value& Value::operator[](std::string_view key) const
{
    // Static, so the returned reference outlives the call and chained lookups such as v["a"]["b"]
    // work when "a" is missing.
    static const Value nothing;
    if (const auto* members = dictionary())
        for (const auto& [name, value] : *members)
            if (name == key)
                return value;
    return nothing;
}

void Value::set(std::string_view key, Value value)
{
    // Any other kind, even a filled array or a text, is discarded and replaced by an empty
    // dictionary.
    if (!dictionary())
        storage_ = Dictionary();
    auto& members = *dictionary();
    for (auto& [name, existing] : members)
        if (name == key) {
            // Overwriting in place keeps the key's position; new keys go to the end.
            existing = std::move(value);
            return;
        }
    members.emplace_back(std::string(key), std::move(value));
}

bool Value::remove(std::string_view key)
{
    auto* members = dictionary();
    if (!members)
        return false;
    auto it = std::find_if(members->begin(), members->end(), [&](const auto& member) { return member.first == key; });
    if (it == members->end())
        return false;
    members->erase(it);
    return true;
}

std::string Value::stringValue() const
{
    if (const auto* t = text())
        return *t;
    if (const auto* n = number())
        return n->stringValue();
    // Null, data, dates and containers all read as the empty text; the numeric readers below
    // likewise fall back to zero or false.
    return "";
}

long long Value::integerValue() const
{
    if (const auto* t = text())
        return integerValueOf(*t);
    if (const auto* n = number())
        return n->integerValue();
    return 0;
}

int Value::intValue() const
{
    if (const auto* t = text())
        return intValueOf(*t);
    // Asks the number for an int directly instead of narrowing integerValue(), so the int
    // conversion stays with Number.
    if (const auto* n = number())
        return n->intValue();
    return 0;
}

double Value::doubleValue() const
{
    if (const auto* t = text())
        return doubleValueOf(*t);
    if (const auto* n = number())
        return n->doubleValue();
    return 0.0;
}

bool Value::boolValue() const
{
    if (const auto* t = text())
        return boolValueOf(*t);
    if (const auto* n = number())
        return n->boolValue();
    return false;
}

Number Value::numberValue() const
{
    if (const auto* n = number())
        return *n;
    if (const auto* t = text())
        return Number::fromText(*t);
    // Null survives the trip through Value, while kinds that are neither number nor text come back
    // absent.
    if (isNull())
        return Number::null();
    return {};
}

Text Value::textValue() const
{
    if (const auto* t = text())
        return Text(*t);
    if (const auto* n = number())
        return Text(n->stringValue());
    if (isNull())
        return Text::null();
    return {};
}

// The kinds must match before contents are compared, so the number 1 and the text "1" are unequal.
bool operator==(const Value& a, const Value& b) { return a.storage_ == b.storage_; }

void PrintTo(const Value& value, std::ostream* os)
{
    // Invalid UTF-8 prints as U+FFFD rather than throwing out of a failed check's message.
    *os << (value.isNothing() ? std::string("(nothing)")
                              : value.toJson().dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Going through Value prints an absent text as (nothing) and a null one as null.
void PrintTo(const Text& text, std::ostream* os) { PrintTo(Value(text), os); }

void PrintTo(const Number& number, std::ostream* os) { PrintTo(Value(number), os); }

} // namespace foundation
