#pragma once

// The head of a report's detail: the sender's round avatar (the placeholder chosen by sex),
// full name, send time ("MM/dd HH:mm") and the report's recipients ("汇报对象:<names>"); as wide
// as the screen and as high as its text needs. Main thread only.
#include "platform/graphics/Color.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/Label.h"
#include "platform/kit/View.h"

#include <memory>

class ExtendInfoVoJSONModel;

class LumoWorkbenchReportDetailsView : public kit::View {
public:
    static constexpr double kMargin = 15;
    static constexpr double kAvatarTop = 12;
    static constexpr double kAvatarSize = 30;
    static constexpr double kContentTop = 59;
    static constexpr double kBottomPadding = 20;
    static constexpr graphics::Color kNameColor = graphics::Color::rgb(51, 51, 51);
    static constexpr graphics::Color kGrey = graphics::Color::rgb(153, 153, 153);

    explicit LumoWorkbenchReportDetailsView(const kit::Rect& frame);

    // Fills the head from the sender's part and sizes it; nothing without one.
    void updateContent(const std::shared_ptr<ExtendInfoVoJSONModel>& info);

    const std::shared_ptr<kit::ImageView>& titleImageView() const { return titleImageView_; }
    const std::shared_ptr<kit::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<kit::Label>& contentLabel() const { return contentLabel_; }

private:
    std::shared_ptr<kit::ImageView> titleImageView_;
    std::shared_ptr<kit::Label> nameLabel_;
    std::shared_ptr<kit::Label> timeLabel_;
    std::shared_ptr<kit::Label> contentLabel_;
};
