/*
 * Lays out attributed strings with Pango and copies the outcome into plain line data that no
 * longer needs Pango. A request passes through in a fixed order: the attributes become Pango
 * attributes, Pango breaks the lines, the limits drop those that do not fit, the rest are read
 * into runs and carets, and then truncation and alignment finish them. Pango counts in UTF-8 bytes
 * while the results count in UTF-16 units plus the offset of the request, so indexes are converted
 * on the way. Truncation builds the shortened text and lays it out again as a single line, which
 * calls back into the same layout function.
 */
#include "platform/graphics/internal/LayoutEngine.h"

#include "platform/graphics/internal/TextEngine.h"
#include "platform/graphics/internal/Utf16.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>

namespace graphics::internal {

namespace {

// A double, so that dividing Pango's whole numbers by it keeps the fraction.
constexpr double unit = PANGO_SCALE;

// Pango has 1024 units to a point, so 10.5 becomes 10752.
int toPango(double points) { return static_cast<int>(std::lround(points * unit)); }

// Zero, negative, infinite and enormous values all mean "no limit"; the last would not fit Pango's
// integers either.
bool isLimit(double v) { return v > 0 && std::isfinite(v) && v < 1e30; }

bool isLineDelimiter(std::uint32_t c) { return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029; }

std::uint32_t codePointAt(std::string_view text, std::size_t byte) { return g_utf8_get_char(text.data() + byte); }

// The attribute runs of the string with their byte starts, for lookups by byte offset.
struct Segment {
    std::size_t byte = 0;
    Range range;
    // Not owned: must stay valid as long as the Source is used.
    const TextAttributes* attributes = nullptr;
    RunDelegate::Metrics box; // evaluated once per layout when the run has a delegate
};

// Keeps a reference to the string, which must outlive it.
struct Source {
    const AttributedString& string;
    Utf16Map map;
    std::vector<Segment> segments;

    explicit Source(const AttributedString& s) : string(s), map(s.string())
    {
        s.enumerateAttributes([&](const TextAttributes& attributes, Range range) {
            Segment segment{map.byteOffset(range.location), range, &attributes, {}};
            if (attributes.runDelegate)
                segment.box = attributes.runDelegate->metrics();
            segments.push_back(segment);
        });
    }

    // The last segment that starts at or before the byte: with starts 0, 5 and 9, byte 7 finds the
    // one at 5. This relies on the segments being in ascending order. Null only when there are no
    // segments.
    const Segment* segmentAt(std::size_t byte) const
    {
        if (segments.empty())
            return nullptr;
        auto it = std::upper_bound(
            segments.begin(), segments.end(), byte, [](std::size_t b, const Segment& s) { return b < s.byte; });
        return &*(it == segments.begin() ? it : it - 1);
    }

