#pragma once

// Values as property lists (libplist), the form of the settings file and of keyed archives.
// Texts, numbers, truth values, bytes, dates, lists and dictionaries are the property list's own
// kinds; null, images and archived records use tagged forms only this system writes, so files
// stay readable by any property-list tool. Decoding checks every node and gives nothing for
// malformed, truncated or foreign data rather than a partly filled value, and nothing for data
// larger than kMaxReadSize, nested more than 256 levels below its root or making more than 2^20
// values (checked before libplist parses it). Texts and keys are valid UTF-8 both ways: each
// byte of a malformed sequence is read, and written, as U+FFFD (see validUtf8 in Strings.h);
// valid texts are kept as they are.
#include "platform/foundation/values/Bytes.h"
#include "platform/foundation/values/Value.h"

#include <cstddef>
#include <optional>

namespace foundation {

class PropertyList {
public:
    enum class Format { Binary, Xml };

    // The largest property list read: the settings file and every archive. What they hold is
    // small (the session record, flags, short texts and the archived configuration answers),
    // while a read costs many times the size in time and memory: libplist makes a node for each
    // value, and a value can take a one-byte reference. 4 MiB leaves ample room for real files;
    // with the bound on the number of values it keeps a damaged or hostile file to a few
    // seconds and some 150 MB.
    static constexpr std::size_t kMaxReadSize = 4u << 20;

    // Nothing when the value holds something no property list can: nothing at the root, or a
    // record that is not archivable (see KeyedArchiver.h). Nothing inside a dictionary is left out.
    static std::optional<Bytes> encode(const Value& value, Format format = Format::Binary);
    // Binary or XML (XML keeps dates to the second; the binary form keeps microseconds).
    static std::optional<Value> decode(const Bytes& bytes);
};

} // namespace foundation
