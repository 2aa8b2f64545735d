/*
 * Walks a JSON tree without ever failing: each lookup yields another reader that points at the
 * found member or at nothing, so a chain of keys can run through missing levels and still end in a
 * default. The readings check the kind first, then hand texts to the shared text conversions and
 * numbers or truth values to Number, so both sources follow one set of rules. No JSON is copied on
 * the way; readers and returned references rely on the tree staying alive and unmoved.
 */
#include "platform/foundation/values/JsonReader.h"

#include "platform/foundation/text/Conversions.h"

namespace foundation {
namespace {

const Json& nullJson()
{
    // Static, so the reference that json() returns for nothing outlives the reader.
    static const Json value;
    return value;
}

} // namespace

JsonReader JsonReader::operator[](std::string_view key) const
{
    if (!json_ || !json_->is_object())
        return {};
    auto it = json_->find(key);
    if (it == json_->end())
        return {};
    return JsonReader(*it);
}

JsonReader JsonReader::at(std::size_t index) const
{
    // The JSON library does not check a const index itself, so the bound must be tested before the
    // element is taken.
    if (!json_ || !json_->is_array() || index >= json_->size())
        return {};
    return JsonReader((*json_)[index]);
}

const Json& JsonReader::json() const { return json_ ? *json_ : nullJson(); }

bool JsonReader::isNothing() const { return !json_ || json_->is_null(); }
bool JsonReader::isText() const { return json_ && json_->is_string(); }
bool JsonReader::isNumber() const { return json_ && (json_->is_number() || json_->is_boolean()); }
bool JsonReader::isArray() const { return json_ && json_->is_array(); }
bool JsonReader::isDictionary() const { return json_ && json_->is_object(); }

bool JsonReader::contains(std::string_view key) const
{
    return json_ && json_->is_object() && json_->find(key) != json_->end();
}

std::string JsonReader::stringValue() const
{
    if (isText())
        return json_->get_ref<const std::string&>();
    // Truth values count as numbers here, so JSON true gives "1".
    if (isNumber())
        return Number::fromJson(*json_).stringValue();
    return "";
}

long long JsonReader::integerValue() const
{
    if (isText())
        return integerValueOf(json_->get_ref<const std::string&>());
    if (isNumber())
        return Number::fromJson(*json_).integerValue();
    return 0;
}

int JsonReader::intValue() const
{
    if (isText())
        return intValueOf(json_->get_ref<const std::string&>());
    if (isNumber())
        return Number::fromJson(*json_).intValue();
    return 0;
}

double JsonReader::doubleValue() const
{
    if (isText())
        return doubleValueOf(json_->get_ref<const std::string&>());
    if (isNumber())
        return Number::fromJson(*json_).doubleValue();
    return 0.0;
}

bool JsonReader::boolValue() const
{
    if (isText())
        return boolValueOf(json_->get_ref<const std::string&>());
    if (isNumber())
        return Number::fromJson(*json_).boolValue();
    return false;
}

const Json& JsonReader::arrayValue() const
{
    // A shared static rather than a temporary, so a range-for over the result stays valid.
    static const Json empty = Json::array();
    return isArray() ? *json_ : empty;
}

const Json& JsonReader::dictionaryValue() const
{
    static const Json empty = Json::object();
    return isDictionary() ? *json_ : empty;
}

// The kind test matters: size() of a lone number or text is 1, not 0.
std::size_t JsonReader::count() const { return isArray() || isDictionary() ? json_->size() : 0; }

Text JsonReader::text() const
{
    if (!json_)
        return {};
    if (json_->is_null())
        return Text::null();
    if (isText())
        return Text(json_->get_ref<const std::string&>());
    if (isNumber())
        return Text(stringValue());
    // A list or dictionary reads as absent, not as null.
    return {};
}

Number JsonReader::number() const
{
    if (!json_)
        return {};
    // A text with no leading number gives 0 here, which is a value and not absent.
    if (isText())
        return Number::fromText(json_->get_ref<const std::string&>());
    return Number::fromJson(*json_);
}

Value JsonReader::value() const
{
    if (!json_)
        return {};
    if (json_->is_null())
        return Value::null();
    if (isText())
        return Value(json_->get_ref<const std::string&>());
    if (isNumber())
        return Value(Number::fromJson(*json_));
    return {};
}

} // namespace foundation
