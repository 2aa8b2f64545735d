/*
 * Answers measurement, caret and truncation queries for one laid-out line. A TextLine is an index
 * into shared layout data, and its line is fetched through lineOf(), which falls back to a static
 * empty line when there is no data. Caret queries use each character's index, x and width, and the
 * binary search among them needs the carets sorted by index. truncated() leaves this line as it
 * was and builds new data when it has to cut.
 */
#include "platform/graphics/TextLine.h"

#include "platform/graphics/internal/LayoutEngine.h"

#include <algorithm>

namespace graphics {

namespace {

const internal::LayoutData& emptyData()
{
    // Created on first use and never freed, so references into it stay valid even while other
    // statics are destroyed.
    static const auto* data = [] {
        auto* d = new internal::LayoutData();
        d->string = std::make_shared<AttributedString>();
        d->lines.emplace_back();
        return d;
    }();
    return *data;
}

// The caret of the character holding `index`, or the end when there is none.
std::vector<internal::Caret>::const_iterator caretAt(const std::vector<internal::Caret>& carets, std::size_t index)
{
    // Finds the first caret beyond the index, then steps back one. With carets at 0, 1 and 3,
    // index 2 lands on the caret at 1, which holds it if that character spans two units.
    auto it = std::upper_bound(
        carets.begin(), carets.end(), index, [](std::size_t i, const internal::Caret& c) { return i < c.index; });
    if (it == carets.begin())
        return carets.end();
    --it;
    // Past the last character of the line.
    if (index >= it->index + it->units)
        return carets.end();
    return it;
}

} // namespace

TextLine::TextLine() = default;

TextLine TextLine::create(const AttributedString& string)
{
    internal::LayoutRequest request;
    request.singleLine = true;
    return TextLine(internal::layoutText(std::make_shared<AttributedString>(string), request), 0);
}

static const internal::LineData& lineOf(const std::shared_ptr<const internal::LayoutData>& data, std::size_t index)
{
    return data ? data->lines[index] : emptyData().lines[0];
}

Range TextLine::stringRange() const { return lineOf(data_, index_).range; }

const std::vector<GlyphRun>& TextLine::runs() const { return lineOf(data_, index_).runs; }

TypographicBounds TextLine::typographicBounds() const { return lineOf(data_, index_).bounds; }

double TextLine::trailingWhitespaceWidth() const { return lineOf(data_, index_).trailingWhitespace; }

bool TextLine::isTruncated() const { return lineOf(data_, index_).truncated; }

std::string TextLine::text() const
{
    if (!data_)
        return {};
    const internal::LineData& line = lineOf(data_, index_);
    // A line with its own shown string uses that. Otherwise the range is shifted by the data's
    // offset to index the stored string: location 120 with offset 100 reads from 20.
    std::string text = line.shown
        ? line.shown->string()
        : data_->string->substringText({line.range.location - data_->offset, line.range.length});
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    for (const char* separator : {"\u2028", "\u2029"}) {
        // Both separators take three bytes in UTF-8, hence the 3.
        if (text.ends_with(separator))
            text.erase(text.size() - 3);
    }
    return text;
}

double TextLine::offsetForStringIndex(std::size_t index) const
{
    const auto& carets = lineOf(data_, index_).carets;
    if (carets.empty() || index <= carets.front().index)
        return carets.empty() ? 0 : carets.front().x;
    auto it = caretAt(carets, index);
    if (it == carets.end()) {
        // Takes the largest right edge, because the last character is not the rightmost one in
        // right-to-left text.
        double end = 0;
        for (const auto& c : carets)
            end = std::max(end, c.x + c.width);
        return end;
    }
    return it->x;
}

std::size_t TextLine::stringIndexForPosition(Point position) const
{
    const internal::LineData& line = lineOf(data_, index_);
    if (line.carets.empty())
        return line.range.location;
    for (std::size_t i = 0; i < line.carets.size(); ++i) {
        const internal::Caret& c = line.carets[i];
        // The nearer half decides: for a character at x 20 with width 10, position 24 gives its
        // own index and 26 the next one. Characters of zero width cannot be hit.
        if (c.width > 0 && position.x < c.x + c.width / 2)
            return c.index;
        if (c.width > 0 && position.x < c.x + c.width)
            return i + 1 < line.carets.size() ? line.carets[i + 1].index : line.range.end();
    }
    // Past the end: after the last character that draws.
    for (auto it = line.carets.rbegin(); it != line.carets.rend(); ++it) {
        if (it->width > 0) {
            // base() of a reverse iterator points to the element after the current one, so this is
            // the caret following the last visible character. A zero-width line break at the end
            // therefore leaves the index before it.
            auto next = it.base();
            return next != line.carets.end() ? next->index : line.range.end();
        }
    }
    return line.range.location;
}

std::optional<std::size_t> TextLine::characterIndexAtOffset(double x) const
{
    for (const internal::Caret& c : lineOf(data_, index_).carets) {
        if (c.width > 0 && x >= c.x && x < c.x + c.width)
            return c.index;
    }
    return std::nullopt;
}

double TextLine::penOffsetForFlush(double flushFactor, double flushWidth) const
{
    const internal::LineData& line = lineOf(data_, index_);
    double used = line.bounds.width - line.trailingWhitespace;
    // Free space times the factor: width 100 with 60 used and factor 0.5 gives 20. A line wider
    // than the flush width gives 0 instead of a negative offset.
    return std::max(0.0, (flushWidth - used) * std::clamp(flushFactor, 0.0, 1.0));
}

std::optional<TextLine> TextLine::truncated(
    double width, TruncationType type, const std::optional<TextLine>& token) const
{
    if (!data_)
        return *this;
    std::optional<AttributedString> tokenString;
    if (token && token->data_) {
        Range r = token->stringRange();
        // The token's text comes from its source string, with the offset taken off as in text().
        tokenString = token->data_->string->substring({r.location - token->data_->offset, r.length});
    }
    auto cut = internal::truncateLine(*data_, index_, width, type, tokenString ? &*tokenString : nullptr, false);
    if (!cut)
        return std::nullopt;
    if (!cut->truncated)
        return *this;
    // The current data is const and may be shared with other lines, so the cut line gets its own.
    // String and offset are carried over so that its indices keep their meaning.
    auto data = std::make_shared<internal::LayoutData>();
    data->string = data_->string;
    data->offset = data_->offset;
    data->baseFont = data_->baseFont;
    data->truncated = true;
    data->lines.push_back(std::move(*cut));
    data->lines[0].origin = {};
    // Reads the stored line, not `cut`, which has been moved from by now.
    data->size = {data->lines[0].bounds.width, data->lines[0].bounds.ascent + data->lines[0].bounds.descent};
    return TextLine(std::move(data), 0);
}

} // namespace graphics
