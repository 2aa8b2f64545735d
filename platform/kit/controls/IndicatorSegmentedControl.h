#pragma once

// A strip of section titles with a selection indicator, the kind of segmented control that sits
// under a screen's header. Sections share the width equally; the selected one shows its title in
// the selected attributes and carries the indicator: a stripe of selectionIndicatorHeight at the
// top or the bottom edge (or no stripe at all), as wide as the title or the whole section, and
// with the box style also a translucent box over the whole section.
//
// A tap on another section selects it, moves the indicator (animated when
// shouldAnimateUserSelection), sends value-changed and then calls the index-change callback,
// once each. A tap on the selected section and an index set in code call neither.
//
// A border of borderWidth in borderColor can run along any of the four edges (borderType, a
// set of BorderEdge bits); it lies over the titles, the box and the stripe.
#include "platform/kit/Control.h"
#include "platform/kit/controls/SegmentedControl.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class Label;

class IndicatorSegmentedControl : public Control {
public:
    static constexpr long NoSegment = -1;
    // Duration of an animated move of the indicator.
    static constexpr double kSelectionDuration = 0.15;

    enum class SelectionStyle { TextWidthStripe = 0, FullWidthStripe = 1, Box = 2 };
    enum class SelectionIndicatorLocation { Up = 0, Down = 1, None = 2 };
    using TitleAttributes = SegmentedControl::TitleAttributes;
    using IndexChangeBlock = std::function<void(long index)>;
    // Edges that carry the border; combine with |.
    enum BorderEdge : unsigned { BorderNone = 0, BorderTop = 1, BorderLeft = 2, BorderBottom = 4, BorderRight = 8 };

    IndicatorSegmentedControl();
    explicit IndicatorSegmentedControl(std::vector<std::string> sectionTitles);

    const std::vector<std::string>& sectionTitles() const { return titles_; }
    // New titles; the selection stays when its section still exists.
    void setSectionTitles(std::vector<std::string> titles);
    long numberOfSegments() const { return long(titles_.size()); }

    long selectedSegmentIndex() const { return selected_; }
    // Selects in code, without value-changed or callback; an index out of range selects nothing.
    void setSelectedSegmentIndex(long index, bool animated = false);

    double selectionIndicatorHeight() const { return indicatorHeight_; }
    void setSelectionIndicatorHeight(double height);
    Color selectionIndicatorColor() const { return indicatorColor_; }
    void setSelectionIndicatorColor(Color color);
    SelectionIndicatorLocation selectionIndicatorLocation() const { return location_; }
    void setSelectionIndicatorLocation(SelectionIndicatorLocation location);
    SelectionStyle selectionStyle() const { return style_; }
    void setSelectionStyle(SelectionStyle style);
    // Alpha of the box over the selected section (box style).
    double selectionIndicatorBoxOpacity() const { return boxOpacity_; }
    void setSelectionIndicatorBoxOpacity(double opacity);
    bool shouldAnimateUserSelection() const { return animateUserSelection_; }
    void setShouldAnimateUserSelection(bool animate) { animateUserSelection_ = animate; }

    // Attributes of ControlStates::Normal and ControlStates::Selected; a selected title takes
    // what its own attributes leave out from the normal ones (system 16 in black by default).
    void setTitleTextAttributes(TitleAttributes attributes, ControlState state);
    TitleAttributes titleTextAttributes(ControlState state) const;

    unsigned borderType() const { return borderType_; }
    void setBorderType(unsigned edges);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    Color borderColor() const { return borderColor_; }
    void setBorderColor(Color color);
    // The border line of one edge, placed by layout; null when that edge has none.
    std::shared_ptr<View> borderView(BorderEdge edge) const;

    const IndexChangeBlock& indexChangeBlock() const { return indexChange_; }
    void setIndexChangeBlock(IndexChangeBlock block) { indexChange_ = std::move(block); }

    // Geometry, in the control's coordinates.
    Rect segmentFrame(long index) const;
    long segmentAt(Point point) const;
    // The stripe of the selected section; empty when there is none to show.
    Rect selectionIndicatorFrame() const;
    // The box of the selected section; empty unless the style is the box.
    Rect selectionIndicatorBoxFrame() const;
    // The title label of a section (null out of range).
    std::shared_ptr<Label> titleLabel(long index) const;

    void layoutSubviews() override;
    std::string stateDescription() const override;

protected:
    bool beginTracking(const Touch& touch) override;
    void endTracking(const Touch& touch) override;
    void cancelTracking() override;

private:
    void rebuildLabels();
    void refreshTitles();
    void placeIndicator(bool animated);
    void placeBorders();

    std::vector<std::string> titles_;
    std::vector<std::shared_ptr<Label>> labels_;
    std::shared_ptr<View> box_;
    std::shared_ptr<View> stripe_;
    // Top, left, bottom, right.
    std::shared_ptr<View> borders_[4];
    TitleAttributes normal_;
    TitleAttributes selectedAttributes_;
    IndexChangeBlock indexChange_;
    Color indicatorColor_;
    double indicatorHeight_ = 5;
    double boxOpacity_ = 0.2;
    long selected_ = NoSegment;
    long pressed_ = NoSegment;
    SelectionIndicatorLocation location_ = SelectionIndicatorLocation::Up;
    SelectionStyle style_ = SelectionStyle::TextWidthStripe;
    bool animateUserSelection_ = true;
    unsigned borderType_ = BorderNone;
    double borderWidth_ = 1;
    Color borderColor_ = Color::black();
};

} // namespace kit
