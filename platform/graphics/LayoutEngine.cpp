/*
 * Lays attributed text out with Pango and reads the result into lines, glyph runs and carets that
 * no longer depend on Pango. layoutText is the entry: it indexes the attribute runs, builds a
 * Pango layout, keeps the lines the request allows, reads them, truncates where the mode asks for
 * it and aligns them last. truncateLine calls back into layoutText to measure the token and to
 * shape the shortened text. Two kinds of offset run through the code: Pango speaks UTF-8 bytes,
 * while ranges and carets count UTF-16 units, shifted by the request's indexOffset.
 */
#include "platform/graphics/internal/LayoutEngine.h"

#include "platform/graphics/internal/TextEngine.h"
#include "platform/graphics/internal/Utf16.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace graphics::internal {

namespace {

// Pango measures in integers of 1/1024 point, so 12.5 points are 12800. Dividing by this double
// keeps the fractions when values are read back.
constexpr double unit = PANGO_SCALE;

int toPango(double points) { return static_cast<int>(std::lround(points * unit)); }

// Zero, negative, NaN, infinite and enormous values all mean that there is no limit on that side.
bool isLimit(double v) { return v > 0 && std::isfinite(v) && v < 1e30; }

bool isLineDelimiter(std::uint32_t c) { return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029; }

// `byte` must be the first byte of a UTF-8 character inside the text, since decoding starts there
// without a check.
std::uint32_t codePointAt(std::string_view text, std::size_t byte)
{
    return g_utf8_get_char(text.data() + byte);
}

// The attribute runs of the string with their byte starts, for lookups by byte offset.
struct Segment {
    std::size_t byte = 0;
    // Counted in UTF-16 units from the start of the string, without the request's index offset,
    // whereas `byte` is the UTF-8 position of the same start.
    Range range;
    const TextAttributes* attributes = nullptr;
    RunDelegate::Metrics box; // evaluated once per layout when the run has a delegate
};

// Holds references and pointers into the string, so it must not outlive it. The segments are in
// text order, which the binary search in segmentAt needs.
struct Source {
    const AttributedString& string;
    Utf16Map map;
    std::vector<Segment> segments;

    explicit Source(const AttributedString& s) : string(s), map(s.string())
    {
        std::size_t index = 0;
        for (const auto& attributes : runs(s)) {
            Segment segment;
            segment.byte = map.byteOffset(index);
            segment.range = {index, attributes.second};
            segment.attributes = attributes.first;
            // The metrics are kept because they are used twice, first to reserve room in Pango and
            // later to fill in the run's bounds. Asking only once keeps both in agreement.
            if (attributes.first->runDelegate)
                segment.box = attributes.first->runDelegate->metrics();
            segments.push_back(segment);
            index += attributes.second;
        }
    }

    // The addresses are kept after the enumeration ends, so the callback must receive references
    // to attributes stored in the string, not to temporaries.
    static std::vector<std::pair<const TextAttributes*, std::size_t>> runs(const AttributedString& s)
    {
        std::vector<std::pair<const TextAttributes*, std::size_t>> out;
        s.enumerateAttributes([&](const TextAttributes& a, Range r) { out.emplace_back(&a, r.length); });
        return out;
    }

    const Segment* segmentAt(std::size_t byte) const
    {
        if (segments.empty())
            return nullptr;
        // Finds the first segment starting after `byte` and steps back one. With starts 0, 5 and
        // 12, byte 7 finds 12 and returns the segment at 5; a byte past the last start returns the
        // last segment.
        auto it = std::upper_bound(segments.begin(), segments.end(), byte,
                                   [](std::size_t b, const Segment& s) { return b < s.byte; });
        return &*(it == segments.begin() ? it : it - 1);
    }

