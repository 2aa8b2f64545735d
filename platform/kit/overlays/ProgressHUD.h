#pragma once

// The progress overlay: a rounded box over a view with a spinner (or a custom view, or nothing
// in text mode), a label and a detail label, centred and moved by an offset. Showing and hiding
// fade over 0.3 s when animated; a hide can wait for a delay on the clock. When hidden it leaves
// its superview if asked to (removeFromSuperViewOnHide) and then runs its completion.
#include "platform/graphics/Font.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kit {

class ActivityIndicator;
class Label;

class ProgressHUD : public View {
public:
    enum class Mode { Indeterminate = 0, Determinate = 1, DeterminateHorizontalBar = 2, AnnularDeterminate = 3,
        CustomView = 4, Text = 5 };
    static constexpr double kFadeDuration = 0.3;

    // A new overlay over a view's bounds.
    explicit ProgressHUD(const Rect& frame);
    explicit ProgressHUD(View& over) : ProgressHUD(over.bounds()) {}

    // Adds an overlay to a view and shows it.
    static std::shared_ptr<ProgressHUD> showAddedTo(View& view, bool animated);
    // Hides the top overlay of a view (removing it once hidden); false when there is none.
    static bool hideFor(View& view, bool animated);
    // The top overlay of a view, or null.
    static std::shared_ptr<ProgressHUD> hudFor(const View& view);

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    const std::string& labelText() const { return labelText_; }
    void setLabelText(std::string text);
    const std::string& detailsLabelText() const { return detailsText_; }
    void setDetailsLabelText(std::string text);
    void setLabelFont(const graphics::Font& font);
    void setDetailsLabelFont(const graphics::Font& font);
    void setLabelColor(Color color);
    void setDetailsLabelColor(Color color);
    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);
    // Opacity of the box (its colour's alpha).
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);
    std::optional<Color> color() const { return color_; }
    void setColor(std::optional<Color> color);
    double xOffset() const { return xOffset_; }
    void setXOffset(double offset);
    double yOffset() const { return yOffset_; }
    void setYOffset(double offset);
    double margin() const { return margin_; }
    void setMargin(double margin);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    bool dimBackground() const { return dimBackground_; }
    void setDimBackground(bool dim);
    float progress() const { return progress_; }
    void setProgress(float progress);
    bool removeFromSuperViewOnHide() const { return removeOnHide_; }
    void setRemoveFromSuperViewOnHide(bool remove) { removeOnHide_ = remove; }
    void setCompletion(std::function<void()> completion) { completion_ = std::move(completion); }

    void show(bool animated);
    void hide(bool animated);
    void hide(bool animated, double afterDelay);
    bool isShowing() const { return showing_; }
    // Shown with a hide on its way after a delay: a message that goes by itself.
    bool isHidingLater() const { return showing_ && hidingLater_; }
    // The box in the overlay's coordinates.
    Rect boxFrame() const { return box_; }

    void layoutSubviews() override;
    void drawRect(graphics::Context& context, const Rect& rect) override;
    std::string displayedText() const override;
    std::string stateDescription() const override;

private:
    void finishHide();

    Mode mode_ = Mode::Indeterminate;
    std::string labelText_;
    std::string detailsText_;
    std::shared_ptr<ActivityIndicator> spinner_;
    std::shared_ptr<Label> label_;
    std::shared_ptr<Label> details_;
    std::shared_ptr<View> customView_;
    std::optional<Color> color_;
    double opacity_ = 0.8;
    double xOffset_ = 0;
    double yOffset_ = 0;
    double margin_ = 20;
    double cornerRadius_ = 10;
    float progress_ = 0;
    bool dimBackground_ = false;
    bool removeOnHide_ = false;
    bool showing_ = false;
    bool hidingLater_ = false;
    unsigned hideSerial_ = 0;
    Rect box_;
    std::function<void()> completion_;
};

} // namespace kit