    // Null at or past the end of the string (so for an empty one) and where the text has no
    // paragraph style.
    const ParagraphStyle* paragraphAt(std::size_t index) const
    {
        if (index >= string.length())
            return nullptr;
        const Segment* s = segmentAt(map.byteOffset(index));
        return s && s->attributes->paragraphStyle ? &*s->attributes->paragraphStyle : nullptr;
    }
};

// The caller owns the list returned and must unref it.
PangoAttrList* pangoAttributes(const Source& source, const Font& baseFont)
{
    PangoAttrList* list = pango_attr_list_new();
    // Lines broken inside a word end without a hyphen, as on the phone.
    pango_attr_list_insert(list, pango_attr_insert_hyphens_new(FALSE));
    // Takes byte offsets, the end not included. The list becomes the owner of the attribute.
    auto insert = [&](PangoAttribute* a, std::size_t begin, std::size_t end) {
        a->start_index = static_cast<guint>(begin);
        a->end_index = static_cast<guint>(end);
        pango_attr_list_insert(list, a);
    };
    for (std::size_t i = 0; i < source.segments.size(); ++i) {
        const Segment& s = source.segments[i];
        std::size_t begin = s.byte;
        std::size_t end = source.map.byteOffset(s.range.end());
        const TextAttributes& a = *s.attributes;
        // The layout's own font needs no attribute (itemising attributes costs time).
        if (a.font && *a.font != baseFont) {
            PangoFontDescription* d = newDescription(*a.font);
            insert(pango_attr_font_desc_new(d), begin, end);
            pango_font_description_free(d);
        }
        if (a.kern && *a.kern != 0)
            insert(pango_attr_letter_spacing_new(toPango(*a.kern)), begin, end);
        if (a.runDelegate) {
            // Every character of the range becomes a box of its own.
            PangoRectangle box{0, -toPango(s.box.ascent), toPango(s.box.width), toPango(s.box.ascent + s.box.descent)};
            const char* data = source.string.string().data();
            for (std::size_t b = begin; b < end;) {
                auto next = static_cast<std::size_t>(g_utf8_next_char(data + b) - data);
                insert(pango_attr_shape_new(&box, &box), b, next);
                b = next;
            }
        }
    }
    return list;
}

// Punctuation that may not start a line, and the opening marks that may not end one.
bool closesText(std::uint32_t c)
{
    static constexpr std::u32string_view marks = U"，。、；：？！”’）》〉】」』〕〗…—·～,.;:?!)]}%";
    return marks.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

bool opensText(std::uint32_t c)
{
    static constexpr std::u32string_view marks = U"“‘（《〈【「『〔〖([{";
    return marks.find(static_cast<char32_t>(c)) != std::u32string_view::npos;
}

// Character wrapping may break between any two characters, yet no line starts with closing
// punctuation nor ends with an opening mark: the mark goes along with its neighbour. Only the
// first of a run of marks is bound, so a long run still breaks.
void keepPunctuationWithItsCharacter(PangoAttrList* list, const std::string& text)
{
    // Covers both characters, which forbids the break between them.
    auto bind = [&](std::size_t begin, std::size_t end) {
        PangoAttribute* a = pango_attr_allow_breaks_new(FALSE);
        a->start_index = static_cast<guint>(begin);
        a->end_index = static_cast<guint>(end);
        pango_attr_list_insert(list, a);
    };
    const char* data = text.data();
    std::size_t previous = std::string::npos;
    std::uint32_t previousChar = 0;
    for (std::size_t b = 0; b < text.size();) {
        std::uint32_t c = codePointAt(text, b);
        auto next = static_cast<std::size_t>(g_utf8_next_char(data + b) - data);
        // After white space or a delimiter there is no neighbour to hold on to, so a break stays
        // possible.
        if (previous != std::string::npos && !isLineDelimiter(previousChar) && !g_unichar_isspace(previousChar)) {
            // In "好，，" the first comma is tied to 好, while the second follows a closing mark and
            // stays free.
            if (closesText(c) && !closesText(previousChar))
                bind(previous, next);
            else if (opensText(previousChar) && !opensText(c) && !isLineDelimiter(c))
                bind(previous, next);
        }
        previous = b;
        previousChar = c;
        b = next;
    }
}

struct Cluster {
    std::size_t start = 0; // bytes
    std::size_t end = 0;
    double x = 0; // from the line origin
    double width = 0;
    int firstGlyph = 0; // the cluster's glyphs are [firstGlyph, endGlyph) of the run
    int endGlyph = 0;
};

// The clusters of one Pango run in visual order.
std::vector<Cluster> clustersOf(const PangoGlyphItem* run, double x)
{
    const PangoItem* item = run->item;
    const PangoGlyphString* glyphs = run->glyphs;
    std::vector<Cluster> clusters;
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
        // log_clusters counts from the start of the item; adding the item's offset gives a
        // position in the whole text.
        std::size_t start = static_cast<std::size_t>(item->offset + glyphs->log_clusters[i]);
        double advance = glyphs->glyphs[i].geometry.width / unit;
        // Neighbouring glyphs with the same start belong to one cluster, such as a letter and its
        // accent. The end is filled in below, once the starts are known.
        if (clusters.empty() || clusters.back().start != start)
            clusters.push_back({start, 0, x, 0, i, i});
        clusters.back().width += advance;
        clusters.back().endGlyph = i + 1;
        x += advance;
    }
    // A cluster ends where the next one in logical order starts: the next in visual order for
    // left-to-right runs, the previous one for right-to-left runs.
    std::size_t itemEnd = static_cast<std::size_t>(item->offset + item->length);
    // Odd bidi levels run from right to left.
    bool rtl = item->analysis.level % 2 == 1;
    for (std::size_t k = 0; k < clusters.size(); ++k) {
        // For the first cluster of a right-to-left run k - 1 wraps round, but `last` is true then
        // and the value is not used. Starts 4, 2, 0 in an item ending at 6 get the ends 6, 4, 2.
        std::size_t neighbour = rtl ? k - 1 : k + 1;
        bool last = rtl ? k == 0 : k + 1 == clusters.size();
        clusters[k].end = last ? itemEnd : clusters[neighbour].start;
    }
    return clusters;
}

// One caret per character of the bytes [begin, end) of a cluster, sharing its advance.
void addCarets(LineData& line, const Utf16Map& map, std::size_t offset, std::size_t begin, std::size_t end, double x,
    double width, bool rtl)
{
    std::size_t first = map.unitOffset(begin);
    std::size_t last = map.unitOffset(end);
    std::size_t count = 0;
    for (std::size_t u = first; u < last; ++u)
        count += map.isCharacterStart(u) ? 1 : 0;
    // A cluster 10 wide at x 20 with two characters gives boxes at 20 and 25, or at 25 and 20 from
    // right to left. The x of a caret is the left edge of its box in both directions.
    double share = count == 0 ? 0 : width / static_cast<double>(count);
    std::size_t k = 0;
    for (std::size_t u = first; u < last; ++k) {
        // A following unit that starts no character is the second half of a surrogate pair.
        std::size_t units = u + 1 < last && !map.isCharacterStart(u + 1) ? 2 : 1;
        double cx = rtl ? x + width - static_cast<double>(k + 1) * share : x + static_cast<double>(k) * share;
        // Only the first character of a cluster allows a cut before it, so truncation cannot split
        // a ligature.
        line.carets.push_back({u + offset, units, cx, share, k == 0});
        u += units;
    }
}

// Adds the clusters of one attribute segment, all of one Pango run, as a glyph run.
void addRun(LineData& line, const Source& source, const PangoGlyphItem* run, std::span<const Cluster> clusters,
    const Segment* segment, const Font& baseFont, std::size_t offset)
{
    bool rtl = run->item->analysis.level % 2 == 1;
    GlyphRun info;
    RunData data;
    data.font = segment && segment->attributes->font ? *segment->attributes->font : baseFont;
    info.x = clusters.front().x;
    info.rightToLeft = rtl;
    // Clusters come in visual order, so in right-to-left text the first one holds the last bytes.
    // The range has to be found as a minimum and a maximum.
    std::size_t lo = clusters.front().start, hi = clusters.front().end;
    for (const Cluster& cluster : clusters) {
        lo = std::min(lo, cluster.start);
        hi = std::max(hi, cluster.end);
        double penX = cluster.x - info.x;
        for (int g = cluster.firstGlyph; g < cluster.endGlyph; ++g) {
            const PangoGlyphInfo& pango = run->glyphs->glyphs[g];
            Glyph glyph;
            glyph.id = pango.glyph;
            glyph.unknown = (pango.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0;
            glyph.width = pango.geometry.width / unit;
            // The offset shifts only where the glyph is drawn; the pen moves on by the advance
            // alone.
            glyph.x = penX + pango.geometry.x_offset / unit;
            glyph.y = pango.geometry.y_offset / unit;
            penX += glyph.width;
            // Empty glyphs draw nothing and are left out, after their advance has been counted.
            if (pango.glyph != PANGO_GLYPH_EMPTY)
                data.glyphs.push_back(glyph);
        }
        addCarets(line, source.map, offset, cluster.start, cluster.end, cluster.x, cluster.width, rtl);
        info.bounds.width += cluster.width;
    }
    info.stringRange = {source.map.unitOffset(lo) + offset, source.map.unitOffset(hi) - source.map.unitOffset(lo)};
    if (segment)
        info.attributes = *segment->attributes;
    // The height comes from the delegate, and the placeholder glyphs are dropped since the box is
    // not text.
    if (segment && segment->attributes->runDelegate) {
        info.isInlineBox = true;
        info.bounds.ascent = segment->box.ascent;
        info.bounds.descent = segment->box.descent;
        data.glyphs.clear();
    } else {
        // Otherwise the height comes from the metrics of the run's font, whatever shapes its
        // glyphs have.
        const FontMetrics& m = fontMetrics(data.font);
        info.bounds.ascent = m.ascender;
        info.bounds.descent = m.descender;
    }
    line.runs.push_back(std::move(info));
    // Pushed together with the run above, which keeps the two vectors parallel.
    line.runData.push_back(std::move(data));
}

// Reads one Pango line into LineData (origin left at zero). Glyph runs are Pango's runs cut
// where the attributed string's attributes change.
LineData readLine(const Source& source, PangoLayoutLine* line, std::size_t nextLineStart, std::size_t offset,
    const Font& baseFont, double ascent, double descent)
{
    LineData out;
    std::size_t lineStart = static_cast<std::size_t>(line->start_index);
    // The range reaches to the start of the next line, so it takes in the delimiter that Pango
    // leaves out of the line's length.
    out.range = {source.map.unitOffset(lineStart) + offset,
        source.map.unitOffset(nextLineStart) - source.map.unitOffset(lineStart)};
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    out.bounds = {logical.width / unit, ascent, descent, 0};

    double x = 0;
    // Pango lists the runs from left to right, so x only has to move along.
    for (GSList* l = line->runs; l; l = l->next) {
        auto* run = static_cast<PangoGlyphItem*>(l->data);
        std::vector<Cluster> clusters = clustersOf(run, x);
        for (std::size_t first = 0; first < clusters.size();) {
            // A cluster goes by the segment of its first byte, so it stays whole even if the
            // attributes change inside it.
            const Segment* segment = source.segmentAt(clusters[first].start);
            std::size_t last = first + 1;
            while (last < clusters.size() && source.segmentAt(clusters[last].start) == segment)
                ++last;
            addRun(out, source, run, std::span(clusters).subspan(first, last - first), segment, baseFont, offset);
            first = last;
        }
        // The next run starts at the right edge of this one.
        for (const Cluster& cluster : clusters)
            x = std::max(x, cluster.x + cluster.width);
    }
    // Paragraph delimiters at the end of the line take no space.
    std::size_t drawnEnd = lineStart + static_cast<std::size_t>(line->length);
    // In "ab\ncd" the first line is drawn up to byte 2 and the next starts at 3, so the line break
    // gets a zero-wide caret after "b".
    if (nextLineStart > drawnEnd)
        addCarets(out, source.map, offset, drawnEnd, nextLineStart, x, 0, false);
    // Right-to-left runs add their carets in falling index order. The walk below, the truncation
    // code and the promise made in LineData need them by index.
    std::sort(out.carets.begin(), out.carets.end(), [](const Caret& a, const Caret& b) { return a.index < b.index; });
    // White space at the end of the line (delimiters included, they are zero wide).
    const std::string& text = source.string.string();
    for (auto it = out.carets.rbegin(); it != out.carets.rend(); ++it) {
        // Carets carry the offset of the request, but the map knows only this string.
        std::uint32_t c = codePointAt(text, source.map.byteOffset(it->index - offset));
        if (!g_unichar_isspace(c) && !isLineDelimiter(c))
            break;
        out.trailingWhitespace += it->width;
    }
    return out;
}

LineBreakMode resolvedMode(const Source& source, const LayoutRequest& request)
{
    // The request goes first, then the style at the start of the string, which decides for all its
    // paragraphs.
    if (request.lineBreakMode)
        return *request.lineBreakMode;
    const ParagraphStyle* style = source.paragraphAt(0);
    return style ? style->lineBreakMode : LineBreakMode::WordWrap;
}

bool isTruncating(LineBreakMode mode)
{
    return mode == LineBreakMode::TruncateHead || mode == LineBreakMode::TruncateTail
        || mode == LineBreakMode::TruncateMiddle;
}

TruncationType truncationOf(LineBreakMode mode)
{
    if (mode == LineBreakMode::TruncateHead)
        return TruncationType::Start;
    if (mode == LineBreakMode::TruncateMiddle)
        return TruncationType::Middle;
    return TruncationType::End;
}

double flushFactor(TextAlignment alignment)
{
    if (alignment == TextAlignment::Center)
        return 0.5;
    if (alignment == TextAlignment::Right)
        return 1;
    return 0;
}

// Where the paragraph holding `index` ends (before its delimiter).
std::size_t paragraphEnd(const AttributedString& string, std::size_t index)
{
    const std::string& text = string.string();
    std::size_t byte = byteOffsetOfUnit(text, index);
    std::size_t stop = text.find_first_of("\r\n", byte);
    std::size_t sep = text.find("\xE2\x80\xA8", byte);
    std::size_t para = text.find("\xE2\x80\xA9", byte);
    // npos is the largest value there is, so the minimum is the earliest delimiter found and is
    // npos only when there is none.
    stop = std::min({stop, sep, para});
    if (stop == std::string::npos)
        return string.length();
    // Counts units up to the byte found, as callers work in UTF-16.
    return utf16Length(std::string_view(text).substr(0, stop));
}

// The caller owns the layout and must unref it.
PangoLayout* newLayout(const Source& source, const LayoutRequest& request, LineBreakMode mode)
{
    PangoLayout* layout = pango_layout_new(threadContext());
    PangoFontDescription* base = newDescription(request.baseFont);
    pango_layout_set_font_description(layout, base);
    pango_font_description_free(base);
    const std::string& text = source.string.string();
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    PangoAttrList* attributes = pangoAttributes(source, request.baseFont);
    pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
    // Pango takes one spacing for the whole layout, so the first paragraph's style sets it.
    if (const ParagraphStyle* style = source.paragraphAt(0)) {
        if (style->lineSpacing > 0)
            pango_layout_set_spacing(layout, toPango(style->lineSpacing));
        // Once a multiple is set, Pango places lines by it and ignores the fixed spacing above.
        if (style->lineHeightMultiple > 0)
            pango_layout_set_line_spacing(layout, static_cast<float>(style->lineHeightMultiple));
    }
    // Under paragraph rules Clip and the truncating modes leave each paragraph on one line, to be
    // cut later. Under label rules they wrap, and only the last line shown is cut.
    bool wraps = isLimit(request.width) && !request.singleLine
        && !(request.paragraphRules && (mode == LineBreakMode::Clip || isTruncating(mode)));
    if (wraps) {
        pango_layout_set_width(layout, toPango(request.width));
        // Word wrapping still breaks inside a word that is wider than the line by itself.
        pango_layout_set_wrap(layout, mode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
        // Must come before the list is handed to the layout below.
        if (mode == LineBreakMode::CharWrap)
            keepPunctuationWithItsCharacter(attributes, text);
    } else {
        pango_layout_set_width(layout, -1);
    }
    pango_layout_set_attributes(layout, attributes);
    // The layout holds its own reference by now.
    pango_attr_list_unref(attributes);
    // In this mode delimiters no longer start new lines.
    pango_layout_set_single_paragraph_mode(layout, request.singleLine);
    return layout;
}

void placeLines(LayoutData& data, const Source& source, const LayoutRequest& request)
{
    double widest = 0;
    // Trailing white space counts neither for the size nor for the alignment.
    for (const LineData& line : data.lines)
        widest = std::max(widest, line.bounds.width - line.trailingWhitespace);
    // Without a width limit, lines are aligned within the widest of them.
    double alignWidth = isLimit(request.width) ? request.width : widest;
    for (LineData& line : data.lines) {
        TextAlignment alignment = TextAlignment::Left;
        if (request.alignment)
            alignment = *request.alignment;
        else if (const ParagraphStyle* style = source.paragraphAt(line.range.location - request.indexOffset))
            alignment = style->alignment;
        line.origin.x
            = std::max(0.0, (alignWidth - (line.bounds.width - line.trailingWhitespace)) * flushFactor(alignment));
    }
    data.size.width = widest;
}

// A line of a Pango layout with its vertical place (y-down from the layout's top).
struct PlacedLine {
    // Belongs to the layout and is valid only while that lives.
    PangoLayoutLine* line;
    double baseline;
    double top;
    double bottom;
};

std::vector<PlacedLine> placedLines(PangoLayout* layout)
{
    std::vector<PlacedLine> placed;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    // A Pango layout has at least one line, even for an empty text, so the body may run before the
    // first step.
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        placed.push_back({pango_layout_iter_get_line_readonly(iter), pango_layout_iter_get_baseline(iter) / unit,
            logical.y / unit, (logical.y + logical.height) / unit});
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return placed;
}

// How many of the lines the limits let through.
std::size_t keptLines(const std::vector<PlacedLine>& placed, const LayoutRequest& request)
{
    std::size_t kept = placed.size();
    if (request.maxLines > 0)
        kept = std::min(kept, static_cast<std::size_t>(request.maxLines));
    if (!isLimit(request.height))
        return kept;
    std::size_t fit = 0;
    // The small tolerance keeps a line that fits exactly from being lost to rounding. With bottoms
    // at 12, 24 and 36, a height of 30 lets two through.
    while (fit < kept && placed[fit].bottom <= request.height + 1e-9)
        ++fit;
    // A label shows its first line even when it is too tall; a paragraph may show none.
    return request.paragraphRules ? fit : std::max<std::size_t>(fit, 1);
}

// Label rules: the last line shown takes the rest of its paragraph, cut with a token.
void truncateLastLine(LayoutData& data, const LayoutRequest& request, TruncationType type)
{
    // Needs at least one line; the caller checks this.
    LineData& last = data.lines.back();
    const AttributedString& string = *data.string;
    std::size_t start = last.range.location - request.indexOffset;
    std::size_t end = paragraphEnd(string, start);
    LayoutRequest single;
    single.singleLine = true;
    // Makes the piece report indexes of the same string as the lines around it.
    single.indexOffset = request.indexOffset + start;
    single.baseFont = request.baseFont;
    auto piece = layoutText(std::make_shared<AttributedString>(string.substring({start, end - start})), single);
    // Forced, because text was dropped after this line: the token must show even if the rest of
    // the paragraph would fit.
    auto cut = truncateLine(*piece, 0, request.width, type, nullptr, true);
    // Not even the token fits, so the line stays as it was wrapped.
    if (!cut)
        return;
    // The new line takes over the place and range of the old one, and its box may grow but not
    // shrink, so a smaller token font does not change the line's height.
    cut->origin = last.origin;
    cut->range = last.range;
    cut->bounds.ascent = std::max(cut->bounds.ascent, last.bounds.ascent);
    cut->bounds.descent = std::max(cut->bounds.descent, last.bounds.descent);
    last = std::move(*cut);
}

// Paragraph rules: every line wider than the width is cut.
void truncateEveryLine(LayoutData& data, const LayoutRequest& request, TruncationType type)
{
    for (std::size_t i = 0; i < data.lines.size(); ++i) {
        auto cut = truncateLine(data, i, request.width, type, nullptr, false);
        // A line that fits comes back unmarked, and one too narrow for the token gives nothing;
        // both stay as they are.
        if (cut && cut->truncated) {
            cut->origin = data.lines[i].origin;
            data.lines[i] = std::move(*cut);
            data.truncated = true;
        }
    }
}

} // namespace

std::shared_ptr<LayoutData> layoutText(std::shared_ptr<const AttributedString> string, const LayoutRequest& request)
{
    auto data = std::make_shared<LayoutData>();
    data->string = string;
    data->offset = request.indexOffset;
    data->baseFont = request.baseFont;
    // Refers to the string, which `data` keeps alive.
    Source source(*string);
    LineBreakMode mode = resolvedMode(source, request);
    PangoLayout* layout = newLayout(source, request, mode);
    std::vector<PlacedLine> placed = placedLines(layout);
    std::size_t kept = keptLines(placed, request);
    for (std::size_t i = 0; i < kept; ++i) {
        // Looks at all placed lines, not just the kept ones, so the last kept line ends where the
        // first dropped one starts.
        std::size_t next = i + 1 < placed.size() ? static_cast<std::size_t>(placed[i + 1].line->start_index)
                                                 : string->string().size();
        // The ascent and descent are the distances from Pango's baseline to the top and bottom of
        // the line.
        LineData line = readLine(source, placed[i].line, next, request.indexOffset, request.baseFont,
            placed[i].baseline - placed[i].top, placed[i].bottom - placed[i].baseline);
        line.origin.y = placed[i].baseline;
        data->lines.push_back(std::move(line));
    }
    // Only now, since the placed lines point into the layout.
    g_object_unref(layout);
    data->truncated = kept < placed.size();

    if (isTruncating(mode) && isLimit(request.width)) {
        if (request.paragraphRules)
            truncateEveryLine(*data, request, truncationOf(mode));
        else if (data->truncated && !data->lines.empty())
            truncateLastLine(*data, request, truncationOf(mode));
    }
    // Comes after truncation, which changes the widths that size and alignment depend on.
    placeLines(*data, source, request);
    if (!data->lines.empty())
        data->size.height = placed[data->lines.size() - 1].bottom - placed[0].top;
    return data;
}

namespace {

// Which characters stay: [0, head) and [tail, n), with the token between them (before them
// for Start).
struct Cut {
    std::size_t head = 0;
    std::size_t tail = 0;
};

// Five characters 10 wide, with width 40 and a token of 10: End keeps the first three (head 3,
// tail 5), Start the last three (tail 2), and Middle the first and the last two (head 1, tail 3).
// Expects the characters in index order, with x growing along with them.
Cut chooseCut(const std::vector<Caret>& chars, double width, double tokenWidth, TruncationType type)
{
    std::size_t n = chars.size();
    double visible = n == 0 ? 0 : chars.back().x + chars.back().width;
    auto fitsBefore = [&](std::size_t k, double budget) { return chars[k].x + chars[k].width <= budget + 1e-9; };
    auto cutBefore = [&](std::size_t k) { return k >= n || chars[k].clusterStart; };
    Cut cut{0, n};
    if (type == TruncationType::Start) {
        cut.tail = 0;
        // Drops characters from the front until the rest and the token fit and the cut falls
        // between clusters. If nothing fits, tail ends at n and the token stands alone.
        while (cut.tail < n && (visible - chars[cut.tail].x + tokenWidth > width + 1e-9 || !cutBefore(cut.tail)))
            ++cut.tail;
        return cut;
    }
    // End: the head takes all the room; Middle: half of it, and the tail what the head left.
    double budget = width - tokenWidth;
    double headRoom = type == TruncationType::End ? budget : budget / 2;
    while (cut.head < n && fitsBefore(cut.head, headRoom))
        ++cut.head;
    // Steps back to a cluster boundary, so that no ligature is split.
    while (cut.head > 0 && !cutBefore(cut.head))
        --cut.head;
    if (type == TruncationType::End)
        return cut;
    // What the head left unused, by rounding down to whole characters, goes to the tail.
    double used = cut.head > 0 ? chars[cut.head - 1].x + chars[cut.head - 1].width : 0;
    while (cut.tail > cut.head && visible - chars[cut.tail - 1].x <= budget - used + 1e-9)
        --cut.tail;
    // Moves forward here, because giving up characters keeps the tail within its room.
    while (cut.tail < n && !cutBefore(cut.tail))
        ++cut.tail;
    return cut;
}

// The text of a truncated line, with the index in the laid-out string of each of its units.
struct CutText {
    AttributedString text;
    // Has one entry for each UTF-16 unit of `text`, as has isToken; both append methods must keep
    // them in step.
    std::vector<std::size_t> sourceIndex;
    std::vector<bool> isToken;
    // Must be set before appendToken, which copies it.
    std::size_t cutIndex = 0; // where the token stands in the laid-out string

    void appendChars(const LayoutData& data, const std::vector<Caret>& chars, std::size_t from, std::size_t to)
    {
        if (from >= to)
            return;
        std::size_t begin = chars[from].index;
        // Adds the units of the last character, so a surrogate pair stays whole.
        std::size_t end = chars[to - 1].index + chars[to - 1].units;
        text.append(data.string->substring({begin - data.offset, end - begin}));
        for (std::size_t u = begin; u < end; ++u) {
            sourceIndex.push_back(u);
            isToken.push_back(false);
        }
    }
    void appendToken(const AttributedString& token)
    {
        text.append(token);
        sourceIndex.insert(sourceIndex.end(), token.length(), cutIndex);
        isToken.insert(isToken.end(), token.length(), true);
    }
    // A range of `text` as a range of the laid-out string (the token's units cover nothing).
    Range sourceRange(Range r) const
    {
        if (r.length == 0 || r.location >= sourceIndex.size())
            return {cutIndex, 0};
        std::size_t lo = std::numeric_limits<std::size_t>::max();
        std::size_t hi = 0;
        // For "ab…f" cut from "abcdef" the indexes are 0, 1, 2, 5. Units 1 to 3 map to the range
        // from 1 to 6, dropped characters included, while the token alone maps to an empty range
        // at 2.
        for (std::size_t u = r.location; u < r.end() && u < sourceIndex.size(); ++u) {
            lo = std::min(lo, sourceIndex[u]);
            hi = std::max(hi, sourceIndex[u] + (isToken[u] ? 0 : 1));
        }
        return {lo, hi > lo ? hi - lo : 0};
    }
};

} // namespace

std::optional<LineData> truncateLine(const LayoutData& data, std::size_t lineIndex, double width, TruncationType type,
    const AttributedString* token, bool force)
{
    const LineData& line = data.lines[lineIndex];
    const std::string& text = data.string->string();
    Utf16Map map(text);
    // The characters that draw, in index order (line delimiters left out).
    std::vector<Caret> chars;
    for (const Caret& c : line.carets) {
        if (!isLineDelimiter(codePointAt(text, map.byteOffset(c.index - data.offset))))
            chars.push_back(c);
    }
    double visible = chars.empty() ? 0 : chars.back().x + chars.back().width;
    // The line comes back as a copy, unchanged. With `force` it goes on and gets a token even
    // though it fits.
    if (!force && visible <= width + 1e-9)
        return line;

    LayoutRequest single;
    single.singleLine = true;
    // Characters without a font must be measured in the same one as in the first layout.
    single.baseFont = data.baseFont;
    AttributedString defaultToken;
    double tokenWidth = 0;
    if (token) {
        auto tokenLayout = layoutText(std::make_shared<AttributedString>(*token), single);
        tokenWidth = tokenLayout->lines.empty() ? 0 : tokenLayout->lines[0].bounds.width;
    } else {
        // "…" in the attributes of the text where it goes.
        std::size_t at = data.offset;
        if (!chars.empty())
            at = type == TruncationType::End    ? chars.back().index
                : type == TruncationType::Start ? chars.front().index
                                                : chars[chars.size() / 2].index;
        TextAttributes attributes = data.string->attributesAt(at - data.offset);
        // With a delegate left in, the token would be laid out as an inline box instead of text.
        attributes.runDelegate.reset();
        tokenWidth = fontMetrics(attributes.font.value_or(data.baseFont)).ellipsisWidth;
        defaultToken = AttributedString("\u2026", attributes);
        token = &defaultToken;
    }
    if (tokenWidth > width + 1e-9)
        return std::nullopt;

    Cut cut = chooseCut(chars, width, tokenWidth, type);
    std::size_t n = chars.size();
    CutText shown;
    if (type == TruncationType::Start) {
        // The token stands before the first character kept, or at the start of the line when none
        // is.
        shown.cutIndex = cut.tail < n ? chars[cut.tail].index : line.range.location;
        shown.appendToken(*token);
        shown.appendChars(data, chars, cut.tail, n);
    } else {
        // The token stands at the first character dropped, or just after the last one when nothing
        // was.
        shown.cutIndex = cut.head < n ? chars[cut.head].index
                                      : (n > 0 ? chars[n - 1].index + chars[n - 1].units : line.range.location);
        shown.appendChars(data, chars, 0, cut.head);
        shown.appendToken(*token);
        // For End the tail is n, so nothing follows the token.
        shown.appendChars(data, chars, std::max(cut.head, cut.tail), n);
    }

    // Laid out afresh so that the text on both sides of the cut is shaped next to the token. The
    // indexes that come out count in the shown text and are mapped back below.
    auto laid = layoutText(std::make_shared<AttributedString>(shown.text), single);
    LineData result = std::move(laid->lines[0]);
    for (GlyphRun& run : result.runs)
        run.stringRange = shown.sourceRange(run.stringRange);
    // All carets of the token get the index of the cut, so several carets may share one index.
    for (Caret& c : result.carets)
        c.index = c.index < shown.sourceIndex.size() ? shown.sourceIndex[c.index] : shown.cutIndex;
    // The line still stands for all its characters, the hidden ones included; `shown` holds what
    // is drawn.
    result.range = line.range;
    result.origin = line.origin;
    result.truncated = true;
    result.shown = laid->string;
    return result;
}

} // namespace graphics::internal
