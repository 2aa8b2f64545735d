#pragma once

// A text with attributes over ranges, the phone's mutable attributed string. The text is
// UTF-8; lengths, indexes and ranges count UTF-16 code units, as the phone's do.
//
// Guarantees: the text is always valid UTF-8 (invalid input bytes become U+FFFD); a range that
// does not lie inside the text is rejected (the operation returns false and changes nothing);
// a boundary that falls inside a surrogate pair is moved to the start of the pair, so a
// character is never split. Runs of equal attributes are kept merged.
//
// A plain value: copies are independent. Not safe for concurrent mutation.
#include "platform/graphics/Range.h"
#include "platform/graphics/TextAttributes.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace graphics {

class AttributedString {
public:
    AttributedString() = default;
    explicit AttributedString(std::string_view text, const TextAttributes& attributes = {});

    const std::string& string() const { return text_; }
    // Length in UTF-16 code units.
    std::size_t length() const { return length_; }
    bool isEmpty() const { return length_ == 0; }
    // The UTF-8 text of a range ("" when the range does not fit).
    std::string substringText(Range range) const;
    AttributedString substring(Range range) const;

    // The attributes at an index (empty past the end); `effectiveRange`, when given, receives
    // the run of equal attributes around it.
    TextAttributes attributesAt(std::size_t index, Range* effectiveRange = nullptr) const;
    // Calls `visit` for every run of equal attributes that meets the range, clipped to it.
    void enumerateAttributes(Range range, const std::function<void(const TextAttributes&, Range)>& visit) const;
    // Calls `visit` for every run of equal attributes of the whole text.
    void enumerateAttributes(const std::function<void(const TextAttributes&, Range)>& visit) const
    {
        enumerateAttributes({0, length_}, visit);
    }

    // Attribute edits. Each returns false and changes nothing when the range does not fit.
    // Merges the given attributes into what the range has.
    bool addAttributes(const TextAttributes& attributes, Range range);
    // Replaces all attributes of the range.
    bool setAttributes(const TextAttributes& attributes, Range range);
    bool removeAttribute(AttributeKey key, Range range);
    bool addAttribute(const std::string& key, AttributeValue value, Range range);
    bool removeAttribute(const std::string& key, Range range);
    // Over the whole text.
    void addAttributes(const TextAttributes& attributes) { addAttributes(attributes, {0, length_}); }

    // Text edits. A plain replacement text takes the attributes of the first replaced character;
    // an inserted one those of the character before it, or at the start of the one after it.
    bool replaceCharacters(Range range, std::string_view text);
    bool replaceCharacters(Range range, const AttributedString& replacement);
    bool insert(std::size_t index, const AttributedString& piece) { return replaceCharacters({index, 0}, piece); }
    bool deleteCharacters(Range range) { return replaceCharacters(range, AttributedString()); }
    void append(const AttributedString& piece) { replaceCharacters({length_, 0}, piece); }
    void append(std::string_view text, const TextAttributes& attributes = {})
    {
        append(AttributedString(text, attributes));
    }

    bool operator==(const AttributedString&) const = default;

private:
    struct Run {
        std::size_t length = 0; // UTF-16 units
        TextAttributes attributes;
        bool operator==(const Run&) const = default;
    };

    // Splits runs so that `index` is a run boundary; returns the index of the run starting there.
    std::size_t splitAt(std::size_t index);
    void mergeRuns();
    bool editAttributes(Range range, const std::function<void(TextAttributes&)>& edit);
    Range snapped(Range range) const;

    std::string text_;
    std::size_t length_ = 0;
    std::vector<Run> runs_;
};

} // namespace graphics
