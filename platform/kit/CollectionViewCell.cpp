/*
 * Layers a cell as plain background, selected background and content view, and reports its touches
 * to the enclosing collection view. Selection and highlight are separate flags with one visible
 * effect here, the selected background showing while either is set. The touch handlers change
 * neither flag; they pass began, ended or cancelled to the collection found by walking up the
 * superviews.
 */
#include "platform/kit/CollectionViewCell.h"

#include "platform/kit/CollectionView.h"

namespace kit {

CollectionViewCell::CollectionViewCell(std::string reuseIdentifier)
    : CollectionReusableView(std::move(reuseIdentifier)), contentView_(std::make_shared<View>())
{
    addSubview(contentView_);
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view)
{
    if (backgroundView_)
        backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    // Index 0 puts it behind a selected background installed earlier, so the two can be set in
    // either order.
    if (backgroundView_)
        insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view)
{
    if (selectedBackgroundView_)
        selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    // Directly below the content view, so it covers the plain background but not the content.
    if (selectedBackgroundView_)
        insertSubviewBelow(selectedBackgroundView_, contentView_.get());
    // A background installed while the cell is neither selected nor highlighted must start hidden.
    applyHighlight();
    setNeedsLayout();
}

void CollectionViewCell::setSelected(bool selected)
{
    selected_ = selected;
    applyHighlight();
}

void CollectionViewCell::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    applyHighlight();
}

void CollectionViewCell::applyHighlight()
{
    if (selectedBackgroundView_)
        selectedBackgroundView_->setHidden(!(selected_ || highlighted_));
}

CollectionView* CollectionViewCell::collectionView() const
{
    for (View* v = superview(); v; v = v->superview())
        if (auto* collection = dynamic_cast<CollectionView*>(v))
            return collection;
    return nullptr;
}

void CollectionViewCell::layoutSubviews()
{
    CollectionReusableView::layoutSubviews();
    const Rect b = bounds();
    contentView_->setFrame(b);
    // Iterates over pointers to the two members, which avoids copying the shared pointers; either
    // view may be unset.
    for (auto* background : {&backgroundView_, &selectedBackgroundView_})
        if (*background)
            (*background)->setFrame(b);
}

void CollectionViewCell::touchesBegan(const Touches&)
{
    if (CollectionView* collection = collectionView())
        collection->cellTouched(*this, CollectionView::CellTouch::Began);
}

void CollectionViewCell::touchesEnded(const Touches& touches)
{
    CollectionView* collection = collectionView();
    if (!collection)
        return;
    // A touch lifted outside the exact bounds counts as cancelled; unlike Control, there is no
    // slack.
    const bool inside = bounds().contains(touches.front()->locationIn(this));
    collection->cellTouched(*this, inside ? CollectionView::CellTouch::Ended : CollectionView::CellTouch::Cancelled);
}

void CollectionViewCell::touchesCancelled(const Touches&)
{
    if (CollectionView* collection = collectionView())
        collection->cellTouched(*this, CollectionView::CellTouch::Cancelled);
}

std::string CollectionViewCell::stateDescription() const
{
    if (selected_)
        return "selected";
    return highlighted_ ? "highlighted" : std::string();
}

} // namespace kit
