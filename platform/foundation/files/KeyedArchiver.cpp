/*
 * Turns records into keyed fields and back, and wraps a root value in a small dictionary that
 * marks it as an archive. archivedData() passes that dictionary to PropertyList::encode(), which
 * calls encodeWithCoder() on the records inside; on the way back PropertyList::decode() calls
 * initWithCoder(). Coding does not derive from Object, so its defaults cross-cast to reach the
 * properties and do nothing, or answer false, when that fails.
 */
#include "platform/foundation/files/KeyedArchiver.h"

#include "platform/foundation/files/PropertyList.h"

namespace foundation {
namespace {

constexpr const char* kArchiverKey = "$archiver";
constexpr const char* kArchiverName = "LumoKeyedArchiver";
constexpr const char* kVersionKey = "$version";
constexpr int kVersion = 1;
constexpr const char* kRootKey = "$top";

} // namespace

void Coding::encodeWithCoder(KeyedArchiver& coder) const
{
    const auto* object = dynamic_cast<const Object*>(this);
    if (!object)
        return;
    for (const Property* property : object->objectClass().allProperties())
        coder.encode(property->name(), property->get(*object));
}

bool Coding::initWithCoder(const KeyedUnarchiver& coder)
{
    auto* object = dynamic_cast<Object*>(this);
    if (!object)
        return false;
    for (const Property* property : object->objectClass().allProperties()) {
        // encode() leaves out values that are nothing, so an absent key is normal and the property
        // stays as the new object has it.
        const Value& value = coder.decode(property->name());
        if (!value.isNothing() && !property->set(*object, value))
            return false;
    }
    return true;
}

void Coding::encodeProperties(KeyedArchiver& coder, std::span<const std::string_view> keys) const
{
    const auto* object = dynamic_cast<const Object*>(this);
    if (!object)
        return;
    const Class& cls = object->objectClass();
    for (const auto key : keys)
        if (const Property* property = cls.findProperty(key))
            coder.encode(key, property->get(*object));
}

bool Coding::decodeProperties(const KeyedUnarchiver& coder, std::span<const std::string_view> keys)
{
    auto* object = dynamic_cast<Object*>(this);
    if (!object)
        return false;
    const Class& cls = object->objectClass();
    for (const auto key : keys) {
        const Value& value = coder.decode(key);
        // Passed over before the property is looked up, so a key the class lacks fails only when
        // the archive has a value for it.
        if (value.isNothing())
            continue;
        const Property* property = cls.findProperty(key);
        if (!property || !property->set(*object, value))
            return false;
    }
    return true;
}

void KeyedArchiver::encode(std::string_view key, Value value)
{
    if (value.isNothing())
        return;
    // Encoding a key again replaces its value and keeps its place, so a key occurs once in
    // fields_.
    for (auto& [name, existing] : fields_)
        if (name == key) {
            existing = std::move(value);
            return;
        }
    fields_.emplace_back(std::string(key), std::move(value));
}

Bytes KeyedArchiver::archivedData(const Value& root)
{
    // Inside the dictionary below, nothing would just be skipped, leaving an archive without a
    // root.
    if (root.isNothing())
        return {};
    Value archive(Value::Dictionary{
        {kArchiverKey, Value(kArchiverName)},
        {kVersionKey, Value(kVersion)},
        {kRootKey, root},
    });
    return PropertyList::encode(archive).value_or(Bytes());
}

const Value& KeyedUnarchiver::decode(std::string_view key) const
{
    // Static, so the reference handed out for an absent key outlives the call.
    static const Value nothing;
    for (const auto& [name, value] : fields_)
        if (name == key)
            return value;
    return nothing;
}

bool KeyedUnarchiver::contains(std::string_view key) const { return !decode(key).isNothing(); }

Value KeyedUnarchiver::unarchive(const Bytes& data)
{
    auto archive = PropertyList::decode(data);
    if (!archive || !archive->dictionary())
        return {};
    const Value& archiver = (*archive)[kArchiverKey];
    const Value& version = (*archive)[kVersionKey];
    // The version must match exactly; neither older nor newer numbers are read.
    if (!archiver.text() || *archiver.text() != kArchiverName || !version.number() || version.integerValue() != kVersion)
        return {};
    return (*archive)[kRootKey];
}

} // namespace foundation
