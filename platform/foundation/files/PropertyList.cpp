/*
 * Converts Values to binary or XML property lists and back through libplist. encodeNode() and
 * decodeNode() walk the tree recursively and carry a depth that both check against kMaxDepth. What
 * a property list cannot hold directly goes into a tagged list, written by tagged() and read by
 * decodeTagged(). Records pass through KeyedArchiver and KeyedUnarchiver, so their fields are
 * encoded and decoded by the same recursion. A failure anywhere below fails the whole conversion,
 * and the tag values and item positions are the file format, so writer and reader must change
 * together.
 */
#include "platform/foundation/files/PropertyList.h"

#include "platform/foundation/files/KeyedArchiver.h"
#include "platform/foundation/files/internal/PropertyListCheck.h"
#include "platform/foundation/text/Strings.h"
#include "platform/foundation/values/Class.h"
#include "platform/foundation/values/Image.h"
#include "platform/foundation/values/Nesting.h"
#include "platform/foundation/values/Object.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <unordered_set>

namespace foundation {
namespace {

// Tagged forms: a list whose first element is a UID with one of these values. Plain lists
// never hold UIDs (null is UID 0 and is not a tag).
// libplist takes texts and keys as C strings, so a text or a dictionary key holding a NUL is
// tagged: the text as data, the dictionary as a list of keys and values.
enum Tag : std::uint64_t { kNull = 0, kRecord = 1, kImage = 2, kUnsigned = 3, kDate = 4, kText = 5, kDictionary = 6 };

// Seconds from 1970 to the property list's epoch, 2001-01-01.
constexpr double kEpochOffset = 978307200.0;
// Deeper nesting is refused rather than risking the stack.
constexpr int kMaxDepth = kMaxNestingDepth;
// More values are refused before they are parsed: about 140 bytes each once libplist and
// decodeNode have made them, so this bounds a read at some 150 MB. Real files hold thousands.
constexpr std::uint64_t kMaxValues = 1u << 20;

// plist_free() frees a node with everything below it. A Node may therefore own only a root: once a
// node is put into a parent, the parent owns it and the Node must let go with release(). An early
// return then frees the half-built tree exactly once.
struct NodeDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// Takes over the raw items, which from here on belong to the list. The tag sits at index 0 and the
// items follow from index 1, where decodeTagged() looks for them.
Node tagged(Tag tag, std::initializer_list<plist_t> items)
{
    Node array(plist_new_array());
    plist_array_append_item(array.get(), plist_new_uid(tag));
    for (plist_t item : items)
        plist_array_append_item(array.get(), item);
    return array;
}

Node encodeNode(const Value& value, int depth);

// Invalid UTF-8 is repaired first, so the search for a NUL sees the bytes that will be written.
// "ab" becomes a plain string, while 'a', NUL, 'b' becomes a list of UID 5 and three bytes of
// data, as a C string would stop after the 'a'.
Node textNode(const std::string& text)
{
    const std::string valid = validUtf8(text);
    if (valid.find('\0') == std::string::npos)
        return Node(plist_new_string(valid.c_str()));
    return tagged(kText, {plist_new_data(valid.data(), valid.size())});
}

bool holdsNul(std::string_view text)
{
    return text.find('\0') != std::string_view::npos;
}

// Lets the record list its own fields, then encodes each one level deeper. The result is a list of
// three: the record tag, the class name and a dictionary of fields. Null when the record is not
// codable or a single field cannot be encoded, so a record is not written with fields silently
// left out.
Node encodeRecord(const Object& record, int depth)
{
    const auto* coding = dynamic_cast<const Coding*>(&record);
    if (!coding || !record.objectClass().isCodable())
        return nullptr;
    KeyedArchiver archiver;
    coding->encodeWithCoder(archiver);
    Node fields(plist_new_dict());
    for (const auto& [key, field] : archiver.fields()) {
        Node node = encodeNode(field, depth + 1);
        if (!node)
            return nullptr;
        plist_dict_set_item(fields.get(), validUtf8(key).c_str(), node.release());
    }
    return tagged(kRecord, {plist_new_string(record.objectClass().name().c_str()), fields.release()});
}

// Null means the value cannot be written, because it nests too deeply or holds a record that is
// not codable. Callers must pass that on and not append it. Depth is 0 at the root and grows by
// one for each list, dictionary or record entered.
Node encodeNode(const Value& value, int depth)
{
    if (depth > kMaxDepth)
        return nullptr;
    switch (value.kind()) {
    // Reached for nothing inside a list, where it turns into null so that the elements after it
    // keep their index. Dictionaries skip such members instead.
    case Value::Kind::Nothing:
    case Value::Kind::Null:
        return Node(plist_new_uid(kNull));
    case Value::Kind::Number: {
        const Number& number = *value.number();
        switch (number.kind()) {
        case Number::Kind::Boolean:
            return Node(plist_new_bool(number.boolValue()));
        case Number::Kind::Integer:
            // Negative numbers travel as their 64-bit two's complement: -1 is stored as
            // 0xFFFFFFFFFFFFFFFF, and decodeNode() casts it back to -1.
            return Node(plist_new_uint(static_cast<std::uint64_t>(number.integerValue())));
        case Number::Kind::Unsigned:
            // Above this limit a plain integer would come back negative, since decodeNode() reads
            // integers as signed. 9223372036854775808 is thus written as tagged decimal text,
            // while 9223372036854775807 still goes in as an integer.
            if (number.unsignedLongLongValue() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return Node(plist_new_uint(number.unsignedLongLongValue()));
            return tagged(kUnsigned, {plist_new_string(number.stringValue().c_str())});
        default:
            return Node(plist_new_real(number.doubleValue()));
        }
    }
    case Value::Kind::Text:
        return textNode(*value.text());
    case Value::Kind::Data: {
        const Bytes& data = *value.data();
        return Node(plist_new_data(reinterpret_cast<const char*>(data.data()), data.size()));
    }
    case Value::Kind::Date: {
        // Property list dates count from 2001: 978307205 seconds since 1970 is 5 here and is
        // written as a plain date. 978307205.5 is 5.5, differs from its floor, and is tagged with
        // the original 978307205.5. Dates whose seconds do not fit in 32 bits are tagged as well.
        double since2001 = value.date()->timeIntervalSince1970() - kEpochOffset;
        double seconds = std::floor(since2001);
        double micro = std::round((since2001 - seconds) * 1e6);
        if (micro >= 1e6)
            seconds += 1, micro = 0;
        // libplist turns a date's seconds into whole microseconds by truncating, so a fraction
        // would come back a microsecond short each time it is written and read; dates with any
        // fraction are tagged with their exact seconds.
        if (std::fabs(seconds) < 2147483647.0 && since2001 == seconds)
            return Node(plist_new_date(static_cast<int32_t>(seconds), static_cast<int32_t>(micro)));
        return tagged(kDate, {plist_new_real(value.date()->timeIntervalSince1970())});
    }
    case Value::Kind::Array: {
        Node array(plist_new_array());
        for (const Value& element : *value.array()) {
            Node node = encodeNode(element, depth + 1);
            if (!node)
                return nullptr;
            plist_array_append_item(array.get(), node.release());
        }
        return array;
    }
    case Value::Kind::Dictionary: {
        const auto& members = *value.dictionary();
        // One key with a NUL turns the whole dictionary into a flat tagged list, its other keys
        // included. With such a key K holding 1 and "c" holding 2, the list is UID 6, K as tagged
        // text, 1, "c", 2.
        if (std::any_of(members.begin(), members.end(), [](const auto& member) { return holdsNul(member.first); })) {
            Node pairs = tagged(kDictionary, {});
            for (const auto& [key, member] : members) {
                // The key is left out together with its value; appending only one of them would
                // shift all later pairs.
                if (member.isNothing())
                    continue;
                Node node = encodeNode(member, depth + 1);
                if (!node)
                    return nullptr;
                plist_array_append_item(pairs.get(), textNode(key).release());
                plist_array_append_item(pairs.get(), node.release());
            }
            return pairs;
        }
        Node dictionary(plist_new_dict());
        for (const auto& [key, member] : *value.dictionary()) {
            if (member.isNothing())
                continue;
            Node node = encodeNode(member, depth + 1);
            if (!node)
                return nullptr;
            plist_dict_set_item(dictionary.get(), validUtf8(key).c_str(), node.release());
        }
        return dictionary;
    }
    case Value::Kind::Image: {
        Bytes png = value.image()->pngData();
        return tagged(kImage, {plist_new_data(reinterpret_cast<const char*>(png.data()), png.size())});
    }
    case Value::Kind::Object:
        return encodeRecord(*value.object(), depth);
    }
    return nullptr;
}

// The pointer from libplist belongs to the node, so the text is copied and not freed. Passing the
// length along avoids another search for the end.
std::optional<std::string> stringOf(plist_t node)
{
    if (!node || plist_get_node_type(node) != PLIST_STRING)
        return std::nullopt;
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    if (!text)
        return std::nullopt;
    return validUtf8(std::string_view(text, length));
}

// A UID node, or its XML form: a dictionary whose only member is "CF$UID".
std::optional<std::uint64_t> uidOf(plist_t node)
{
    if (!node)
        return std::nullopt;
    std::uint64_t uid = 0;
    if (plist_get_node_type(node) == PLIST_UID) {
        plist_get_uid_val(node, &uid);
        return uid;
    }
    // The size must be exactly one, so that a dictionary which merely has such a key among others
    // is still read as a dictionary.
    if (plist_get_node_type(node) != PLIST_DICT || plist_dict_get_size(node) != 1)
        return std::nullopt;
    plist_t item = plist_dict_get_item(node, "CF$UID");
    if (!item || plist_get_node_type(item) != PLIST_UINT)
        return std::nullopt;
    plist_get_uint_val(item, &uid);
    return uid;
}

std::optional<Value> decodeNode(plist_t node, int depth);

// A key that is already there keeps its first value, as a lookup finds it: a file may repeat
// a key (or two keys may read alike once made valid UTF-8), and a dictionary holds each once.
void addMember(Value::Dictionary& members, std::unordered_set<std::string>& seen, std::string key, Value member)
{
    // insert() copies the key, which leaves the original to be moved into members. The set spares
    // a scan of all earlier members for each new one.
    if (seen.insert(key).second)
        members.emplace_back(std::move(key), std::move(member));
}

// Reads the members in file order, each one level deeper. decodeRecord() calls this directly and
// not through decodeNode(), so a dictionary of fields is not first tested for being a UID.
std::optional<Value> decodeDictionary(plist_t node, int depth)
{
    Value::Dictionary members;
    std::unordered_set<std::string> seen;
    members.reserve(plist_dict_get_size(node));
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(node, &it);
    // The iterator is ours to free, and the loop can return early when a member does not decode.
    std::unique_ptr<void, decltype(&std::free)> iter(it, &std::free);
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, it, &key, &item);
        // No item marks the end of the walk; freeing a null key is harmless.
        if (!item) {
            std::free(key);
            break;
        }
        // The key is a copy made by libplist. It is freed before the member is decoded, so a
        // failure there cannot leak it.
        std::string name = validUtf8(key ? key : "");
        std::free(key);
        auto member = decodeNode(item, depth + 1);
        if (!member)
            return std::nullopt;
        addMember(members, seen, std::move(name), std::move(*member));
    }
    return Value(std::move(members));
}

// Expects the form encodeRecord() writes: tag, class name, dictionary of fields. The class must be
// known and codable before an object is created, so the name in a file cannot bring just any class
// to life. When initWithCoder() answers false, the object goes away with the local pointer and the
// caller sees no partly filled record.
std::optional<Value> decodeRecord(plist_t node, int depth)
{
    auto name = stringOf(plist_array_get_item(node, 1));
    plist_t fieldsNode = plist_array_get_item(node, 2);
    if (!name || !fieldsNode || plist_get_node_type(fieldsNode) != PLIST_DICT || plist_array_get_size(node) != 3)
        return std::nullopt;
    const Class* cls = Class::named(*name);
    if (!cls || !cls->isCodable())
        return std::nullopt;
    auto fields = decodeDictionary(fieldsNode, depth + 1);
    if (!fields)
        return std::nullopt;
    auto record = cls->create();
    auto* coding = dynamic_cast<Coding*>(record.get());
    if (!coding || !coding->initWithCoder(KeyedUnarchiver(std::move(*fields->dictionary()))))
        return std::nullopt;
    return Value(std::move(record));
}

// Each case checks the exact number of elements, the tag included, and the type of its item before
// using it. Nullopt for a form that does not fit, which makes the whole decode fail.
std::optional<Value> decodeTagged(plist_t node, std::uint64_t tag, int depth)
{
    uint32_t size = plist_array_get_size(node);
    switch (tag) {
    case kRecord:
        return decodeRecord(node, depth);
    case kImage: {
        plist_t data = plist_array_get_item(node, 1);
        if (size != 2 || plist_get_node_type(data) != PLIST_DATA)
            return std::nullopt;
        uint64_t length = 0;
        const auto* begin = reinterpret_cast<const std::uint8_t*>(plist_get_data_ptr(data, &length));
        auto image = begin ? Image::fromData(Bytes(begin, begin + length)) : nullptr;
        return image ? std::optional<Value>(Value(image)) : std::nullopt;
    }
    case kUnsigned: {
        auto text = stringOf(plist_array_get_item(node, 1));
        // strtoull() would also take leading spaces and a sign, and would turn "-1" into a huge
        // number, so only digits are let through.
        if (size != 2 || !text || text->empty() || text->find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return Value(Number(std::strtoull(text->c_str(), nullptr, 10)));
    }
    case kText: {
        plist_t data = plist_array_get_item(node, 1);
        if (size != 2 || plist_get_node_type(data) != PLIST_DATA)
            return std::nullopt;
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(data, &length);
        return Value(validUtf8(std::string_view(bytes ? bytes : "", bytes ? length : 0)));
    }
    case kDictionary: {
        // The tag plus whole pairs gives an odd size: 5 elements are the tag and two pairs, at 1
        // and 2 and at 3 and 4. With an even size the last key would have no value.
        if (size % 2 != 1)
            return std::nullopt;
        Value::Dictionary members;
        std::unordered_set<std::string> seen;
        members.reserve(size / 2);
        for (uint32_t i = 1; i < size; i += 2) {
            // Keys go through decodeNode() because textNode() writes them either as a string or as
            // tagged text; text() then turns away keys of any other kind.
            auto key = decodeNode(plist_array_get_item(node, i), depth + 1);
            auto member = decodeNode(plist_array_get_item(node, i + 1), depth + 1);
            if (!key || !key->text() || !member)
                return std::nullopt;
            addMember(members, seen, *key->text(), std::move(*member));
        }
        return Value(std::move(members));
    }
    case kDate: {
        plist_t real = plist_array_get_item(node, 1);
        if (size != 2 || plist_get_node_type(real) != PLIST_REAL)
            return std::nullopt;
        double seconds = 0;
        plist_get_real_val(real, &seconds);
        return Value(Date(seconds));
    }
    // An unknown tag is refused and not read as a plain list, since plain lists hold no UID other
    // than null.
    default:
        return std::nullopt;
    }
}

// Nullopt means the node is refused, while a null in the file is a value of its own,
// Value::null(). Callers must keep the two apart and give up on nullopt.
std::optional<Value> decodeNode(plist_t node, int depth)
{
    if (!node || depth > kMaxDepth)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return Value(value != 0);
    }
    case PLIST_UINT: {
        std::uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return Value(Number(static_cast<std::int64_t>(value)));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return Value(value);
    }
    case PLIST_STRING: {
        auto text = stringOf(node);
        return text ? std::optional<Value>(Value(std::move(*text))) : std::nullopt;
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        // Empty data may come without a pointer, and the empty range below then gives empty Bytes.
        // A length without a pointer is an error.
        if (!bytes && length > 0)
            return std::nullopt;
        const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes);
        return Value(Bytes(begin, begin + length));
    }
    case PLIST_DATE: {
        int32_t seconds = 0;
        int32_t micro = 0;
        plist_get_date_val(node, &seconds, &micro);
        // Undoes the shift to 2001: 5 seconds and 500000 microseconds give 978307205.5.
        return Value(Date(kEpochOffset + seconds + micro / 1e6));
    }
    case PLIST_UID:
        if (uidOf(node) == kNull)
            return Value::null();
        return std::nullopt;
    case PLIST_ARRAY: {
        uint32_t size = plist_array_get_size(node);
        // UID 0 in front is a list that starts with null and is read as a plain one. An empty list
        // has no first element, so uidOf() gives no tag and the loop below does not run.
        if (auto tag = uidOf(plist_array_get_item(node, 0)); tag && *tag != kNull)
            return decodeTagged(node, *tag, depth);
        Value::Array elements;
        elements.reserve(size);
        // Walked with an iterator: libplist finds an element by its index by walking the list.
        plist_array_iter it = nullptr;
        plist_array_new_iter(node, &it);
        // Frees the iterator on the early return as well as at the end.
        std::unique_ptr<void, decltype(&std::free)> iter(it, &std::free);
        for (uint32_t i = 0; i < size; ++i) {
            plist_t item = nullptr;
            plist_array_next_item(node, it, &item);
            auto element = decodeNode(item, depth + 1);
            if (!element)
                return std::nullopt;
            elements.push_back(std::move(*element));
        }
        return Value(std::move(elements));
    }
    case PLIST_DICT:
        // In the XML form null is a dictionary too, so this test has to come before the members
        // are read.
        if (auto uid = uidOf(node))
            return *uid == kNull ? std::optional<Value>(Value::null()) : std::nullopt;
        return decodeDictionary(node, depth);
    default:
        return std::nullopt;
    }
}

} // namespace

