#pragma once

// Values as property lists (libplist), the form of the settings file and of keyed archives.
// Texts, numbers, truth values, bytes, dates, lists and dictionaries are the property list's own
// kinds; null, images and archived records use tagged forms only this system writes, so files
// stay readable by any property-list tool. Decoding checks every node and gives nothing for
// malformed, truncated or foreign data rather than a partly filled value.
#include "platform/foundation/Bytes.h"
#include "platform/foundation/Value.h"

#include <optional>

namespace foundation {

class PropertyList {
public:
    enum class Format { Binary, Xml };

    // Nothing when the value holds something no property list can: nothing at the root, or a
    // record that is not archivable (see KeyedArchiver.h). Nothing inside a dictionary is left out.
    static std::optional<Bytes> encode(const Value& value, Format format = Format::Binary);
    // Binary or XML (XML keeps dates to the second; the binary form keeps microseconds).
    static std::optional<Value> decode(const Bytes& bytes);
};

} // namespace foundation
