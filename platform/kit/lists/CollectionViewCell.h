#pragma once

// The views a collection view reuses: supplementary views (section headers and footers) and
// cells, which add a content view, background views and the selected and highlighted states.
// A tap on a cell selects its item (through its collection view).
#include "platform/kit/View.h"
#include "platform/kit/lists/ListSelection.h"

#include <memory>
#include <string>

namespace kit {

class CollectionView;

class CollectionReusableView : public View {
public:
    explicit CollectionReusableView(std::string reuseIdentifier = {}) : reuseIdentifier_(std::move(reuseIdentifier)) {}

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Called before the view is handed out again by dequeue.
    virtual void prepareForReuse() {}

private:
    std::string reuseIdentifier_;
};

class CollectionViewCell : public CollectionReusableView {
public:
    explicit CollectionViewCell(std::string reuseIdentifier = {});

    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<View>& backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);

    // The collection view the cell is in, or null.
    CollectionView* collectionView() const;

    void layoutSubviews() override;
    void touchesBegan(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;
    std::string stateDescription() const override;

private:
    void report(CellTouch touch);
    void applyHighlight();

    std::shared_ptr<View> contentView_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

} // namespace kit