// Builds the complete tree before anything is serialized, so a value that cannot be written yields
// nullopt and no partial bytes.
std::optional<Bytes> PropertyList::encode(const Value& value, Format format)
{
    if (value.isNothing())
        return std::nullopt;
    Node root = encodeNode(value, 0);
    if (!root)
        return std::nullopt;
    char* out = nullptr;
    uint32_t length = 0;
    if (format == Format::Binary)
        plist_to_bin(root.get(), &out, &length);
    else
        plist_to_xml(root.get(), &out, &length);
    if (!out)
        return std::nullopt;
    // libplist allocated the buffer, so it is copied into Bytes and then released with free().
    Bytes bytes(out, out + length);
    std::free(out);
    return bytes;
}

// Runs from cheap checks to costly ones: size, then the scan by PropertyListCheck, then libplist,
// then decodeNode(). Nullopt at whichever step fails.
std::optional<Value> PropertyList::decode(const Bytes& bytes)
{
    // Keeps the cast to 32 bits in the call to libplist from cutting off a size, should the read
    // limit ever be raised.
    static_assert(kMaxReadSize <= std::numeric_limits<uint32_t>::max());
    if (bytes.size() < 8 || bytes.size() > kMaxReadSize)
        return std::nullopt;
    // A path through more values than decodeNode takes (the root and kMaxDepth levels below it)
    // is refused before libplist, which recurses once per level, parses it; so is a file that
    // would make more than kMaxValues values.
    if (!PropertyListCheck::admits(bytes, kMaxDepth + 1, kMaxValues))
        return std::nullopt;
    plist_t parsed = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()), &parsed);
    if (!parsed)
        return std::nullopt;
    // Owns the parsed tree until the return. The Values copy what they need out of it, so none of
    // them points into freed nodes.
    Node root(parsed);
    return decodeNode(root.get(), 0);
}

} // namespace foundation
