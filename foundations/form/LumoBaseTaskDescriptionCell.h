#pragma once

// The heading rows of the task screens: a 14-point icon with a heading beside it, 44 points
// high. Kind 0 is the task's description: the icon "img_more_image", the heading "任务描述" and
// the description text below, the row growing with it. Kinds 1 and 2 show the icon
// "img_editor" and leave the heading to a subclass; other kinds show neither. The row is screen
// wide and sizes itself when made. Main thread only.
#include "foundations/form/LumoBaseMixTaskCell.h"

#include "platform/graphics/Color.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"

#include <memory>
#include <string>

class LumoBaseTaskDescriptionCell : public LumoBaseMixTaskCell {
public:
    static constexpr long kDescriptionType = 0;
    static constexpr long kMixTaskType = 1;
    static constexpr long kFeedbackTaskType = 2;

    static constexpr double kInset = 15;
    static constexpr double kIconSide = 14;
    // The heading starts 10 points right of the icon's centre and leaves as much on the right.
    static constexpr double kHeadingX = 32;
    static constexpr double kHeadingHeight = 14;
    static constexpr double kHeadingFontSize = 15;
    static constexpr double kRowHeight = 44;
    static constexpr double kContentFontSize = 14;
    static constexpr graphics::Color kHeadingColor = graphics::Color::white(0.2);
    static constexpr graphics::Color kContentColor = graphics::Color::white(0.4);
    static constexpr const char* kDescriptionImageName = "img_more_image";
    static constexpr const char* kEditorImageName = "img_editor";
    static constexpr const char* kDescriptionHeading = "任务描述";

    LumoBaseTaskDescriptionCell() = default;

    // The heading row of the kind; kind 0 adds the description text.
    void initWithTaskDescriptionType(long type, const std::string& content);
    // The description below the heading, 15 points under the heading's centre; the row ends 15
    // points below it.
    void addDescriptionContent(const std::string& content);

    const std::shared_ptr<kit::ImageView>& logoImageView() const { return logoImageView_; }
    void setLogoImageView(std::shared_ptr<kit::ImageView> view) { logoImageView_ = std::move(view); }
    // The heading is the row's titleLabel.
    // The description of kind 0, or null.
    const std::shared_ptr<kit::Label>& contentLabel() const { return contentLabel_; }

private:
    std::shared_ptr<kit::ImageView> logoImageView_;
    std::shared_ptr<kit::Label> contentLabel_;
};
