#include "platform/foundation/files/internal/PropertyListCheck.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {
namespace {

std::uint64_t bigEndian(const std::uint8_t* p, std::size_t size)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value = (value << 8) | p[i];
    return value;
}

// The binary form: a header, the objects, a table of their offsets and a trailer naming the
// table, the width of offsets and of object references, the number of objects and the root.
// Every number is checked against the file before it is used.
class BinaryList {
public:
    static std::optional<BinaryList> of(const Bytes& data)
    {
        constexpr std::size_t kHeader = 8;
        constexpr std::size_t kTrailer = 32;
        if (data.size() < kHeader + kTrailer)
            return std::nullopt;
        BinaryList list(data);
        const std::uint8_t* trailer = data.data() + data.size() - kTrailer;
        list.end_ = data.size() - kTrailer;
        list.offsetSize_ = trailer[6];
        list.referenceSize_ = trailer[7];
        list.objects_ = bigEndian(trailer + 8, 8);
        list.top_ = bigEndian(trailer + 16, 8);
        list.table_ = bigEndian(trailer + 24, 8);
        if (list.offsetSize_ < 1 || list.offsetSize_ > 8 || list.referenceSize_ < 1 || list.referenceSize_ > 8)
            return std::nullopt;
        if (list.table_ > list.end_ || list.objects_ > (list.end_ - list.table_) / list.offsetSize_)
            return std::nullopt;
        if (list.top_ >= list.objects_)
            return std::nullopt;
        for (std::uint64_t i = 0; i < list.objects_; ++i) {
            std::uint64_t at = list.offsetOf(i);
            if (at < kHeader || at >= list.end_)
                return std::nullopt;
        }
        return list;
    }

    std::uint64_t objects() const { return objects_; }
    std::uint64_t top() const { return top_; }

    // Where an object's contents start and how many items (characters, references) it has.
    struct Contents {
        std::uint64_t start = 0;
        std::uint64_t count = 0;
    };
    std::optional<Contents> contentsOf(std::uint64_t object) const
    {
        std::uint64_t at = offsetOf(object);
        Contents contents{at + 1, data_[at] & 0x0Fu};
        if (contents.count != 0x0F)
            return contents;
        // The count follows as an integer object: 0x1n with 2^n bytes.
        std::uint64_t start = contents.start;
        if (start >= end_ || (data_[start] >> 4) != 0x1 || (data_[start] & 0x0F) > 3)
            return std::nullopt;
        std::size_t size = std::size_t(1) << (data_[start] & 0x0F);
        if (size > end_ - start - 1)
            return std::nullopt;
        return Contents{start + 1 + size, bigEndian(data_.data() + start + 1, size)};
    }

    // The object's kind: the high four bits of its marker.
    int typeOf(std::uint64_t object) const { return data_[offsetOf(object)] >> 4; }

    // libplist aborts when asked for a text or key that holds NUL.
    bool textsHaveNoNul() const
    {
        for (std::uint64_t i = 0; i < objects_; ++i) {
            int type = typeOf(i);
            if (type != 0x5 && type != 0x6)
                continue;
            auto contents = contentsOf(i);
            std::uint64_t unit = type == 0x6 ? 2 : 1;
            if (!contents || contents->count > (end_ - contents->start) / unit)
                return false;
            for (std::uint64_t k = 0; k < contents->count; ++k) {
                const std::uint8_t* c = data_.data() + contents->start + k * unit;
                if (c[0] == 0 && (unit == 1 || c[1] == 0))
                    return false;
            }
        }
        return true;
    }

    // Arrays and sets hold references to their elements; dictionaries to their keys, then to
    // their values. Every other kind refers to nothing. Nothing for a container that does not
    // fit in the file.
    std::optional<Contents> referencesOf(std::uint64_t object) const
    {
        int type = typeOf(object);
        if (type < 0xA || type > 0xD)
            return Contents{};
        auto contents = contentsOf(object);
        if (!contents)
            return std::nullopt;
        std::uint64_t per = type == 0xD ? 2 : 1;
        if (contents->count > (end_ - contents->start) / referenceSize_ / per)
            return std::nullopt;
        contents->count *= per;
        return contents;
    }

    std::uint64_t referenceAt(const Contents& references, std::uint64_t k) const
    {
        return bigEndian(data_.data() + references.start + k * referenceSize_, referenceSize_);
    }

private:
    explicit BinaryList(const Bytes& data) : data_(data) {}

    std::uint64_t offsetOf(std::uint64_t object) const
    {
        return bigEndian(data_.data() + table_ + object * offsetSize_, offsetSize_);
    }

    const Bytes& data_;
    std::uint64_t end_ = 0;
    std::size_t offsetSize_ = 0;
    std::size_t referenceSize_ = 0;
    std::uint64_t objects_ = 0;
    std::uint64_t top_ = 0;
    std::uint64_t table_ = 0;
};

