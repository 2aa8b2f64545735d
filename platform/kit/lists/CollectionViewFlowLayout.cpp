/*
 * Computes the frame of every item, header and footer in one pass and keeps them by section, so
 * later queries only read stored rectangles. prepare() must run before the queries mean anything;
 * it asks the data source for counts and the delegate for sizes, with the layout's own properties
 * as fallback. Sections follow one another along the scroll direction, and within each one items
 * fill lines from first to last. Axes lets the same arithmetic serve both scroll directions.
 */
#include "platform/kit/lists/CollectionViewFlowLayout.h"

#include "platform/kit/lists/CollectionView.h"

#include <algorithm>

namespace kit {
namespace {

// Works along one axis pair: "along" runs across a line (x for vertical scrolling), "across"
// runs from line to line (y for vertical scrolling).
struct Axes {
    bool vertical;
    double along(Size s) const { return vertical ? s.width : s.height; }
    double across(Size s) const { return vertical ? s.height : s.width; }
    Rect rect(double alongPos, double acrossPos, double alongLen, double acrossLen) const
    {
        return vertical ? Rect{alongPos, acrossPos, alongLen, acrossLen} : Rect{acrossPos, alongPos, acrossLen, alongLen};
    }
};

// Negative sizes become 0, and so does NaN, since it fails the comparison.
double saneLength(double v) { return v > 0 ? v : 0; }

} // namespace

// An invalid section counts 0 items, which lets frameForItem check the row alone before it
// indexes.
long CollectionViewFlowLayout::numberOfItems(long section) const
{
    return section >= 0 && section < numberOfSections() ? long(sections_[std::size_t(section)].items.size()) : 0;
}

void CollectionViewFlowLayout::prepare(CollectionView& view)
{
    sections_.clear();
    auto ds = view.dataSource();
    auto d = view.collectionDelegate();
    const Axes axes{scrollDirection == ScrollDirection::Vertical};
    const Size viewSize = view.bounds().size;
    const EdgeInsets contentInset = view.contentInset();
    // The length of a line before section insets: the view's size across the scroll direction,
    // less the content inset. It may be negative in a very small view.
    const double extent = axes.vertical ? viewSize.width - contentInset.left - contentInset.right
                                        : viewSize.height - contentInset.top - contentInset.bottom;
    const long count = ds ? std::max(0L, ds->numberOfSections(view)) : 0;
    // Running position in the scroll direction, carried over from section to section; at the end
    // it is the content length.
    double cursor = 0;
    for (long s = 0; s < count; ++s) {
        Section section;
        const double start = cursor;
        const EdgeInsets inset = d ? d->insetForSection(view, s).value_or(sectionInset) : sectionInset;
        const double lineSpacing = d ? d->minimumLineSpacingForSection(view, s).value_or(minimumLineSpacing) : minimumLineSpacing;
        const double itemSpacing =
            d ? d->minimumInteritemSpacingForSection(view, s).value_or(minimumInteritemSpacing) : minimumInteritemSpacing;
        const Size header = d ? d->referenceSizeForHeader(view, s).value_or(headerReferenceSize) : headerReferenceSize;
        const Size footer = d ? d->referenceSizeForFooter(view, s).value_or(footerReferenceSize) : footerReferenceSize;
        if (axes.across(header) > 0) {
            // Headers and footers span the whole extent from 0; the section inset applies to the
            // items only.
            section.header = axes.rect(0, cursor, extent, axes.across(header));
            cursor += axes.across(header);
        }
        const double leading = axes.vertical ? inset.left : inset.top;
        const double trailing = axes.vertical ? inset.right : inset.bottom;
        cursor += axes.vertical ? inset.top : inset.left;
        const double room = extent - leading - trailing;

        // There is no null check because without a data source the count is 0 and the loop never
        // runs.
        const long items = std::max(0L, ds->numberOfItems(view, s));
        std::vector<Size> sizes;
        sizes.reserve(std::size_t(items));
        for (long i = 0; i < items; ++i) {
            const Size size = d ? d->sizeForItem(view, IndexPath::forItem(i, s)).value_or(itemSize) : itemSize;
            sizes.push_back({saneLength(size.width), saneLength(size.height)});
        }
        section.items.resize(sizes.size());
        std::size_t first = 0;
        // While every line holds a single item, all of them are centred across the line, the last too.
        bool singleLines = true;
        while (first < sizes.size()) {
            // Fill a line.
            std::size_t last = first + 1;
            double used = axes.along(sizes[first]);
            // The first item is taken whatever its size, so each round advances even when an item
            // is wider than the room. With room 320, spacing 10 and items 90 wide, used grows 90,
            // 190, 290; a fourth would need 390 and starts the next line. The 1e-9 absorbs
            // rounding when items fill the line exactly.
            while (last < sizes.size() && used + itemSpacing + axes.along(sizes[last]) <= room + 1e-9)
                used += itemSpacing + axes.along(sizes[last++]);
            double thickness = 0;
            for (std::size_t i = first; i < last; ++i)
                thickness = std::max(thickness, axes.across(sizes[i]));
            const std::size_t n = last - first;
            const bool lastLine = last == sizes.size();
            double position = leading;
            double gap = itemSpacing;
            // Full lines are justified: in the example above the 30 left over is shared by two
            // gaps, giving 10 + 15 = 25. The last line keeps the plain spacing and starts at the
            // leading inset, as does an only item. Lone items on other lines are centred, which
            // also keeps n - 1 from being 0 in the division.
            if (n == 1 && (!lastLine || (first > 0 && singleLines)))
                position = leading + (room - axes.along(sizes[first])) / 2;
            else if (!lastLine)
                gap = itemSpacing + (room - used) / double(n - 1);
            for (std::size_t i = first; i < last; ++i) {
                // Centres smaller items in the thickness of the line: an item of 30 in a line of
                // 50 is moved by 10.
                const double offset = (thickness - axes.across(sizes[i])) / 2;
                section.items[i] = axes.rect(position, cursor + offset, axes.along(sizes[i]), axes.across(sizes[i]));
                position += axes.along(sizes[i]) + gap;
            }
            // Line spacing goes between lines only, so the last line is followed directly by the
            // inset.
            cursor += thickness + (lastLine ? 0 : lineSpacing);
            singleLines = singleLines && n == 1;
            first = last;
        }
        cursor += axes.vertical ? inset.bottom : inset.right;
        if (axes.across(footer) > 0) {
            section.footer = axes.rect(0, cursor, extent, axes.across(footer));
            cursor += axes.across(footer);
        }
        // Covers header, insets, items and footer, so attributesIn can skip a whole section with
        // one test.
        section.bounds = axes.rect(0, start, extent, cursor - start);
        sections_.push_back(std::move(section));
    }
    contentSize_ = axes.vertical ? Size{std::max(0.0, extent), cursor} : Size{cursor, std::max(0.0, extent)};
}

std::vector<CollectionViewFlowLayout::Attributes> CollectionViewFlowLayout::attributesIn(const Rect& rect) const
{
    std::vector<Attributes> result;
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        const Section& section = sections_[s];
        // Empty bounds do not rule a section out: with an extent of 0, its items can still have a
        // size. Its parts are then tested one by one.
        if (!section.bounds.intersects(rect) && !section.bounds.isEmpty())
            continue;
        const long sectionIndex = long(s);
        if (section.header && section.header->intersects(rect))
            result.push_back({Element::Header, {sectionIndex, 0}, *section.header});
        for (std::size_t i = 0; i < section.items.size(); ++i)
            if (section.items[i].intersects(rect))
                result.push_back({Element::Cell, IndexPath::forItem(long(i), sectionIndex), section.items[i]});
        if (section.footer && section.footer->intersects(rect))
            result.push_back({Element::Footer, {sectionIndex, 0}, *section.footer});
    }
    return result;
}

std::optional<Rect> CollectionViewFlowLayout::frameForItem(const IndexPath& p) const
{
    if (p.row < 0 || p.row >= numberOfItems(p.section))
        return std::nullopt;
    return sections_[std::size_t(p.section)].items[std::size_t(p.row)];
}

std::optional<Rect> CollectionViewFlowLayout::frameForSupplementary(Element element, long section) const
{
    if (section < 0 || section >= numberOfSections())
        return std::nullopt;
    const Section& s = sections_[std::size_t(section)];
    // Empty for a cell, and for a header or footer whose reference size gave it no length.
    return element == Element::Header ? s.header : element == Element::Footer ? s.footer : std::nullopt;
}

} // namespace kit
