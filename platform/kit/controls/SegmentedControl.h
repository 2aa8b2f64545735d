#pragma once

// Segments side by side, one selected (or none: -1). A tap on another segment selects it and
// sends value-changed; a momentary control selects only while pressed. Segment widths are equal
// unless set; titles take the text attributes of their state.
#include "platform/graphics/Font.h"
#include "platform/kit/Control.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class Label;

class SegmentedControl : public Control {
public:
    static constexpr long NoSegment = -1;
    struct TitleAttributes {
        std::optional<graphics::Font> font;
        std::optional<Color> color;
    };

    SegmentedControl();
    explicit SegmentedControl(std::vector<std::string> titles);

    long numberOfSegments() const { return long(segments_.size()); }
    std::string titleForSegment(long index) const;
    void setTitle(std::string title, long index);
    void insertSegment(std::string title, long index);
    void removeSegment(long index);
    void removeAllSegments();
    double widthForSegment(long index) const;
    // 0 means an equal share.
    void setWidth(double width, long index);
    bool isEnabledForSegment(long index) const;
    using Control::setEnabled;
    void setEnabled(bool enabled, long index);

    long selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(long index);
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool momentary) { momentary_ = momentary; }
    // Attributes for ControlStates::Normal, Selected or Highlighted.
    void setTitleTextAttributes(TitleAttributes attributes, ControlState state);
    TitleAttributes titleTextAttributes(ControlState state) const;

    // The segment under a point of the control, or NoSegment.
    long segmentAt(Point point) const;
    Rect segmentFrame(long index) const;

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    void drawRect(graphics::Context& context, const Rect& rect) override;
    std::string stateDescription() const override;

protected:
    bool beginTracking(const Touch& touch) override;
    void endTracking(const Touch& touch) override;
    void cancelTracking() override;

private:
    struct Segment {
        std::string title;
        double width = 0;
        bool enabled = true;
        std::shared_ptr<Label> label;
    };
    void refresh();

    std::vector<Segment> segments_;
    std::map<ControlState, TitleAttributes> attributes_;
    long selected_ = NoSegment;
    long pressed_ = NoSegment;
    bool momentary_ = false;
};

} // namespace kit