// Walks the object graph from the root depth first with a stack of its own. Each object is
// entered once and what lies below it is kept: its height (the values on the longest path down
// from it) and its size (the values libplist makes of it, which copies an object for every
// reference to it). So an object referred to from many places costs one visit, and one met
// again while still on the path is a cycle. A path through more than maxLevels values, or more
// than maxValues values in all, is refused as soon as it is seen.
bool binaryGraphWithin(const BinaryList& list, std::size_t maxLevels, std::uint64_t maxValues)
{
    constexpr std::uint16_t kUnseen = 0;
    constexpr std::uint16_t kOnPath = 0xFFFF;
    if (maxLevels >= kOnPath || maxValues > std::numeric_limits<std::uint32_t>::max())
        return false;
    // Eight bytes for each object of the table.
    struct Below {
        std::uint16_t height = kUnseen;
        std::uint32_t size = 0;
    };
    std::vector<Below> below(list.objects());
    struct Step {
        std::uint64_t object;
        BinaryList::Contents references;
        std::uint64_t next = 0;
        std::uint16_t tallest = 0; // the tallest of the references walked so far
        std::uint64_t size = 1; // this value and those below the references walked so far
    };
    std::vector<Step> path;
    auto enter = [&](std::uint64_t object) {
        auto references = list.referencesOf(object);
        if (!references || path.size() >= maxLevels)
            return false;
        below[object].height = kOnPath;
        path.push_back(Step{object, *references});
        return true;
    };
    // Adds what lies below a reference to the step that holds it.
    auto add = [&](Step& step, const Below& child) {
        step.tallest = std::max(step.tallest, child.height);
        step.size += child.size;
        return step.size <= maxValues;
    };
    if (!enter(list.top()))
        return false;
    while (!path.empty()) {
        Step& step = path.back();
        if (step.next == step.references.count) {
            Below& done = below[step.object];
            done = {static_cast<std::uint16_t>(step.tallest + 1), static_cast<std::uint32_t>(step.size)};
            path.pop_back();
            if (!path.empty() && !add(path.back(), done))
                return false;
            continue;
        }
        std::uint64_t child = list.referenceAt(step.references, step.next++);
        if (child >= list.objects() || below[child].height == kOnPath)
            return false;
        if (below[child].height == kUnseen) {
            if (!enter(child))
                return false;
            continue;
        }
        if (path.size() + below[child].height > maxLevels || !add(step, below[child]))
            return false;
    }
    return true;
}

bool xmlTextsHaveNoNul(std::string_view text)
{
    if (text.find('\0') != std::string_view::npos)
        return false;
    // Character references to U+0000: "&#0;", "&#x00;" and the like.
    for (std::size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
        std::size_t i = at + 2;
        if (i < text.size() && (text[i] == 'x' || text[i] == 'X'))
            ++i;
        while (i < text.size() && text[i] == '0')
            ++i;
        if (i < text.size() && text[i] == ';')
            return false;
    }
    return true;
}

// Follows the nesting of elements with a stack of their names. Comments, CDATA sections,
// processing instructions and declarations hold no elements and are skipped whole. An end tag
// must close the innermost open element, so nothing that a lenient parser might read as text can
// lower the count; anything malformed is refused.
bool xmlDepthWithin(std::string_view text, std::size_t maxElements)
{
    std::vector<std::string_view> open;
    std::size_t at = 0;
    auto skipPast = [&](std::string_view end) {
        std::size_t found = text.find(end, at);
        if (found == std::string_view::npos)
            return false;
        at = found + end.size();
        return true;
    };
    // The position of the '>' that ends the tag starting at `at`, past quoted attribute values.
    auto tagEnd = [&]() -> std::size_t {
        char quote = 0;
        for (std::size_t i = at + 1; i < text.size(); ++i) {
            char c = text[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return i;
            }
        }
        return std::string_view::npos;
    };
    auto nameAt = [&](std::size_t from, std::size_t end) {
        std::size_t stop = text.find_first_of(" \t\r\n/>", from);
        return text.substr(from, std::min(stop, end) - from);
    };
    while ((at = text.find('<', at)) != std::string_view::npos) {
        std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            if (!skipPast("-->"))
                return false;
        } else if (rest.starts_with("<![CDATA[")) {
            if (!skipPast("]]>"))
                return false;
        } else if (rest.starts_with("<?")) {
            if (!skipPast("?>"))
                return false;
        } else if (rest.starts_with("<!")) {
            if (!skipPast(">"))
                return false;
        } else {
            std::size_t end = tagEnd();
            if (end == std::string_view::npos)
                return false;
            if (rest.starts_with("</")) {
                if (open.empty() || nameAt(at + 2, end) != open.back())
                    return false;
                open.pop_back();
            } else if (text[end - 1] != '/') {
                open.push_back(nameAt(at + 1, end));
                if (open.size() > maxElements)
                    return false;
            }
            at = end + 1;
        }
    }
    return true;
}

} // namespace

bool PropertyListCheck::admits(const Bytes& bytes, std::size_t maxLevels, std::uint64_t maxValues)
{
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("bplist00")) {
        auto list = BinaryList::of(bytes);
        // A tree written out needs a reference of at least one byte for each value, so a file
        // that expands to more values than it has bytes shares objects to blow up in libplist.
        std::uint64_t values = std::min<std::uint64_t>(maxValues, bytes.size());
        return list && list->textsHaveNoNul() && binaryGraphWithin(*list, maxLevels, values);
    }
    // The plist element wraps the root value, and a UID is written as a dictionary holding an
    // integer: two elements more than values.
    return xmlTextsHaveNoNul(text) && xmlDepthWithin(text, maxLevels + 2);
}

} // namespace foundation