    // `index` is in UTF-16 units relative to the string. The result is null when the index lies
    // outside the text, as it does in an empty string, or when the run has no paragraph style.
    const ParagraphStyle* paragraphAt(std::size_t index) const
    {
        for (const Segment& s : segments) {
            if (s.range.contains(index))
                return s.attributes->paragraphStyle ? &*s.attributes->paragraphStyle : nullptr;
        }
        return nullptr;
    }
};


// Only what changes shaping or spacing goes to Pango: font, kerning and inline boxes. The other
// attributes are attached again in readLine. The caller owns the returned list.
PangoAttrList* pangoAttributes(const Source& source)
{
    PangoAttrList* list = pango_attr_list_new();
    // The list takes ownership of each attribute, so none is freed here. Positions are bytes with
    // an exclusive end.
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
        if (a.font) {
            PangoFontDescription* d = newDescription(*a.font);
            insert(pango_attr_font_desc_new(d), begin, end);
            // The attribute holds its own copy of the description, so ours can go.
            pango_font_description_free(d);
        }
        if (a.kern && *a.kern != 0)
            insert(pango_attr_letter_spacing_new(toPango(*a.kern)), begin, end);
        // Pango's y grows downwards from the baseline, so the box starts at minus its ascent. An
        // ascent of 10, a descent of 2 and a width of 20 give y -10240, height 12288 and width
        // 20480.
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

// The smallest group of glyphs that belongs to one stretch of text, such as a ligature or a letter
// with its marks. Its end is exclusive.
struct Cluster {
    std::size_t start = 0; // bytes
    std::size_t end = 0;
    double x = 0; // from the line origin
    double width = 0;
    std::vector<int> glyphs;
};

// The clusters of one Pango run in visual order.
std::vector<Cluster> clustersOf(const PangoGlyphItem* run, double x)
{
    const PangoItem* item = run->item;
    const PangoGlyphString* glyphs = run->glyphs;
    std::vector<Cluster> clusters;
    for (int i = 0; i < glyphs->num_glyphs; ++i) {
        // log_clusters counts bytes from the start of the item, so the item's offset is added.
        // Neighbouring glyphs with the same start form one cluster.
        std::size_t start = static_cast<std::size_t>(item->offset + glyphs->log_clusters[i]);
        double advance = glyphs->glyphs[i].geometry.width / unit;
        if (clusters.empty() || clusters.back().start != start)
            clusters.push_back({start, 0, x, 0, {}});
        clusters.back().width += advance;
        clusters.back().glyphs.push_back(i);
        x += advance;
    }
    // In right-to-left runs the starts descend, so a cluster's end is looked up in a sorted copy.
    // An item covering bytes 10 to 16 with visual starts 14, 12 and 10 gives the ends 16, 14 and
    // 12.
    std::vector<std::size_t> starts;
    for (const Cluster& c : clusters)
        starts.push_back(c.start);
    std::sort(starts.begin(), starts.end());
    std::size_t itemEnd = static_cast<std::size_t>(item->offset + item->length);
    for (Cluster& c : clusters) {
        auto next = std::upper_bound(starts.begin(), starts.end(), c.start);
        c.end = next == starts.end() ? itemEnd : *next;
    }
    return clusters;
}

// Reads one Pango line into LineData (origin left at zero).
LineData readLine(const Source& source, PangoLayoutLine* line, std::size_t nextLineStart, std::size_t offset,
                  const Font& baseFont, double ascent, double descent)
{
    const std::string& text = source.string.string();
    LineData out;
    std::size_t lineStart = static_cast<std::size_t>(line->start_index);
    // The length reaches to the start of the next line, so a delimiter that ends this line belongs
    // to its range.
    out.range = {source.map.unitOffset(lineStart) + offset,
                 source.map.unitOffset(nextLineStart) - source.map.unitOffset(lineStart)};
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    out.bounds = {logical.width / unit, ascent, descent, 0};

    // Gives each character that starts within the bytes an equal share of the width. A
    // two-character ligature 12 wide gets carets at 0 and 6, or at 6 and 0 when it runs right to
    // left. Only the first caret is marked as a cluster start, which later keeps truncateLine from
    // cutting inside the cluster.
    auto addCarets = [&](std::size_t begin, std::size_t end, double x, double width, bool rtl) {
        std::size_t first = source.map.unitOffset(begin);
        std::size_t last = source.map.unitOffset(end);
        std::vector<std::size_t> starts;
        for (std::size_t u = first; u < last; ++u) {
            if (source.map.isCharacterStart(u))
                starts.push_back(u);
        }
        double share = starts.empty() ? 0 : width / static_cast<double>(starts.size());
        for (std::size_t k = 0; k < starts.size(); ++k) {
            double cx = rtl ? x + width - static_cast<double>(k + 1) * share : x + static_cast<double>(k) * share;
            std::size_t units = (k + 1 < starts.size() ? starts[k + 1] : last) - starts[k];
            out.carets.push_back({starts[k] + offset, units, cx, share, k == 0});
        }
    };

    double x = 0;
    // Runs come in visual order, so x grows from left to right even where the text direction
    // changes. An odd embedding level means right to left.
    for (GSList* l = line->runs; l; l = l->next) {
        auto* run = static_cast<PangoGlyphItem*>(l->data);
        bool rtl = run->item->analysis.level % 2 == 1;
        std::vector<Cluster> clusters = clustersOf(run, x);
        // One Pango run can cover several of our segments, since Pango does not see every
        // attribute. Each stretch of clusters from the same segment becomes a run of its own. The
        // first cluster always matches its own segment, so each pass advances.
        for (std::size_t c = 0; c < clusters.size();) {
            const Segment* segment = source.segmentAt(clusters[c].start);
            std::size_t d = c;
            GlyphRun info;
            RunData data;
            data.font = segment && segment->attributes->font ? *segment->attributes->font : baseFont;
            info.x = clusters[c].x;
            info.rightToLeft = rtl;
            std::size_t lo = clusters[c].start, hi = clusters[c].end;
            for (; d < clusters.size() && source.segmentAt(clusters[d].start) == segment; ++d) {
                const Cluster& cl = clusters[d];
                // Clusters may arrive in descending text order, so the range is gathered as a
                // minimum and a maximum.
                lo = std::min(lo, cl.start);
                hi = std::max(hi, cl.end);
                double penX = cl.x - info.x;
                for (int g : cl.glyphs) {
                    const PangoGlyphInfo& pango = run->glyphs->glyphs[g];
                    Glyph glyph;
                    glyph.id = pango.glyph;
                    glyph.unknown = (pango.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0;
                    glyph.width = pango.geometry.width / unit;
                    glyph.x = penX + pango.geometry.x_offset / unit;
                    glyph.y = pango.geometry.y_offset / unit;
                    penX += glyph.width;
                    // Empty glyphs draw nothing and are left out, but the pen has already moved by
                    // their width.
                    if (pango.glyph != PANGO_GLYPH_EMPTY)
                        data.glyphs.push_back(glyph);
                }
                addCarets(cl.start, cl.end, cl.x, cl.width, rtl);
                info.bounds.width += cl.width;
            }
            info.stringRange = {source.map.unitOffset(lo) + offset, source.map.unitOffset(hi) - source.map.unitOffset(lo)};
            if (segment)
                info.attributes = *segment->attributes;
            // An inline box draws no glyphs of the font. Its height comes from the delegate's
            // metrics, and its width was already summed from the advances that the shape attribute
            // reserved.
            if (segment && segment->attributes->runDelegate) {
                info.isInlineBox = true;
                info.bounds.ascent = segment->box.ascent;
                info.bounds.descent = segment->box.descent;
                data.glyphs.clear();
            } else {
                const FontMetrics& m = fontMetrics(data.font);
                info.bounds.ascent = m.ascender;
                info.bounds.descent = m.descender;
            }
            out.runs.push_back(std::move(info));
            out.runData.push_back(std::move(data));
            c = d;
        }
        // The next run starts at the right edge of this one. A run without clusters leaves x where
        // it was.
        for (const Cluster& cl : clusters)
            x = std::max(x, cl.x + cl.width);
    }
    // Paragraph delimiters at the end of the line take no space.
    std::size_t drawnEnd = lineStart + static_cast<std::size_t>(line->length);
    // These carets sit at the right end with zero width, so each character of the line's range
    // still has a position.
    if (nextLineStart > drawnEnd)
        addCarets(drawnEnd, nextLineStart, x, 0, false);
    // Carets were added in visual order. The whitespace scan below and truncateLine both need them
    // in text order.
    std::sort(out.carets.begin(), out.carets.end(), [](const Caret& a, const Caret& b) { return a.index < b.index; });
    // White space at the end of the line (delimiters included, they are zero wide).
    for (auto it = out.carets.rbegin(); it != out.carets.rend(); ++it) {
        // Caret indexes carry the request's offset, which must come off before they are used on
        // this string.
        std::uint32_t c = codePointAt(text, source.map.byteOffset(it->index - offset));
        if (!g_unichar_isspace(c) && !isLineDelimiter(c))
            break;
        out.trailingWhitespace += it->width;
    }
    return out;
}

// An explicit mode in the request wins, then the style of the first character, then word wrap. One
// mode therefore serves the whole layout, even when later paragraphs have other styles.
LineBreakMode resolvedMode(const Source& source, const LayoutRequest& request)
{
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

// The share of the free room that goes to the left of a line. With 40 points free, centred text
// moves by 20 and right-aligned text by 40; other alignments stay at 0.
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
    // The two searches after this one look for the UTF-8 forms of U+2028 and U+2029. A failed
    // search returns npos, the largest value, so the minimum picks the nearest delimiter that
    // exists.
    std::size_t stop = text.find_first_of("\r\n", byte);
    std::size_t sep = text.find("\xE2\x80\xA8", byte);
    std::size_t para = text.find("\xE2\x80\xA9", byte);
    stop = std::min({stop, sep, para});
    if (stop == std::string::npos)
        return string.length();
    return utf16Length(std::string_view(text).substr(0, stop));
}

// Returns a layout the caller must unref. Spacing comes from the first character's paragraph style
// and holds for all lines.
PangoLayout* newLayout(const Source& source, const LayoutRequest& request, LineBreakMode mode)
{
    PangoLayout* layout = pango_layout_new(threadContext());
    PangoFontDescription* base = newDescription(request.baseFont);
    pango_layout_set_font_description(layout, base);
    pango_font_description_free(base);
    const std::string& text = source.string.string();
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    PangoAttrList* attributes = pangoAttributes(source);
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
    if (const ParagraphStyle* style = source.paragraphAt(0)) {
        if (style->lineSpacing > 0)
            pango_layout_set_spacing(layout, toPango(style->lineSpacing));
        if (style->lineHeightMultiple > 0)
            pango_layout_set_line_spacing(layout, static_cast<float>(style->lineHeightMultiple));
    }
    // Under paragraph rules, clipping and truncating modes leave each paragraph on one unwrapped
    // line, which layoutText may shorten afterwards. Without those rules such text still wraps,
    // and only the last line shown is cut.
    bool wraps = isLimit(request.width) && !request.singleLine
        && !(request.paragraphRules && (mode == LineBreakMode::Clip || isTruncating(mode)));
    if (wraps) {
        pango_layout_set_width(layout, toPango(request.width));
        // The word mode falls back to breaking between characters when a single word is wider than
        // the line.
        pango_layout_set_wrap(layout, mode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    } else {
        pango_layout_set_width(layout, -1);
    }
    pango_layout_set_single_paragraph_mode(layout, request.singleLine);
    return layout;
}

void placeLines(LayoutData& data, const Source& source, const LayoutRequest& request)
{
    double widest = 0;
    for (const LineData& line : data.lines)
        widest = std::max(widest, line.bounds.width - line.trailingWhitespace);
    double alignWidth = isLimit(request.width) ? request.width : widest;
    for (LineData& line : data.lines) {
        TextAlignment alignment = TextAlignment::Left;
        if (request.alignment)
            alignment = *request.alignment;
        else if (const ParagraphStyle* style = source.paragraphAt(line.range.location - request.indexOffset))
            alignment = style->alignment;
        // A line wider than the room starts at the left edge instead of at a negative position.
        line.origin.x = std::max(0.0, (alignWidth - (line.bounds.width - line.trailingWhitespace)) * flushFactor(alignment));
    }
    data.size.width = widest;
}

} // namespace

// Always shapes the whole string first and then drops lines that exceed maxLines or the height.
// The returned data shares ownership of the string, which its ranges refer to.
std::shared_ptr<LayoutData> layoutText(std::shared_ptr<const AttributedString> string, const LayoutRequest& request)
{
    auto data = std::make_shared<LayoutData>();
    data->string = string;
    data->offset = request.indexOffset;
    Source source(*string);
    LineBreakMode mode = resolvedMode(source, request);
    PangoLayout* layout = newLayout(source, request, mode);

    // The line pointer is borrowed from the layout, so the layout may be released only after
    // readLine has handled the kept lines.
    struct Placed {
        PangoLayoutLine* line;
        double baseline;
        double top;
        double bottom;
    };
    std::vector<Placed> placed;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        placed.push_back({pango_layout_iter_get_line_readonly(iter), pango_layout_iter_get_baseline(iter) / unit,
                          logical.y / unit, (logical.y + logical.height) / unit});
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);

    std::size_t kept = placed.size();
    if (request.maxLines > 0)
        kept = std::min(kept, static_cast<std::size_t>(request.maxLines));
    // Counts the lines whose bottom edge fits. With bottoms at 20, 40 and 60 and a height of 50,
    // two remain. Under paragraph rules the result may be no lines at all; otherwise the first
    // line stays even when it is too tall.
    if (isLimit(request.height)) {
        std::size_t fit = 0;
        while (fit < kept && placed[fit].bottom <= request.height + 1e-9)
            ++fit;
        kept = request.paragraphRules ? fit : std::max<std::size_t>(fit, 1);
    }
    const std::string& text = string->string();
    for (std::size_t i = 0; i < kept; ++i) {
        // The next line's start is used even if that line was dropped, so the last kept range does
        // not swallow the hidden text.
        std::size_t next = i + 1 < placed.size() ? static_cast<std::size_t>(placed[i + 1].line->start_index) : text.size();
        LineData line = readLine(source, placed[i].line, next, request.indexOffset, request.baseFont,
                                 placed[i].baseline - placed[i].top,
                                 placed[i].bottom - placed[i].baseline);
        line.origin.y = placed[i].baseline;
        data->lines.push_back(std::move(line));
    }
    g_object_unref(layout);
    data->truncated = kept < placed.size();

    if (isTruncating(mode) && isLimit(request.width)) {
        TruncationType type = truncationOf(mode);
        if (request.paragraphRules) {
            for (std::size_t i = 0; i < data->lines.size(); ++i) {
                auto cut = truncateLine(*data, i, request.width, type, nullptr, false);
                // A line that already fits comes back unmarked, and no line comes back when the
                // token alone is too wide. In both cases the existing line stays.
                if (cut && cut->truncated) {
                    cut->origin = data->lines[i].origin;
                    data->lines[i] = std::move(*cut);
                    data->truncated = true;
                }
            }
        } else if (data->truncated && !data->lines.empty()) {
            // The last line shown takes the rest of its paragraph, cut with a token.
            LineData& last = data->lines.back();
            std::size_t start = last.range.location - request.indexOffset;
            std::size_t end = paragraphEnd(*string, start);
            LayoutRequest single;
            single.singleLine = true;
            // The substring starts at `start`, so adding it to the offset makes the new carets
            // carry the caller's indexes.
            single.indexOffset = request.indexOffset + start;
            single.baseFont = request.baseFont;
            auto piece = layoutText(std::make_shared<AttributedString>(string->substring({start, end - start})), single);
            // Cutting is forced because text was dropped after this line. The token must appear
            // even when the rest of this paragraph would fit.
            auto cut = truncateLine(*piece, 0, request.width, type, nullptr, true);
            if (cut) {
                // The replacement keeps the place and the range of the wrapped line. The larger
                // ascent and descent win, so a token or later text in a smaller font does not
                // shrink the line.
                cut->origin = last.origin;
                cut->range = last.range;
                cut->bounds.ascent = std::max(cut->bounds.ascent, last.bounds.ascent);
                cut->bounds.descent = std::max(cut->bounds.descent, last.bounds.descent);
                last = std::move(*cut);
            }
        }
    }
    placeLines(*data, source, request);
    // Each line read matches the entry in `placed` with the same number, so the height spans from
    // the first top to the last kept bottom.
    if (!data->lines.empty())
        data->size.height = placed[data->lines.size() - 1].bottom - placed[0].top;
    return data;
}

// Returns an unchanged copy when the line fits and `force` is off, and nothing when the token
// alone is wider than `width`. Otherwise it chooses which characters stay, lays them out again
// together with the token, and maps the new indexes back to the original text. Without a given
// token it uses an ellipsis. `lineIndex` must be valid.
std::optional<LineData> truncateLine(const LayoutData& data, std::size_t lineIndex, double width, TruncationType type,
                                     const AttributedString* token, bool force)
{
    const LineData& line = data.lines[lineIndex];
    const AttributedString& string = *data.string;
    const std::string& text = string.string();
    // The characters that draw, in index order (line delimiters left out).
    std::vector<Caret> chars;
    for (const Caret& c : line.carets) {
        if (!isLineDelimiter(codePointAt(text, byteOffsetOfUnit(text, c.index - data.offset))))
            chars.push_back(c);
    }
    double visible = chars.empty() ? 0 : chars.back().x + chars.back().width;
    if (!force && visible <= width + 1e-9)
        return line;

    AttributedString defaultToken;
    if (!token) {
        std::size_t at = 0;
        if (!chars.empty()) {
            if (type == TruncationType::End)
                at = chars.back().index;
            else if (type == TruncationType::Start)
                at = chars.front().index;
            else
                at = chars[chars.size() / 2].index;
        }
        // The ellipsis takes its look from the last, first or middle character, depending on the
        // type. The run delegate is removed because it would turn the ellipsis into an inline box.
        TextAttributes attributes = string.attributesAt(at - data.offset);
        attributes.runDelegate.reset();
        defaultToken = AttributedString("\u2026", attributes);
        token = &defaultToken;
    }
    LayoutRequest single;
    single.singleLine = true;
    auto tokenLayout = layoutText(std::make_shared<AttributedString>(*token), single);
    double tokenWidth = tokenLayout->lines.empty() ? 0 : tokenLayout->lines[0].bounds.width;
    if (tokenWidth > width + 1e-9)
        return std::nullopt;

    // Characters [0, head) and [tail, n) stay.
    std::size_t n = chars.size();
    std::size_t head = 0;
    std::size_t tail = n;
    auto fitsBefore = [&](std::size_t k, double budget) { return chars[k].x + chars[k].width <= budget + 1e-9; };
    // A cut is allowed only at the end of the text or where a cluster starts, so ligatures stay
    // whole.
    auto cutBefore = [&](std::size_t k) { return k >= n || chars[k].clusterStart; };
    // Take ten characters of width 10, a token of 15 and a width of 65. Cutting the end leaves 50
    // for text, so the first five stay. The walk back to a cluster start only removes characters
    // and so cannot exceed the width.
    if (type == TruncationType::End) {
        while (head < n && fitsBefore(head, width - tokenWidth))
            ++head;
        while (head > 0 && !cutBefore(head))
            --head;
    } else if (type == TruncationType::Start) {
        tail = 0;
        // Drops characters from the front until the rest and the token fit. In the same example
        // the kept part must start at x 50 or later, so `tail` is 5.
        while (tail < n && (visible - chars[tail].x + tokenWidth > width + 1e-9 || !cutBefore(tail)))
            ++tail;
    } else {
        // Middle: the head takes half of the room, the tail what the head left.
        double budget = width - tokenWidth;
        // In the same example the head gets 25 and keeps two characters, 20 wide. The tail may
        // then use 30 and keeps the last three, for a total of 20 + 15 + 30 = 65.
        while (head < n && fitsBefore(head, budget / 2))
            ++head;
        while (head > 0 && !cutBefore(head))
            --head;
        double used = head > 0 ? chars[head - 1].x + chars[head - 1].width : 0;
        tail = n;
        while (tail > head && visible - chars[tail - 1].x <= budget - used + 1e-9)
            --tail;
        // Moving the tail forward to a cluster start gives up characters, so the line stays within
        // the width.
        while (tail < n && !cutBefore(tail))
            ++tail;
    }

    // Units of the character a caret stands for.
    auto endOf = [&](const Caret& c) {
        // Characters above U+FFFF take two UTF-16 units, so the end of such a character lies two
        // past its index.
        std::size_t i = c.index - data.offset;
        return c.index + (codePointAt(text, byteOffsetOfUnit(text, i)) > 0xFFFF ? 2 : 1);
    };
    AttributedString cut;
    // Both vectors hold one entry per UTF-16 unit of `cut`, so each append must extend them in
    // step. They give the original index of a unit and tell whether it came from the token.
    std::vector<std::size_t> sourceIndex;
    std::vector<bool> isToken;
    auto appendChars = [&](std::size_t from, std::size_t to) {
        if (from >= to)
            return;
        std::size_t begin = chars[from].index;
        std::size_t end = endOf(chars[to - 1]);
        cut.append(string.substring({begin - data.offset, end - begin}));
        for (std::size_t u = begin; u < end; ++u) {
            sourceIndex.push_back(u);
            isToken.push_back(false);
        }
    };
    auto appendToken = [&](std::size_t at) {
        cut.append(*token);
        for (std::size_t u = 0; u < token->length(); ++u) {
            sourceIndex.push_back(at);
            isToken.push_back(true);
        }
    };
    std::size_t cutIndex = 0;
    if (type == TruncationType::Start) {
        cutIndex = tail < n ? chars[tail].index : line.range.location;
        appendToken(cutIndex);
        appendChars(tail, n);
    } else {
        // The token stands for the first character dropped. If none was dropped it points just
        // past the last character, and on an empty line to the line's start.
        cutIndex = head < n ? chars[head].index : (n > 0 ? endOf(chars[n - 1]) : line.range.location);
        appendChars(0, head);
        appendToken(cutIndex);
        appendChars(std::max(head, tail), n);
    }

    auto laid = layoutText(std::make_shared<AttributedString>(cut), single);
    LineData result = std::move(laid->lines[0]);
    // Translates a range of the shortened text to the original. Token units add no length: with
    // five characters kept and one token unit at 5, the range {0, 6} becomes {0, 5} and the token
    // alone becomes {5, 0}. A run that spans a middle cut also covers the characters left out.
    auto mapRange = [&](Range r) {
        if (r.length == 0 || r.location >= sourceIndex.size())
            return Range{cutIndex, 0};
        std::size_t lo = std::numeric_limits<std::size_t>::max();
        std::size_t hi = 0;
        for (std::size_t u = r.location; u < r.end() && u < sourceIndex.size(); ++u) {
            lo = std::min(lo, sourceIndex[u]);
            hi = std::max(hi, sourceIndex[u] + (isToken[u] ? 0 : 1));
        }
        return Range{lo, hi > lo ? hi - lo : 0};
    };
    for (GlyphRun& run : result.runs)
        run.stringRange = mapRange(run.stringRange);
    // Carets on the token all take the cut index, so a hit on the token leads to the place where
    // text was removed.
    for (Caret& c : result.carets)
        c.index = c.index < sourceIndex.size() ? sourceIndex[c.index] : cutIndex;
    // The line still answers for its full original range, although fewer characters are drawn. The
    // string really laid out, token included, is kept in `shown`.
    result.range = line.range;
    result.origin = line.origin;
    result.truncated = true;
    result.shown = laid->string;
    return result;
}

} // namespace graphics::internal
