#pragma once

// Property lists for the reader's limits: files kept in data/ and nested lists made here, each
// level one array holding the next, the innermost empty. Made iteratively, so any depth can be
// built and freed without recursion.
#include "platform/foundation/files/FileReader.h"
#include "platform/foundation/values/Bytes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace samples {

inline foundation::Bytes dataFile(const std::string& name)
{
    auto read = foundation::FileReader::read(std::filesystem::path(LUMO_TEST_DATA_DIR) / name, 1 << 20);
    return read.bytes.value_or(foundation::Bytes());
}

// A binary property list whose objects are all arrays: object i holds references to the
// objects listed in arrays[i]; the first object is the root. References are as wide as the
// number of objects needs, offsets four bytes.
inline foundation::Bytes binaryArrays(const std::vector<std::vector<std::uint32_t>>& arrays)
{
    auto put = [](foundation::Bytes& out, std::uint64_t value, int size) {
        for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    const int referenceSize = arrays.size() <= 0x100 ? 1 : arrays.size() <= 0x10000 ? 2 : 4;
    foundation::Bytes out{'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<std::uint64_t> offsets;
    offsets.reserve(arrays.size());
    for (const auto& references : arrays) {
        offsets.push_back(out.size());
        if (references.size() < 15) {
            out.push_back(static_cast<std::uint8_t>(0xA0 | references.size()));
        } else {
            out.insert(out.end(), {0xAF, 0x12}); // the count follows as a four-byte integer
            put(out, references.size(), 4);
        }
        for (std::uint32_t reference : references)
            put(out, reference, referenceSize);
    }
    const std::uint64_t table = out.size();
    for (std::uint64_t offset : offsets)
        put(out, offset, 4);
    out.insert(out.end(), 6, 0);
    out.push_back(4); // offset size
    out.push_back(static_cast<std::uint8_t>(referenceSize));
    put(out, arrays.size(), 8);
    put(out, 0, 8); // top object
    put(out, table, 8);
    return out;
}

// `levels` nested arrays: each holds the next, the innermost is empty.
inline foundation::Bytes nestedBinaryList(std::uint32_t levels)
{
    std::vector<std::vector<std::uint32_t>> arrays(levels);
    for (std::uint32_t i = 0; i + 1 < levels; ++i)
        arrays[i] = {i + 1};
    return binaryArrays(arrays);
}

inline foundation::Bytes nestedXmlList(std::uint32_t levels)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST "
                       "1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n";
    text.reserve(text.size() + levels * 15 + 16);
    for (std::uint32_t i = 0; i < levels; ++i)
        text += "<array>";
    for (std::uint32_t i = 0; i < levels; ++i)
        text += "</array>";
    text += "\n</plist>\n";
    return foundation::bytesOf(text);
}

} // namespace samples
