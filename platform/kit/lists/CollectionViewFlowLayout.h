#pragma once

// The flow layout of a collection view: per section a header, the items in lines (rows when
// scrolling vertically, columns when horizontally) within the section insets, and a footer.
//
// A line takes as many items as fit with the minimum inter-item spacing. Lines before the last
// of a section spread their items evenly across the line (a line of one item centres it); the
// last line keeps the minimum spacing from the leading edge. Items of a line are centred across
// it; lines are minimumLineSpacing apart. Sizes, insets and spacings may come per section or item
// from the collection view's delegate.
#include "platform/kit/Geometry.h"
#include "platform/kit/lists/IndexPath.h"

#include <optional>
#include <string>
#include <vector>

namespace kit {

class CollectionView;

class CollectionViewFlowLayout {
public:
    enum class ScrollDirection { Vertical = 0, Horizontal = 1 };
    enum class Element { Cell, Header, Footer };
    struct Attributes {
        Element element;
        IndexPath indexPath; // the section only for headers and footers
        Rect frame;
    };

    ScrollDirection scrollDirection = ScrollDirection::Vertical;
    Size itemSize{50, 50};
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    EdgeInsets sectionInset;
    // Only the height counts for vertical scrolling, only the width for horizontal.
    Size headerReferenceSize;
    Size footerReferenceSize;

    // Lays out every element of the collection view's data.
    void prepare(CollectionView& view);
    Size contentSize() const { return contentSize_; }
    std::vector<Attributes> attributesIn(const Rect& rect) const;
    std::optional<Rect> frameForItem(const IndexPath& indexPath) const;
    std::optional<Rect> frameForSupplementary(Element element, long section) const;
    long numberOfSections() const { return long(sections_.size()); }
    long numberOfItems(long section) const;

private:
    struct Section {
        std::optional<Rect> header;
        std::optional<Rect> footer;
        std::vector<Rect> items;
        Rect bounds;
    };
    std::vector<Section> sections_;
    Size contentSize_;
};

} // namespace kit
