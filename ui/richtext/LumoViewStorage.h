#pragma once

// A draw storage that places a view in its run: the fill-in-the-blank question puts a text field
// at every blank this way. At each draw the label hands itself over as owner and the view gets
// the run's rectangle (flipped into the label's y-down coordinates) as its frame and joins the
// label. A run that is no longer laid out, and the storage's end, take the view off the label.
//
// The storage owns the view and refers to the label weakly. A view that already sits on the
// label stays there while it is placed again, so a text field being typed in keeps its focus.
#include "ui/richtext/LumoDrawStorage.h"

#include <memory>

class LumoViewStorage : public LumoDrawStorage, public LumoViewStorageProtocol {
public:
    LumoViewStorage() = default;
    ~LumoViewStorage() override;

    const std::shared_ptr<kit::View>& view() const { return view_; }
    // Takes the view's frame size as `size` while the size is (0, 0).
    void setView(std::shared_ptr<kit::View> view);
    kit::View* superView() const;

    // LumoViewStorageProtocol.
    void setOwnerView(kit::View* owner) override;
    void didNotDrawRun() override;
    // Places the view (nothing without a view or an owner).
    void drawStorageWithRect(const graphics::Rect& rect) override;

private:
    std::shared_ptr<kit::View> view_;
    std::weak_ptr<kit::View> superView_;
};
