#pragma once

// The report-to footer of a form: a grey title band "汇报对象" with the required mark, and below
// it one tappable line with the chosen persons' full names and an arrow. A tap that ends inside
// the line calls didSelect (the form screen decides whether that opens the chooser). The footer
// only shows persons: it never changes the list it is given. Main thread only.
#include "foundations/form/MixTaskFeedbackUsersJSONModel.h"

#include "platform/graphics/Color.h"
#include "platform/kit/View.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kit {
class Button;
class Control;
class ImageView;
class Label;
} // namespace kit

class LumoMixTaskPersonnerView : public kit::View {
public:
    using Users = std::vector<std::shared_ptr<MixTaskFeedbackUsersJSONModel>>;
    using DidSelect = std::function<void()>;

    static constexpr const char* kTitle = "汇报对象";
    static constexpr const char* kPlaceholder = "需要汇报的对象";
    static constexpr const char* kArrowImageName = "icon_next_";
    static constexpr const char* kRequiredImageName = "img_task_required";
    static constexpr graphics::Color kTitleBandColor = graphics::Color::rgb(245, 245, 245); // "f5f5f5"
    static constexpr graphics::Color kGrey = graphics::Color::rgb(153, 153, 153);          // white 0.6
    static constexpr double kMargin = 15;
    static constexpr double kTitleY = 10;
    static constexpr double kTitleBandPadding = 10; // band bottom below the title's bottom
    static constexpr double kArrowSize = 14;
    static constexpr double kArrowTop = 24; // below the band
    static constexpr double kContentHeight = 62; // the footer's height below the band
    static constexpr double kRequiredSize = 5;
    static constexpr kit::Point kRequiredOrigin{5, 15};
    static constexpr double kButtonAlpha = 0.4;
    static constexpr double kBottomLineWidth = 0.3;

    LumoMixTaskPersonnerView();
    // The footer laid out for the persons, the screen wide.
    static std::shared_ptr<LumoMixTaskPersonnerView> initWithUsers(const Users& users);

    // Shows the names of the list in place of the earlier ones.
    void setUsers(const Users& users);
    // The names line: the full names joined by "," without blanks, or "需要汇报的对象" for no
    // person. A person without a full name shows its nickname; one with neither adds nothing.
    static std::string setContentByUsers(const Users& users);
    // Builds the title band with the text; answers the band's bottom and the title label.
    std::pair<double, std::shared_ptr<kit::Label>> addTitleLabelWithText(const std::string& text);

    const DidSelect& didSelect() const { return didSelect_; }
    void setDidSelect(DidSelect block) { didSelect_ = std::move(block); }

    const std::shared_ptr<kit::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<kit::View>& titleBackground() const { return titleBackground_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<kit::Button>& selectButton() const { return selectButton_; }
    const std::shared_ptr<kit::ImageView>& arrowImageView() const { return arrowImageView_; }
    const std::shared_ptr<kit::ImageView>& requiredImageView() const { return requiredImageView_; }

    // The line along the bottom edge.
    void drawRect(graphics::Context& context, const kit::Rect& rect) override;

private:
    void setupLayoutWithUsers(const Users& users);
    void selectTapped(kit::Control& control);

    DidSelect didSelect_;
    std::shared_ptr<kit::Label> contentLabel_;
    std::shared_ptr<kit::View> titleBackground_;
    std::shared_ptr<kit::Label> titleLabel_;
    std::shared_ptr<kit::Button> selectButton_;
    std::shared_ptr<kit::ImageView> arrowImageView_;
    std::shared_ptr<kit::ImageView> requiredImageView_;
};
