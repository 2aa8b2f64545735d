/*
 * Stacks the background views behind a content view and passes touches on to the enclosing
 * collection view. The cell does not select itself: it reports the touch, and the list's selection
 * calls back setSelected and setHighlighted, which show or hide the selected background.
 */
#include "platform/kit/lists/CollectionViewCell.h"

#include "platform/kit/lists/CollectionView.h"

namespace kit {

CollectionViewCell::CollectionViewCell(std::string reuseIdentifier)
    : CollectionReusableView(std::move(reuseIdentifier)), contentView_(std::make_shared<View>())
{
    addSubview(contentView_);
}

void CollectionViewCell::setBackgroundView(std::shared_ptr<View> view) { exchangeSubview(backgroundView_, std::move(view), 0); }

// Goes in at the content view's index, which puts it beneath the content. The highlight is applied
// at once so that the new view starts out hidden unless the cell is selected or highlighted.
void CollectionViewCell::setSelectedBackgroundView(std::shared_ptr<View> view)
{
    exchangeSubview(selectedBackgroundView_, std::move(view), indexOfSubview(contentView_.get()));
    applyHighlight();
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

// Walks up the superviews, so it also works when the cell is not a direct child. A cell outside
// any list gets null, and report() then does nothing.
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
    for (auto* background : {&backgroundView_, &selectedBackgroundView_})
        if (*background)
            (*background)->setFrame(b);
}

void CollectionViewCell::touchesBegan(const Touches&) { report(CellTouch::Began); }
void CollectionViewCell::touchesEnded(const Touches& touches) { report(liftedTouch(*this, touches)); }
void CollectionViewCell::touchesCancelled(const Touches&) { report(CellTouch::Cancelled); }

void CollectionViewCell::report(CellTouch touch)
{
    if (auto* list = collectionView())
        list->cellTouched(*this, touch);
}

std::string CollectionViewCell::stateDescription() const
{
    // Selected wins when both states are set.
    if (selected_)
        return "selected";
    return highlighted_ ? "highlighted" : std::string();
}

} // namespace kit
