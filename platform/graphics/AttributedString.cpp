/*
 * Keeps a UTF-8 text beside a list of attribute runs that covers it end to end, so a run's
 * position is the sum of the lengths before it. Positions come in as UTF-16 units, are checked
 * against the length, snapped to character starts and turned into byte offsets only to cut the
 * text. Edits share one path: split the runs at both ends of the range, change or swap the runs
 * between, then merge. The run lengths must add up to the text's length after each edit.
 */
#include "platform/graphics/AttributedString.h"

#include "platform/graphics/internal/Utf16.h"

namespace graphics {

using internal::byteOffsetOfUnit;
using internal::characterStart;

AttributedString::AttributedString(std::string_view text, const TextAttributes& attributes) :
    text_(internal::sanitizedUtf8(text)),
    length_(internal::utf16Length(text_))
{
    // An empty text has no runs at all, so it equals a default-constructed string under the
    // memberwise comparison.
    if (length_ > 0)
        runs_.push_back({length_, attributes});
}

Range AttributedString::snapped(Range range) const
{
    // With a surrogate pair at units 2 and 3, {3, 2} becomes {2, 3}, while {2, 1} becomes empty
    // because both ends land on 2.
    std::size_t start = characterStart(text_, range.location);
    std::size_t end = characterStart(text_, range.end());
    return {start, end > start ? end - start : 0};
}

std::string AttributedString::substringText(Range range) const
{
    if (!range.fitsIn(length_))
        return {};
    range = snapped(range);
    std::size_t begin = byteOffsetOfUnit(text_, range.location);
    std::size_t end = byteOffsetOfUnit(text_, range.end());
    return text_.substr(begin, end - begin);
}

AttributedString AttributedString::substring(Range range) const
{
    AttributedString result;
    if (!range.fitsIn(length_))
        return result;
    range = snapped(range);
    result.text_ = substringText(range);
    result.length_ = range.length;
    // The pieces arrive in order and clipped, so their lengths add up to the new length;
    // neighbours already differ, so no merge is needed.
    enumerateAttributes(range, [&](const TextAttributes& attributes, Range piece) {
        result.runs_.push_back({piece.length, attributes});
    });
    return result;
}

TextAttributes AttributedString::attributesAt(std::size_t index, Range* effectiveRange) const
{
    std::size_t start = 0;
    for (const Run& run : runs_) {
        // The strict comparison gives a boundary to the run that starts there: with runs of 3 and
        // 2 units, index 3 reports {3, 2}.
        if (index < start + run.length) {
            if (effectiveRange)
                *effectiveRange = {start, run.length};
            return run.attributes;
        }
        start += run.length;
    }
    if (effectiveRange)
        *effectiveRange = {length_, 0};
    return {};
}

void AttributedString::enumerateAttributes(
    Range range, const std::function<void(const TextAttributes&, Range)>& visit) const
{
    std::size_t start = 0;
    for (const Run& run : runs_) {
        Range piece = Range{start, run.length}.intersection(range);
        if (piece.length > 0)
            visit(run.attributes, piece);
        start += run.length;
        if (start >= range.end())
            break;
    }
}

// An index already on a boundary splits nothing, so no zero-length run appears, and the end of the
// text gives runs_.size(). A single run of 5 split at 2 becomes 2 and 3, and the result is 1.
std::size_t AttributedString::splitAt(std::size_t index)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        if (index == start)
            return i;
        if (index < start + runs_[i].length) {
            // Built before the run is shortened, since its length comes from the old one.
            Run tail{start + runs_[i].length - index, runs_[i].attributes};
            runs_[i].length = index - start;
            runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
            return i + 1;
        }
        start += runs_[i].length;
    }
    return runs_.size();
}

void AttributedString::mergeRuns()
{
    std::vector<Run> merged;
    merged.reserve(runs_.size());
    for (Run& run : runs_) {
        if (run.length == 0)
            continue;
        if (!merged.empty() && merged.back().attributes == run.attributes)
            merged.back().length += run.length;
        else
            merged.push_back(std::move(run));
    }
    runs_ = std::move(merged);
}

bool AttributedString::editAttributes(Range range, const std::function<void(TextAttributes&)>& edit)
{
    if (!range.fitsIn(length_))
        return false;
    range = snapped(range);
    if (range.length == 0)
        return true;
    // The start is split first: the later split falls at or after it and leaves `first` valid,
    // while the reverse order would shift `last`. One run of 10 with range {2, 3} becomes 2, 3, 5
    // with first 1 and last 2.
    std::size_t first = splitAt(range.location);
    std::size_t last = splitAt(range.end());
    for (std::size_t i = first; i < last; ++i)
        edit(runs_[i].attributes);
    mergeRuns();
    return true;
}

bool AttributedString::addAttributes(const TextAttributes& attributes, Range range)
{
    return editAttributes(range, [&](TextAttributes& a) { a.merge(attributes); });
}

bool AttributedString::setAttributes(const TextAttributes& attributes, Range range)
{
    return editAttributes(range, [&](TextAttributes& a) { a = attributes; });
}

bool AttributedString::removeAttribute(AttributeKey key, Range range)
{
    return editAttributes(range, [&](TextAttributes& a) { a.remove(key); });
}

bool AttributedString::addAttribute(const std::string& key, AttributeValue value, Range range)
{
    // The value is copied, not moved, because the edit runs once for each run in the range.
    return editAttributes(range, [&](TextAttributes& a) { a.custom[key] = value; });
}

bool AttributedString::removeAttribute(const std::string& key, Range range)
{
    return editAttributes(range, [&](TextAttributes& a) { a.custom.erase(key); });
}

bool AttributedString::replaceCharacters(Range range, std::string_view text)
{
    if (!range.fitsIn(length_))
        return false;
    // An insertion at 4 reads index 3. In an empty text index 0 is past the end, which gives
    // default attributes.
    std::size_t from = range.length > 0 ? range.location : (range.location > 0 ? range.location - 1 : 0);
    return replaceCharacters(range, AttributedString(text, attributesAt(from)));
}

bool AttributedString::replaceCharacters(Range range, const AttributedString& replacement)
{
    if (!range.fitsIn(length_))
        return false;
    range = snapped(range);
    // Both byte offsets are taken while text_ is still unchanged.
    std::size_t begin = byteOffsetOfUnit(text_, range.location);
    std::size_t end = byteOffsetOfUnit(text_, range.end());
    std::size_t first = splitAt(range.location);
    std::size_t last = splitAt(range.end());
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(first), runs_.begin() + static_cast<std::ptrdiff_t>(last));
    runs_.insert(
        runs_.begin() + static_cast<std::ptrdiff_t>(first), replacement.runs_.begin(), replacement.runs_.end());
    text_.replace(begin, end - begin, replacement.text_);
    length_ = length_ - range.length + replacement.length_;
    // Either seam may now join equal runs, for example when the inserted text took its neighbour's
    // attributes.
    mergeRuns();
    return true;
}

} // namespace graphics
