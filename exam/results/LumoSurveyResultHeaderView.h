#pragma once

// The participant header of a survey or vote result: a round picture on the left and the line
// "共有%@人参与本次%@" with the count drawn larger in the theme colour. An empty count reads "0"
// and an empty type word "活动". Main thread only.
#include "platform/kit/View.h"

#include <memory>
#include <string>

namespace kit {
class ImageView;
class Label;
} // namespace kit

class LumoSurveyResultHeaderView : public kit::View {
public:
    static constexpr const char* kImageName = "person-flat";
    static constexpr double kImageSide = 50;
    static constexpr double kImageLeft = 40;
    static constexpr double kLabelGap = 30;
    static constexpr double kLabelRight = 40;
    static constexpr double kLabelHeight = 40;

    explicit LumoSurveyResultHeaderView(const kit::Rect& frame);

    static std::shared_ptr<LumoSurveyResultHeaderView> initWithFrame(
        const kit::Rect& frame, const std::string& title, const std::string& typeName);
    static std::shared_ptr<LumoSurveyResultHeaderView> initWithSize(
        kit::Size size, const std::string& title, const std::string& typeName);

    // Builds the picture and the line for the count `title` and the type word.
    void setupWithTitle(const std::string& title, const std::string& imageName, const std::string& typeName);

    const std::shared_ptr<kit::ImageView>& titleImageView() const { return titleImageView_; }
    const std::shared_ptr<kit::Label>& titleLabel() const { return titleLabel_; }

    // Keeps the picture round.
    void layoutSubviews() override;

private:
    std::shared_ptr<kit::ImageView> titleImageView_;
    std::shared_ptr<kit::Label> titleLabel_;
};
