#pragma once

// Keyed archives: a closed, typed format for values and for records that opt in by deriving
// from Coding. An archive is a binary property list naming our archiver, its version and the
// root value; a record inside it carries its class name and its fields by key. Decoding makes
// records only of registered classes that derive from Coding, and gives nothing for foreign,
// damaged or truncated data, for data beyond the property list's limits (size, depth, number of
// values; see PropertyList.h) and for a record whose fields do not fit: never a half-filled
// object.
//
//     Bytes data = KeyedArchiver::archivedData(session);              // a shared_ptr to a record
//     auto restored = KeyedUnarchiver::unarchiveObject<LoginResultInfo>(data);
//     Value answer = KeyedUnarchiver::unarchive(KeyedArchiver::archivedData(Value::fromJson(json)));
#include "platform/foundation/values/Bytes.h"
#include "platform/foundation/values/Reflection.h"
#include "platform/foundation/values/Value.h"

#include <memory>
#include <span>
#include <string_view>

namespace foundation {

class KeyedArchiver;
class KeyedUnarchiver;

// A record that can be archived. The defaults archive every property of the class chain that
// holds a value under its name, and restore each from its key.
class Coding {
public:
    virtual ~Coding() = default;
    virtual void encodeWithCoder(KeyedArchiver& coder) const;
    // False when a value does not fit; the record is then dropped.
    virtual bool initWithCoder(const KeyedUnarchiver& coder);

protected:
    // For records that archive a fixed list of their properties: each named property under its
    // name (a name the class lacks is skipped), and back; an absent key leaves its property, and
    // a value that does not fit (or a key the class lacks) answers false.
    void encodeProperties(KeyedArchiver& coder, std::span<const std::string_view> keys) const;
    bool decodeProperties(const KeyedUnarchiver& coder, std::span<const std::string_view> keys);
};

class KeyedArchiver {
public:
    // Nothing is not written.
    void encode(std::string_view key, Value value);
    const Value::Dictionary& fields() const { return fields_; }

    // The archive of a value; empty bytes when it holds a record that is not codable.
    static Bytes archivedData(const Value& root);

private:
    Value::Dictionary fields_;
};

class KeyedUnarchiver {
public:
    explicit KeyedUnarchiver(Value::Dictionary fields) : fields_(std::move(fields)) {}

    // Nothing when the key is absent.
    const Value& decode(std::string_view key) const;
    bool contains(std::string_view key) const;
    const Value::Dictionary& fields() const { return fields_; }

    // The archived value; nothing for anything that is not an intact archive of ours.
    static Value unarchive(const Bytes& data);
    // The archived record when it is of kind T; null otherwise.
    template <typename T>
    static std::shared_ptr<T> unarchiveObject(const Bytes& data)
    {
        classOf<T>(); // makes sure T is registered
        return std::dynamic_pointer_cast<T>(unarchive(data).object());
    }

private:
    Value::Dictionary fields_;
};

} // namespace foundation
